// Accepting the offer shown in the detail view: refused unless workers, free
// machines of every type and the raw materials are there; otherwise books
// them, turns the offer into a running contract and starts its clock.
#include "catalogue/ProduktSheet.h"
#include "contracts/AuftragZeitElem.h"
#include "contracts/ContractRules.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "records/Aufgabe.h"
#include "records/MaschineInfo.h"
#include "records/RunningContractInfo.h"
#include "view/World.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace akk {

using namespace controller;

namespace {
constexpr std::int32_t kLargeContractWorkers = 7;

std::int32_t neededOfType(const Aufgabe& c, std::int32_t t) {
    const auto& needs = c._NeededAmountMachines;
    return needs && t < needs->Count() ? (*needs)[t] : 0;
}

// The performance values of the booked machines that stand on the floor, in
// booking order; a machine without values counts as a new one.
std::vector<PerformanceValues> bookedMachineValues(const FaktoryManager& fm,
                                                   const List<PlacedMachine>& booked) {
    std::vector<PerformanceValues> values;
    for (const PlacedMachine& m : booked) {
        const GameObject* floorImage = fm.BuildMaschineByPosition.TryGet(m.centre);
        if (m.type == Maschine::None || !floorImage)
            continue;
        const GameObject* overview = fm.Objects2Dto3D.TryGet(*floorImage);
        if (!overview)
            continue;
        for (auto [record, obj] : fm.ObjectByMachineInfo)
            if (obj == *overview) {
                const PerformanceValues* v = fm.MaschineInfoToUpgrades->TryGet(record);
                if (!v)
                    fm.world().services.log.Log("Booked machine has no performance values");
                values.push_back(v ? *v : kNewMachineValues);
                break;
            }
    }
    return values;
}
// One of what an offer lacks: the amount and its name, singular or plural.
std::string missingItem(std::int64_t amount, const char* const (&names)[2]) {
    return std::to_string(amount) + (amount == 1 ? names[0] : names[1]);
}
} // namespace

// What the factory lacks for an offer, for the line below its refusal: free
// machines of each type (every contract wants one of each free, a large one
// as many as it counts), free workers, and each material short.
std::string FaktoryManager::missingForContract(const Aufgabe& c, bool large) {
    std::vector<std::string> items;
    const List<std::int32_t> free = GetPlacedMachinesList();
    for (std::int32_t t = 0; t < 3; ++t) {
        const std::int32_t wanted = std::max<std::int32_t>(1, large ? neededOfType(c, t) : 1);
        if (free[t] < wanted) {
            const auto& names = texts::kOfferMissingMachines[static_cast<std::size_t>(t)];
            const char* const pair[2] = {names[0], names[1]};
            items.push_back(missingItem(wanted - free[t], pair));
        }
    }
    if (_ArbeiterAnzahl < c.mitarbeiterBedarf)
        items.push_back(missingItem(static_cast<std::int64_t>(c.mitarbeiterBedarf) - _ArbeiterAnzahl,
                                    texts::kOfferMissingWorkers));
    const ProduktCost need = PSInstance ? PSInstance->GetProduktCost(c.produkt) : ProduktCost{};
    const std::int32_t have[4] = {_CurrentLithiumAmount, _CurrentGraphitAmount, _CurrentAluminiumAmount,
                                  _CurrentKunstoffAmount};
    const std::int32_t per[4] = {need.lithium, need.graphit, need.aluminium, need.kunstoff};
    for (std::size_t m = 0; m < 4; ++m) {
        const std::int64_t wanted = static_cast<std::int64_t>(per[m]) * c.anzahl;
        if (have[m] < wanted)
            items.push_back(std::to_string(wanted - have[m]) + texts::kOfferMissingMaterials[m]);
    }
    if (items.empty())
        return "";
    std::string out = texts::kOfferMissing[0];
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + items[i];
    return out + texts::kOfferMissing[1];
}

void FaktoryManager::acceptanceTutorialStep() {
    auto arrowDone = [&] {
        if (_ContractAcceptArrow)
            _ContractAcceptArrow->alpha = 0;
        _FirstContractAccepted = true;
    };
    if (!_SecondContractNoticeActive && _ContractExplanationActivated && !_FirstContractAccepted)
        arrowDone();
    if (_FinishedContracts >= 2)
        arrowDone();
}

