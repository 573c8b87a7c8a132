/*
 * Exercises the controller after start-up: the timed autosave, the rule that one open panel makes
 * way for the next, the queue of messages, the notice chain and some small display helpers. Frames
 * are stepped by hand with chosen lengths, so save times are exact. Panels are tracked twice, by
 * _OpenPanel in the controller and by a copy in the record, and the tests watch both because not
 * every panel writes the record. Messages lie outside that tracking: they come and go without
 * changing _OpenPanel.
 */
#include "support/FactoryFixture.h"

#include "core/Balance.h"
#include "core/GameTexts.h"

#include <vector>

namespace akk {
namespace {

using testing::FactoryFixture;

class Autosave : public FactoryFixture {};

// Dropping the excess is what sets the rhythm. If the 0.2 left over from 1.2 were carried on, the
// counter would reach a full second at the fifth frame instead of the sixth.
TEST_F(Autosave, WritesOnceASecondHasPassedAndDropsTheExcess) {
    Build();
    std::vector<int> saves;
    for (int frame = 0; frame < 7; ++frame) {
        world.Frame(0.6f);
        saves.push_back(saver().saveCount());
    }
    // Start-up saves once; then 0.6, 1.2 (save, counter back to 0), 0.6, 1.2 (save), ...
    EXPECT_EQ(saves, (std::vector<int>{1, 2, 2, 3, 3, 4, 4}));
    EXPECT_FLOAT_EQ(fm->_TimePassedSinceSave, 0.6f);
}

// Half a second after the change the file still has the old amount; the second half completes the
// interval and brings the new one.
TEST_F(Autosave, SaveFileFollowsTheLiveRecord) {
    StartNewGame();
    fm->ChangeCurrentMoney(-1234);
    world.Frame(0.5f);
    // Writing may still be going on when the frame returns. Without waiting, the load could read
    // an older file and the check would prove nothing.
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LoadPlayer(dataDir)->currentMoneyAmount, balance::kStartingMoneyAmount);
    world.Frame(0.5f);
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LoadPlayer(dataDir)->currentMoneyAmount, balance::kStartingMoneyAmount - 1234);
}

// Moving a volume slider does not cause a save of its own, so the count stays at 1 and the file
// keeps the default 1.0 until the interval has passed.
TEST_F(Autosave, VolumesReachTheRecordButNotTheFileUntilTheNextSave) {
    StartNewGame();
    fm->SaveMusicVolume(0.25f);
    fm->SaveSoundEffectVolume(0.5f);
    EXPECT_FLOAT_EQ(record()._MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(record()._SoundEffectVolume, 0.5f);
    EXPECT_EQ(saver().saveCount(), 1);
    SaveSystem::WaitForWrites();
    EXPECT_FLOAT_EQ(SaveSystem::LoadPlayer(dataDir)->_MusicVolume, 1.0f);
    world.Frame(1.0f);
    SaveSystem::WaitForWrites();
    EXPECT_FLOAT_EQ(SaveSystem::LoadPlayer(dataDir)->_MusicVolume, 0.25f);
}

class Panels : public FactoryFixture {
protected:
    // The base set-up has to come first, since StartNewGame builds on what it prepares.
    void SetUp() override {
        FactoryFixture::SetUp();
        StartNewGame();
    }
    // What the store's own open operation leaves behind.
    void storeIsOpen() {
        // Three things must agree for the store to count as open: the visible group, the
        // controller's value and the record's. setWithoutRecord leaves the record alone, so it is
        // written by hand.
        fm->ActivatePanelGroup(fm->_StorepanelCG);
        fm->_OpenPanel.setWithoutRecord(PanelTypes::StorePanel);
        record()._OpenPanel = PanelTypes::StorePanel;
    }
    // The factory floor and the machine selection are in the list as well, because build mode is
    // opened and closed under the same rule.
    std::vector<PanelGroup*> allPanelGroups() const {
        return {fm->_FactoryFloorCG,      fm->_MaschineSelectionPanel, fm->_AuftragsÜbersichtPanel,
                fm->_AuftragsDetailPanel, fm->_ActiveContractPanel,    fm->_StorepanelCG,
                fm->_MESPanelCG,          fm->_UpgradePanel,           fm->_OptionsPanelCG,
                fm->_GlossarPanelCG,      fm->_WorkersPanelCG};
    }
};

TEST_F(Panels, EveryPanelTheRuleSwitchesExistsAndStartsHidden) {
    for (PanelGroup* g : allPanelGroups()) {
        // Stops before a missing group is dereferenced on the next line.
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->shown()) << g->node().name;
    }
}

