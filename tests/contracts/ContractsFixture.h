#pragma once
// The real factory scene with machines on the floor, workers and materials at
// hand, and helpers to offer a contract, accept it and let it run.
#include "catalogue/ProduktSheet.h"
#include "contracts/AuftragZeitElem.h"
#include "floor/FloorFixture.h"
#include "records/RunningContractInfo.h"

#include <memory>
#include <utility>
#include <vector>

namespace akk::testing {

class ContractsFixture : public BuildModeFixture {
protected:
    // Machines of the given types, left to right on the bottom row, then the row above.
    void PlaceMachines(const std::vector<std::int32_t>& types) {
        for (std::size_t i = 0; i < types.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i);
            PlaceAt(types[i], Centre(n));
        }
    }
    static Position Centre(std::int32_t n) { return Position(2 + 5 * (n % 4), 10 - 3 * (n / 4)); }
    // Back to the hall; the introduction's notice on leaving is put away.
    void LeaveBuildMode() {
        Click(parts.navBuild);
        ASSERT_FALSE(fm->_MaschineBuildActive);
        PutAwayMessages();
    }

    ProduktCost Need(Produkt p) const { return fm->PSInstance->GetProduktCost(p); }
    void SetWorkers(std::int32_t n) {
        fm->_ArbeiterAnzahl.setWithoutRecord(n);
        record().arbeiterAnzahl = n;
    }
    // Just enough of each material for the contract, the one at index `shortOf` one unit short.
    void StockFor(const Aufgabe& c, std::int32_t shortOf = -1) {
        const ProduktCost n = Need(c.produkt);
        Mirrored<std::int32_t>* stocks[4] = {&fm->_CurrentLithiumAmount, &fm->_CurrentGraphitAmount,
                                             &fm->_CurrentAluminiumAmount, &fm->_CurrentKunstoffAmount};
        const std::int32_t per[4] = {n.lithium, n.graphit, n.aluminium, n.kunstoff};
        for (int i = 0; i < 4; ++i)
            stocks[i]->setWithoutRecord(per[i] * c.anzahl - (i == shortOf ? 1 : 0));
    }

    // An offer on the board with fixed machine needs, opened in the detail view.
    AufgabePtr Offer(std::int32_t workers, float hours, std::vector<std::int32_t> needs,
                     float erfahrung = 500, float einkommen = 1200, std::int32_t anzahl = 10) {
        auto c = std::make_shared<Aufgabe>(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, anzahl,
                                           workers, hours, erfahrung, einkommen);
        for (std::int32_t k : needs)
            c->_NeededAmountMachines->Add(k);
        fm->_PossibleContracts->Add(c);
        InFrame([this, c] { fm->ActivateAuftragsDetailPanel(c); });
        return c;
    }
    // Everything an offer needs: workers and materials.
    void Provide(const Aufgabe& c) {
        SetWorkers(c.mitarbeiterBedarf);
        StockFor(c);
    }
    Button* AcceptButton() {
        return fm->_AuftragsDetailPanel->node().GetChild(0)->Find("AcceptButton")->GetComponent<Button>();
    }
    // The accept button tapped in a frame of the given length.
    void Accept(float dt = kStep) {
        Button* b = AcceptButton();
        actions->queued.push_back([b] { b->Click(); });
        world.Frame(dt);
    }
    void Frames(std::int32_t n, float dt = kStep) {
        for (std::int32_t i = 0; i < n; ++i)
            world.Frame(dt);
    }
    static std::vector<PlacedMachine> Items(const List<PlacedMachine>& l) { return {l.begin(), l.end()}; }
    bool Running(const AufgabePtr& c) const { return fm->_ActiveContractsInfos->Contains(c); }
    AuftragZeitElem* Entry(const AufgabePtr& c) const {
        AuftragZeitElem* const* e = fm->ContractTimeElemByContract.TryGet(c);
        return e ? *e : nullptr;
    }
    Animator* AnimatorAt(Position c) { return fm->Instantiated3DMaschines.at(c)->GetComponent<Animator>(); }
    bool Working(Position c) { return AnimatorAt(c)->GetBool("Active"); }
    GameObject CoinAt(Position c) { return fm->Instantiated3DMaschines.at(c)->Child(4); }
    bool CoinShown(Position c) { return CoinAt(c)->GetComponent<PanelGroup>()->shown(); }
    Button* CoinButton(Position c) { return CoinAt(c)->GetChild(0)->GetComponent<Button>(); }

    // Two contracts that pay 1000 and 700, run side by side on the machines at
    // Centre(0) and Centre(1) (of four placed) until both are finished and their
    // coins wait to be collected. Returned in the order they were accepted.
    std::pair<AufgabePtr, AufgabePtr> FinishTwoContracts() {
        // A second type-1 machine: every acceptance needs a free machine of each type.
        PlaceMachines({0, 1, 2, 0});
        LeaveBuildMode();
        fm->_FirstContractFinished.setWithoutRecord(true);
        // Order Management keeps the level-1 delays away: both contracts end on time.
        fm->MESProductBought->Set(0, true);
        AufgabePtr a = Offer(2, 1, {1, 0, 0}, 100, 1000);
        Provide(*a);
        SetWorkers(4);
        Accept();
        AufgabePtr b = Offer(2, 1, {0, 1, 0}, 100, 700);
        StockFor(*b);
        Accept();
        EXPECT_TRUE(Running(a));
        EXPECT_TRUE(Running(b));
        Frames(165);
        return {a, b};
    }
    std::int32_t Played(std::int32_t clip) const {
        std::int32_t n = 0;
        for (std::int32_t p : audio.played)
            n += p == clip;
        return n;
    }

    // A step that is exact in binary: 40 s are exactly 160 steps.
    static constexpr float kStep = 0.25f;
};

} // namespace akk::testing
