// What a finished contract pays: its income waits as coins bobbing above the
// machines it used until one tap collects everything; its experience counts
// at once towards the next level.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "records/Aufgabe.h"
#include "records/MaschineInfo.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <array>
#include <string>
#include <vector>

namespace akk {

using namespace controller;

namespace {
// Every coin starts its bobbing from this local position and goes back to it when collected; the
// heights in the animation are counted from here.
constexpr Vector3 kCoinRest{-42, 46, 0};
constexpr std::int32_t kHighestAnnouncedLevel = 6;

PanelGroup* coinGroup(const GameObject& coin) {
    return coin ? coin->GetComponent<PanelGroup>() : nullptr;
}

// A coin belongs to the machine whose node is its parent, so the table is searched for the
// overview that is that node. A missing coin gives a null parent, and the overview check keeps it
// from matching an entry.
void setCoinFlagOfMachine(FaktoryManager& fm, const GameObject& coin, bool active) {
    Node* machine = coin ? coin->parent() : nullptr;
    for (auto [overview, record] : fm.MaschineInfoByObj)
        if (record && overview && overview.get() == machine) {
            if (active)
                record->SetCoinActive();
            else
                record->SetCoinUnactive();
        }
}
} // namespace

void FaktoryManager::ActivateCoin(GameObject coin, AufgabePtr contract) {
    if (!coin)
        return;
    if (PanelGroup* g = coinGroup(coin))
        g->Show();
    // All coin routines share this flag, so it must be cleared before a new one starts; a routine
    // that finds it set ends without moving its coin.
    coinPressed = false;
    // A coin shown again may still be animated. The old routine is stopped first, or two would
    // move the same coin.
    if (const RoutineHandle* running = CoinsToRoutineDict.TryGet(coin)) {
        world().StopRoutine(*running);
        CoinsToRoutineDict.Remove(coin);
    }
    CoinsToRoutineDict.Add(coin, world().StartRoutine(startAnimatingCoin(coin), this));
    if (List<GameObject>* coins = coinsByAuftrag.TryGet(contract))
        coins->Add(coin);
    else
        coinsByAuftrag.Add(contract, List<GameObject>{coin});
    setCoinFlagOfMachine(*this, coin, true);
}

Routine FaktoryManager::startAnimatingCoin(GameObject coin) {
    float y = 20;
    float d = 0;
    float k = 1;
    const float e = 0.005f;
    if (coin)
        coin->setLocalPosition(kCoinRest);
    for (;;) {
        co_await EndOfFrame{};
        if (coinPressed || !coin)
            co_return;
        const float delta = y * world().deltaTime() * k;
        d += delta;
        Vector3 p = coin->localPosition();
        p.y += delta;
        coin->setLocalPosition(p);
        const bool nearAnEnd = d >= 35 || d <= 5;
        if (y > 0) {
            if (nearAnEnd) {
                if (k >= 0.1f)
                    k -= e;
            } else if (k <= 1) {
                k += e;
            }
        } else if (y < 0) {
            if (nearAnEnd) {
                if (k <= 1)
                    k += e;
            } else if (k >= 0.1f) {
                k -= e;
            }
        }
        // It turns at either end of its way; a frame that moved it no further
        // (no time passed) turns nothing, or the coin would creep away from
        // its resting place one turn at a time.
        if ((y > 0 && d >= 40) || (y < 0 && d <= 0))
            y = -y;
    }
}

void FaktoryManager::DeactivateCoin(GameObject coin) {
    // Paid out while the coins still stand where they were shown: the money
    // rises from the tapped coin, and each coin shown flies home from its place.
    if (MoneyWatcher* w = moneyWatcherInScene(*this)) {
        std::vector<GameObject> all;
        for (auto [contract, coins] : coinsByAuftrag)
            for (const GameObject& c : coins)
                all.push_back(c);
        w->CoinsCollected(all);
    }
    Earn(_MoneyToCollect, coin.get());
    AufgabePtr owner;
    bool found = false;
    for (auto [contract, coins] : coinsByAuftrag)
        if (coins.Contains(coin)) {
            owner = contract;
            found = true;
            break;
        }
    for (auto [contract, coins] : coinsByAuftrag)
        for (const GameObject& shown : coins) {
            if (!shown)
                continue;
            if (PanelGroup* g = coinGroup(shown))
                g->Hide();
            shown->setLocalPosition(kCoinRest);
            setCoinFlagOfMachine(*this, shown, false);
        }
    PlayerInfo* rec = saveRecord(*this);
    if (found) {
        numberOfCoinsPerAuftrag->Remove(owner);
        coinsByAuftrag.Remove(owner);
        if (rec)
            rec->numberOfCoinsPerAuftrag = numberOfCoinsPerAuftrag;
    }
    coinPressed = true;
    hideCoinArrows();
    playEffect(kSoundCoin);
    _MoneyToCollect = 0;
}

void FaktoryManager::IncreaseExperience(std::int32_t amount) {
    _CurrentExperience = wrapAdd(_CurrentExperience, amount);
    _SliderExperiencePoints = wrapAdd(_SliderExperiencePoints, amount);
    // One level per call at most, however many points arrive at once.
    if (_CurrentExperience >= _CurrentNeededExperience) {
        playEffect(kSoundLevelUp);
        const std::int32_t n = _CurrentNeededExperience;
        _CurrentExperience = wrapSub(_CurrentExperience, n);
        _SliderExperienceLeft = wrapAdd(_SliderExperienceLeft, n);
        _SliderExperienceRight = wrapAdd(_SliderExperienceRight, n);
        if (_LevelIndex >= 2)
            _CurrentNeededExperience = wrapMul(2, n);
        setText(_PointsSliderLeftText, std::to_string(_SliderExperienceLeft));
        setText(_PointsSliderRightText, std::to_string(_SliderExperienceRight));
        _LevelIndex = wrapAdd(_LevelIndex, 1);
        const std::string level = std::to_string(_LevelIndex);
        setText(_LevelText, level);
        setText(_OptionsMenuLevelText, level);
        setText(_LevelAufstiegText, level);
        ActivateLevelIncreasePanel();
        UpdateAufträge();
        if (_LevelIndex - 2 <= _MESLocks.Count())
            UnlockMESModule(_LevelIndex - 2);
    }
    float v = 0;
    if (_SliderExperienceLeft != _SliderExperienceRight) {
        v = static_cast<float>(wrapSub(_SliderExperiencePoints, _SliderExperienceLeft)) /
            static_cast<float>(wrapSub(_SliderExperienceRight, _SliderExperienceLeft));
        if (v < 0)
            v = 0;
        if (v > 1)
            v = 1;
    }
    if (_LevelPointsSlider)
        _LevelPointsSlider->SetValue(v);
    // The save that follows holds the level values as they stand, changed by this call or not.
    _LevelIndex.writeThrough();
    _CurrentNeededExperience.writeThrough();
    _SliderExperienceLeft.writeThrough();
    _SliderExperienceRight.writeThrough();
    if (SIInstance)
        SIInstance->SavePlayerInformation();
}

void FaktoryManager::ActivateLevelIncreasePanel() {
    if (_LevelIndex > kHighestAnnouncedLevel)
        return;
    arriveMessage({MessageKind::LevelUp, "", _LevelIndex, {}});
}

// The card of a level reached: its star, and the module the level unlocks.
void FaktoryManager::showLevelUpCard(std::int32_t level) {
    ActivatePanelGroup(_LevelAufstiegPanel);
    setText(_LevelAufstiegText, std::to_string(level));
    if (level >= 2 && level <= kHighestAnnouncedLevel) {
        const std::int32_t i = level - 2;
        if (_LevelAufstiegImage && i < _AufstiegSprites.Count())
            _LevelAufstiegImage->picture = _AufstiegSprites[i];
        setText(_LevelAufstiegElemText, texts::kMesModuleNames[static_cast<std::size_t>(i)]);
    }
}

void FaktoryManager::DeaktivateLevelAufstiegPanel() {
    DeaktivatePanelGroup(_LevelAufstiegPanel);
    showNextMessage();
}

void FaktoryManager::ChangeLevelPointsSlider(float sliderValue) {
    if (_LevelPointsSlider)
        _LevelPointsSlider->SetValue(sliderValue);
}

} // namespace akk