// The order is visible in the record: closing the store writes None, and since opening the options
// writes nothing, None is still there afterwards. A missing close would leave StorePanel.
TEST_F(Panels, OptionsOverTheStoreClosesTheStoreFirst) {
    storeIsOpen();
    fm->OpenOptionsPanel();
    EXPECT_FALSE(fm->_StorepanelCG->shown());
    EXPECT_EQ(fm->_StorepanelCG->alpha, 0);
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::OptionsPanel);
    // The store's close wrote None; options are never written.
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);

    fm->DeaktivateOptionsPanel();
    EXPECT_FALSE(fm->_OptionsPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
}

TEST_F(Panels, OpeningTheGlossaryTwiceClosesNothingTheSecondTime) {
    fm->ActivateGlossarPanel();
    ASSERT_TRUE(fm->_GlossarPanelCG->shown());
    // A close and reopen would put the opacity back to 1.
    fm->_GlossarPanelCG->alpha = 0.5f;
    fm->ActivateGlossarPanel();
    EXPECT_EQ(fm->_GlossarPanelCG->alpha, 0.5f);
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::GlossarPanel);

    // Opening a different panel does close the glossary, so the second call above was skipped only
    // because the same panel was already open.
    fm->OpenOptionsPanel();
    EXPECT_FALSE(fm->_GlossarPanelCG->shown());
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
}

// Build mode shows two groups, the floor and the machine selection. Both have to go, along with
// the _MaschineBuildActive flag, before the options appear.
TEST_F(Panels, OpeningOptionsInBuildModeLeavesBuildMode) {
    fm->_ContractExplanationActivated.setWithoutRecord(
        true); // build mode waits for the tutorial's explanation
    fm->SwapToMaschineBuild();
    ASSERT_EQ(fm->_OpenPanel, PanelTypes::FactoryPanel);
    ASSERT_TRUE(fm->_FactoryFloorCG->shown());
    fm->OpenOptionsPanel();
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_FALSE(fm->_FactoryFloorCG->shown());
    EXPECT_FALSE(fm->_MaschineSelectionPanel->shown());
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::OptionsPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
}

// Closing goes by _OpenPanel and not by what is visible, so the MES panel stays up. Values outside
// the known panels, here 11 and -1, must fall through without being reset to None.
TEST_F(Panels, NothingOpenOrAnUnknownValueClosesNothing) {
    fm->ActivatePanelGroup(fm->_MESPanelCG); // shown by hand: not what _OpenPanel says
    for (PanelTypes p : {PanelTypes::None, static_cast<PanelTypes>(11), static_cast<PanelTypes>(-1)}) {
        fm->_OpenPanel.setWithoutRecord(p);
        fm->DeaktivateOpenOtherPanels();
        EXPECT_EQ(fm->_OpenPanel, p);
        EXPECT_TRUE(fm->_MESPanelCG->shown());
    }
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
}

// Messages take turns and leave the open panel as it is: a refusal comes at
// once, a notice arriving behind it waits until it is closed, and an error
// over a notice leaves the notice beneath it.
TEST_F(Panels, MessagesTakeTurnsAndLeaveTheOpenPanelAlone) {
    storeIsOpen();
    PutAwayMessages(); // the welcome
    // The clocks are stopped on both sides so that closing the error has to restart both.
    fm->_ContractTimerStoped.setWithoutRecord(true);
    record()._ContractTimerStoped = true;
    fm->ActivateErrorPanel("Nicht genug Geld!");
    fm->ActivateNotifyPanel("Ein Hinweis");
    EXPECT_TRUE(fm->_ErrorPanel->shown());
    EXPECT_FALSE(fm->_NotifyPanel->shown()) << "the notice waits behind the error";
    EXPECT_EQ(fm->_ErrorPanelText->text, "Nicht genug Geld!");
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);

    // One call does two things: it lets the clocks run again and brings up the notice that was
    // waiting.
    fm->DisableErrorPanel();
    EXPECT_FALSE(fm->_ErrorPanel->shown());
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, "Ein Hinweis");
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_FALSE(record()._ContractTimerStoped);
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);

    // The reverse case: the notice is already up, so the error does not wait but lies over it, and
    // closing the error must not disturb the notice's text.
    fm->ActivateErrorPanel("Noch ein Hinweis");
    EXPECT_TRUE(fm->_ErrorPanel->shown());
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    fm->DisableErrorPanel();
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, "Ein Hinweis");

    // Dismissing again, with clocks already running, keeps them running.
    fm->DisableErrorPanel();
    EXPECT_FALSE(fm->_ContractTimerStoped);
}

