// A game played headless, left, and started again in a new world from the same
// data directory: everything comes back as it was left, the running contract
// goes on from where its clock stood, the waiting coin can be collected and
// the restored tables find their keys again.
#include "floor/MaschinenElem.h"
#include "persistence/SaveSystem.h"
#include "tests/persistence/RestartFixture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

namespace akk::testing {
namespace {

// One machine as the player sees it: record values and its overview place.
struct MachineSeen {
    // Everything up to the coin flag is read from the machine's record. The names and
    // overviewSibling come from the scene objects built for it.
    std::int32_t id, type, panel, sibling;
    float workers;
    bool coin;
    std::string overviewName, floorName;
    std::int32_t overviewSibling;
    // Compares member by member, so a field added here takes part in the map comparison by itself.
    // The worker amount must match exactly, without tolerance.
    bool operator==(const MachineSeen&) const = default;
};

// Keyed by grid position because records and scene objects are different objects in each world,
// while the coordinates are plain values that can be compared across both.
std::map<std::pair<std::int32_t, std::int32_t>, MachineSeen> machinesOf(FaktoryManager& m) {
    std::map<std::pair<std::int32_t, std::int32_t>, MachineSeen> seen;
    for (const ActivMachineInfoPtr& a : *m.ActivMachineInfosList) {
        const MaschineInfoPtr& r = a->machineInfo;
        const GameObject o = m.ObjectByMachineInfo.at(r);
        const GameObject f = m.BuildMaschineByPosition.at(a->machinePosition);
        // The values must follow the member order of MachineSeen. The first four share one type,
        // so swapping two of them would still compile.
        seen[{a->machinePosition.X(), a->machinePosition.Y()}] = {
            r->ID(),
            static_cast<std::int32_t>(r->MaschineType()),
            r->PanelIndex(),
            r->SiblingIndex(),
            r->WorkerAmount(),
            r->CoinActive(),
            o->name,
            f->name,
            o->GetSiblingIndex()};
    }
    return seen;
}

// Adds stepping and clicking for the second world. Its helpers need StartSecondWorld to have run,
// since world2 and fm2 are null before that.
class Restore : public RestartFixture {
protected:
    // Steps the second world alone. The first stands still meanwhile and keeps its values for
    // comparison.
    void Frames2(std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i)
            world2->Frame(kStep);
    }
    // Queues the click so that it happens within a frame, then steps that frame. Each tap
    // therefore costs one kStep of game time, which the clock check further down has to count.
    void Tap2(Button* b) {
        actions2->queued.push_back([b] { b->Click(); });
        world2->Frame(kStep);
    }
    PlayerInfo& record2() const { return *fm2->SIInstance->playerInfo; }

