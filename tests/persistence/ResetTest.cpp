// Starting over from the options panel: after the confirmation the factory is
// that of a new game (money, level, empty floor and overview, a new board,
// locked modules, no workers, no running contract), the introduction stays
// behind the player, the volumes stay, the game before the reset is kept
// beside the save, and a restart comes back to the reset state.
#include "contracts/AuftragElem.h"
#include "core/GameTexts.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "scene/Feedback.h"
#include "scene/ShellScenes.h"
#include "shell/Audio.h"
#include "support/Visible.h"
#include "tests/persistence/RestartFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace akk::testing {
namespace {

PlayerInfoPtr ReadSave(const std::string& path) {
    SaveSystem::WaitForWrites();
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePlayer(bytes).player;
}

class Reset : public RestartFixture {
protected:
    Node& OptionsCard() const { return *fm->_OptionsPanelCG->node().GetChild(0); }
    PanelGroup& Confirmation() const {
        return *fm->_OptionsPanelCG->node().Find("ResetConfirmPanel")->GetComponent<PanelGroup>();
    }
    Button* DialogButton(const char* name) const {
        return Confirmation().node().GetChild(0)->Find(name)->GetComponent<Button>();
    }
    // The player's way: options, the reset button, then one of the dialog's buttons.
    void AskForReset() {
        Click(parts.optionsButton);
        Click(OptionsCard().Find("ResetButton")->GetComponent<Button>());
    }
    void ResetThroughTheDialog() {
        AskForReset();
        Click(DialogButton("ResetConfirmButton"));
        world.Frame(kDt); // destruction takes effect
    }

    // A game well under way: three machines with workers, materials, two
    // modules bought, a contract running, the introduction behind the player.
    AufgabePtr PlayAGame() {
        PlaceMachines({0, 1, 2});
        LeaveBuildMode();
        // In the controller and, written through, in the record.
        fm->_FirstContractFinished = true;
        fm->_FinishedContracts = 3;
        for (int i = 0; i < 3; ++i)
            InFrame([this] { fm->BuyWorker(); });
        for (std::int32_t module : {0, 3}) {
            InFrame([this, module] {
                fm->UnlockMESModule(module);
                fm->BuyMESModule(module);
            });
        }
        fm->SETVInstance->_MusicSlider->SetValue(0.3f);
        fm->SETVInstance->_SoundEffectSlider->SetValue(0.6f);
        AufgabePtr c = Offer(2, 1, {1, 0, 0});
        Provide(*c);
        Accept();
        Frames(8);
        InFrame([this] { fm->setMultiplier(1); });
        for (std::int32_t mat = 1; mat <= 4; ++mat)
            InFrame([this, mat] { fm->BuyRessource(mat); });
        PutAwayMessages();
        return c;
    }

