// Hiring workers on the real scene: the workers panel, the order in which
// machines get their workers, the capacity of two per machine, and the
// hiring steps of the guided introduction.
#include "economy/EconomyFixture.h"

namespace akk::testing {
namespace {

// Checks hiring by two routes that must leave the same state behind: the button of the workers
// panel, where the game picks machine and slot, and AddWorker, which fills a given slot of the
// selected machine. A successful hire costs 200 and moves the slots, both counters, the record,
// the panel's texts and the money together. The third worker ends the guided hiring step, and
// closing the panel after that asks for materials once. Some tests write fields with
// setWithoutRecord to reach a starting state without playing up to it.
constexpr const char* kMaterialsNotice = "Zur Herstellung der Batterien, benötigen wir entsprechende "
                                         "Rohstoffe.\n\nDiese können im Bereich Rohstoffe erworben werden.";

// Hire goes through the button, so a disabled button is part of what it tests; to get past the
// button a test calls fm->BuyWorker itself.
class Workforce : public EconomyFixture {
protected:
    void Hire() { Click(fm->_BuyWorkersButton); }
    void OpenPanel() { Click(parts.navWorkers); }
};

TEST_F(Workforce, TooLittleMoneyHiresNobody) {
    auto machines = PlaceMachines({0, 1});
    OpenPanel();
    // Two hires spread over two empty machines, one each. Two slots stay free, so the refusal
    // further down can only come from the money.
    Hire();
    Hire();
    ASSERT_EQ(machines[0]->WorkerAmount(), 1.0f);
    ASSERT_EQ(machines[1]->WorkerAmount(), 1.0f);
    // One short of the price of 200.
    SetMoney(199);
    Hire();
    EXPECT_EQ(fm->_CurrentMoneyAmount, 199);
    EXPECT_EQ(fm->_CurrentWorkersAmount, 2);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 2);
    EXPECT_EQ(machines[0]->WorkerAmount() + machines[1]->WorkerAmount(), 2.0f);
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, "Aktuell: 2");
}

TEST_F(Workforce, MachinesWithoutWorkersComeFirstInPlacingOrder) {
    auto a = PlaceMachines({0});
    OpenPanel();
    Hire(); // A's first worker
    ASSERT_TRUE(a[0]->IsWorkerActivated(1));
    // B is placed only after A has its worker, so the two rules pull apart: A was placed earlier,
    // B is emptier. The next hire shows that emptiness counts first.
    EnterBuildMode();
    PlaceAt(1, {7, 10});
    const MaschineInfoPtr b = RecordAt({7, 10});
    Click(parts.navBuild);
    PutAwayMessages();
    OpenPanel();

    Hire();
    EXPECT_EQ(b->WorkerAmount(), 1.0f) << "B has none yet";
    EXPECT_TRUE(b->IsWorkerActivated(1));
    EXPECT_FALSE(b->IsWorkerActivated(2));
    EXPECT_EQ(a[0]->WorkerAmount(), 1.0f);
    // Both machines now have one worker, and the tie goes to the one placed first.
    Hire();
    EXPECT_EQ(a[0]->WorkerAmount(), 2.0f) << "then A, the first placed, into slot 2";
    EXPECT_TRUE(a[0]->IsWorkerActivated(2));
    EXPECT_EQ(b->WorkerAmount(), 1.0f);
}