    // Null until a test creates the component in the second world; Tap2 must not be called
    // earlier.
    FrameActions* actions2 = nullptr;
};

TEST_F(Restore, APlayedGameComesBackAsItWasLeft) {
    // Two machines of type 1 so two contracts can each book one.
    PlaceMachines({0, 1, 2, 0});
    LeaveBuildMode();
    fm->_FirstContractFinished = true; // the record too, written through
    for (int i = 0; i < 4; ++i)
        InFrame([this] { fm->BuyWorker(); });
    ASSERT_EQ(fm->_ArbeiterAnzahl, 4);
    InFrame([this] { fm->setMultiplier(3); });
    for (std::int32_t mat = 1; mat <= 4; ++mat)
        InFrame([this, mat] { fm->BuyRessource(mat); });

    // The first contract runs to its end and leaves a coin waiting.
    AufgabePtr done = Offer(2, 1, {1, 0, 0}, 100, 1000);
    // Unlike tests that call Provide, this one lives on the materials bought above, so the stock
    // is checked against the need per piece times the number of pieces.
    ASSERT_GE(fm->_CurrentLithiumAmount, Need(done->produkt).lithium * done->anzahl);
    Accept();
    ASSERT_TRUE(Running(done));
    // The frame limit turns a contract that never ends into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 2000 && Running(done); ++i)
        world.Frame(kStep);
    ASSERT_FALSE(Running(done));
    ASSERT_TRUE(CoinShown(Centre(0)));
    // The second one is left running part of its way.
    AufgabePtr running = Offer(2, 2, {0, 1, 0}, 300, 2500);
    Accept();
    ASSERT_TRUE(Running(running));
    Frames(40);
    ASSERT_TRUE(Running(running));
    // Left here: the save of this moment, as the frame update writes it.
    fm->SIInstance->SavePlayerInformation();

    // get() takes plain values out of the controller's fields, so what is compared later is fixed
    // at the moment of the save.
    const auto money = fm->_CurrentMoneyAmount.get();
    const auto level = fm->_LevelIndex.get();
    const auto experience = fm->_CurrentExperience.get();
    const auto toCollect = fm->_MoneyToCollect.get();
    const auto finished = fm->_FinishedContracts.get();
    const std::tuple stocks{fm->_CurrentLithiumAmount.get(),   fm->_CurrentGraphitAmount.get(),
                            fm->_CurrentAluminiumAmount.get(), fm->_CurrentKunstoffAmount.get(),
                            fm->_ArbeiterAnzahl.get(),         fm->_CurrentWorkersAmount.get()};
    const auto machines = machinesOf(*fm);
    // Offers are noted by content, since the restored board holds new objects and comparing
    // pointers would fail. Their order counts too.
    std::vector<std::tuple<Produkt, std::int32_t, float>> offers;
    for (const AufgabePtr& o : *fm->_PossibleContracts)
        offers.emplace_back(o->produkt, o->anzahl, o->einkommen);
    const float timeLeft = fm->RunningContractInfoByContract->at(running)->timeLeftTillFinish;
    ASSERT_GT(timeLeft, 1.0f);
    ASSERT_EQ(machines.size(), 4u);
    // With nothing to collect, the coin check in the second world would pass without proving
    // anything.
    ASSERT_GT(toCollect, 0);

    FaktoryManager& m = StartSecondWorld();
    actions2 = &world2->Create("TestActions")->AddComponent<FrameActions>();

    EXPECT_FALSE(m.SIInstance->notLoaded);
    EXPECT_EQ(m._CurrentMoneyAmount, money);
    // The first world is still alive, so its label can serve as the expected text.
    EXPECT_EQ(m._MoneyText->text, fm->_MoneyText->text) << "the money display follows";
    EXPECT_EQ(m._LevelIndex, level);
    EXPECT_EQ(m._CurrentExperience, experience);
    EXPECT_EQ(m._MoneyToCollect, toCollect);
    EXPECT_EQ(m._FinishedContracts, finished);
    EXPECT_EQ((std::tuple{m._CurrentLithiumAmount.get(), m._CurrentGraphitAmount.get(),
                          m._CurrentAluminiumAmount.get(), m._CurrentKunstoffAmount.get(),
                          m._ArbeiterAnzahl.get(), m._CurrentWorkersAmount.get()}),
              stocks);
    EXPECT_EQ(machinesOf(m), machines);
    for (const auto& [centre, seen] : machines) {
        const GameObject o = m.Instantiated3DMaschines.at(Position(centre.first, centre.second));
        ASSERT_TRUE(o) << centre.first << "," << centre.second;
        EXPECT_EQ(o->name, seen.overviewName);
        EXPECT_EQ(m.MaschineInfoByObj.at(o)->ID(), seen.id);
    }
    std::vector<std::tuple<Produkt, std::int32_t, float>> offersNow;
    for (const AufgabePtr& o : *m._PossibleContracts)
        offersNow.emplace_back(o->produkt, o->anzahl, o->einkommen);
    EXPECT_EQ(offersNow, offers) << "the board keeps its offers, none drawn anew";
    EXPECT_TRUE(m._FirstContractFinished);
    EXPECT_FALSE(m._MaschineBuildActive);
    EXPECT_EQ(m._OpenPanel, PanelTypes::None);
    EXPECT_EQ(m._AuftragsÜbersichtPanel->shown(), false);

    // The record is shared, down to the objects its tables are keyed by.
    PlayerInfo& r = record2();
    // These compare pointers, not contents: controller and record must hold the very same
    // collection. Two equal copies would fail here, and later changes to one would be lost to the
    // other.
    EXPECT_EQ(r._ActiveContractsInfos, m._ActiveContractsInfos);
    EXPECT_EQ(r.machineInfos, m.ActivMachineInfosList);
    EXPECT_EQ(r.MachinepanelInfoByMachineInfo, m.MachinepanelInfoByMachineInfo);
    EXPECT_EQ(r.RunningContractInfoByContract, m.RunningContractInfoByContract);
    EXPECT_EQ(r._BoughtMESModulesBool, m.MESProductBought);
    for (const ActivMachineInfoPtr& a : *m.ActivMachineInfosList) {
        EXPECT_TRUE(m.MachinepanelInfoByMachineInfo->ContainsKey(a->machineInfo));
        EXPECT_TRUE(m.MaschineInfoToUpgrades->ContainsKey(a->machineInfo));
    }
    ASSERT_EQ(m._ActiveContractsInfos->Count(), 1);
    // The contract has to be taken from the second world's list. The object in running belongs to
    // the first world and is no key in these tables.
    const AufgabePtr c = (*m._ActiveContractsInfos)[0];
    ASSERT_TRUE(m.RunningContractInfoByContract->ContainsKey(c));
    EXPECT_TRUE(m.MachinesInUseByContract->ContainsKey(c));
    EXPECT_TRUE(m.WorkersInUseByContract->ContainsKey(c));
    // The start of the second world steps one frame of length zero, so no time has been taken off
    // the clock yet.
    EXPECT_FLOAT_EQ(m.RunningContractInfoByContract->at(c)->timeLeftTillFinish, timeLeft);
    EXPECT_TRUE(m.ContractTimeElemByContract.ContainsKey(c)) << "its entry in the running-contracts panel";
    // The running contract asked for one machine of the second type, which stands at Centre(1).
    // The machine at Centre(2) is booked by nobody and must stay idle.
    EXPECT_TRUE(m.Instantiated3DMaschines.at(Centre(1))->GetComponent<Animator>()->GetBool("Active"));
    EXPECT_FALSE(m.Instantiated3DMaschines.at(Centre(2))->GetComponent<Animator>()->GetBool("Active"));
    // A null entry serves as a probe for the shared list. It is taken out again before the next
    // frame, so the game's own update does not meet it.
    m._ActiveContractsInfos->Add(nullptr);
    EXPECT_EQ(r._ActiveContractsInfos->Count(), 2) << "a change is in the record without further writes";
    m._ActiveContractsInfos->Remove(nullptr);

    // The waiting coin is back on its machine and collects the first income.
    GameObject coin = m.Instantiated3DMaschines.at(Centre(0))->Child(4);
    EXPECT_TRUE(coin->GetComponent<PanelGroup>()->shown());
    Tap2(coin->GetChild(0)->GetComponent<Button>());
    EXPECT_EQ(m._CurrentMoneyAmount, money + toCollect);
    EXPECT_EQ(m._MoneyToCollect, 0);
    EXPECT_EQ(r.currentMoneyAmount, money + toCollect);

    // Workers walk back to their machines from the hall's entrance.
    Frames2(120);
    for (const ActivMachineInfoPtr& a : *m.ActivMachineInfosList) {
        auto* elem = m.ObjectByMachineInfo.at(a->machineInfo)->GetComponent<MaschinenElem>();
        ASSERT_NE(elem, nullptr);
        const float w = a->machineInfo->WorkerAmount();
        // The first figure stands for at least one worker, the second for at least two: with an
        // amount of 1 the first is visible and the second hidden.
        EXPECT_EQ(elem->FigureFor(1)->alpha > 0, w >= 1) << a->machinePosition.ToString();
        EXPECT_EQ(elem->FigureFor(2)->alpha > 0, w >= 2) << a->machinePosition.ToString();
    }

    // The running contract goes on from its remaining time to its end.
    const float leftNow = m.RunningContractInfoByContract->at(c)->timeLeftTillFinish;
    EXPECT_LT(leftNow, timeLeft);
    // 121 frames have passed since the restart: one in Tap2 and 120 in Frames2. A frame stepped in
    // between must be added to this number.
    EXPECT_NEAR(leftNow, timeLeft - 121 * kStep, 0.5f) << "continued, not started over";
    int frames = 0;
    while (m._ActiveContractsInfos->Contains(c) && frames < 4000) {
        world2->Frame(kStep);
        ++frames;
    }
    EXPECT_FALSE(m._ActiveContractsInfos->Contains(c));
    EXPECT_NEAR(frames * kStep, leftNow, 1.0f);
    EXPECT_EQ(m._FinishedContracts, finished + 1);
    // Exactly the second contract's income, because the tap on the first coin had already brought
    // the sum back to 0.
    EXPECT_EQ(m._MoneyToCollect, 2500);
    EXPECT_TRUE(m.Instantiated3DMaschines.at(Centre(1))->Child(4)->GetComponent<PanelGroup>()->shown());
}

TEST_F(Restore, AGameWithoutRunningContractsGetsATableOfItsOwn) {
    PlaceMachines({2});
    LeaveBuildMode();
    // No save is requested by hand in this test, so the second world depends on what the running
    // game has written itself.
    world.Frame(1.0f);
    FaktoryManager& m = StartSecondWorld();
    EXPECT_FALSE(m.SIInstance->notLoaded);
    EXPECT_EQ(m.BuildMaschineByPosition.Count(), 1);
    EXPECT_EQ(m.RunningContractInfoByContract->Count(), 0);
    // The opposite of the played game above, where both sides share one table: with no contract
    // running, the controller's table is a different object from the record's.
    EXPECT_NE(m.RunningContractInfoByContract, record2().RunningContractInfoByContract);
    EXPECT_FALSE(m._NotifyPanel->shown()) << "no welcome notice for a continued game";
}

TEST_F(Restore, TheReferenceSaveRestoresItsMachines) {
    // The started game's first save must not land over the reference save.
    SaveSystem::WaitForWrites();
    // The running game has already written a save at this path, and copy_file would fail on an
    // existing target without the overwrite option.
    std::filesystem::copy_file(std::string(AKK_VECTORS_DIR) + "/sample.acc", savePath(),
                               std::filesystem::copy_options::overwrite_existing);
    FaktoryManager& m = StartSecondWorld();
    const PlayerInfo& r = record2();
    EXPECT_FALSE(m.SIInstance->notLoaded);
    EXPECT_FALSE(m._ErrorPanel->shown());
    // The same count in all three tables shows that no machine was lost and no two landed on one
    // position.
    EXPECT_EQ(m.MachinepanelInfoByMachineInfo->Count(), 8);
    EXPECT_EQ(m.BuildMaschineByPosition.Count(), 8);
    EXPECT_EQ(m.ObjectByMachineInfo.Count(), 8);
    EXPECT_EQ(m._CurrentMoneyAmount, r.currentMoneyAmount);
    EXPECT_EQ(m._LevelIndex, r.levelIndex);
    for (auto [centre, overview] : m.Instantiated3DMaschines)
        EXPECT_TRUE(overview) << "overview machine at " << centre.ToString();
    Frames2(20); // its routines run without harm
    EXPECT_EQ(m.MESProductBought->Count(), 5);
}

TEST_F(Restore, UnlockedAndBoughtModulesAreReappliedWithoutCharging) {
    PlayerInfo& r = record();
    // Three states are set up directly in the record: module 0 unlocked and bought, module 1 only
    // unlocked, the others still locked. The list of bought indices and the flag list must tell
    // the same story.
    r._UnlockedMESModules->Add(0);
    r._UnlockedMESModules->Add(1);
    r._BoughtMESModules->Add(0);
    r._BoughtMESModulesBool->Set(0, true);
    fm->SIInstance->SavePlayerInformation();
    const std::int32_t money = r.currentMoneyAmount;

    FaktoryManager& m = StartSecondWorld();
    ASSERT_GE(m._MESLocks.Count(), 3);
    EXPECT_FALSE(m._MESLocks[0]->shown());
    EXPECT_FALSE(m._MESLocks[1]->shown());
    EXPECT_TRUE(m._MESLocks[2]->shown());
    EXPECT_FALSE(m._MESBuyButton[0]->blocksRaycasts) << "bought: no second purchase";
    EXPECT_TRUE(m._MESBuyButton[1]->blocksRaycasts);
    EXPECT_EQ(std::vector<bool>(m.MESProductBought->begin(), m.MESProductBought->end()),
              (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(m._CurrentMoneyAmount, money);
    // If the restore went through a purchase that records itself, module 0 would be listed a
    // second time and the count would be 2.
    EXPECT_EQ(record2()._BoughtMESModules->Count(), 1) << "replaying records nothing twice";
    EXPECT_TRUE(audio2.played.empty());
}

TEST_F(Restore, ACoinListedByTwoContractsBelongsToTheLaterOne) {
    PlaceMachines({0, 1});
    LeaveBuildMode();
    RecordAt(Centre(0))->SetCoinActive();
    // Both contracts used the machine at the first centre; the table lists the earlier one first.
    std::vector<AufgabePtr> contracts;
    // Contracts 0 and 2 list the machine at Centre(0), contract 1 the one at Centre(1), whose coin
    // is not active.
    for (std::int32_t i = 0; i < 3; ++i) {
        auto a = std::make_shared<Aufgabe>(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 10 + i,
                                           1, 1.0f, 100.0f, 1000.0f);
        a->_NeededMachines->Add({i == 1 ? Maschine::Maschine2 : Maschine::Maschine1, Centre(i == 1 ? 1 : 0)});
        record().numberOfCoinsPerAuftrag->Add(a, 1);
        contracts.push_back(a);
    }
    record()._MoneyToCollect = 3000;
    fm->SIInstance->SavePlayerInformation();

    FaktoryManager& m = StartSecondWorld();
    // The restored contracts are new objects, so they are found by their place in the table, which
    // relies on the save keeping the order of insertion.
    const std::vector<AufgabePtr> restored = m.numberOfCoinsPerAuftrag->Keys();
    ASSERT_EQ(restored.size(), 3u);
    // Three contracts count a coin but one entry remains: contract 2 takes the coin it shares with
    // contract 0, and the machine of contract 1 shows none.
    ASSERT_EQ(m.coinsByAuftrag.Count(), 1);
    const List<GameObject>* coins = m.coinsByAuftrag.TryGet(restored[2]);
    ASSERT_NE(coins, nullptr) << "the last contract listing the machine";
    EXPECT_EQ((*coins)[0], m.Instantiated3DMaschines.at(Centre(0))->Child(4));
    EXPECT_TRUE((*coins)[0]->GetComponent<PanelGroup>()->shown());
    EXPECT_FALSE(m.Instantiated3DMaschines.at(Centre(1))->Child(4)->GetComponent<PanelGroup>()->shown());
}

TEST(ScrapText, WholeValuesWithoutDecimals) {
    // The decimal sign is a comma, and ties round up: 0.25 is exact in binary and must give 0,3,
    // where rounding half to even would give 0,2.
    const struct {
        float scrap;
        const char* text;
    } cases[] = {{7.0f, "7%"}, {6.5f, "6,5%"}, {1.0f, "1%"}, {0.25f, "0,3%"}};
    for (const auto& c : cases)
        EXPECT_EQ(FaktoryManager::ScrapPercentText(c.scrap), c.text) << c.scrap;
}

} // namespace
} // namespace akk::testing
