// The raw-material store on the real scene: lots, prices, texts, opening and
// the first closing as a step of the guided introduction.
#include "economy/EconomyFixture.h"

#include "catalogue/ProduktSheet.h"

namespace akk::testing {
namespace {

// Compared as a whole with the panel's text, so the blank line between the two sentences has to
// match as well.
constexpr const char* kReadyNotice =
    "Jetzt haben wir alle Voraussetzungen um den Kundenauftrag anzunehmen.\n\n"
    "Die Annahme erfolgt in der Auftragsübersicht.";

// Adds the store's way in and two readers of the stocks, one for the controller's values and one
// for the saved record, so that a test can tell whether a purchase reached both.
class Store : public EconomyFixture {
protected:
    // The board closed once: the guided introduction has explained contracts.
    void ExplainContracts() {
        // Opening and closing the board once is what unlocks the store. Messages this brings up
        // are put away, so that a later check of the notice panel sees only what the store itself
        // caused.
        InFrame([this] {
            fm->ActivateAuftragsÜbersichtPanel();
            fm->DeaktivateAuftragsÜbersichtPanel();
        });
        PutAwayMessages();
    }
    // Goes through the navigation button, so the click may also be refused; tests that need the
    // panel check that it is shown.
    void Open() { Click(parts.navMaterials); }
    // Material counts from 0 here, in the order Lithium, Graphit, Aluminium, Kunstoff. SavedStock,
    // the names and the resource texts use the same order, while BuyRessource counts from 1.
    std::int32_t Stock(int material) {
        const std::int32_t stocks[] = {fm->_CurrentLithiumAmount, fm->_CurrentGraphitAmount,
                                       fm->_CurrentAluminiumAmount, fm->_CurrentKunstoffAmount};
        return stocks[material];
    }
    std::int32_t SavedStock(int material) {
        const std::int32_t stocks[] = {record().currentLithiumAmount, record().currentGraphiteAmount,
                                       record().currentAluminiumAmount, record().currentKunstoffAmount};
        return stocks[material];
    }
};

// Lot steps 0 to 3 stand for 1, 5, 10 and 100 times the basic lot of 100 units. The price grows by
// the same factor: step 2 of Aluminium is 10 x 60 = 600, which leaves 100 of 700.
struct BuyCase {
    int lotStep;  // slider position, chosen with the step buttons
    int material; // 0 Lithium .. 3 Kunstoff
    std::int32_t money;
    std::int32_t moneyAfter;
    std::int32_t stockAfter;
    const char* stockText;
};

TEST_F(Store, BuyingALotPaysItsPriceOrNothing) {
    const char* names[] = {"Lithium", "Graphit", "Aluminium", "Kunstoff"};
    const BuyCase cases[] = {
        {0, 0, 120, 0, 100, "100x"},      // default lot: 100 units of Lithium for 120
        {0, 0, 119, 119, 0, "0x"},        // one short: nothing, the text is still rewritten
        {1, 1, 400, 0, 500, "500x"},      // 500 Graphit for 5 x 80
        {2, 2, 700, 100, 1000, "1000x"},  // 1000 Aluminium for 10 x 60
        {3, 3, 2000, 0, 10000, "10000x"}, // 10000 Kunstoff for 100 x 20
        {3, 0, 11999, 11999, 0, "0x"},    // 10000 Lithium would cost 12000
    };
    ExplainContracts();
    Open();
    ASSERT_TRUE(fm->_StorepanelCG->shown());
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << c.lotStep << ", " << names[c.material] << ", money " << c.money);
        // The stocks are cleared in the controller only; the record keeps what earlier rows
        // bought. The stale texts show whether a click rewrites all four labels, even when nothing
        // is bought.
        for (int m = 0; m < 4; ++m) {
            for (Mirrored<std::int32_t>* stock : {&fm->_CurrentLithiumAmount, &fm->_CurrentGraphitAmount,
                                                  &fm->_CurrentAluminiumAmount, &fm->_CurrentKunstoffAmount})
                stock->setWithoutRecord(0);
            fm->_ResourcesTexts[m]->text = "stale";
        }
        Click(LotSizeButton(c.lotStep == 0 ? 1 : 0)); // move away first, so the step is a change
        Click(LotSizeButton(c.lotStep));
        // Set after the lot size and right before the purchase, so the amount checked below
        // differs from it only by what the click took.
        SetMoney(c.money);
        Click(StoreButton(names[c.material]));
        EXPECT_EQ(fm->_CurrentMoneyAmount, c.moneyAfter);
        EXPECT_EQ(record().currentMoneyAmount, c.moneyAfter);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(Stock(m), m == c.material ? c.stockAfter : 0) << names[m];
            EXPECT_EQ(fm->_ResourcesTexts[m]->text, m == c.material ? c.stockText : "0x") << names[m];
        }
        // Only rows that bought something can check the record. In the second row the controller
        // holds 0 Lithium while the record still has the 100 from the first, because the clearing
        // above bypasses it.
        if (c.stockAfter > 0) {
            EXPECT_EQ(SavedStock(c.material), c.stockAfter);
        }
    }
}