TEST_F(Workforce, TwoWorkersPerMachineThenTheMaximum) {
    PlaceMachines({0, 2});
    // The starting money is read, not set, so the balances below are differences: after the third
    // hire, money - 600.
    const std::int32_t money = fm->_CurrentMoneyAmount;
    OpenPanel();
    struct Step {
        const char* aktuell;
        const char* offen;
        const char* onSlider;
        const char* openOnSlider;
        float openLabelX;
    };
    // Two machines with two slots give a capacity of 4, and each row's two counts add up to it.
    // The label for the open places moves 75 to the right per worker, from 75 at one worker to 300
    // at four.
    const Step steps[] = {
        {"Aktuell: 1", "Offene Kapazität: 3", "1", "3", 75},
        {"Aktuell: 2", "Offene Kapazität: 2", "2", "2", 150},
        {"Aktuell: 3", "Offene Kapazität: 1", "3", "1", 225},
        {"Aktuell: 4", "Offene Kapazität: 0", "4", "0", 300},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        // Asked before each hire, so the button has to stay usable up to and including the fourth.
        EXPECT_TRUE(fm->_BuyWorkersButton->interactable);
        Hire();
        const Step& s = steps[i];
        // Two counters, each with its copy in the record, have to keep step with the number of
        // hires.
        EXPECT_EQ(fm->_CurrentWorkersAmount, i + 1);
        EXPECT_EQ(record()._CurrentWorkersAmount, i + 1);
        EXPECT_EQ(fm->_ArbeiterAnzahl, i + 1);
        EXPECT_EQ(record().arbeiterAnzahl, i + 1);
        EXPECT_EQ(fm->_CurrentMoneyAmount, money - 200 * (i + 1));
        EXPECT_EQ(record().currentMoneyAmount, money - 200 * (i + 1));
        EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, s.aktuell);
        EXPECT_EQ(fm->_WorkersTotalAmountTextOffen->text, s.offen);
        EXPECT_EQ(fm->_WorkersTotalAmountTextAktuellSlider->text, s.onSlider);
        EXPECT_EQ(fm->_WorkersTotalAmountTextOffenSlider->text, s.openOnSlider);
        EXPECT_EQ(fm->_WorkersSlider->value(), static_cast<float>(i + 1));
        // The slider ends at the capacity, not at the number hired, so its value reaches the end
        // with the fourth worker.
        EXPECT_EQ(fm->_WorkersSlider->maxValue, 4.0f);
        EXPECT_EQ(fm->_WorkersTotalAmountTextOffenSlider->node().localPosition().x, s.openLabelX);
        EXPECT_EQ(fm->_WorkersTotalAmountTextAktuellSlider->node().localPosition().x, 0.0f);
    }
    EXPECT_FALSE(fm->_BuyWorkersButton->interactable);
    EXPECT_EQ(HireLabel()->text, "Maximum erreicht!");
    EXPECT_FALSE(HireDecoration()->activeSelf());

    // Beyond the capacity nobody is hired and nothing is charged, tap or call.
    Hire();
    // The direct call does not pass through the disabled button, so BuyWorker has to refuse by
    // itself.
    InFrame([this] { fm->BuyWorker(); });
    EXPECT_EQ(fm->_CurrentWorkersAmount, 4);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 4);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money - 800);

    // A new machine opens the capacity again.
    EnterBuildMode();
    PlaceAt(1, {12, 10});
    EXPECT_TRUE(fm->_BuyWorkersButton->interactable);
    EXPECT_EQ(HireLabel()->text, "Mitarbeiter einstellen");
    EXPECT_TRUE(HireDecoration()->activeSelf());
}

TEST_F(Workforce, HiringStepsOfTheGuidedIntroduction) {
    PlaceMachines({0, 1});
    ASSERT_EQ(fm->_PurchaseWorkerArrows[0]->alpha, 1.0f) << "leaving build mode points at the workers";
    OpenPanel();
    EXPECT_TRUE(fm->_WorkersPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::WorkersPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::WorkersPanel);
    // Opening the panel moves the hint on: the first arrow goes out and the second lights up,
    // staying lit until the third hire.
    EXPECT_EQ(fm->_PurchaseWorkerArrows[0]->alpha, 0.0f);
    EXPECT_EQ(fm->_PurchaseWorkerArrows[1]->alpha, 1.0f);

    Hire();
    Hire();
    EXPECT_FALSE(fm->_FirstWorkerPurchase) << "two workers are not enough yet";
    EXPECT_EQ(fm->_PurchaseWorkerArrows[1]->alpha, 1.0f);
    Hire();
    EXPECT_TRUE(fm->_FirstWorkerPurchase);
    EXPECT_TRUE(record()._FirstWorkerPurchase);
    EXPECT_EQ(fm->_PurchaseWorkerArrows[0]->alpha, 0.0f);
    EXPECT_EQ(fm->_PurchaseWorkerArrows[1]->alpha, 0.0f);

    // Closing before any material was bought asks for materials, once.
    Click(WorkersCloseButton());
    EXPECT_FALSE(fm->_WorkersPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
    // The notice comes at closing, with three workers hired, no material bought and the notice not
    // given before. The flag checked below records that it was given.
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, kMaterialsNotice);
    EXPECT_EQ(fm->_ArrowsCGS[2]->alpha, 1.0f);
    EXPECT_TRUE(fm->_WorkerNotificationgiven);
    EXPECT_TRUE(record()._WorkerNotificationgiven);

    // The first notice has to be gone before the second close, or the last check would find it
    // still showing.
    PutAwayMessages();
    OpenPanel();
    EXPECT_EQ(fm->_PurchaseWorkerArrows[1]->alpha, 0.0f) << "the step is done";
    Click(WorkersCloseButton());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
}

// Each half leaves out one condition of the materials notice: first the third worker, then the
// missing purchase of materials.
TEST_F(Workforce, ClosingWithTwoWorkersOrAfterBuyingMaterialsAsksForNothing) {
    PlaceMachines({0, 1});
    OpenPanel();
    Hire();
    Hire();
    Click(WorkersCloseButton());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_FALSE(fm->_WorkerNotificationgiven);

    // Set directly, without a real purchase. The next hire is the third, so the worker count no
    // longer holds the notice back and this flag alone has to.
    fm->_FirstMaterialPurchase.setWithoutRecord(true);
    OpenPanel();
    Hire();
    Click(WorkersCloseButton());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_FALSE(fm->_WorkerNotificationgiven);
}