    std::string beforeResetPath() const { return dataDir + "/player.acc.before-reset"; }
};

// What a new game and a reset game must agree on, as the player sees it.
void ExpectNewGameState(FaktoryManager& m, const std::string& buyText) {
    EXPECT_EQ(m._CurrentMoneyAmount, 50000);
    EXPECT_EQ(m._MoneyText->text, "50000 VELK$");
    EXPECT_EQ(m._LevelIndex, 1);
    EXPECT_EQ(m._LevelText->text, "1");
    EXPECT_EQ(m._PointsSliderLeftText->text, "0");
    EXPECT_EQ(m._PointsSliderRightText->text, "4000");
    EXPECT_EQ(m._CurrentExperience, 0);
    for (std::int32_t stock : {m._CurrentLithiumAmount.get(), m._CurrentGraphitAmount.get(),
                               m._CurrentAluminiumAmount.get(), m._CurrentKunstoffAmount.get()})
        EXPECT_EQ(stock, 0);
    for (TextLabel* t : m._ResourcesTexts)
        EXPECT_EQ(t->text, "0x");
    EXPECT_EQ(m.BuildMaschineByPosition.Count(), 0);
    EXPECT_EQ(m.Instantiated3DMaschines.Count(), 0);
    EXPECT_EQ(m.ActivMachineInfosList->Count(), 0);
    for (const auto& tile : m._FactoryFloorCG->node().children())
        EXPECT_NE(tile->name.rfind("Maschine", 0), 0u) << "a floor image is left: " << tile->name;
    for (const List<GameObject>* places : {&m._X1OverviewMaschineImages, &m._X2OverviewMaschineImages,
                                           &m._X3OverviewMaschineImages, &m._X4OverviewMaschineImages}) {
        for (const GameObject& place : *places) {
            EXPECT_TRUE(SeenByPlayer(place.get())) << place->name << " of " << place->parent()->name;
            for (const auto& sibling : place->parent()->children())
                EXPECT_NE(sibling->name.rfind("Maschine", 0), 0u) << "an overview machine is left";
        }
    }
    std::vector<Position> tiles(m._AllValidPositions->begin(), m._AllValidPositions->end());
    ASSERT_EQ(tiles.size(), 240u);
    for (std::int32_t i = 0; i < 240; ++i)
        EXPECT_EQ(tiles[static_cast<std::size_t>(i)], Position(i % 20, i / 20)) << i;
    for (std::int32_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(m._MESLocks[i]->shown()) << "module " << i;
        EXPECT_EQ(m._MESBuyButtonTexts[i]->text, buyText);
        EXPECT_FALSE((*m.MESProductBought)[i]);
    }
    EXPECT_FALSE(m._BuyWorkersButton->interactable);
    EXPECT_EQ(m._BuyWorkersButton->node().GetChild(1)->GetComponentInChildren<TextLabel>()->text,
              "Maximum erreicht!");
    EXPECT_FALSE(m._BuyWorkersButton->node().GetChild(2)->activeSelf());
    EXPECT_EQ(m._ActiveContracts, 0);
    EXPECT_EQ(m.ActiveContracttext->text, "0");
    EXPECT_EQ(m._ActiveContractsInfos->Count(), 0);
    EXPECT_EQ(m._ActiveContractPanelTransform->childCount(), 0) << "no entry in the running-contracts panel";
    EXPECT_GT(m._PossibleContracts->Count(), 0);
    EXPECT_EQ(m._AuftragsInnerPanel->childCount(), m.AuftragElemByObj.Count()) << "no entry from before";
    EXPECT_FALSE(m._ProductionPlaningBought);
    EXPECT_EQ(m._RessourceInfoPanelCG->alpha, 0.0f);
}

TEST_F(Reset, AfterTheConfirmationTheFactoryIsANewGameAndTheIntroductionStaysBehind) {
    const AufgabePtr running = PlayAGame();
    ASSERT_EQ(fm->Instantiated3DMaschines.Count(), 3);
    ASSERT_TRUE(Running(running));
    ASSERT_TRUE((*fm->MESProductBought)[0] && (*fm->MESProductBought)[3]);
    ASSERT_GT(fm->_CurrentWorkersAmount, 0);
    ASSERT_GT(fm->_CurrentLithiumAmount, 0);
    const std::set<AufgabePtr> oldOffers(fm->_PossibleContracts->begin(), fm->_PossibleContracts->end());
    const std::int32_t moneyBefore = fm->_CurrentMoneyAmount;
    const std::int32_t savesBefore = saver().saveCount();
    GameObject entry = Entry(running)->gameObject();

    ResetThroughTheDialog();

    ExpectNewGameState(*fm, "kaufen");
    EXPECT_FALSE(entry) << "the running contract's entry is destroyed";
    for (const AufgabePtr& offer : *fm->_PossibleContracts)
        EXPECT_FALSE(oldOffers.count(offer)) << "an offer from before the reset is on the new board";
    EXPECT_EQ(fm->_AuftragsInnerPanel->childCount(), 0);
    Click(parts.navContracts);
    EXPECT_EQ(fm->AuftragElemByObj.Count(), fm->_PossibleContracts->Count());
    EXPECT_FALSE(SeenByPlayer(&fm->_RessourceInfoPanelCG->node()));
    for (auto [object, elem] : fm->AuftragElemByObj)
        for (PanelGroup* info : elem->_RessourcesInfoPanels)
            EXPECT_FALSE(SeenByPlayer(&info->node())) << "readiness circles without Production Planning";
    InFrame([this] { fm->DeaktivateAuftragsÜbersichtPanel(); });
    EXPECT_TRUE(fm->_ContractAverageTimer->activeSelf());
    EXPECT_FALSE(fm->_ContractAverageTimer->GetChild(2)->activeSelf());
    EXPECT_FALSE(fm->_TimerCG->node().activeSelf());
    EXPECT_EQ(fm->_ContractTimerText->text, "0:00");
    EXPECT_EQ(fm->_ContractAverageTimerText->text, "");
    EXPECT_EQ(fm->_WorkerAmountText->text, "0");
    EXPECT_EQ(fm->_OptionsMenuLevelText->text, "1");
    EXPECT_EQ((std::tuple{fm->_CurrentEfficiency.get(), fm->_CurrentAusschuss.get(),
                          fm->_CurrentAcessability.get()}),
              (std::tuple{60.0f, 7.0f, 70.0f}));
    EXPECT_EQ(fm->_CurrentWorkersAmount, 0);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 0);
    EXPECT_EQ(fm->_WorkersSlider->maxValue, 0.0f);