// Calls the controller directly, without the panel. Index 1 is Lithium and 4 is Kunstoff, at the
// starting lot of 100 units: two lots at 120 and one at 20 leave 740 of 1000.
TEST_F(Store, StocksAddUpAndEveryBuyIndexRefreshesTheTexts) {
    SetMoney(1000);
    fm->BuyRessource(1);
    fm->BuyRessource(1);
    fm->BuyRessource(4);
    EXPECT_EQ(fm->_CurrentLithiumAmount, 200);
    EXPECT_EQ(record().currentLithiumAmount, 200);
    EXPECT_EQ(fm->_CurrentKunstoffAmount, 100);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 1000 - 240 - 20);
    // Indexes outside 1 to 4 cost nothing and add nothing, but the labels are still written afresh
    // from the current stocks.
    for (std::int32_t outside : {0, 5, -1}) {
        fm->_ResourcesTexts[0]->text = "stale";
        fm->BuyRessource(outside);
        EXPECT_EQ(fm->_ResourcesTexts[0]->text, "200x") << outside;
        EXPECT_EQ(fm->_CurrentMoneyAmount, 740) << outside;
    }
}

// The slider position selects the factor; the lot label is the factor times 100 units, and each
// cost is the factor times the price of one basic lot. Position 1 gives 5, so Lithium costs 5 x
// 120 = 600.
struct LotCase {
    float slider;
    std::int32_t factor;
    const char* lotLabel;
    const char* costs[4];
};

TEST_F(Store, TheLotSizeSetsFactorAndLabels) {
    // Position 0 comes last, after factor 100. The scene already starts with factor 1, so as the
    // first row it would pass even if the call did nothing.
    const LotCase cases[] = {
        {1, 5, "500x", {"600 VELK$", "400 VELK$", "300 VELK$", "100 VELK$"}},
        {2, 10, "1000x", {"1200 VELK$", "800 VELK$", "600 VELK$", "200 VELK$"}},
        {3, 100, "10000x", {"12000 VELK$", "8000 VELK$", "6000 VELK$", "2000 VELK$"}},
        {0, 1, "100x", {"120 VELK$", "80 VELK$", "60 VELK$", "20 VELK$"}},
    };
    for (const LotCase& c : cases) {
        fm->setMultiplier(c.slider);
        EXPECT_EQ(fm->_PreviousBuyingMultiplier, c.factor);
        EXPECT_EQ(fm->_CurrentBuyingMultiplier, c.factor);
        // Stops the test before the loop below indexes a list of the wrong length.
        ASSERT_EQ(fm->_BuyingPricesTexts.Count(), 4);
        for (int m = 0; m < 4; ++m) {
            EXPECT_EQ(fm->_BuyingPricesTexts[m]->text, c.lotLabel);
            EXPECT_EQ(fm->_BuyingCostTexts[m]->text, c.costs[m])
                << "slider " << c.slider << ", material " << m;
        }
    }
    // Between the steps, or beyond them, nothing changes.
    fm->setMultiplier(2);
    // Positions are neither cut nor clamped: 1.5 taken as 1 would give factor 5, 4 taken as 3
    // would give 100, and -1 taken as 0 would give 1. The 10 set before has to survive all three.
    for (float off : {1.5f, 4.0f, -1.0f}) {
        fm->setMultiplier(off);
        EXPECT_EQ(fm->_PreviousBuyingMultiplier, 10) << off;
        EXPECT_EQ(fm->_BuyingPricesTexts[0]->text, "1000x") << off;
    }
}

