// Accepting an offer from the detail view: the refusals, and what a
// successful acceptance books and starts.
#include "contracts/ContractsFixture.h"
#include "shell/Audio.h"

#include <string>

namespace akk::testing {
namespace {

// The table of refusals and the tutorial test both append the list of missing things to this
// sentence, so its wording stands here once.
constexpr const char* kRefusal =
    "Sie erfüllen die Voraussetzung des Auftrags nicht, überprüfen Sie Ihre Ressourcen noch einmal.";

class Acceptance : public ContractsFixture {};

// One refused acceptance. The test supplies the contract's needs less the shortage named here:
// workers 4 with workersShort 1 leaves 3 free workers, and the text then says that one is missing.
// Machines have no shortage field, as theirs follows from comparing the placed types with the
// needs.
struct Refusal {
    const char* what;
    std::vector<std::int32_t> machines; // placed types
    std::int32_t workers;               // the contract's workers
    // Machines needed of types 0, 1 and 2. A need of 0 for the last type still asks for one free
    // machine of it, so {1, 1, 0} on a floor with types 0 and 1 is refused for one Formieranlage.
    // With {3, 1, 2} against one machine of each type the gaps are 2, 0 and 1, and the type
    // without a gap is left out of the text.
    std::vector<std::int32_t> needs;
    std::int32_t workersShort;
    std::int32_t materialShort; // index of the short material, -1 none
    const char* missing;        // the line below the refusal
};

class Refusals : public ContractsFixture, public ::testing::WithParamInterface<Refusal> {};

// The refusal's text stays as it is; below it, what is missing and how much.
TEST_P(Refusals, SayWhatIsMissingAndBookNothing) {
    const Refusal& k = GetParam();
    PlaceMachines(k.machines);
    LeaveBuildMode();
    AufgabePtr c = Offer(k.workers, 1, k.needs);
    SetWorkers(k.workers - k.workersShort);
    StockFor(*c, k.materialShort);
    // Stock and free machines are noted after the setup and right before the attempt, so the
    // comparisons below show only what Accept changed.
    const std::int32_t lithium = fm->_CurrentLithiumAmount;
    const std::int32_t kunstoff = fm->_CurrentKunstoffAmount;
    const std::int32_t free = fm->_UsableMachines->Count();
    Accept();
    EXPECT_TRUE(ErrorShown(std::string(kRefusal) + "\n\nWas noch fehlt: " + k.missing + "."))
        << fm->_ErrorPanelText->text;
    EXPECT_FALSE(Running(c));
    EXPECT_TRUE(fm->_PossibleContracts->Contains(c));
    EXPECT_TRUE(fm->_AuftragsDetailPanel->shown()) << "the detail view stays open";
    EXPECT_EQ(fm->_ArbeiterAnzahl, k.workers - k.workersShort);
    EXPECT_EQ(fm->_CurrentLithiumAmount, lithium);
    EXPECT_EQ(fm->_CurrentKunstoffAmount, kunstoff);
    EXPECT_EQ(fm->_UsableMachines->Count(), free);
    // A refusal must leave nothing behind in the tables keyed by contract either, since an entry
    // there would count workers as busy or list a contract that does not run.
    EXPECT_EQ(fm->WorkersInUseByContract->Count(), 0);
    EXPECT_EQ(fm->ContractTimeElemByContract.Count(), 0);
    EXPECT_EQ(fm->_ActiveContracts, 0);
    for (Animator* a : fm->_MachineAnimators)
        EXPECT_FALSE(a->GetBool("Active"));
}

// The offer: ten batteries for a toothbrush, so one unit short is short for the contract.
INSTANTIATE_TEST_SUITE_P(
    Acceptance, Refusals,
    ::testing::Values(Refusal{"one worker short", {0, 1, 2}, 4, {1, 1, 0}, 1, -1, "1 freier Mitarbeiter"},
                      Refusal{"no free type-3 machine although none is needed",
                              {0, 1},
                              4,
                              {1, 1, 0},
                              0,
                              -1,
                              "1 freie Formieranlage"},
                      Refusal{"lithium short", {0, 1, 2}, 4, {1, 1, 0}, 0, 0, "1 Lithium"},
                      Refusal{"graphite short", {0, 1, 2}, 4, {1, 1, 0}, 0, 1, "1 Graphit"},
                      Refusal{"aluminium short", {0, 1, 2}, 4, {1, 1, 0}, 0, 2, "1 Aluminium"},
                      Refusal{"plastic short", {0, 1, 2}, 4, {1, 1, 0}, 0, 3, "1 Kunststoff"},
                      Refusal{"large contract, one type-1 machine for two",
                              {0, 1, 2},
                              7,
                              {2, 1, 1},
                              0,
                              -1,
                              "1 freie Montageanlage"},
                      Refusal{"large contract, three machines for one of each",
                              {0, 1, 2},
                              8,
                              {3, 1, 2},
                              0,
                              -1,
                              "2 freie Montageanlagen, 1 freie Formieranlage"},
                      Refusal{
                          "machines, workers and a material short at once",
                          {1},
                          4,
                          {0, 1, 0},
                          3,
                          0,
                          "1 freie Montageanlage, 1 freie Formieranlage, 3 freie Mitarbeiter, 1 Lithium"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return "Case" + std::to_string(info.index); });

TEST_F(Acceptance, SmallContractBooksWorkersMaterialsAndItsMachines) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    AufgabePtr c = Offer(4, 1, {1, 1, 0});
    Provide(*c);
    // Two workers more than needed, so that the booking shows as a split: of 6 workers, 4 go to
    // the contract and 2 stay free, in the controller and in the record alike.
    SetWorkers(6);
    // The store label is brought up to date and checked to differ from 0x first. Otherwise the 0x
    // expected after the acceptance could be a leftover and would prove nothing.
    fm->UpdateRessourceTexts();
    ASSERT_NE(fm->_ResourcesTexts[0]->text, "0x");
    // Whatever sounded during the setup is dropped, so the single start sound counted below
    // belongs to the acceptance, and two booked machines still make one sound.
    audio.played.clear();
    Accept();

    EXPECT_TRUE(Running(c));
    EXPECT_FALSE(fm->_ErrorPanel->shown());
    EXPECT_EQ(fm->_ArbeiterAnzahl, 2);
    EXPECT_EQ(record().arbeiterAnzahl, 2);
    EXPECT_EQ(*fm->WorkersInUseByContract->TryGet(c), 4);
    for (std::int32_t stock : {fm->_CurrentLithiumAmount.get(), fm->_CurrentGraphitAmount.get(),
                               fm->_CurrentAluminiumAmount.get(), fm->_CurrentKunstoffAmount.get()})
        EXPECT_EQ(stock, 0) << "exactly enough material leaves nothing";
    EXPECT_EQ(record().currentKunstoffAmount, 0);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(fm->_ResourcesTexts[i]->text, "0x") << "the store shows the new stock of material " << i;

    // Only the machines of the needs are booked; the type-3 machine stays free.
    const std::vector<PlacedMachine> expected{{Maschine::Maschine1, Centre(0)},
                                              {Maschine::Maschine2, Centre(1)}};
    // The contract itself and the table keyed by contract must both name the chosen machines,
    // while the free list keeps the rest. Together they account for the three placed machines,
    // with none in both places.
    EXPECT_EQ(Items(*c->_NeededMachines), expected);
    EXPECT_EQ(Items(**fm->MachinesInUseByContract->TryGet(c)), expected);
    EXPECT_EQ(Items(*fm->_UsableMachines), (std::vector<PlacedMachine>{{Maschine::Maschine3, Centre(2)}}));
    EXPECT_TRUE(Working(Centre(0)));
    EXPECT_TRUE(Working(Centre(1)));
    EXPECT_FALSE(Working(Centre(2)));
    EXPECT_EQ(Played(kSoundMachinesStart), 1);
    EXPECT_TRUE(FloorInvariantHolds(*fm));

    // Off the board, detail view closed, listed at 0 % among the running contracts.
    EXPECT_FALSE(fm->_PossibleContracts->Contains(c));
    EXPECT_FALSE(fm->OBJByAuftrag.ContainsKey(c));
    EXPECT_FALSE(fm->_AuftragsDetailPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(fm->_ActiveContracts, 1);
    EXPECT_EQ(record().activeContracts, 1);
    // The entry in the list and the progress info each carry the description and the percentage,
    // one as label text and one as values, so both are checked.
    AuftragZeitElem* entry = Entry(c);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->_AuftragsProzentText->text, "0 %");
    EXPECT_EQ(entry->_AuftragsBeschreibungsText->text, fm->GetBeschreibungsText(c));
    EXPECT_EQ(entry->node().parent(), fm->_ActiveContractPanelTransform.get());
    RunningContractInfoPtr progress = *fm->RunningContractInfoByContract->TryGet(c);
    EXPECT_EQ(progress->auftragBeschreibung, fm->GetBeschreibungsText(c));
    EXPECT_EQ(progress->auftragProzent, 0);

    // A one-hour contract runs 40 seconds with new machines.
    EXPECT_FLOAT_EQ(fm->_TimeLeftUntilContractFinish, 40.0f);
    // Accepting overwrites the contract's duration. The offer's 1 hour becomes the real run in
    // minutes, 40 / 60 or about 0.67, while the countdown above holds the same run in seconds.
    EXPECT_FLOAT_EQ(c->ausführungsZeit, 40.0f / 60.0f);

    // The first acceptance points at the running contracts.
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text,
              "Aufträge, welche sich in der Produktion befinden, können Sie in der "
              "Übersicht der aktiven Aufträge einsehen.");
    EXPECT_EQ(fm->_TimeArrowCG->alpha, 1);
    EXPECT_FALSE(fm->_FirstContract);
    EXPECT_FALSE(record()._FirstContract);