    // The introduction does not start again; what the reset keeps, it keeps.
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_CurrentNotifyIndex, 0);
    EXPECT_TRUE(fm->_FirstContractFinished);
    EXPECT_EQ(fm->_FinishedContracts, 3);
    EXPECT_FALSE(fm->_OptionsPanelCG->shown()) << "the hall shows the new start";

    // Volumes survive, on the sliders and in the record.
    EXPECT_FLOAT_EQ(fm->SETVInstance->_MusicSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(fm->SETVInstance->_SoundEffectSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(record()._MusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(record()._SoundEffectVolume, 0.6f);

    // The live record is the file's, sharing the controller's collections again.
    PlayerInfo& r = record();
    EXPECT_FALSE(saver().notLoaded);
    EXPECT_EQ(r._AllValidPositions, fm->_AllValidPositions);
    EXPECT_EQ(r._PossibleContracts, fm->_PossibleContracts);
    EXPECT_EQ(r.machineInfos, fm->ActivMachineInfosList);
    EXPECT_EQ(r._BoughtMESModulesBool, fm->MESProductBought);
    EXPECT_EQ(r.EreignissePerLevel, fm->EreignissePerLevel);
    EXPECT_EQ(r.currentMoneyAmount, 50000);
    EXPECT_EQ(r._UnlockedMESModules->Count(), 0);
    EXPECT_EQ(r._BoughtMESModules->Count(), 0);
    EXPECT_EQ(r.Instantiated3DMaschines->Count(), 0);
    EXPECT_EQ(saver().saveCount(), savesBefore + 1) << "the reset writes the save file once";

    // The game before the reset is kept beside the save.
    const PlayerInfoPtr before = ReadSave(beforeResetPath());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->currentMoneyAmount, moneyBefore);
    EXPECT_EQ(before->machineInfos->Count(), 3);

    // The next autosave holds the reset state, and a restart shows it.
    Frames(8);
    FaktoryManager& m = StartSecondWorld();
    ExpectNewGameState(m, "kaufen"); // the scene's own text, as in any new game
    EXPECT_FALSE(m._NotifyPanel->shown()) << "no introduction notice after the restart either";
    EXPECT_FLOAT_EQ(m.SIInstance->playerInfo->_MusicVolume, 0.3f);
}

// Nothing of the game before outlives the reset: its message on screen, the
// messages waiting behind it, its paused clocks, its bobbing coins and the
// money rising over the hall. The new game starts silent and its first
// contract's clock runs.
TEST_F(Reset, NothingOfTheGameBeforeIsShownOrRunsOnAfterIt) {
    const auto [a, b] = FinishTwoContracts();
    ASSERT_FALSE(Running(a));
    ASSERT_FALSE(Running(b));
    // Two closing notices (one on screen, one waiting), a complaint pausing
    // the clocks behind them, a level-up card, and an event question left
    // to settle quietly.
    ASSERT_TRUE(fm->_NotifyPanel->shown());
    InFrame([this] {
        fm->ActivateNotifyPanel(texts::kEvents[1][0].data());
        fm->whenMessageShows([this] { fm->_ContractTimerStoped.setWithoutRecord(true); });
        fm->_LevelIndex.setWithoutRecord(2);
        fm->ActivateLevelIncreasePanel();
        fm->_LevelIndex.setWithoutRecord(1);
        fm->_shouldWaitForContractEreignis = true;
    });
    ASSERT_GE(fm->waitingMessages.size(), 3u);
    std::vector<RoutineHandle> coinRoutines;
    for (auto [coin, routine] : fm->CoinsToRoutineDict)
        coinRoutines.push_back(routine);
    ASSERT_FALSE(coinRoutines.empty());
    auto* money = world.FindObjectOfType<MoneyFeedback>();
    InFrame([this] { fm->Charge(200); });
    world.Frame(kDt);
    ASSERT_FALSE(money->risingTexts().empty());

    ResetThroughTheDialog();
    for (const RoutineHandle& h : coinRoutines)
        EXPECT_FALSE(world.scheduler.Running(h)) << "a coin of the old game bobs on";
    EXPECT_TRUE(money->risingTexts().empty());
    EXPECT_FALSE(fm->_shouldWaitForContractEreignis);
    for (int i = 0; i < 120; ++i) {
        world.Frame(kDt);
        ASSERT_FALSE(fm->_NotifyPanel->shown()) << "frame " << i << ": " << fm->_NotifyPanelText->text;
        ASSERT_FALSE(fm->_LevelAufstiegPanel->shown()) << "frame " << i;
        ASSERT_FALSE(fm->_ErrorPanel->shown()) << "frame " << i;
    }
    EXPECT_TRUE(fm->waitingMessages.empty());
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_FALSE(record()._ContractTimerStoped);
    for (const auto& layer : world.FindObjectOfType<MoneyFeedback>()->node().children())
        EXPECT_NE(layer->name, "MoneyChange") << "an amount of the old game still rises";
}

TEST_F(Reset, CancelChangesNothing) {
    PlayAGame();
    const std::int32_t money = fm->_CurrentMoneyAmount;
    const std::int32_t machines = fm->Instantiated3DMaschines.Count();
    const std::int32_t saves = saver().saveCount();
    AskForReset();
    EXPECT_TRUE(SeenByPlayer(&Confirmation().node()));
    EXPECT_TRUE(Confirmation().shown());
    EXPECT_EQ(
        Confirmation().node().GetChild(0)->Find("Question")->GetComponent<TextLabel>()->text,
        "Möchten Sie Ihren gesamten Fortschritt zurücksetzen? Alle Maschinen, Aufträge und Rohstoffe gehen "
        "verloren.");
    Click(DialogButton("ResetCancelButton"));
    EXPECT_FALSE(SeenByPlayer(&Confirmation().node()));
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_EQ(fm->Instantiated3DMaschines.Count(), machines);
    EXPECT_EQ(saver().saveCount(), saves) << "nothing saved beyond the autosave";
    EXPECT_FALSE(std::filesystem::exists(beforeResetPath()));

    // Put away with the options panel (Esc), the question is gone when it opens again.
    Click(OptionsCard().Find("ResetButton")->GetComponent<Button>());
    ASSERT_TRUE(Confirmation().shown());
    InFrame([this] { fm->CloseTopPanel(); });
    Click(parts.optionsButton);
    EXPECT_TRUE(fm->_OptionsPanelCG->shown());
    EXPECT_FALSE(SeenByPlayer(&Confirmation().node()));
    EXPECT_EQ(fm->Instantiated3DMaschines.Count(), machines);
}

TEST_F(Reset, ASecondResetReplacesTheKeptGame) {
    PlayAGame();
    ResetThroughTheDialog();
    InFrame([this] { fm->ChangeCurrentMoney(-1234); });
    ResetThroughTheDialog();
    const PlayerInfoPtr kept = ReadSave(beforeResetPath());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->currentMoneyAmount, 50000 - 1234);
    EXPECT_EQ(kept->machineInfos->Count(), 0);
    std::int32_t copies = 0;
    for (const auto& f : std::filesystem::directory_iterator(dataDir))
        copies += f.path().filename().string().rfind("player.acc.before-reset", 0) == 0;
    EXPECT_EQ(copies, 1);
}

