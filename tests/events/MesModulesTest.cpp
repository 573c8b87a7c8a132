/*
 * Checks the five MES modules from lock to purchase, and what a purchase does to the timer, the
 * events and the contract board. A level-up or a direct unlock swaps a module's lock for its buy
 * button; a purchase then takes the price, marks the module in the manager and enters it in the
 * record. Manager and record are checked separately, because the instant variants restore the
 * first without adding to the lists of the second. Tests tap the real buttons or call the manager
 * directly, and put notices away where a later check depends on the next one.
 */
#include "contracts/AuftragElem.h"
#include "core/Balance.h"
#include "events/EventsFixture.h"
#include "scene/MesScenes.h"
#include "shell/Audio.h"
#include "support/Visible.h"

#include <gtest/gtest.h>

namespace akk::testing {
namespace {

class MesModules : public EventsFixture {
protected:
    PanelGroup* Lock(int i) { return fm->_MESLocks[i]; }
    PanelGroup* BuyGroup(int i) { return fm->_MESBuyButton[i]; }
    Button* BuyButton(int i) { return BuyGroup(i)->node().GetComponent<Button>(); }
    Button* LockButton(int i) { return Lock(i)->node().GetComponent<Button>(); }
    const std::string& ErrorText() const { return fm->_ErrorPanelText->text; }
    bool ErrorShown() const { return fm->_ErrorPanel->shown(); }
    std::vector<std::int32_t> Unlocked() {
        return {record()._UnlockedMESModules->begin(), record()._UnlockedMESModules->end()};
    }
    // Reads the purchases from the record, while the flags in MESProductBought belong to the
    // manager. A purchase must show in both, a re-applied one only in the flags.
    std::vector<std::int32_t> BoughtList() {
        return {record()._BoughtMESModules->begin(), record()._BoughtMESModules->end()};
    }
    // Experience enough for exactly one more level.
    void LevelUp() {
        // Adds just the experience still missing, read when the action runs, so it works from
        // whatever level and progress the test has set.
        InFrame([this] { fm->IncreaseExperience(fm->_CurrentNeededExperience - fm->_CurrentExperience); });
    }
};

TEST_F(MesModules, SceneHasFiveLockedModules) {
    ASSERT_EQ(fm->_MESLocks.Count(), 5);
    ASSERT_EQ(fm->_MESBuyButton.Count(), 5);
    ASSERT_EQ(fm->_MESBuyButtonTexts.Count(), 5);
    ASSERT_EQ(fm->_MESModulePrices.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Lock(i)->shown()) << i;
        EXPECT_FALSE(BuyGroup(i)->shown()) << i;
    }
}

// The module index is the new level minus 2: level 2 frees module 0 and level 3 frees module 1.
TEST_F(MesModules, LevelUpsUnlockModulesInTurn) {
    audio.played.clear();
    LevelUp();
    ASSERT_EQ(fm->_LevelIndex, 2);
    EXPECT_FALSE(Lock(0)->shown());
    EXPECT_TRUE(BuyGroup(0)->shown());
    EXPECT_TRUE(Lock(1)->shown());
    EXPECT_EQ(Played(kSoundModuleUnlocked), 0); // the first unlock comes without its sound
    LevelUp();
    ASSERT_EQ(fm->_LevelIndex, 3);
    EXPECT_FALSE(Lock(1)->shown());
    EXPECT_TRUE(BuyGroup(1)->shown());
    EXPECT_EQ(Played(kSoundModuleUnlocked), 1);
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(MesModules, LevelSevenOnlySoundsLevelEightNothing) {
    for (int i = 0; i < 5; ++i)
        fm->UnlockMESModule(i);
    audio.played.clear();
    fm->UnlockMESModule(5);
    // Index 5 has no module, so it adds nothing to the list of five but still plays the sound.
    EXPECT_EQ(Played(kSoundModuleUnlocked), 1);
    EXPECT_EQ(Unlocked(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // Level 8 asks for index 6, which the level-up no longer passes on.
    audio.played.clear();
    // Starting from 7 makes the next level-up arrive at 8 without playing through the levels
    // between.
    fm->_LevelIndex.setWithoutRecord(7);
    LevelUp();
    EXPECT_EQ(fm->_LevelIndex, 8);
    EXPECT_EQ(Played(kSoundModuleUnlocked), 0);
    EXPECT_EQ(Unlocked().size(), 5u);
}

struct BuyCase {
    const char* name;
    // After a purchase this is also the money left; -1 means one short of the price.
    std::int32_t moneyOverPrice; // money minus the price
    bool buys;
};
class MesBuy : public MesModules, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(MesBuy, FromThePanel) {
    const BuyCase& c = GetParam();
    fm->UnlockMESModule(1);
    const std::int32_t price = balance::kMESModulePrices[1];
    SetMoney(price + c.moneyOverPrice);
    // The unlock may have left a notice standing. It is put away so that the one checked below
    // comes from the purchase.
    HideNotice();
    Click(BuyButton(1));
    EXPECT_EQ((*fm->MESProductBought)[1], c.buys);
    if (c.buys) {
        EXPECT_EQ(fm->_CurrentMoneyAmount, c.moneyOverPrice);
        EXPECT_EQ(fm->_MESBuyButtonTexts[1]->text, "gekauft");
        EXPECT_EQ(BuyGroup(1)->node().GetComponent<Image>()->color, fm->_BoughtColorMES);
        // A bought module's button no longer takes taps, so it cannot be paid for twice.
        EXPECT_FALSE(BuyGroup(1)->blocksRaycasts);
        EXPECT_EQ(BoughtList(), std::vector<std::int32_t>{1});
        // Compares the pointers, not the contents: the record must hold the very table the manager
        // writes to.
        EXPECT_EQ(record()._BoughtMESModulesBool.get(), fm->MESProductBought.get());
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(ErrorShown());
        // The machine view's monitoring section shows.
        EXPECT_EQ(fm->_MachinePanels.Count() > 1 ? fm->_MachinePanels[1]->alpha : 1.0f, 1.0f);
    } else {
        EXPECT_EQ(fm->_CurrentMoneyAmount, price + c.moneyOverPrice);
        EXPECT_TRUE(ErrorShown());
        EXPECT_EQ(ErrorText(),
                  "Sie haben nicht genug Geld, um dieses MES Modul zu kaufen. Bitte erfüllen Sie "
                  "noch Aufträge, um mehr Geld einzusammeln!");
        EXPECT_NE(fm->_MESBuyButtonTexts[1]->text, "gekauft");
        EXPECT_TRUE(BoughtList().empty());
    }
}

// The exact price must be enough, and one less must be refused with the money untouched.
INSTANTIATE_TEST_SUITE_P(Money, MesBuy,
                         ::testing::Values(BuyCase{"Plenty", 500, true}, BuyCase{"Exact", 0, true},
                                           BuyCase{"OneShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player reads in the top bar while a contract runs: the approximate
// time until Order Management is bought, the exact time from then on.
class MesTimer : public MesModules {
protected:
    // Brings a contract to a running state before any module is bought, and checks that the
    // approximate time is what the player sees. Without that starting point, the later switch to
    // the exact time would prove nothing.
    void SetUp() override {
        MesModules::SetUp();
        PlaceMachines({0, 1, 2});
        LeaveBuildMode();
        HideNotice();
        AufgabePtr c = Offer(4, 2, {1, 1, 0});
        Provide(*c);
        Accept();
        // On failure the text of the error panel is printed, as it tells why the contract was
        // refused.
        ASSERT_TRUE(Running(c)) << (fm->_ErrorPanel->shown() ? fm->_ErrorPanelText->text : "");
        Frames(2);
        EXPECT_FALSE(TextSeenByPlayer(exact()));
        EXPECT_TRUE(TextSeenByPlayer(average()));
        EXPECT_EQ(fm->_ContractAverageTimerText->text, "ca 1 min");
    }
    const TextLabel* exact() const { return fm->_ContractTimerText; }
    const TextLabel* average() const { return fm->_ContractAverageTimerText; }
    void ExpectExactTimerSeen() {
        Frames(2);
        EXPECT_TRUE(fm->_TimerCG->node().activeSelf());
        EXPECT_FALSE(fm->_ContractAverageTimer->activeSelf());
        EXPECT_TRUE(TextSeenByPlayer(exact()));
        EXPECT_FALSE(TextSeenByPlayer(average()));
        // Only the minutes are compared, since the seconds run on with the frames.
        EXPECT_EQ(fm->_ContractTimerText->text.substr(0, 2), "1:");
    }
};

TEST_F(MesTimer, BoughtFromThePanel) {
    fm->UnlockMESModule(0);
    SetMoney(balance::kMESModulePrices[0]);
    Click(BuyButton(0));
    EXPECT_FALSE(fm->_ContractAverageTimerActive);
    EXPECT_FALSE(record()._ContractAverageTimerActive);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 0);
    HideNotice();
    // The clock is set running by hand, so the check does not depend on what the purchase and its
    // notice did to it.
    fm->_ContractTimerStoped.setWithoutRecord(false);
    ExpectExactTimerSeen();
}

TEST_F(MesTimer, ReappliedAtARestart) {
    // The restore brings the saved flag back, then re-applies the purchase.
    fm->_ContractAverageTimerActive.setWithoutRecord(false);
    // Neither an unlock nor money comes first: re-applying a saved purchase asks for neither.
    fm->BuyMESModuleInstant(0);
    ExpectExactTimerSeen();
}

TEST_F(MesModules, BoughtModuleKeepsItsEventsAway) {
    AtLevel(1, 1);
    fm->UnlockMESModule(0);
    SetMoney(balance::kMESModulePrices[0]);
    Click(BuyButton(0));
    HideNotice();
    // Both draws are tried, and with module 0 bought neither may strike an event: the time comes
    // back as the 300 put in and no flag is set.
    for (int draw : {0, 1}) {
        random.Push(draw);
        auto [complaint, t, settled] = Ask(Contract(), 300, 25);
        EXPECT_FALSE(complaint);
        EXPECT_FLOAT_EQ(t, 300);
        EXPECT_TRUE(settled);
    }
    EXPECT_EQ(StruckCount(), 0);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(MesModules, LevelUpPanelBuysTheNamedModule) {
    SetMoney(100000);
    // The panel passes no index. The module is found by the name in this text, and Equipment
    // Management is module 2.
    fm->_LevelAufstiegElemText->text = "Equipment Management";
    Button* b = fm->buyMESOnLevelUpButton->GetComponent<Button>();
    Click(b);
    EXPECT_TRUE((*fm->MESProductBought)[2]);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 100000 - balance::kMESModulePrices[2]);
    EXPECT_EQ(fm->_MESBuyButtonTexts[2]->text, "gekauft");
    EXPECT_EQ(fm->buyMESOnLevelUpButton->GetComponentInChildren<TextLabel>()->text, "gekauft");
    EXPECT_FALSE(fm->buyMESOnLevelUpButton->GetComponent<PanelGroup>()->blocksRaycasts);
}

TEST_F(MesModules, LevelUpPanelWithUnknownNameBuysNothing) {
    SetMoney(100000);
    // Only part of the name Quality Management, so it must not match: the whole name is needed.
    fm->_LevelAufstiegElemText->text = "Quality";
    fm->BuyMESModule(fm->_LevelAufstiegElemText);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 100000);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE((*fm->MESProductBought)[i]);
    EXPECT_TRUE(BoughtList().empty());
}

TEST_F(MesModules, LevelUpPanelTooLittleMoney) {
    SetMoney(0);
    fm->_LevelAufstiegElemText->text = "Order Management";
    fm->BuyMESModule(fm->_LevelAufstiegElemText);
    EXPECT_FALSE((*fm->MESProductBought)[0]);
    // The level-up panel has its own message, worded apart from the one in the MES panel, so each
    // is compared with its own text.
    EXPECT_EQ(ErrorText(),
              "Sie haben nicht genug geld, um dieses MES Modul zu kaufen. Bitte erfüllen Sie noch "
              "Aufträge, um mehr Geld einzusammeln!");
}

TEST_F(MesModules, LockNamesItsLevel) {
    // The level named is the index plus 2, so module 3 gives level 5.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Das Softwaremodul Order Management kann in Level 2 freigeschaltet werden!"},
        {1, "Das Softwaremodul Maschine Monitoring kann in Level 3 freigeschaltet werden!"},
        {3, "Das Softwaremodul Production Planning kann in Level 5 freigeschaltet werden!"},
        {4, "Das Softwaremodul Quality Management kann in Level 6 freigeschaltet werden!"},
    };
    for (const auto& [module, text] : cases) {
        Click(LockButton(module));
        EXPECT_EQ(ErrorText(), text) << module;
        InFrame([this] { fm->DisableErrorPanel(); }); // its "OK": the card keeps every other tap off
    }
    fm->LockMESButtonPressed(9);
    EXPECT_EQ(ErrorText(), "Das Softwaremodul  kann in Level 9 freigeschaltet werden!");
}

TEST_F(MesModules, InstantVariantsReapplyWithoutNoticeOrRecord) {
    HideNotice();
    audio.played.clear();
    fm->UnlockMESModuleInstant(0);
    fm->UnlockMESModuleInstant(3);
    fm->BuyMESModuleInstant(0);
    fm->BuyMESModuleInstant(3);
    EXPECT_FALSE(Lock(3)->shown());
    EXPECT_EQ(fm->_MESBuyButtonTexts[0]->text, "gekauft");
    EXPECT_EQ(fm->_MESBuyButtonTexts[3]->text, "gekauft");
    EXPECT_TRUE((*fm->MESProductBought)[0]);
    EXPECT_TRUE((*fm->MESProductBought)[3]);
    // Each re-applied module must also bring back its effect: module 3 sets this flag, and module
    // 0 shows the exact timer.
    EXPECT_TRUE(fm->_ProductionPlaningBought);
    EXPECT_TRUE(fm->_TimerCG->node().activeSelf());
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(audio.played.empty());
    // The lists stay empty because a restore applies what was already recorded; adding to them
    // here would enter a module twice.
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_TRUE(BoughtList().empty());
}

TEST_F(MesModules, PanelOpensFromTheNavButtonAndCloses) {
    // The arrow is lit by hand so that opening the panel can be seen to put it out.
    fm->_ArrowsCGS[3]->alpha = 1;
    Click(parts.navMES);
    EXPECT_TRUE(fm->_MESPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::MesPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::MesPanel);
    EXPECT_EQ(fm->_ArrowsCGS[3]->alpha, 0);
    // Another panel closes the MES panel by its own operation.
    Click(parts.navMaterials);
    EXPECT_FALSE(fm->_MESPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);
    Click(parts.navMES);
    Click(scenekit::CardOf(*fm->_MESPanelCG).Find("CloseButton")->GetComponent<Button>());
    EXPECT_FALSE(fm->_MESPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
}

TEST_F(MesModules, ProductionPlanningLightsEveryBoardEntry) {
    // The board's entries exist once it has been open.
    InFrame([this] {
        fm->ActivateAuftragsÜbersichtPanel();
        fm->DeaktivateAuftragsÜbersichtPanel();
    });
    HideNotice(); // the board's first close explains the next step
    // Without entries the loops below would pass without checking anything.
    ASSERT_GT(fm->AuftragElemByObj.Count(), 0);
    // All panels must start dark, so that the light found later can only come from the purchase.
    for (auto [obj, elem] : fm->AuftragElemByObj)
        for (PanelGroup* g : elem->_RessourcesInfoPanels)
            ASSERT_EQ(g->alpha, 0);
    fm->UnlockMESModule(3);
    SetMoney(balance::kMESModulePrices[3]);
    Click(BuyButton(3));
    EXPECT_TRUE(fm->_ProductionPlaningBought);
    EXPECT_TRUE(record()._ProductionPlaningBought);
    for (auto [obj, elem] : fm->AuftragElemByObj)
        for (PanelGroup* g : elem->_RessourcesInfoPanels)
            EXPECT_EQ(g->alpha, 1);
    // A search that may match only at position 0 tests for a beginning, so the rest of the notice
    // is free to change.
    EXPECT_EQ(NoticeText().rfind("Mithilfe des MES Moduls Production Planning", 0), 0u);
}

TEST_F(MesModules, OpeningWhileCarryingAMachineErasesIt) {
    Choose(0);
    ASSERT_TRUE(fm->_SelectionActiv);
    // The handle is kept here because the manager lets go of the machine, and the test still has
    // to ask whether it is gone.
    GameObject carried = fm->_SelectedMaschine;
    ASSERT_TRUE(static_cast<bool>(carried));
    // Run inside a frame, since a destroyed object reads as absent only once the frame has ended.
    InFrame([this] { fm->ActivateMESPanel(); });
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(record()._SelectionActiv);
    EXPECT_TRUE(carried == nullptr);
    EXPECT_TRUE(fm->_MESPanelCG->shown());
}

TEST_F(MesModules, OpeningWhenOpenChangesNothing) {
    Click(parts.navMES);
    // The arrow serves as a marker: opening puts it out, so if it stays lit, the second tap did
    // none of that work.
    fm->_ArrowsCGS[3]->alpha = 1;
    Click(parts.navMES);
    EXPECT_EQ(fm->_ArrowsCGS[3]->alpha, 1);
    EXPECT_TRUE(fm->_MESPanelCG->shown());
}

TEST_F(MesModules, MaintenanceNeedsAThousand) {
    fm->_DualChoicePanel->Show();
    // The choice panel and the stopped clock are set up by hand. At 999 both must stay as they
    // are; at 1000 the payment closes the panel and starts the clock again, in the record too.
    fm->_ContractTimerStoped.setWithoutRecord(true);
    SetMoney(999);
    fm->WartungBezahlen();
    EXPECT_EQ(fm->_CurrentMoneyAmount, 999);
    EXPECT_TRUE(fm->_DualChoicePanel->shown());
    EXPECT_TRUE(fm->_ContractTimerStoped);
    SetMoney(1000);
    fm->WartungBezahlen();
    EXPECT_EQ(fm->_CurrentMoneyAmount, 0);
    EXPECT_FALSE(fm->_DualChoicePanel->shown());
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_FALSE(record()._ContractTimerStoped);
}

} // namespace
} // namespace akk::testing
