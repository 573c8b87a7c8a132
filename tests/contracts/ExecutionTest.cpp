// A running contract over frames: countdown, progress, the remaining-time
// display, the paused clock, completion, and the running-contracts panel.
#include "contracts/ContractsFixture.h"
#include "shell/Audio.h"

#include <string>

namespace akk::testing {
namespace {

// Expected word for word by two tests: the notice belongs to whichever contract finishes first,
// even when an older one is still running.
constexpr const char* kFirstFinished =
    "Der erste Auftrag wurde erfolgreich abgeschlossen!\n\nJetzt wissen Sie über alle wichtigen Funktionen "
    "zur "
    "Leitung ihres Unternehmens Bescheid.\n\nDaher können Sie nun selbständig neue Aufträge in der "
    "Auftragsübersicht annehmen, sowie entsprechende Rohstoffe oder neue Maschinen kaufen.";

// Starts each test in the hall with one machine of each type placed, so an offer that needs one or
// two of them can be accepted at once.
class Execution : public ContractsFixture {
protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        // Placed before LeaveBuildMode, which switches build mode off and checks that it is off.
        PlaceMachines({0, 1, 2});
        LeaveBuildMode();
    }
    // A one-hour offer (40 s with new machines) for four workers, accepted.
    AufgabePtr AcceptOneHour(float erfahrung = 500, float einkommen = 1200) {
        // Needs one machine each of types 0 and 1. The type-2 machine stays idle, which lets the
        // tests check that it shows no coin.
        AufgabePtr c = Offer(4, 1, {1, 1, 0}, erfahrung, einkommen);
        // Provide sets the workers to exactly the four needed, so none are free while the contract
        // runs.
        Provide(*c);
        Accept();
        EXPECT_TRUE(Running(c));
        PutAwayMessages(); // read: the first acceptance has its own notice
        return c;
    }
    // The looked-up pointer is dereferenced unchecked, so call this only while the contract has a
    // progress record. Completion removes the record; taking the contract out of the running list
    // does not.
    RunningContractInfoPtr Progress(const AufgabePtr& c) {
        return *fm->RunningContractInfoByContract->TryGet(c);
    }
    // A contract continued from a saved progress record with this much time left.
    AufgabePtr Continue(float timeLeft) {
        // Ten hours, two workers, and no machine needs added. Nothing is accepted here, so no
        // workers, machines or materials are booked for it.
        auto c = std::make_shared<Aufgabe>(Produkt::Smartphone, LeistungsSpektrum::Niedrig, 10, 2, 10.0f,
                                           100.0f, 100.0f);
        auto info = std::make_shared<RunningContractInfo>();
        info->timeLeftTillFinish = timeLeft;
        // Both tables are filled before the routine starts: a contract missing from the running
        // list is stopped at its next step, and the tests read the progress through the second
        // table.
        fm->_ActiveContractsInfos->Add(c);
        fm->RunningContractInfoByContract->Add(c, info);
        InFrame([this, c, info] { world.StartRoutine(fm->AcivateContractInstant(c, info), fm); });
        return c;
    }
};

TEST_F(Execution, CountsDownOverFramesAndCompletesWhenTheTimeIsUp) {
    AufgabePtr c = AcceptOneHour(500, 1200);
    // Read after the acceptance, so the later comparison shows that completing the contract alone
    // pays nothing.
    const std::int32_t moneyBefore = fm->_CurrentMoneyAmount;
    // The acceptance frame made the first step: 40 s - 0.25 s left.
    EXPECT_FLOAT_EQ(Progress(c)->timeLeftTillFinish, 39.75f);
    EXPECT_EQ(Entry(c)->_AuftragsProzentText->text, "0 %");

    // 79 frames and the acceptance step make 80 steps of 0.25 s, half of the 40 s. The rounded
    // display still says one minute with 20 s left, not zero.
    Frames(79); // 20 s in all
    EXPECT_FLOAT_EQ(Progress(c)->timeLeftTillFinish, 20.0f);
    EXPECT_FLOAT_EQ(Progress(c)->timeSinceContractStart, 20.0f);
    EXPECT_EQ(Progress(c)->auftragProzent, 50);
    EXPECT_EQ(Entry(c)->_AuftragsProzentText->text, "50 %");
    EXPECT_EQ(fm->_ContractAverageTimerText->text, "ca 1 min");

    Frames(80); // the remaining time reaches 0 in this step; it still runs
    EXPECT_TRUE(Running(c));
    EXPECT_FLOAT_EQ(Progress(c)->timeLeftTillFinish, 0.0f);
    // Cleared so that the count below covers only the sounds of the completing frame.
    audio.played.clear();
    AuftragZeitElem* entry = Entry(c);
    // The object handle is taken while the entry still exists; it turns false once the object is
    // destroyed, which is checked further down.
    GameObject entryObject = entry->gameObject();

    Frames(1); // the first step with no time left completes it
    EXPECT_FALSE(Running(c));
    EXPECT_EQ(Played(kSoundContractFinished), 1);
    EXPECT_EQ(fm->_ContractTimerText->text, "0:00");
    EXPECT_EQ(fm->_ContractAverageTimerText->text, "");
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, kFirstFinished) << "the first contract ends with no complaint";
    EXPECT_TRUE(fm->_FirstContractFinished);
    EXPECT_TRUE(record()._FirstContractFinished);

