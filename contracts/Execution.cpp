// A running contract: its routine counts the remaining time down frame by
// frame, shows time and progress, and when the time is up pays experience,
// gives workers and machines back, puts the payout coins on the machines and
// notes the income to collect. Also the running-contracts panel.
#include "contracts/AuftragZeitElem.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "records/Aufgabe.h"
#include "records/RunningContractInfo.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <cmath>
#include <limits>
#include <string>

namespace akk {

using namespace controller;

namespace {
constexpr std::int32_t kComplaintLevel = 1;
constexpr std::int32_t kComplaintIndex = 2;

// Rounded down; a value beyond the integers saturates instead of being
// undefined, and a contract without duration (a damaged save) shows no
// progress rather than an infinite one.
std::int32_t floorToInt(float v) {
    if (!std::isfinite(v))
        return 0;
    const double f = std::floor(static_cast<double>(v));
    if (f >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (f <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

bool isFirst(const List<AufgabePtr>& running, const AufgabePtr& c) {
    return running.Count() > 0 && running[0] == c;
}

// The whole minutes and seconds of a remaining time, as the countdown shows them.
struct Countdown {
    float minutes;
    float seconds;
};
Countdown countdownOf(float timeLeft) {
    return {timeLeft >= 60 ? std::floor(timeLeft / 60) : 0.0f, std::floor(std::fmod(timeLeft, 60.0f))};
}
} // namespace

Routine FaktoryManager::AcivateContract(AufgabePtr contract) {
    return runContract(std::move(contract), nullptr);
}

Routine FaktoryManager::AcivateContractInstant(AufgabePtr contract, RunningContractInfoPtr runningInfo) {
    if (!runningInfo)
        runningInfo = std::make_shared<RunningContractInfo>();
    return runContract(std::move(contract), std::move(runningInfo));
}

// One routine for both forms: a fresh start, or the continuation of a saved
// run (then no events, and no complaint at the end).
Routine FaktoryManager::runContract(AufgabePtr contract, RunningContractInfoPtr resumeFrom) {
    if (!contract)
        co_return;
    const bool continued = resumeFrom != nullptr;
    float timeSinceContractStart = 0;
    float timeLeftTillFinish = contract->ausführungsZeit * 60;
    float shownMinutes = 0;
    float shownSeconds = 0;
    if (continued) {
        timeSinceContractStart = resumeFrom->timeSinceContractStart;
        timeLeftTillFinish = resumeFrom->timeLeftTillFinish;
        shownMinutes = resumeFrom->hourLeftTillFinish;
        shownSeconds = resumeFrom->minuteLeftTillFinish;
    }
    bool complaintDue = false;
    bool settled = false;

    for (;;) {
        if (!_ActiveContractsInfos->Contains(contract))
            co_return;
        if (_ContractTimerStoped) {
            co_await NextFrame{};
            // A progress reset may have swept the contract away meanwhile:
            // then the routine ends without touching anything.
            if (!RunningContractInfoByContract->ContainsKey(contract))
                co_return;
        } else
            timeSinceContractStart += world().deltaTime();
        const float dt = world().deltaTime();
        RunningContractInfoPtr record;
        if (const RunningContractInfoPtr* r = RunningContractInfoByContract->TryGet(contract))
            record = *r;

        if (!continued && !settled && _FinishedContracts >= 1) {
            std::tie(complaintDue, timeLeftTillFinish, settled) =
                ManageContractEreignisse(contract, timeLeftTillFinish, timeSinceContractStart);
        }

        if (timeLeftTillFinish <= 0) {
            finishContract(contract, continued, complaintDue);
        } else {
            if (isFirst(*_ActiveContractsInfos, contract)) {
                const Countdown left = countdownOf(timeLeftTillFinish);
                shownMinutes = left.minutes;
                shownSeconds = left.seconds;
                showContractCountdown(left.minutes, left.seconds);
            }
            timeLeftTillFinish -= dt;
            showContractProgress(contract, record.get(), timeLeftTillFinish);
        }

        if (record) {
            record->timeSinceContractStart = timeSinceContractStart;
            record->timeLeftTillFinish = timeLeftTillFinish;
            record->hourLeftTillFinish = shownMinutes;
            record->minuteLeftTillFinish = shownSeconds;
        }
        if (PlayerInfo* r = saveRecord(*this))
            r->RunningContractInfoByContract = RunningContractInfoByContract;
        co_await NextFrame{};
    }
}

// The countdown of the first running contract: "m:ss", or "ca n min" rounded
// to the nearer minute (never "ca 0 min") when the player chose the rough view.
void FaktoryManager::showContractCountdown(float minutes, float seconds) {
    const std::int32_t mi = floorToInt(minutes);
    const std::int32_t si = floorToInt(seconds);
    if (_ContractAverageTimerActive) {
        const std::int32_t about = (mi == 0 || si >= 30) ? wrapAdd(mi, 1) : mi;
        setText(_ContractAverageTimerText,
                texts::kAboutMinutes[0] + std::to_string(about) + texts::kAboutMinutes[1]);
    } else {
        setText(_ContractTimerText, std::to_string(mi) + ":" + (si < 10 ? "0" : "") + std::to_string(si));
    }
}

// The percentage done, into the run's record and the contract's entry in the
// running-contracts panel.
void FaktoryManager::showContractProgress(const AufgabePtr& contract, RunningContractInfo* record,
                                          float timeLeftTillFinish) {
    const std::int32_t p =
        floorToInt((timeLeftTillFinish / (contract->ausführungsZeit * -60.0f) + 1.0f) * 100.0f);
    if (record)
        record->auftragProzent = p;
    if (AuftragZeitElem* const* entry = ContractTimeElemByContract.TryGet(contract))
        if (componentAlive(world(), *entry))
            (*entry)->UpdateAuftragsProzent(p);
}

// The end of a run: the sound, the experience, workers and machines back, the
// closing notice (or the complaint, when an event made one due), and the income
// waiting to be collected.
void FaktoryManager::finishContract(const AufgabePtr& contract, bool continued, bool complaintDue) {
    PlayerInfo* rec = saveRecord(*this);
    playEffect(kSoundContractFinished);
    if (isFirst(*_ActiveContractsInfos, contract)) {
        setText(_ContractAverageTimerText, "");
        setText(_ContractTimerText, "0:00");
    }
    // The very first finished contract shows its own notice instead of the closing one.
    const bool firstContract = !_FirstContractFinished;
    if (firstContract) {
        ActivateNotifyPanel(texts::kFirstFinishedNotice);
        _FirstContractFinished = true;
    }
    RunningContractInfoByContract->Remove(contract);
    if (rec)
        rec->RunningContractInfoByContract = RunningContractInfoByContract;
    IncreaseExperience(floorToInt(contract->erfahrung));
    rec = saveRecord(*this);

    releaseContract(contract, rec);

    if (firstContract) {
        // The first-contract notice stands, and the arrow shows that a tap collects the coins.
        pointAtFirstCoin(contract);
    } else if (continued || !complaintDue) {
        ActivateNotifyPanel(texts::kFinishedNotice);
    } else {
        raiseComplaint(rec);
    }
    _MoneyToCollect = wrapAdd(_MoneyToCollect, floorToInt(contract->einkommen));
    _ActiveContracts = wrapSub(_ActiveContracts, 1);
}

// A finished contract leaves the running lists: its panel entry goes, its
// workers and booked machines are free again, its machines stop.
void FaktoryManager::releaseContract(const AufgabePtr& contract, PlayerInfo* rec) {
    _ActiveContractsInfos->Remove(contract);
    if (AuftragZeitElem* const* entry = ContractTimeElemByContract.TryGet(contract)) {
        AuftragZeitElem* elem = *entry;
        ContractTimeElemByContract.Remove(contract);
        if (componentAlive(world(), elem))
            world().Destroy(elem->gameObject());
    }
    if (const std::int32_t* workers = WorkersInUseByContract->TryGet(contract)) {
        ChangeCurrentWorkerNumber(*workers);
        WorkersInUseByContract->Remove(contract);
    }
    if (rec)
        rec->WorkersInUseByContract = WorkersInUseByContract;
    _FinishedContracts = wrapAdd(_FinishedContracts, 1);
    if (rec)
        rec->_ActiveContractsInfos = _ActiveContractsInfos;
    if (const ListPtr<PlacedMachine>* booked = MachinesInUseByContract->TryGet(contract)) {
        if (*booked)
            for (const PlacedMachine& m : **booked)
                _UsableMachines->Add(m);
        if (rec) {
            rec->_UsableMachines = _UsableMachines;
            rec->MachinesInUseByContract = MachinesInUseByContract;
        }
    }
    MachinesInUseByContract->Remove(contract);
    if (rec)
        rec->MachinesInUseByContract = MachinesInUseByContract;
    DeaktivateMachineAnimators(contract);
}

// The customer's complaint (level 1's third event) at the end of a contract an
// event struck: once per game, it costs money and stops the contract timers
// until the player answers it.
void FaktoryManager::raiseComplaint(PlayerInfo* rec) {
    ListPtr<std::string>* texts = EreignissePerLevel->TryGet(kComplaintLevel);
    ListPtr<bool>* struck = EreignissePerLevelActivated->TryGet(kComplaintLevel);
    if (!texts || !*texts || !struck || !*struck || (*texts)->Count() <= kComplaintIndex ||
        (*struck)->Count() <= kComplaintIndex || (**struck)[kComplaintIndex])
        return;
    ActivateNotifyPanel((**texts)[kComplaintIndex]);
    (*struck)->Set(kComplaintIndex, true);
    if (rec)
        rec->EreignissePerLevelActivated = EreignissePerLevelActivated;
    Charge(balance::kComplaintPenalty);
    // The clocks stand while the complaint is read (once it shows, when
    // another message is before it).
    whenMessageShows([this] { _ContractTimerStoped = true; });
}

void FaktoryManager::InstantiateTimeElem(AufgabePtr auftrag, std::int32_t percent) {
    Node* parent = _ActiveContractPanelTransform ? _ActiveContractPanelTransform.get() : nullptr;
    GameObject entry = world().Instantiate(_ContractTimeElemTemplate, parent);
    auto* elem = entry->GetComponent<AuftragZeitElem>();
    if (elem) {
        elem->SetAuftragsBeschreibung(GetBeschreibungsText(auftrag));
        elem->UpdateAuftragsProzent(percent);
    }
    ContractTimeElemByContract.Set(auftrag, elem);
}

void FaktoryManager::ActivateTimePanel() {
    if (_OpenPanel == PanelTypes::ContractTimePanel)
        return;
    DeaktivateOpenOtherPanels();
    ActivatePanelGroup(_ActiveContractPanel);
    if (_FirstTimerPanel) {
        if (_TimeArrowCG)
            _TimeArrowCG->alpha = 0;
        _FirstTimerPanel = false;
    }
    _OpenPanel = PanelTypes::ContractTimePanel;
}

void FaktoryManager::DeaktivateTimePanel() {
    DeaktivatePanelGroup(_ActiveContractPanel);
    _OpenPanel = PanelTypes::None;
}

} // namespace akk
