/*
 * Walks through the start of a new game and prints where its controls lie, with the figures of the
 * first contract on the board. It makes no checks of its own; the result is the text on standard
 * output. The order of the steps matters: the opening notices are put away first, then the board
 * is opened, and its first entry is tapped before the detail panel's buttons are measured.
 */
#include "guide/GuideFixture.h"
#include "catalogue/ProduktSheet.h"
#include <cstdio>
namespace akk::testing {
class Zz : public GuideFixture {
public:
    // Applies the layout before measuring, so the rectangle fits the state after the latest tap.
    // The centre is the mean of opposite edges: x0 = 100 and x1 = 140 give 120.
    void P(const char* what, const Node* n) {
        world->ApplyLayout();
        auto b = world->WorldRect(*n);
        std::printf("%-28s centre %.0f %.0f  box %.0f %.0f %.0f %.0f\n", what, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, b.x0, b.y0, b.x1, b.y1);
    }
};
TEST_F(Zz, Print) {
    P("weiter", &parts.notifyContinueButton->node());
    P("notice", &fm->_NotifyPanel->node());
    Continue(); Continue();
    Tap(parts.navAuftraege);
    auto first = fm->AuftragByObj.First();
    P("entry", first->first.get());
    auto c = first->second;
    std::printf("hours %f workers %d anzahl %d income %f\n", c->ausführungsZeit, c->mitarbeiterBedarf, c->anzahl, c->einkommen);
    auto n = fm->PSInstance->GetProduktCost(c->produkt);
    // Costs are per piece, so they are multiplied by the contract's amount: 2 per piece and 400
    // pieces give 800.
    std::printf("need %d %d %d %d money %d\n", n.lithium * c->anzahl, n.graphit * c->anzahl, n.aluminium * c->anzahl, n.kunstoff * c->anzahl, fm->_CurrentMoneyAmount);
    P("boardX", In(fm->_AuftragsÜbersichtPanel, "CloseButton").GetComponent<Button>() ? &In(fm->_AuftragsÜbersichtPanel, "CloseButton") : nullptr);
    Tap(*first->first);
    P("back", &In(fm->_AuftragsDetailPanel, "BackButton"));
    P("accept", &In(fm->_AuftragsDetailPanel, "AcceptButton"));
    P("acceptArrow", &fm->_ContractAcceptArrow->node());
    for (int k = 1; k <= 3; ++k) P("card", fm->_MaschineSelectionPanel->node().Find("MaschineButton" + std::to_string(k)));
    // Measures the tiles (2, 1), (7, 1) and (12, 1), five columns apart.
    for (int k = 0; k < 3; ++k) P("tile", fm->TileObjByPosition.at(Position(2 + 5 * k, 1)).get());
    P("hire", &fm->_BuyWorkersButton->node());
    P("hireArrow", &fm->_PurchaseWorkerArrows[1]->node());
    P("workersX", &In(fm->_WorkersPanelCG, "CloseButton"));
    const char* columns[4] = {"MaterialLithium", "MaterialGraphit", "MaterialAluminium", "MaterialKunstoff"};
    for (auto col : columns) P(col, In(fm->_StorepanelCG, col).Find("BuyButton"));
    // Prints only the lot buttons that the card really has.
    for (int i = 0; i < 4; ++i) if (Node* b = CardOf(*fm->_StorepanelCG).Find("LotSize" + std::to_string(i))) P("lot", b);
    P("storeX", &In(fm->_StorepanelCG, "CloseButton"));
    P("runningX", &In(fm->_ActiveContractPanel, "CloseButton"));
    for (int i = 0; i < 4; ++i) P("arrow", &fm->_ArrowsCGS[i]->node());
    P("timeArrow", &fm->_TimeArrowCG->node());
    P("workerArrow0", &fm->_PurchaseWorkerArrows[0]->node());
    P("navMitarbeiter", &parts.navMitarbeiter->node());
}
}