TEST_F(Reset, RightAfterARestartRebuildsTheEventCatalogue) {
    PlayAGame();
    fm->EreignissePerLevelActivated->at(1)->Set(0, true);
    fm->SIInstance->SavePlayerInformation();
    FaktoryManager& m = StartSecondWorld();
    ASSERT_EQ(m.Instantiated3DMaschines.Count(), 3);
    auto* actions2 = &world2->Create("TestActions")->AddComponent<FrameActions>();
    actions2->queued.push_back([&m] { m.ResetCurrentProgress(); });
    world2->Frame(kDt);
    world2->Frame(kDt);

    ExpectNewGameState(m, "kaufen");
    ASSERT_EQ(m.EreignissePerLevel->Count(), 5);
    for (std::int32_t level = 1; level <= 5; ++level) {
        ASSERT_TRUE(m.EreignissePerLevelActivated->ContainsKey(level));
        for (bool struck : *m.EreignissePerLevelActivated->at(level))
            EXPECT_FALSE(struck) << "level " << level;
    }
    EXPECT_EQ(m.SIInstance->playerInfo->EreignissePerLevelActivated, m.EreignissePerLevelActivated);
    ASSERT_EQ(m.RechercheListActivated->Count(), 3);
    EXPECT_EQ(m.SIInstance->playerInfo->RechercheListActivated, m.RechercheListActivated);
}

