// Unforeseen events of running contracts: a new game's tables of them, which
// one strikes, when, and what it costs. Each event strikes once per game; a
// bought MES module keeps its level's events away.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "records/Aufgabe.h"
#include "view/World.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace akk {

using namespace controller;

namespace {
// Delay events of level 1: game hours added to the contract.
constexpr float kDelayHours[2] = {2, 3};
// Payments of the events of levels 2 to 5 (index 0-2); level 1 pays nothing here.
constexpr std::int32_t kEventCost[6][3] = {
    {0, 0, 0}, {0, 0, 0}, {1000, 500, 1000}, {1000, 4000, 1000}, {3000, 2000, 2000}, {3000, 3000, 4000},
};

// When a level's events may strike during a run, and how its own event is drawn.
struct EventRule {
    std::int32_t level;
    float minSeconds;          // seconds the run must have lasted
    std::int32_t minFinished;  // contracts finished in the game before
    std::int32_t module;       // the MES module that keeps the level's own events away
    std::int32_t drawMax;      // the own event is drawn from 0 to this
    std::int32_t alternatives; // further own events tried after the drawn one
};
// clang-format off
constexpr EventRule kEventRules[] = {
    // level  seconds  finished  module  draw  alternatives
    {1,       20,      1,        0,      1,    1},
    {2,       40,      4,        1,      1,    1},
    {3,       50,      6,        2,      1,    1},
    {4,       40,      0,        3,      1,    1},
    {5,       30,      0,        4,      2,    2},
};
// clang-format on

// Levels below the first follow the first, levels above the last follow the last.
const EventRule& eventRuleFor(std::int32_t level) {
    constexpr std::int32_t last = static_cast<std::int32_t>(std::size(kEventRules));
    return kEventRules[std::clamp(level, 1, last) - 1];
}
} // namespace

void FaktoryManager::InitializeEreignisse() {
    for (std::int32_t level = 1; level <= 5; ++level) {
        auto eventTexts = makeList<std::string>();
        auto struck = makeList<bool>();
        for (std::string_view t : texts::kEvents[static_cast<std::size_t>(level - 1)]) {
            eventTexts->Add(std::string(t));
            struck->Add(false);
        }
        EreignissePerLevel->Set(level, eventTexts);
        EreignissePerLevelActivated->Set(level, struck);
    }
    PlayerInfo& record = *SIInstance->playerInfo;
    record.EreignissePerLevel = EreignissePerLevel;
    record.EreignissePerLevelActivated = EreignissePerLevelActivated;

    RechercheList = List<std::string>();
    RechercheListActivated = makeList<bool>();
    for (std::string_view t : texts::kResearchNotes) {
        RechercheList.Add(std::string(t));
        RechercheListActivated->Add(false);
    }
    record.RechercheListActivated = RechercheListActivated;
}

bool FaktoryManager::eventStruck(std::int32_t level, std::int32_t index) const {
    const ListPtr<bool>* struck = EreignissePerLevelActivated->TryGet(level);
    if (!struck || !*struck || index >= (*struck)->Count())
        return true; // a missing entry can never strike
    return (**struck)[index];
}

bool FaktoryManager::mesBought(std::int32_t module) const {
    return MESProductBought && module < MESProductBought->Count() && (*MESProductBought)[module];
}

void FaktoryManager::strikeEvent(std::int32_t level, std::int32_t index, float& timeLeft,
                                 const AufgabePtr& contract) {
    if (const ListPtr<std::string>* texts = EreignissePerLevel->TryGet(level);
        texts && *texts && index < (*texts)->Count())
        ActivateNotifyPanel((**texts)[index]);
    if (const ListPtr<bool>* struck = EreignissePerLevelActivated->TryGet(level);
        struck && *struck && index < (*struck)->Count())
        (*struck)->Set(index, true);
    if (level == 1) {
        if (index < 2) {
            if (contract)
                contract->ausführungsZeit += kDelayHours[index];
            timeLeft += kDelayHours[index] * balance::kSecondsPerGameHour;
        }
        return; // the complaint is charged when the contract ends
    }
    Charge(kEventCost[level][index]);
}