    // The record shares the controller's collections.
    EXPECT_EQ(record()._ActiveContractsInfos, fm->_ActiveContractsInfos);
    EXPECT_EQ(record().MachinesInUseByContract, fm->MachinesInUseByContract);
    EXPECT_EQ(record().RunningContractInfoByContract, fm->RunningContractInfoByContract);
    EXPECT_EQ(record().WorkersInUseByContract, fm->WorkersInUseByContract);
    EXPECT_EQ(record()._UsableMachines, fm->_UsableMachines);

    // Accepting the running contract again changes nothing.
    fm->_CurrentSelectedContract.setWithoutRecord(c);
    InFrame([this] { fm->AcceptContract(); });
    EXPECT_EQ(fm->_ActiveContracts, 1);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 2);
}

// Machines are chosen type by type and, within a type, in the order they were placed. For needs of
// 2, 1 and 1 that gives places 0 and 3 for the first type, 1 for the second and 2 for the third.
// The later machine of the second type, at place 4, stays free and idle.
TEST_F(Acceptance, LargeContractBooksTheCountedMachines) {
    PlaceMachines({0, 1, 2, 0, 1});
    LeaveBuildMode();
    AufgabePtr c = Offer(7, 1, {2, 1, 1});
    // Provide has to cover the seven workers as well as the materials, as nothing else in this
    // test sets them.
    Provide(*c);
    Accept();
    ASSERT_TRUE(Running(c));
    const std::vector<PlacedMachine> expected{{Maschine::Maschine1, Centre(0)},
                                              {Maschine::Maschine1, Centre(3)},
                                              {Maschine::Maschine2, Centre(1)},
                                              {Maschine::Maschine3, Centre(2)}};
    EXPECT_EQ(Items(*c->_NeededMachines), expected);
    EXPECT_EQ(Items(*fm->_UsableMachines), (std::vector<PlacedMachine>{{Maschine::Maschine2, Centre(4)}}));
    for (std::int32_t n : {0, 1, 2, 3})
        EXPECT_TRUE(Working(Centre(n))) << n;
    EXPECT_FALSE(Working(Centre(4)));
    EXPECT_TRUE(FloorInvariantHolds(*fm));
}