// Nothing is opened or clicked here, so the labels have to be filled by the scene's own start.
TEST_F(Store, TheSceneStartsWithTheSmallestLotAndItsLabels) {
    EXPECT_EQ(fm->_PreviousBuyingMultiplier, 1);
    EXPECT_EQ(fm->_BuyingPricesTexts[0]->text, "100x");
    EXPECT_EQ(fm->_BuyingCostTexts[0]->text, "120 VELK$");
    EXPECT_EQ(fm->_ResourcesTexts[3]->text, "0x");
}

TEST_F(Store, OpensOnlyAfterTheContractsWereExplained) {
    // This first click is refused: no panel appears and the open-panel state stays at None.
    Open();
    EXPECT_FALSE(fm->_StorepanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);

    ExplainContracts();
    // The arrow is lit by hand so that hiding it is a visible change; the glossary is opened next
    // to give the store a panel to replace.
    fm->_ArrowsCGS[1]->alpha = 1;
    Click(parts.navGlossary);
    Open();
    EXPECT_TRUE(fm->_StorepanelCG->shown());
    EXPECT_FALSE(fm->_GlossarPanelCG->shown()) << "the open panel closes";
    EXPECT_EQ(fm->_ArrowsCGS[1]->alpha, 0.0f) << "the main arrows hide";
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::StorePanel);

    // Opening it again changes nothing.
    fm->_ArrowsCGS[1]->alpha = 1;
    // The arrow was lit again as a marker. If the opening steps ran a second time they would hide
    // it, so the alpha of 1 shows that they did not.
    Open();
    EXPECT_TRUE(fm->_StorepanelCG->shown());
    EXPECT_EQ(fm->_ArrowsCGS[1]->alpha, 1.0f);
}

TEST_F(Store, OpeningErasesACarriedMachineFirst) {
    EnterBuildMode();
    Choose(0);
    ASSERT_TRUE(fm->_SelectionActiv);
    // This handle is kept because the controller's own selection is cleared; it tests false once
    // the object it refers to is destroyed.
    const GameObject carried = fm->_SelectedMaschine;
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Open();
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(record()._SelectionActiv);
    EXPECT_FALSE(carried) << "the carried image is gone by the end of the frame";
    EXPECT_FALSE(fm->_MaschineBuildActive) << "build mode closed for the store";
    EXPECT_TRUE(fm->_StorepanelCG->shown());
    EXPECT_EQ(fm->_CurrentMoneyAmount, money) << "a new machine is not sold back";
}

// Prepares the state in which the first offer on the board can be accepted, so that a test can
// close the store at once or first take one requirement away.
class FirstClose : public Store {
protected:
    // Three machines, the first offer's workers and, per material, need x amount in stock.
    void MeetTheFirstOffer(std::initializer_list<std::int32_t> machines = {0, 1, 2}) {
        // Machines come first, since PlaceMachines also sets the money and passes through build
        // mode. The board is opened next, and its offers tell how many workers and how much
        // material are needed.
        PlaceMachines(machines);
        InFrame([this] { fm->ActivateAuftragsÜbersichtPanel(); });
        first = nullptr;
        for (auto [entry, offer] : fm->AuftragByObj) {
            first = offer;
            break;
        }
        // Without an offer the lines below would read through a null pointer.
        ASSERT_TRUE(first);
        need = fm->PSInstance->GetProduktCost(first->produkt);
        for (std::int32_t i = 0; i < first->mitarbeiterBedarf; ++i)
            fm->BuyWorker();
        // The need is per unit, so each stock is the unit need times the number of units ordered,
        // exactly enough with nothing to spare.
        fm->_CurrentLithiumAmount.setWithoutRecord(need.lithium * first->anzahl);
        fm->_CurrentGraphitAmount.setWithoutRecord(need.graphit * first->anzahl);
        fm->_CurrentAluminiumAmount.setWithoutRecord(need.aluminium * first->anzahl);
        fm->_CurrentKunstoffAmount.setWithoutRecord(need.kunstoff * first->anzahl);
        PutAwayMessages();
        Open();
        ASSERT_TRUE(fm->_StorepanelCG->shown());
    }
    // Both are filled by MeetTheFirstOffer and hold nothing useful before it has run.
    AufgabePtr first;
    ProduktCost need;
};

