// Unforeseen events of running contracts: which one strikes, when, and what
// it costs. Each event strikes once per game; a bought MES module keeps its
// level's events away.
#include "catalogue/Aufgabe.h"
#include "core/ControllerHelpers.h"
#include "core/FaktoryManager.h"
#include "persistence/SaverInformation.h"
#include "view/World.h"

#include <string>

namespace akk {

using namespace controller;

namespace {
// Delay events of level 1: game hours added to the contract.
constexpr float kDelayHours[2] = {2, 3};
constexpr float kSecondsPerGameHour = 60;
// Payments of the events of levels 2 to 5 (index 0-2); level 1 pays nothing here.
constexpr std::int32_t kEventCost[6][3] = {
    {0, 0, 0}, {0, 0, 0}, {1000, 500, 1000}, {1000, 4000, 1000}, {3000, 2000, 2000}, {3000, 3000, 4000},
};
} // namespace

bool FaktoryManager::ereignisStruck(std::int32_t level, std::int32_t index) const {
    const ListPtr<bool>* struck = EreignissePerLevelActivated->TryGet(level);
    if (!struck || !*struck || index >= (*struck)->Count())
        return true; // a missing entry can never strike
    return (**struck)[index];
}

bool FaktoryManager::mesBought(std::int32_t module) const {
    return MESProductBought && module < MESProductBought->Count() && (*MESProductBought)[module];
}

void FaktoryManager::strikeEreignis(std::int32_t level, std::int32_t index, float& timeLeft,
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
            timeLeft += kDelayHours[index] * kSecondsPerGameHour;
        }
        return; // the complaint is charged when the contract ends
    }
    ChangeCurrentMoney(-kEventCost[level][index]);
    UpdateMoneyText();
}

bool FaktoryManager::tryEreignis(std::int32_t level, std::int32_t index, std::int32_t module, float& timeLeft,
                                 const AufgabePtr& contract) {
    if (ereignisStruck(level, index) || mesBought(module))
        return false;
    strikeEreignis(level, index, timeLeft, contract);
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
    if ((L == 1 || L == 2) && ereignisStruck(1, 0) && ereignisStruck(1, 1) && s > 10 &&
        RechercheListActivated && RechercheListActivated->Count() >= 2) {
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
            justActivatedRechercheNotification = true;
            if (1 < RechercheList.Count())
                ActivateNotifyPanel(RechercheList[1]);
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
        return ereignisStruck(level, 0) && ereignisStruck(level, 1) && ereignisStruck(level, 2);
    };
    auto draw = [&](std::int32_t maxInclusive) -> std::int32_t {
        RandomSource* r = world().services.random;
        return r ? r->Range(0, maxInclusive + 1) : 0;
    };
    // Tries the level's own events, first the drawn one, then the others.
    auto tryOwn = [&](std::int32_t level, std::int32_t module, std::int32_t i, std::int32_t alternatives) {
        if (tryEreignis(level, i, module, t, contract))
            return true;
        for (std::int32_t k = 1; k <= alternatives; ++k)
            if (tryEreignis(level, (i + k) % 2, module, t, contract))
                return true;
        return false;
    };
    auto strike = [&](std::int32_t level, std::int32_t index) {
        strikeEreignis(level, index, t, contract);
        return S();
    };

    if (L <= 1) {
        if (s < 20 || _FinishedContracts < 1)
            return N();
        if (allStruck(1))
            return N();
        if (tryOwn(1, 0, draw(1), 1))
            return S();
        return S();
    }
    if (L == 2) {
        if (s < 40 || _FinishedContracts < 4)
            return N();
        if (allStruck(2) && ereignisStruck(1, 2))
            return N();
        if (tryOwn(2, 1, draw(1), 1))
            return S();
        if (ereignisStruck(1, 2) || mesBought(0))
            return S();
        return C();
    }
    if (L == 3) {
        if (s < 50 || _FinishedContracts < 6)
            return N();
        if (allStruck(3) && ereignisStruck(1, 2) && ereignisStruck(2, 2))
            return N();
        if (tryOwn(3, 2, draw(1), 1))
            return S();
        if (!ereignisStruck(1, 2) && !mesBought(0))
            return C();
        if (ereignisStruck(2, 2) || mesBought(1))
            return S();
        return strike(2, 2);
    }
    if (L == 4) {
        if (s < 40)
            return N();
        if (allStruck(4) && ereignisStruck(1, 2) && ereignisStruck(2, 2) && ereignisStruck(3, 2))
            return N();
        if (tryOwn(4, 3, draw(1), 1))
            return S();
        if (!ereignisStruck(1, 2) && !mesBought(0))
            return C();
        if (!ereignisStruck(2, 2) && !mesBought(1))
            return strike(2, 2);
        if (ereignisStruck(3, 2) || mesBought(2))
            return S();
        return strike(3, 2);
    }
    if (s < 30)
        return N();
    if (allStruck(5) && ereignisStruck(1, 2) && ereignisStruck(2, 2) && ereignisStruck(3, 2) &&
        ereignisStruck(4, 2))
        return N();
    // The alternatives wrap modulo 2: after a first draw of 0 or 1 only those two are tried.
    if (tryOwn(5, 4, draw(2), 2))
        return S();
    if (!ereignisStruck(1, 2) && !mesBought(0))
        return C();
    if (!ereignisStruck(2, 2) && !mesBought(1))
        return strike(2, 2);
    if (!ereignisStruck(3, 2) && !mesBought(2))
        return strike(3, 2);
    if (ereignisStruck(4, 2) || mesBought(3))
        return S();
    return strike(4, 2);
}

} // namespace akk