TEST_F(Acceptance, BetterMachinesShortenTheRun) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    // Only the two machines that needs of {1, 1, 0} will book get better values. They must be set
    // before Accept, which works out the running time once from the machines it books.
    for (std::int32_t n : {0, 1})
        fm->MaschineInfoToUpgrades->Set(RecordAt(Centre(n)), PerformanceValues(90.0f, 1.0f, 95.0f));
    AufgabePtr c = Offer(4, 10, {1, 1, 0});
    Provide(*c);
    Accept();
    ASSERT_TRUE(Running(c));
    // f = 25 / 116.66666 + (6 / 20 + 30 / 100), about 0.814: 400 s become about 74.3 s.
    EXPECT_NEAR(fm->_TimeLeftUntilContractFinish, 74.29f, 0.01f);
    // The contract holds the shortened run in minutes, hence the factor of 60 to compare it with
    // the countdown.
    EXPECT_NEAR(c->ausführungsZeit * 60, 74.29f, 0.01f);
    EXPECT_FLOAT_EQ(record()._TimeLeftUntilContractFinish, fm->_TimeLeftUntilContractFinish);
}

TEST_F(Acceptance, FirstRefusalDuringTheTutorialCountsForTheAcceptArrow) {
    PlaceMachines({0, 1});
    LeaveBuildMode();
    ASSERT_TRUE(fm->_ContractExplanationActivated);
    // Has to be false before the offer is shown, since the arrow at the accept button is set when
    // the detail view opens.
    fm->_SecondContractNoticeActive.setWithoutRecord(false);
    AufgabePtr c = Offer(4, 1, {1, 1, 0});
    ASSERT_EQ(fm->_ContractAcceptArrow->alpha, 1) << "the detail view points at the accept button";
    Accept();
    // Nothing was provided, so the text lists the whole need in a fixed order: machines, workers,
    // then the four materials. Ten batteries at 1, 1, 1 and 2 units each make 10, 10, 10 and 20.
    // The Formieranlage is listed although the contract needs none.
    EXPECT_TRUE(ErrorShown(std::string(kRefusal) +
                           "\n\nWas noch fehlt: 1 freie Formieranlage, 4 freie Mitarbeiter, 10 Lithium, 10 "
                           "Graphit, 10 Aluminium, 20 Kunststoff."));
    EXPECT_EQ(fm->_ContractAcceptArrow->alpha, 0);
    // Despite its name this flag is also set by a refused attempt: pressing the button is enough
    // to hide the arrow and end this step, in the controller and in the record.
    EXPECT_TRUE(fm->_FirstContractAccepted);
    EXPECT_TRUE(record()._FirstContractAccepted);
}

} // namespace
} // namespace akk::testing