TEST_F(Workforce, OpeningErasesACarriedMachineAndOpeningTwiceKeepsThePanel) {
    EnterBuildMode();
    Choose(1);
    // A copy of the handle, kept because the selection is dropped when the panel opens. It has to
    // test false afterwards, which shows that the object itself was erased and not just
    // deselected.
    const GameObject carried = fm->_SelectedMaschine;
    OpenPanel();
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(record()._SelectionActiv);
    EXPECT_FALSE(carried);
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_TRUE(fm->_WorkersPanelCG->shown());
    // A second tap on the same navigation button must not act as a toggle that closes the panel.
    OpenPanel();
    EXPECT_TRUE(fm->_WorkersPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::WorkersPanel);
    // Another panel closes it through its own close operation.
    Click(parts.navGlossary);
    EXPECT_FALSE(fm->_WorkersPanelCG->shown());
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
}

TEST_F(Workforce, HiringIntoAChosenSlotOfTheMachineView) {
    auto machines = PlaceMachines({0});
    const MaschineInfoPtr m = machines[0];
    // Selects the machine without opening its view; AddWorker takes its target from this field.
    fm->_SelectedMachineInfo.setWithoutRecord(m);
    const std::int32_t money = fm->_CurrentMoneyAmount;

    // Slot 2 is asked for while slot 1 is empty, so the worker must go where the number says,
    // unlike hiring from the panel.
    InFrame([this] { fm->AddWorker(2); });
    EXPECT_TRUE(m->IsWorkerActivated(2));
    EXPECT_FALSE(m->IsWorkerActivated(1));
    EXPECT_EQ(m->WorkerAmount(), 1.0f);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money - 200);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 1);
    EXPECT_EQ(record().arbeiterAnzahl, 1);
    // The workers panel counts this worker as well.
    EXPECT_EQ(fm->_CurrentWorkersAmount, 1);
    EXPECT_EQ(record()._CurrentWorkersAmount, 1);
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, "Aktuell: 1");
    EXPECT_EQ(fm->_WorkersTotalAmountTextOffen->text, "Offene Kapazität: 1");

    // A filled slot takes nobody and costs nothing.
    InFrame([this] { fm->AddWorker(2); });
    EXPECT_EQ(m->WorkerAmount(), 1.0f);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money - 200);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 1);

    SetMoney(199);
    InFrame([this] { fm->AddWorker(1); });
    EXPECT_FALSE(m->IsWorkerActivated(1));

    // Exactly the price is enough: 199 was refused above, 200 is accepted and leaves 0.
    SetMoney(200);
    InFrame([this] { fm->AddWorker(1); });
    EXPECT_EQ(m->WorkerAmount(), 2.0f);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 0);
    // Filling the last slot by this route has to lock the hire button of the workers panel too.
    EXPECT_FALSE(fm->_BuyWorkersButton->interactable) << "the machine is full";
    EXPECT_EQ(HireLabel()->text, "Maximum erreicht!");

    // With no machine selected the call must do nothing. The 1000 set next would pay for a worker,
    // so money cannot be what stops it.
    fm->_SelectedMachineInfo.setWithoutRecord(nullptr);
    SetMoney(1000);
    InFrame([this] { fm->AddWorker(1); });
    EXPECT_EQ(fm->_CurrentMoneyAmount, 1000) << "no machine in the view";
}

TEST_F(Workforce, ThirdWorkerFromTheMachineViewEndsTheHiringStep) {
    auto machines = PlaceMachines({0, 1});
    fm->_SelectedMachineInfo.setWithoutRecord(machines[0]);
    // Fills both slots of the first machine within one frame. Two workers must not end the step
    // yet.
    InFrame([this] {
        fm->AddWorker(1);
        fm->AddWorker(2);
    });
    EXPECT_FALSE(fm->_FirstWorkerPurchase);
    // The first machine is full, so the third worker goes into another one. The step counts
    // workers across machines: 2 + 1 reaches the three it needs.
    fm->_SelectedMachineInfo.setWithoutRecord(machines[1]);
    InFrame([this] { fm->AddWorker(1); });
    EXPECT_TRUE(fm->_FirstWorkerPurchase);
    EXPECT_TRUE(record()._FirstWorkerPurchase);
    EXPECT_EQ(fm->_PurchaseWorkerArrows[0]->alpha, 0.0f);
}

} // namespace
} // namespace akk::testing