// A contract whose clock is paused for a message when the reset comes: its
// routine wakes to find no progress record and ends without a trace.
class ResetWhilePaused : public Reset, public ::testing::WithParamInterface<int> {};

TEST_P(ResetWhilePaused, TheContractEndsQuietly) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    AufgabePtr c = Offer(2, 1, {1, 0, 0}, 700, 1500);
    Provide(*c);
    Accept();
    ASSERT_TRUE(Running(c));
    // One second before its end.
    while (Running(c) && fm->RunningContractInfoByContract->at(c)->timeLeftTillFinish > 1)
        Frames(1);
    ASSERT_TRUE(Running(c));
    fm->_ContractTimerStoped.setWithoutRecord(true);
    fm->_NotifyPanel->Hide();
    Frames(1 + GetParam());
    // The routine resumes later in the frame of the reset: what the reset left
    // in the record is taken before that.
    DictionaryPtr<AufgabePtr, RunningContractInfoPtr> progressTable;
    InFrame([this, &progressTable] {
        fm->ResetCurrentProgress();
        progressTable = record().RunningContractInfoByContract;
    });
    Frames(40);
    EXPECT_EQ(fm->_CurrentExperience, 0);
    EXPECT_EQ(fm->_LevelIndex, 1);
    EXPECT_EQ(fm->_ActiveContracts, 0);
    EXPECT_EQ(fm->_MoneyToCollect, 0);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 0);
    EXPECT_EQ(fm->_UsableMachines->Count(), 0);
    EXPECT_EQ(fm->RunningContractInfoByContract->Count(), 0);
    EXPECT_EQ(record().RunningContractInfoByContract, progressTable) << "the record was not written to";
    EXPECT_FALSE(fm->_NotifyPanel->shown()) << "no completion notice";
}

// The routine is in its paused wait at the reset, or in its wait at the end of a step.
INSTANTIATE_TEST_SUITE_P(EitherWait, ResetWhilePaused, ::testing::Values(0, 1));

} // namespace
} // namespace akk::testing