// Valid indices run from 1 to 3 for privacy, imprint and homepage. The neighbours 0 and 4 are
// tried as well as far-off values, and nothing may be opened for them.
TEST_F(Panels, LinksOpenTheThreePagesAndIgnoreOtherIndices) {
    for (int index : {0, 4, -1, 100})
        fm->PressLink(index);
    EXPECT_TRUE(urls.opened.empty());
    for (int index : {1, 2, 3})
        fm->PressLink(index);
    EXPECT_EQ(urls.opened,
              (std::vector<std::string>{world.services.pages.privacy, world.services.pages.imprint,
                                        world.services.pages.homepage}));
}

// Taps go through the scene's buttons instead of calling the controller, so a button wired to the
// wrong operation or index shows up here.
TEST_F(Panels, SceneButtonsReachTheirOperations) {
    fm->DisableErrorPanel();
    world.TapObject(parts.optionsButton->gameObject());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::OptionsPanel);
    // Buttons inside a panel are found by name below its Card node; renaming them in the scene
    // breaks the chain of Find calls. LinkButton2 must pass index 2, the imprint.
    world.TapObject(fm->_OptionsPanelCG->node().Find("Card")->Find("LinkButton2")->handle());
    EXPECT_EQ(urls.opened, (std::vector<std::string>{world.services.pages.imprint}));

    // Tapped while the options are still open, so this also shows the switch from one panel to
    // another through real buttons.
    world.TapObject(parts.navGlossary->gameObject());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::GlossarPanel);
    EXPECT_FALSE(fm->_OptionsPanelCG->shown());
    world.TapObject(fm->_GlossarPanelCG->node().Find("Card")->Find("CloseButton")->handle());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_FALSE(fm->_GlossarPanelCG->shown());

    // Raised while the welcome is still showing; the notice must outlast it for the steps below.
    fm->ActivateErrorPanel("Fehler");
    world.TapObject(fm->_ErrorPanel->node().Find("Card")->Find("ErrorOkButton")->handle());
    EXPECT_FALSE(fm->_ErrorPanel->shown());

    // "Weiter" leads from the welcome to the first contract's notice, then puts
    // the notice away; the open panel stays as it was.
    ASSERT_TRUE(fm->_NotifyPanel->shown());
    // Notice 0 has a follow-up, so the first tap moves on to text 1. Notice 1 has none, so the
    // second tap closes the panel.
    world.TapObject(parts.notifyContinueButton->gameObject());
    EXPECT_EQ(fm->_NotifyPanelText->text, fm->NotifyTextsByIndex.at(1));
    world.TapObject(parts.notifyContinueButton->gameObject());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
}

class Notices : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        StartNewGame();
    }
};

