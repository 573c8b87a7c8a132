// The contract board and the detail view: offers for the current level, their
// entries, what an offer needs, which placed machines would serve it, and the
// readiness circles shown once Production Planning is bought.
#include "catalogue/AufgabenManager.h"
#include "catalogue/ProduktSheet.h"
#include "contracts/AuftragElem.h"
#include "contracts/ContractRules.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "view/NumberFormat.h"
#include "view/World.h"

#include <array>
#include <memory>
#include <vector>

namespace akk {

using namespace controller;

namespace {

// The game's random source; the contract generator's own when the scene has none.
RandomSource& contractRandom(FaktoryManager& fm) {
    if (RandomSource* r = fm.world().services.random)
        return *r;
    // Static because a reference is returned: a plain local would be gone by the time the caller
    // draws from it.
    static SeededRandom fallback;
    return fm.AMInstance ? fm.AMInstance->Random() : fallback;
}

// Without a product sheet all needs are zero, so the material check in UpdateContractInfos passes
// for any stock that is not negative.
ProduktCost needsOf(const FaktoryManager& fm, const Aufgabe& a) {
    return fm.PSInstance ? fm.PSInstance->GetProduktCost(a.produkt) : ProduktCost{};
}
} // namespace

// Gives the acceptance code, which cannot reach the file-local contractRandom, the same random
// source the board uses.
void FaktoryManager::applyFirstLook(Aufgabe& aufgabe) {
    ApplyFirstLook(aufgabe, contractRandom(*this));
}

std::string FaktoryManager::GetBeschreibungsText(const AufgabePtr& aufgabe) {
    return aufgabe ? BeschreibungsText(*aufgabe) : std::string();
}

// The result can depend on random draws, so callers keep the list on the offer instead of asking
// again.
ListPtr<std::int32_t> FaktoryManager::CalculateMachinesNeededList(std::int32_t mitarbeiterBedarf) {
    return std::make_shared<List<std::int32_t>>(MachinesNeededFor(mitarbeiterBedarf, contractRandom(*this)));
}

// Replaces the offers but makes no entries; those come when the board is next opened. The old
// entries have to be destroyed while the old offer list and OBJByAuftrag still stand, because that
// pairing is how they are found.
void FaktoryManager::UpdateAufträge() {
    for (const AufgabePtr& offer : *_PossibleContracts) {
        if (OBJByAuftrag.Count() == 0)
            break;
        if (const GameObject* entry = OBJByAuftrag.TryGet(offer); entry && *entry)
            world().Destroy(*entry);
    }
    AuftragElemByObj.Clear();
    OBJByAuftrag.Clear();
    AuftragByObj.Clear();
    if (AMInstance)
        _PossibleContracts = AMInstance->GetContracts(_LevelIndex);
    // GetContracts returns a new list, so the save record must be pointed at it or it would go on
    // holding the old offers.
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_PossibleContracts = _PossibleContracts;
    UpdateContractInfos();
}

// Opening an already open board only refreshes the readiness circles. Otherwise it closes other
// panels, draws offers if there are none, and matches offers to entries by position: with three
// live entries and five offers, the first three are refilled and two more are instantiated.
void FaktoryManager::ActivateAuftragsÜbersichtPanel() {
    dropCarriedMachine();
    if (_OpenPanel != PanelTypes::ContractPanel) {
        DeaktivateOpenOtherPanels();
        ActivatePanelGroup(_AuftragsÜbersichtPanel);

        // Entries that exist are refilled in order before new ones are made.
        std::vector<GameObject> noted = AuftragElemByObj.Keys();
        std::size_t nextNoted = 0;
        if (_PossibleContracts->Count() == 0)
            UpdateAufträge();
        for (const AufgabePtr& offer : *_PossibleContracts) {
            if (!offer)
                continue;
            applyFirstLook(*offer);
            const std::string description = GetBeschreibungsText(offer);
            const std::string income = EinkommensText(*offer);
            // Entries destroyed since they were noted are passed over, so an offer is never
            // written into a dead object.
            while (nextNoted < noted.size() && !noted[nextNoted])
                ++nextNoted;
            if (nextNoted < noted.size()) {
                if (auto* elem = noted[nextNoted]->GetComponent<AuftragElem>())
                    elem->InitializeElem(description, income, offer);
                ++nextNoted;
                continue;
            }
            Node* parent = _AuftragsInnerPanel ? _AuftragsInnerPanel.get() : nullptr;
            GameObject entry = world().Instantiate(_AuftragsTemplate, parent);
            auto* elem = entry->GetComponent<AuftragElem>();
            if (elem && _ProductionPlaningBought)
                elem->ActivateRessourcesInfos();
            // The three maps are filled together and must be cleared or reduced together:
            // UpdateContractInfos goes from entry to offer, while UpdateAufträge and
            // AcceptContract go from offer to entry.
            AuftragElemByObj.Add(entry, elem);
            AuftragByObj.Add(entry, offer);
            OBJByAuftrag.Add(offer, entry);
            if (elem)
                elem->InitializeElem(description, income, offer);
        }
        _OpenPanel = PanelTypes::ContractPanel;

        // The first contract's entry carries the tutorial arrow.
        if (_FirstDetailsArrow && !componentAlive(world(), _FirstContractElem)) {
            // Cleared first, so that no pointer to a dead entry remains when the board turns out
            // to be empty.
            _FirstContractElem = nullptr;
            if (auto first = AuftragByObj.First(); first && first->first)
                if (auto* elem = first->first->GetComponent<AuftragElem>()) {
                    _FirstContractElem = elem;
                    elem->ActivateArrow();
                }
        }
    }
    // Stands outside the check above so that the circles also follow stock, workers and machines
    // when the board was already open.
    if (_ProductionPlaningBought)
        UpdateContractInfos();
}

// The tutorial advances by how often the board is closed. The first close sets both flags and
// shows the notice, the next one sets _SecondContractNoticeActive, and later closes only hide the
// panel.
void FaktoryManager::DeaktivateAuftragsÜbersichtPanel() {
    if (_ContractExplanationActivated || _FirstMachineExplenation) {
        if (!_SecondContractNoticeActive) {
            setArrow(_ArrowsCGS, 0, 0);
            _SecondContractNoticeActive = true;
        }
    } else {
        // The board closed for the first time: the way to the machines opens.
        _FirstMachineExplenation = true;
        _ContractExplanationActivated = true;
        ActivateNotifyPanel(texts::kFirstBoardCloseNotice);
        setArrow(_ArrowsCGS, 1, 1);
        setArrow(_ArrowsCGS, 0, 0);
    }
    DeaktivatePanelGroup(_AuftragsÜbersichtPanel);
    _OpenPanel = PanelTypes::None;
}

// Closes the board without advancing the tutorial; the entry's button uses it on the way to the
// detail view.
void FaktoryManager::TempDeaktivateAuftragsÜbersichtPanel() {
    DeaktivatePanelGroup(_AuftragsÜbersichtPanel);
    _OpenPanel = PanelTypes::None;
}

void FaktoryManager::ActivateAuftragsDetailPanel(AufgabePtr auftrag) {
    if (_OpenPanel == PanelTypes::ContractDetailPanel || !auftrag)
        return;
    DeaktivateOpenOtherPanels();
    if (_FirstDetailsArrow && componentAlive(world(), _FirstContractElem)) {
        _FirstContractElem->DeaktivateArrow();
        _FirstDetailsArrow = false;
    }
    // AcceptContract takes its offer from here, so this has to be the offer whose numbers are
    // shown.
    _CurrentSelectedContract = auftrag;
    if (!_SecondContractNoticeActive && _ContractExplanationActivated && !_FirstContractAccepted &&
        _FinishedContracts <= 1 && _ContractAcceptArrow)
        _ContractAcceptArrow->alpha = 1;
    DisableArrows();
    // Has to run before the next line, which dereferences the list of machine counts without a
    // null check.
    applyFirstLook(*auftrag);
    const List<std::int32_t>& needed = *auftrag->_NeededAmountMachines;
    for (std::int32_t i = 0; i < _NeededMachinenAmountTexts.Count(); ++i)
        if (i < needed.Count())
            setText(_NeededMachinenAmountTexts[i], std::to_string(needed[i]) + "x");
    ActivatePanelGroup(_AuftragsDetailPanel);

    const NumberFormat& nf = GameNumberFormat();
    const ProduktCost need = needsOf(*this, *auftrag);
    // Needs are stored per unit but shown for the whole order: 3 per unit and 500 units give "x
    // 1500".
    const auto perOrder = [&](std::int32_t perUnit) {
        return "x " + std::to_string(perUnit * auftrag->anzahl);
    };
    setText(_ADPBeschreibungsText, GetBeschreibungsText(auftrag));
    setText(_ADPEinkommenText, EinkommensText(*auftrag));
    setText(_ADPLithiumText, perOrder(need.lithium));
    setText(_ADPGraphitText, perOrder(need.graphit));
    setText(_ADPAluminiumText, perOrder(need.aluminium));
    setText(_ADPKunstoffText, perOrder(need.kunstoff));
    setText(_ADPMitarbeiterText, "x " + std::to_string(auftrag->mitarbeiterBedarf));
    setText(_ADPAusführungsZeitText, nf.Whole(auftrag->ausführungsZeit) + " h");
    setText(_ADPExperienceText, nf.Whole(auftrag->erfahrung));
    _OpenPanel = PanelTypes::ContractDetailPanel;
}

// Goes back to the board. _OpenPanel still names the detail view at this point, so the board's own
// check lets it open.
void FaktoryManager::DeaktivateAuftragsDetailPanel() {
    DeaktivatePanelGroup(_AuftragsDetailPanel);
    ActivateAuftragsÜbersichtPanel();
}

// Leaves without returning to the board, as AcceptContract needs once the offer has become a
// running contract.
void FaktoryManager::DeaktivateAuftragsDetailPanelFinal() {
    DeaktivatePanelGroup(_AuftragsDetailPanel);
    _OpenPanel = PanelTypes::None;
}

// Picks concrete machines for the counted needs, with one entry for each machine needed even when
// none is found. Counts of 2, 1 and 1 therefore give four entries, some of which may be
// placeholders. A null offer gives an empty list.
ListPtr<PlacedMachine> FaktoryManager::getNeededMachinesForContract(AufgabePtr auftrag) {
    auto chosen = makeList<PlacedMachine>();
    if (!auftrag)
        return chosen;
    // The counts are stored on the offer, so a later call works from the same numbers.
    if (!auftrag->_NeededAmountMachines || auftrag->_NeededAmountMachines->Count() == 0)
        auftrag->_NeededAmountMachines = CalculateMachinesNeededList(auftrag->mitarbeiterBedarf);
    const List<std::int32_t>& needed = *auftrag->_NeededAmountMachines;
    const std::array<Maschine, 3> types = {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3};
    for (std::size_t t = 0; t < types.size(); ++t) {
        const auto i = static_cast<std::int32_t>(t);
        const std::int32_t count = i < needed.Count() ? needed[i] : 0;
        for (std::int32_t n = 0; n < count; ++n) {
            const Position p = getPositionBy2DObject(types[t], *chosen);
            // A zero coordinate is taken as no machine found, and a repeated position as one
            // already picked. Both become a None placeholder, which UpdateContractInfos reads as a
            // missing machine.
            if (p.X() == 0 || p.Y() == 0 || chosen->Contains({types[t], p}))
                chosen->Add({Maschine::None, Position(-1, -1)});
            else
                chosen->Add({types[t], p});
        }
    }
    return chosen;
}

// Colours the circles of each live entry from current stock. It does nothing until Production
// Planning is bought, so callers need not check first.
void FaktoryManager::UpdateContractInfos() {
    if (!_ProductionPlaningBought)
        return;
    for (auto [entryObject, storedElem] : AuftragElemByObj) {
        if (!entryObject)
            continue;
        auto* elem = entryObject->GetComponent<AuftragElem>();
        const AufgabePtr* offerPtr = AuftragByObj.TryGet(entryObject);
        if (!elem || !offerPtr || !*offerPtr)
            continue;
        Aufgabe& o = **offerPtr;
        const ProduktCost need = needsOf(*this, o);

        bool machines = false;
        // One active machine per two workers is the least: 7 workers need 4 machines, since 2 * 3
        // = 6 falls short. Below that the machine circle stays unmet and no machines are looked
        // up.
        if (2 * _ActiveMachines.Count() >= o.mitarbeiterBedarf) {
            std::array<std::int32_t, 4> free = {0, 0, 0, 0};
            for (const PlacedMachine& m : *_UsableMachines)
                if (toInt(m.type) >= 0 && toInt(m.type) < 4)
                    ++free[static_cast<std::size_t>(toInt(m.type))];
            // A choice that passed earlier is kept on the offer; the lookup runs again only when
            // the list is missing or empty.
            if (!o._NeededMachines || o._NeededMachines->Count() == 0)
                o._NeededMachines = getNeededMachinesForContract(*offerPtr);
            machines = true;
            for (const PlacedMachine& m : *o._NeededMachines) {
                const std::int32_t t = toInt(m.type);
                // A machine that was not found (type None) is never free either.
                if (t >= 0 && t < 3 && free[static_cast<std::size_t>(t)] > 0) {
                    // Each needed machine uses up a free one, so two of a type require two free,
                    // not the same one counted twice.
                    --free[static_cast<std::size_t>(t)];
                    continue;
                }
                // Emptying the list makes the next refresh choose afresh. The break has to follow,
                // because the loop is walking the list that this assignment may just have
                // released.
                o._NeededMachines = makeList<PlacedMachine>();
                machines = false;
                break;
            }
        }
        const bool materials = _CurrentLithiumAmount >= need.lithium * o.anzahl &&
                               _CurrentGraphitAmount >= need.graphit * o.anzahl &&
                               _CurrentAluminiumAmount >= need.aluminium * o.anzahl &&
                               _CurrentKunstoffAmount >= need.kunstoff * o.anzahl;
        const bool workers = _ArbeiterAnzahl >= o.mitarbeiterBedarf;
        elem->SetCircleInfoColors(machines, materials, workers);
    }
}

} // namespace akk