bool FaktoryManager::tryEvent(std::int32_t level, std::int32_t index, std::int32_t module, float& timeLeft,
                              const AufgabePtr& contract) {
    if (eventStruck(level, index) || mesBought(module))
        return false;
    strikeEvent(level, index, timeLeft, contract);
    return true;
}

std::tuple<bool, float, bool> FaktoryManager::ManageContractEreignisse(AufgabePtr contract,
                                                                       float timeLeftTillFinish,
                                                                       float timeSinceContractStart) {
    const float s = timeSinceContractStart;
    float t = timeLeftTillFinish;
    const std::int32_t L = _LevelIndex;

    if (_shouldWaitForContractEreignis) {
        _shouldWaitForContractEreignis = false;
        return {false, t, true};
    }

    PlayerInfo* rec = saveRecord(*this);
    if ((L == 1 || L == 2) && eventStruck(1, 0) && eventStruck(1, 1) && s > 10 && RechercheListActivated &&
        RechercheListActivated->Count() >= 2) {
        if (!(*RechercheListActivated)[0]) {
            world().services.log.Log("Recherche 0 activated");
            RechercheListActivated->Set(0, true);
            if (rec)
                rec->RechercheListActivated = RechercheListActivated;
            if (0 < RechercheList.Count())
                ActivateNotifyPanel(RechercheList[0]);
            return {false, t, true};
        }
        if (!(*RechercheListActivated)[1]) {
            world().services.log.Log("Recherche 1 activated");
            RechercheListActivated->Set(1, true);
            if (rec)
                rec->RechercheListActivated = RechercheListActivated;
            if (1 < RechercheList.Count())
                ActivateNotifyPanel(RechercheList[1]);
            // Its "Weiter" leads on to the last research text once it is the notice on screen.
            whenMessageShows([this] { justActivatedRechercheNotification = true; });
            return {false, t, false};
        }
    }

    // Every answer below hands the tables to the record and, when it settles
    // the run at level 2 or higher, makes the next question settle quietly.
    auto answer = [&](bool complaint, bool settled) -> std::tuple<bool, float, bool> {
        if (rec) {
            rec->EreignissePerLevel = EreignissePerLevel;
            rec->EreignissePerLevelActivated = EreignissePerLevelActivated;
        }
        if (settled && _LevelIndex >= 2)
            _shouldWaitForContractEreignis = true;
        return {complaint, t, settled};
    };
    auto N = [&] { return answer(false, false); };
    auto S = [&] { return answer(false, true); };
    auto C = [&] { return answer(true, true); };
    auto allStruck = [&](std::int32_t level) {
        return eventStruck(level, 0) && eventStruck(level, 1) && eventStruck(level, 2);
    };
    auto draw = [&](std::int32_t maxInclusive) -> std::int32_t {
        RandomSource* r = world().services.random;
        return r ? r->Range(0, maxInclusive + 1) : 0;
    };
    // Tries the level's own events, first the drawn one, then the others.
    auto tryOwn = [&](std::int32_t level, std::int32_t module, std::int32_t i, std::int32_t alternatives) {
        if (tryEvent(level, i, module, t, contract))
            return true;
        for (std::int32_t k = 1; k <= alternatives; ++k)
            if (tryEvent(level, (i + k) % 2, module, t, contract))
                return true;
        return false;
    };
    auto strike = [&](std::int32_t level, std::int32_t index) {
        strikeEvent(level, index, t, contract);
        return S();
    };

    const EventRule& rule = eventRuleFor(L);
    if (s < rule.minSeconds || _FinishedContracts < rule.minFinished)
        return N();
    // Nothing left to happen: the level's own events and every older level's third one are struck.
    bool nothingLeft = allStruck(rule.level);
    for (std::int32_t older = 1; older < rule.level; ++older)
        nothingLeft = nothingLeft && eventStruck(older, 2);
    if (nothingLeft)
        return N();
    if (tryOwn(rule.level, rule.module, draw(rule.drawMax), rule.alternatives))
        return S();
    // Then the older levels' third events, oldest first, each kept away by its
    // level's module: level 1's is the customer's complaint, answered at the
    // contract's end; the others strike now.
    for (std::int32_t older = 1; older < rule.level; ++older) {
        if (eventStruck(older, 2) || mesBought(older - 1))
            continue;
        return older == 1 ? C() : strike(older, 2);
    }
    return S();
}

} // namespace akk