void FaktoryManager::AcceptContract() {
    const AufgabePtr c = _CurrentSelectedContract;
    if (!c || _ActiveContractsInfos->Contains(c))
        return;
    PlayerInfo* rec = saveRecord(*this);
    const ProduktCost need = PSInstance ? PSInstance->GetProduktCost(c->produkt) : ProduktCost{};
    const bool large = c->mitarbeiterBedarf >= kLargeContractWorkers;

    // Checks. One message for every unmet requirement.
    bool ok = _ArbeiterAnzahl >= c->mitarbeiterBedarf && UsableMachinesContainsAllThreeMaschines() &&
              _CurrentLithiumAmount >= wrapMul(need.lithium, c->anzahl) &&
              _CurrentGraphitAmount >= wrapMul(need.graphit, c->anzahl) &&
              _CurrentAluminiumAmount >= wrapMul(need.aluminium, c->anzahl) &&
              _CurrentKunstoffAmount >= wrapMul(need.kunstoff, c->anzahl);
    if (ok && large) {
        if (!c->_NeededAmountMachines || c->_NeededAmountMachines->Count() == 0) {
            applyFirstLook(*c);
            world().services.log.Log("Accepted contreact with calculated machines needed list");
        }
        const List<std::int32_t> placed = GetPlacedMachinesList();
        for (std::int32_t t = 0; t < 3; ++t)
            if (placed[t] < neededOfType(*c, t))
                ok = false;
    }
    if (!ok) {
        const std::string missing = missingForContract(*c, large);
        ActivateErrorPanel(std::string(texts::kOfferRefused) + (missing.empty() ? "" : "\n\n" + missing));
        acceptanceTutorialStep();
        return;
    }

    // The tutorial points at the running contracts once.
    if (!large && _FirstContract) {
        ActivateNotifyPanel(texts::kFirstAcceptNotice);
        if (_TimeArrowCG)
            _TimeArrowCG->alpha = 1;
        _FirstContract = false;
    }

    // The contract takes its workers.
    WorkersInUseByContract->Set(c, c->mitarbeiterBedarf);
    if (rec)
        rec->WorkersInUseByContract = WorkersInUseByContract;
    ChangeCurrentWorkerNumber(-c->mitarbeiterBedarf);

    // It uses the materials for its whole amount.
    _CurrentLithiumAmount = wrapSub(_CurrentLithiumAmount, wrapMul(need.lithium, c->anzahl));
    _CurrentGraphitAmount = wrapSub(_CurrentGraphitAmount, wrapMul(need.graphit, c->anzahl));
    _CurrentAluminiumAmount = wrapSub(_CurrentAluminiumAmount, wrapMul(need.aluminium, c->anzahl));
    _CurrentKunstoffAmount = wrapSub(_CurrentKunstoffAmount, wrapMul(need.kunstoff, c->anzahl));
    UpdateRessourceTexts();

    // Large contracts book exactly the counted machines.
    ListPtr<PlacedMachine> booked = makeList<PlacedMachine>();
    if (large) {
        const std::array<Maschine, 3> types = {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3};
        for (std::int32_t t = 0; t < 3; ++t)
            for (std::int32_t n = 0; n < neededOfType(*c, t); ++n)
                booked->Add({types[static_cast<std::size_t>(t)],
                             getPositionBy2DObject(types[static_cast<std::size_t>(t)], *booked)});
        ActivateMachineAnimators(*booked);
        c->_NeededMachines = booked;
    }

    // From offer to running contract.
    _ActiveContractsInfos->Add(c);
    if (const GameObject* entry = OBJByAuftrag.TryGet(c); entry && *entry) {
        const GameObject obj = *entry;
        AuftragElemByObj.Remove(obj);
        OBJByAuftrag.Remove(c);
        AuftragByObj.Remove(obj);
        world().Destroy(obj);
    }
    _PossibleContracts->Remove(c);
    DeaktivateAuftragsDetailPanelFinal();
    _ActiveContracts = wrapAdd(_ActiveContracts, 1);
    if (rec) {
        rec->_ActiveContractsInfos = _ActiveContractsInfos;
        rec->_PossibleContracts = _PossibleContracts;
    }

    // Small contracts take the first free machines the needs call for.
    if (!large) {
        booked = getNeededMachinesForContract(c);
        c->_NeededMachines = booked;
    }

    // The run time follows from the booked machines' values.
    const float effective = RunSeconds(c->ausführungsZeit, bookedMachineValues(*this, *booked));
    _TimeLeftUntilContractFinish = effective;
    c->ausführungsZeit = effective / 60.0f;

    // The running-contracts entry.
    const std::string description = GetBeschreibungsText(c);
    InstantiateTimeElem(c, 0);

    // The machines start working; the booking and the progress record are kept.
    if (!large)
        ActivateMachineAnimators(*booked);
    MachinesInUseByContract->Set(c, booked);
    auto progress = std::make_shared<RunningContractInfo>();
    progress->auftragBeschreibung = description;
    RunningContractInfoByContract->Set(c, progress);
    if (rec) {
        rec->MachinesInUseByContract = MachinesInUseByContract;
        rec->RunningContractInfoByContract = RunningContractInfoByContract;
    }

    // The booked machines are no longer free.
    for (const PlacedMachine& m : *booked)
        _UsableMachines->Remove(m);
    if (rec)
        rec->_UsableMachines = _UsableMachines;

    // The run starts, and the guided introduction moves on.
    world().StartRoutine(AcivateContract(c), this);
    acceptanceTutorialStep();
}

} // namespace akk