TEST_F(FirstClose, SaysSoWhenTheFirstOfferCanBeAccepted) {
    MeetTheFirstOffer();
    // Lit by hand: closing must put this arrow out and light the board's arrow instead.
    fm->_ArrowsCGS[2]->alpha = 1;
    Click(StoreCloseButton());
    EXPECT_FALSE(fm->_StorepanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
    EXPECT_TRUE(fm->_FirstMaterialPurchase);
    EXPECT_TRUE(record()._FirstMaterialPurchase);
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, kReadyNotice);
    EXPECT_EQ(fm->_ArrowsCGS[2]->alpha, 0.0f);
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 1.0f);

    // The second time: no notice, no arrow.
    PutAwayMessages();
    // The board's arrow is put out first, so a repeat of the introduction step would show as an
    // alpha of 1.
    fm->_ArrowsCGS[0]->alpha = 0;
    Open();
    Click(StoreCloseButton());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 0.0f);
}

// Each requirement missing on its own keeps the notice back; the board's
// arrow lights all the same.
class FirstCloseMissing : public FirstClose, public ::testing::WithParamInterface<int> {};

TEST_P(FirstCloseMissing, StaysSilentWhileARequirementIsMissing) {
    // The machine set has to be chosen before placing, so case 1 is decided here and falls to the
    // default branch below; the other cases take something away afterwards.
    if (GetParam() == 1)
        MeetTheFirstOffer({0, 1, 1}); // no machine of type 3
    else
        MeetTheFirstOffer();
    switch (GetParam()) {
    case 0:
        fm->ChangeCurrentWorkerNumber(-1);
        break;
    case 2:
        // Enough for a few units is not enough for the contract.
        fm->_CurrentLithiumAmount.setWithoutRecord(need.lithium * first->anzahl - 1);
        break;
    case 3:
        fm->_CurrentKunstoffAmount.setWithoutRecord(need.kunstoff * first->anzahl - 1);
        break;
    default:
        break;
    }
    Click(StoreCloseButton());
    // The step counts as done even when the notice is held back.
    EXPECT_TRUE(fm->_FirstMaterialPurchase);
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_ArrowsCGS[0]->alpha, 1.0f);
}

// 0 a worker short, 1 no machine of type 3, 2 Lithium and 3 Kunstoff one unit short.
INSTANTIATE_TEST_SUITE_P(EachRequirement, FirstCloseMissing, ::testing::Values(0, 1, 2, 3));

TEST_F(FirstClose, OpeningAnotherPanelClosesTheStoreThroughItsOwnSteps) {
    MeetTheFirstOffer();
    Click(parts.navWorkers);
    EXPECT_FALSE(fm->_StorepanelCG->shown());
    EXPECT_TRUE(fm->_WorkersPanelCG->shown());
    EXPECT_TRUE(fm->_FirstMaterialPurchase);
    EXPECT_EQ(fm->_NotifyPanelText->text, kReadyNotice);
    // Closing the store sets the open panel to None, so it has to finish before the workers panel
    // enters itself; the other way round, None would be left here and in the record.
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::WorkersPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::WorkersPanel);
}

} // namespace
} // namespace akk::testing
