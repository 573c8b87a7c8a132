// Accepting the offer shown in the detail view: refused unless workers, free
// machines of every type and the raw materials are there; otherwise books
// them, turns the offer into a running contract and starts its clock.
#include "catalogue/Aufgabe.h"
#include "catalogue/ProduktSheet.h"
#include "contracts/AuftragZeitElem.h"
#include "contracts/ContractRules.h"
#include "contracts/RunningContractInfo.h"
#include "core/ControllerHelpers.h"
#include "core/FaktoryManager.h"
#include "core/GameTexts.h"
#include "economy/MaschineInfo.h"
#include "persistence/SaverInformation.h"
#include "view/World.h"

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
std::vector<LeistungsWerte> bookedMachineValues(const FaktoryManager& fm, const List<MaschinePlatz>& booked) {
    std::vector<LeistungsWerte> values;
    for (const MaschinePlatz& m : booked) {
        const GameObject* floorImage = fm.BuildMaschineByPosition.TryGet(m.second);
        if (m.first == Maschine::None || !floorImage)
            continue;
        const GameObject* overview = fm.Objects2Dto3D.TryGet(*floorImage);
        if (!overview)
            continue;
        for (auto [record, obj] : fm.ObjectByMachineInfo)
            if (obj == *overview) {
                const LeistungsWerte* v = fm.MaschineInfoToUpgrades->TryGet(record);
                if (!v)
                    fm.world().services.log.Log("Booked machine has no performance values");
                values.push_back(v ? *v : kNewMachineValues);
                break;
            }
    }
    return values;
}
} // namespace

void FaktoryManager::acceptanceTutorialStep() {
    PlayerInfo* rec = saveRecord(*this);
    auto arrowDone = [&] {
        if (_ContractAcceptArrow)
            _ContractAcceptArrow->alpha = 0;
        _FirstContractAccepted = true;
        if (rec)
            rec->_FirstContractAccepted = true;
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
        ActivateErrorPanel(texts::kOfferRefused);
        acceptanceTutorialStep();
        return;
    }

    // The tutorial points at the running contracts once.
    if (!large && _FirstContract) {
        ActivateNotifyPanel(texts::kFirstAcceptNotice);
        if (_TimeArrowCG)
            _TimeArrowCG->alpha = 1;
        _FirstContract = false;
        if (rec)
            rec->_FirstContract = false;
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
    if (rec) {
        rec->currentLithiumAmount = _CurrentLithiumAmount;
        rec->currentGraphiteAmount = _CurrentGraphitAmount;
        rec->currentAluminiumAmount = _CurrentAluminiumAmount;
        rec->currentKunstoffAmount = _CurrentKunstoffAmount;
    }
    UpdateRessourceTexts();

    // Large contracts book exactly the counted machines.
    ListPtr<MaschinePlatz> booked = makeList<MaschinePlatz>();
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
        rec->activeContracts = _ActiveContracts;
    }

    // Small contracts take the first free machines the needs call for.
    if (!large) {
        booked = getNeededMachinesForContract(c);
        c->_NeededMachines = booked;
    }

    // The run time follows from the booked machines' values.
    const float effective = RunSeconds(c->ausführungsZeit, bookedMachineValues(*this, *booked));
    _TimeLeftUntilContractFinish = effective;
    if (rec)
        rec->_TimeLeftUntilContractFinish = effective;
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
    for (const MaschinePlatz& m : *booked)
        _UsableMachines->Remove(m);
    if (rec)
        rec->_UsableMachines = _UsableMachines;

    // The run starts, and the guided introduction moves on.
    world().StartRoutine(AcivateContract(c), this);
    acceptanceTutorialStep();
}

} // namespace akk