    // Workers and machines are back; the machines stop and show their coins.
    EXPECT_EQ(fm->_ArbeiterAnzahl, 4);
    EXPECT_EQ(record().arbeiterAnzahl, 4);
    EXPECT_FALSE(fm->WorkersInUseByContract->ContainsKey(c));
    EXPECT_FALSE(fm->MachinesInUseByContract->ContainsKey(c));
    // Order matters in this comparison: the idle type-2 machine kept its place in the list, and
    // the two returned ones were appended behind it.
    EXPECT_EQ(Items(*fm->_UsableMachines), (std::vector<PlacedMachine>{{Maschine::Maschine3, Centre(2)},
                                                                       {Maschine::Maschine1, Centre(0)},
                                                                       {Maschine::Maschine2, Centre(1)}}));
    EXPECT_TRUE(FloorInvariantHolds(*fm));
    for (std::int32_t n : {0, 1}) {
        EXPECT_FALSE(Working(Centre(n)));
        EXPECT_TRUE(CoinShown(Centre(n)));
        EXPECT_TRUE(RecordAt(Centre(n))->CoinActive());
    }
    EXPECT_FALSE(CoinShown(Centre(2)));
    // One coin for each machine that worked on the contract, so the needs 1, 1, 0 give two.
    EXPECT_EQ(*fm->numberOfCoinsPerAuftrag->TryGet(c), 2);
    EXPECT_EQ(record().numberOfCoinsPerAuftrag, fm->numberOfCoinsPerAuftrag);

    // Counters, income waiting in the coins, experience.
    EXPECT_EQ(fm->_FinishedContracts, 1);
    EXPECT_EQ(record().finishedContracts, 1);
    EXPECT_EQ(fm->_ActiveContracts, 0);
    EXPECT_EQ(record().activeContracts, 0);
    EXPECT_EQ(fm->_MoneyToCollect, 1200);
    EXPECT_EQ(record()._MoneyToCollect, 1200);
    EXPECT_EQ(fm->_CurrentMoneyAmount, moneyBefore) << "income is paid through a coin";
    // 500 stays below the 4000 that level 1 asks for, so no level-up changes the number.
    EXPECT_EQ(fm->_CurrentExperience, 500);
    EXPECT_FALSE(fm->RunningContractInfoByContract->ContainsKey(c));
    EXPECT_FALSE(fm->ContractTimeElemByContract.ContainsKey(c));
    EXPECT_FALSE(entryObject) << "the panel entry is destroyed at the end of the frame";

    // The routine ended: nothing more happens to the contract.
    Frames(5);
    EXPECT_EQ(fm->_FinishedContracts, 1);
    EXPECT_EQ(fm->_MoneyToCollect, 1200);
}

TEST_F(Execution, ALaterContractFinishesWithThePlainNotice) {
    fm->_FirstContractFinished.setWithoutRecord(true);
    AufgabePtr c = AcceptOneHour();
    // 159 frames after the acceptance bring the time to 0 and the next one completes the contract;
    // the last is a spare.
    Frames(161);
    ASSERT_FALSE(Running(c));
    EXPECT_EQ(fm->_NotifyPanelText->text, "Auftrag wurde erfolgreich abgeschlossen.");
}

TEST_F(Execution, PausedClocksStillStepEveryOtherFrame) {
    AufgabePtr c = AcceptOneHour();
    const float left = Progress(c)->timeLeftTillFinish;
    const float since = Progress(c)->timeSinceContractStart;
    fm->_ContractTimerStoped.setWithoutRecord(true);
    Frames(20);
    // 20 frames with the clock stopped take off only 10 steps, that is 2.5 s instead of 5 s.
    EXPECT_FLOAT_EQ(Progress(c)->timeLeftTillFinish, left - 10 * kStep);
    EXPECT_FLOAT_EQ(Progress(c)->timeSinceContractStart, since) << "paused steps do not count";
    EXPECT_GT(Progress(c)->auftragProzent, 0);
    fm->_ContractTimerStoped.setWithoutRecord(false);
    // With the clock running again every frame counts, so four frames add a full second.
    Frames(4);
    EXPECT_FLOAT_EQ(Progress(c)->timeSinceContractStart, since + 4 * kStep);
}