// A true flag means that the next index follows on. The eight texts thus form three runs: 0 to 1,
// 2 to 3, and 4 through 7.
TEST_F(Notices, ChainHasEightEntriesWithTheirFollowUpFlags) {
    const std::vector<bool> hasNext = {true, false, true, false, true, true, true, false};
    ASSERT_EQ(fm->NotifyTextsByIndex.Count(), 8);
    ASSERT_EQ(fm->NotifyIndexHasNext.Count(), 8);
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(fm->NotifyTextsByIndex.at(i).empty());
        EXPECT_EQ(fm->NotifyIndexHasNext.at(i), hasNext[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(fm->NotifyTextsByIndex.at(7), "Daher empfehle ich Ihnen zum Kauf der MES Komponente Order "
                                            "Management.\n\nDie Software kann über den MES Software Bereich "
                                            "erworben werden.");
}

// Both indices start at 1; afterwards the controller is at 0 and the record still at 1. The saved
// progress therefore survives a rebuild of the texts. The count of 8 shows that entries are
// replaced and not added.
TEST_F(Notices, RebuildingStartsTheIndexAgainWithoutWritingTheRecord) {
    fm->_CurrentNotifyIndex.setWithoutRecord(1);
    record()._CurrentNotifyIndex = 1;
    fm->SetNotificationsText();
    EXPECT_EQ(fm->_CurrentNotifyIndex, 0);
    EXPECT_EQ(record()._CurrentNotifyIndex, 1);
    EXPECT_EQ(fm->NotifyTextsByIndex.Count(), 8);
}

// All arrows are first made visible, so that any arrow hidden by mistake is noticed. The worker,
// time and contract arrows are not part of _ArrowsCGS and must keep their opacity of 1.
TEST_F(Notices, DisableArrowsHidesOnlyTheFourMainArrows) {
    std::vector<PanelGroup*> others = {fm->_PurchaseWorkerArrows[0], fm->_PurchaseWorkerArrows[1],
                                       fm->_TimeArrowCG};
    // This arrow may be absent, and a null entry would crash the loops below.
    if (fm->_ContractAcceptArrow)
        others.push_back(fm->_ContractAcceptArrow);
    ASSERT_EQ(fm->_ArrowsCGS.Count(), 4);
    for (PanelGroup* a : fm->_ArrowsCGS)
        a->alpha = 1;
    for (PanelGroup* a : others)
        a->alpha = 1;
    fm->DisableArrows();
    for (PanelGroup* a : fm->_ArrowsCGS) {
        EXPECT_EQ(a->alpha, 0);
        EXPECT_FALSE(a->blocksRaycasts); // arrows never catch taps
    }
    for (PanelGroup* a : others)
        EXPECT_EQ(a->alpha, 1);
}

// Marks set beforehand are lost in the rebuild: the struck event of level 2 and the first research
// note are both false again. Calling it in a running game would wipe that progress.
TEST_F(Notices, EventCatalogueIsRebuiltInPlaceOfTheOldEntries) {
    fm->EreignissePerLevelActivated->at(2)->Set(1, true);
    fm->RechercheListActivated->Set(0, true);
    fm->InitializeEreignisse();
    EXPECT_EQ(fm->EreignissePerLevel->Count(), 5);
    EXPECT_FALSE((*fm->EreignissePerLevelActivated->at(2))[1]);
    EXPECT_FALSE((*fm->RechercheListActivated)[0]);
    // If the rebuild makes a new list, it must hand it to the record too, or saves would go on
    // writing the old one.
    EXPECT_EQ(record().RechercheListActivated.get(), fm->RechercheListActivated.get());
    // Keys stay in level order.
    std::int32_t expected = 1;
    for (auto [level, texts] : *fm->EreignissePerLevel)
        EXPECT_EQ(level, expected++);
}

// A slider's value and maximum, with the horizontal label position they should give.
struct OffenCase {
    float value, maximum, x;
};

class OffenLabel : public FactoryFixture, public ::testing::WithParamInterface<OffenCase> {};

// The share is cut to a whole percent and each percent counts 3 units. For 2 of 3 that is 66
// percent, so 198 and not 200; for 5 of 6 it is 83 percent, so 249.
TEST_P(OffenLabel, SitsWhereTheOpenShareBegins) {
    const OffenCase c = GetParam();
    // A bare controller without a world is enough, because the position depends on nothing but the
    // slider passed in.
    FaktoryManager controller;
    Slider slider;
    slider.SetMaxValue(c.maximum);
    slider.SetValue(c.value);
    EXPECT_EQ(controller.getTextOffenPosition(&slider), (Vector3{c.x, 0, 0}));
}

// The first row has a maximum of 0, where no share can be computed; the label must then sit at 0.
// A full slider gives the far end, 300.
INSTANTIATE_TEST_SUITE_P(Shares, OffenLabel,
                         ::testing::Values(OffenCase{0, 0, 0}, OffenCase{0, 4, 0}, OffenCase{4, 4, 300},
                                           OffenCase{1, 4, 75}, OffenCase{1, 3, 99}, OffenCase{2, 3, 198},
                                           OffenCase{5, 6, 249}));

} // namespace
} // namespace akk