TEST_F(Execution, RemovedFromTheRunningContractsItStopsWithoutCompleting) {
    AufgabePtr c = AcceptOneHour();
    // Leaving this list is what stops the routine. The rest of the bookkeeping belongs to
    // completion, so the four workers stay booked and the progress record remains.
    fm->_ActiveContractsInfos->Remove(c);
    // 200 frames are 50 s, well past the 40 s the contract would have taken.
    Frames(200);
    EXPECT_EQ(fm->_FinishedContracts, 0);
    EXPECT_EQ(fm->_MoneyToCollect, 0);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 0);
    EXPECT_TRUE(fm->RunningContractInfoByContract->ContainsKey(c));
}

TEST_F(Execution, RemainingTimeShowsAboutInMinutesOrExactly) {
    struct Case {
        bool average;
        float left;
        std::string text;
    };
    // The average display rounds to whole minutes: 125 s is 2.08 and shows 2, 150 s is 2.5 and
    // shows 3. The exact one pads the seconds to two digits, so 65 s reads 1:05.
    const std::vector<Case> cases = {
        {true, 125, "ca 2 min"}, {true, 150, "ca 3 min"}, {true, 45, "ca 1 min"},
        {false, 65, "1:05"},     {false, 187, "3:07"},    {false, 30, "0:30"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        fm->_ContractAverageTimerActive.setWithoutRecord(k.average);
        AufgabePtr c = Continue(k.left);
        // Each mode writes its own text field. The text shows the time before the step takes its
        // share off, which is why 65 s does not already read 1:04.
        EXPECT_EQ((k.average ? fm->_ContractAverageTimerText : fm->_ContractTimerText)->text, k.text);
        const RunningContractInfoPtr info = Progress(c);
        // The hour field counts as 60 and the minute field as 1, so the pair acts as minutes and
        // seconds: 125 s fits 2 and 5.
        EXPECT_FLOAT_EQ(info->hourLeftTillFinish * 60 + info->minuteLeftTillFinish,
                        static_cast<float>(static_cast<int>(k.left)));
        // Needed between the cases, since the oldest running contract drives the display and would
        // hide the next one's text.
        fm->_ActiveContractsInfos->Remove(c); // ends it at its next step
        Frames(1);
    }
}

TEST_F(Execution, AContinuedContractWithoutDurationShowsNoProgress) {
    AufgabePtr c = Continue(10);
    // Progress is a share of the duration, so a duration of 0 has to be caught and shown as 0 %.
    c->ausführungsZeit = 0; // as a damaged save may hold it
    Frames(1);
    EXPECT_EQ(Progress(c)->auftragProzent, 0);
    // With the frame before, 41 steps cover 10.25 s, enough to use up the 10 s and complete.
    Frames(40);
    EXPECT_FALSE(Running(c)) << "it still ends when its time is up";
}

TEST_F(Execution, OnlyTheOldestContractDrivesTheDisplay) {
    fm->_ContractAverageTimerActive.setWithoutRecord(false);
    // The order of these two calls decides which contract counts as the oldest.
    AufgabePtr older = Continue(300);
    AufgabePtr younger = Continue(2);
    // Two seconds are eight steps, so twelve frames leave room for the completing step.
    Frames(12); // the younger one completes
    EXPECT_FALSE(Running(younger));
    EXPECT_TRUE(Running(older));
    // 300 s less two short frames and eleven steps of 0.25 s shown before the twelfth.
    EXPECT_EQ(fm->_ContractTimerText->text, "4:57");
    EXPECT_EQ(fm->_NotifyPanelText->text, kFirstFinished);
}

TEST_F(Execution, TheRunningContractsPanelOpensAndClosesAsAPanel) {
    // The flag must still be set here, otherwise the check that opening the panel clears it in the
    // record would prove nothing.
    ASSERT_TRUE(fm->_FirstTimerPanel);
    // Made visible by hand so that the 0 expected after the click is a real change.
    fm->_TimeArrowCG->alpha = 1;
    InFrame([this] { fm->ActivateAuftragsÜbersichtPanel(); });
    Click(parts.navRunningContracts);
    EXPECT_TRUE(fm->_ActiveContractPanel->shown());
    EXPECT_FALSE(fm->_AuftragsÜbersichtPanel->shown()) << "opening it closes the open panel";
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::ContractTimePanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::ContractTimePanel);
    EXPECT_EQ(fm->_TimeArrowCG->alpha, 0);
    EXPECT_FALSE(record()._FirstTimerPanel);

    // Another panel closes it by its own close operation.
    InFrame([this] { fm->OpenOptionsPanel(); });
    EXPECT_FALSE(fm->_ActiveContractPanel->shown());
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);

    // Opened a second time to test the other way out, its own close button.
    Click(parts.navRunningContracts);
    Button* close = fm->_ActiveContractPanel->node().GetChild(0)->Find("CloseButton")->GetComponent<Button>();
    Click(close);
    EXPECT_FALSE(fm->_ActiveContractPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
}

} // namespace
} // namespace akk::testing
