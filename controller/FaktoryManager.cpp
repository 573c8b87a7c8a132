// Start-up of the factory scene, the frame update, and the operations every
// other part of the game changes money and available workers through.
#include "controller/FaktoryManager.h"

#include "catalogue/AufgabenManager.h"
#include "catalogue/ProduktSheet.h"
#include "controller/ControllerHelpers.h"
#include "core/GameTexts.h"
#include "economy/MaschineInfoSheet.h"
#include "floor/FloorGeometry.h"
#include "floor/TileSkript.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <algorithm>
#include <string>

namespace akk {

namespace {

// Every machine covers two columns and one row on each side of its centre tile.
constexpr Position kFootprintHalfExtent{2, 1};

TextLabel* labelOf(Node* n) {
    return n ? n->GetComponentInChildren<TextLabel>() : nullptr;
}

} // namespace

void FaktoryManager::Start() {
    // Companions: the sheets and the generator sit on this object, the
    // record holder anywhere in the scene.
    if (auto* mis = node().GetComponent<MaschineInfoSheet>())
        MISInstance = mis->Instance();
    PSInstance = node().GetComponent<ProduktSheet>();
    AMInstance = node().GetComponent<AufgabenManager>();
    if (auto* si = world().FindObjectOfType<SaverInformation>())
        SIInstance = si->Instance();
    SMInstance = world().FindObjectOfType<SoundManager>();
    SETVInstance = node().GetComponent<SetVolume>();
    PlayerInfo& record = *SIInstance->playerInfo;

    // The floor.
    InitializeTiles();

    // One bought flag per MES module, shared with the record from here on.
    for (int i = 0; i < 5; ++i)
        MESProductBought->Add(false);
    if (record._BoughtMESModulesBool && record._BoughtMESModulesBool->Count() > 0)
        MESProductBought = record._BoughtMESModulesBool;
    else
        record._BoughtMESModulesBool = MESProductBought;

    // The tile template's colour. Every tile is a copy of it, so the first
    // tile carries exactly that colour.
    if (const GameObject* first = TileObjByPosition.TryGet(Position(0, 0)))
        if (Node* tile = first->get())
            if (auto* img = tile->GetComponent<Image>())
                _BaseColorTiles = img->color;

    // Every machine type covers the same footprint.
    for (std::int32_t k = 0; k < _MaschineObjectList.Count(); ++k)
        MaschineHeightAndWithByEnum.Add(static_cast<Maschine>(k), kFootprintHalfExtent);

    // The star anchor, the starting money and the notice chain.
    CalculateStartStarPosition();
    // The record of a new game takes it below; a restored game has its own.
    _CurrentMoneyAmount.setWithoutRecord(_StartingMoneyAmount);
    UpdateMoneyText();
    SetNotificationsText();

    // A saved game, if there is one.
    LoadPlayerData();

    // Otherwise a new game: its record is written at once. Not over a
    // save that is there but out of reach: the error panel says why.
    if (SIInstance->notLoaded && !SIInstance->saveOutOfReach) {
        _CurrentMoneyAmount.writeThrough();
        SIInstance->playerInfo->_AllValidPositions = _AllValidPositions;
        InitializeEreignisse();
        SIInstance->SavePlayerInformation();
        ActivateNotifyPanel(NotifyTextsByIndex.at(_CurrentNotifyIndex));
        UpdateAufträge();
    }

    // No machine is carried at start (the record keeps the saved state until
    // the next pick-up or choice); the record takes the level slider.
    _SelectionActiv.setWithoutRecord(false);
    _SliderExperienceLeft.writeThrough();
    _SliderExperienceRight.writeThrough();
    _SliderExperiencePoints.writeThrough();

    // The research notes are not saved, only which were shown.
    RechercheList = List<std::string>();
    for (std::string_view t : texts::kResearchNotes)
        RechercheList.Add(std::string(t));
    if (!RechercheListActivated || RechercheListActivated->Count() == 0) {
        RechercheListActivated = makeList<bool>();
        for (int i = 0; i < 3; ++i)
            RechercheListActivated->Add(false);
    }

    // The level texts, the level slider, the improvement buttons and the workers panel.
    const std::string level = std::to_string(_LevelIndex);
    for (TextLabel* t : {_LevelText, _OptionsMenuLevelText, _LevelAufstiegText})
        if (t)
            t->text = level;
    refreshLevelSliderAtStart();
    refreshImprovementButtonsAtStart();
    refreshWorkersDisplayAtStart();

    // A restored game leads on from the guided introduction's step reached.
    if (!SIInstance->notLoaded)
        restoreTutorialStep();
}

void FaktoryManager::refreshLevelSliderAtStart() {
    if (!_LevelPointsSlider)
        return;
    float value = 0;
    if (_SliderExperienceLeft != _SliderExperienceRight) {
        const float v = static_cast<float>(_SliderExperiencePoints - _SliderExperienceLeft) /
                        static_cast<float>(_SliderExperienceRight - _SliderExperienceLeft);
        value = v < 0 ? 0.0f : std::min(v, 1.0f);
    }
    _LevelPointsSlider->SetValue(value);
}

void FaktoryManager::refreshImprovementButtonsAtStart() {
    auto atLimit = [](const GameObject& button, const char* text) {
        Node* n = button.get();
        if (!n)
            return;
        if (auto* b = n->GetComponentInChildren<Button>())
            b->interactable = false;
        if (TextLabel* label = labelOf(n))
            label->text = text;
    };
    if (_CurrentEfficiency >= 90)
        atLimit(_IncreaseEfficiencyButton, texts::kIndicatorMaximum);
    if (_CurrentAusschuss <= 1)
        atLimit(_IncreaseAusschussButton, texts::kIndicatorMinimum);
    if (_CurrentAcessability >= 95)
        atLimit(_IncreaseAccesabilityButton, texts::kIndicatorMaximum);
}

void FaktoryManager::refreshWorkersDisplayAtStart() {
    const std::int32_t capacity = wrapMul(2, _ActiveMachines.Count());
    // A damaged count never shows as negative; the record keeps what it had.
    _CurrentWorkersAmount.setWithoutRecord(std::max<std::int32_t>(0, _CurrentWorkersAmount));
    refreshWorkersDisplay();
    if (_CurrentWorkersAmount == capacity)
        lockHireButton();
}

void FaktoryManager::Update(float dt) {
    _TimePassedSinceSave += dt;
    if (_TimePassedSinceSave >= 1.0f) {
        SIInstance->AutosavePlayerInformation();
        // The excess over one second is dropped on purpose: at most one save per frame.
        _TimePassedSinceSave = 0;
    }
    // Saves are written in the background: a failure, and the recovery after it, is told once.
    if (const auto notice = SaveSystem::TakeWriteNotice())
        ActivateErrorPanel(*notice);
    // A link's opener that found no browser says so later; the player then gets the address.
    if (UrlOpener* urls = world().services.urls)
        for (const std::string& address : urls->TakeFailed())
            ActivateErrorPanel(std::string(texts::kNoBrowser) + address);
    // A message put away by other means than its own button lets the next one show.
    showNextMessage();
    UpdateMoneyText();
}

void FaktoryManager::InitializeTiles() {
    Node* floor = _FactoryFloorCG ? &_FactoryFloorCG->node() : nullptr;
    for (std::int32_t y = 0; y < kFloorRows; ++y) {
        for (std::int32_t x = 0; x < kFloorColumns; ++x) {
            GameObject tile = world().Instantiate(_FactoryTileTemplate, floor);
            const Position p(x, y);
            PositionByTileObj.Add(tile, p);
            TileObjByPosition.Add(p, tile);
            if (auto* relay = tile->GetComponent<TileSkript>())
                relay->SetFaktoryManager(this);
            _AllValidPositions->Add(p);
        }
    }
}

void FaktoryManager::CalculateStartStarPosition() {
    const Services& s = world().services;
    float t = 0;
    // A screen without height has no aspect; the star keeps its narrow-screen place.
    if (s.screenHeight > 0) {
        const float aspect = static_cast<float>(s.screenWidth) / static_cast<float>(s.screenHeight);
        t = std::clamp((aspect - 1.77f) / 0.45000005f, 0.0f, 1.0f);
    }
    if (Node* star = LevelStar.get())
        star->rect.anchoredPosition = {-155.0f - 115.0f * t, -100.0f};
}

void FaktoryManager::UpdateMoneyText() {
    if (_MoneyText)
        _MoneyText->text = std::to_string(_CurrentMoneyAmount) + texts::kCurrency;
    if (ActiveContracttext)
        ActiveContracttext->text = std::to_string(_ActiveContracts);
}

void FaktoryManager::ChangeCurrentMoney(std::int32_t value) {
    _CurrentMoneyAmount = wrapAdd(_CurrentMoneyAmount, value);
}

void FaktoryManager::RefuseForMoney(std::int32_t price, const char* refusal) {
    const std::int64_t missing = static_cast<std::int64_t>(price) - _CurrentMoneyAmount;
    if (refusal)
        ActivateErrorPanel(refusal);
    else
        ActivateErrorPanel(texts::kPurchasePrice[0] + std::to_string(price) + texts::kPurchasePrice[1] +
                           "\n" + texts::kPurchaseMissing[0] + std::to_string(missing) +
                           texts::kPurchaseMissing[1]);
    if (MoneyWatcher* w = controller::moneyWatcherInScene(*this))
        w->MoneyRefused(price, missing);
}

bool FaktoryManager::Spend(std::int32_t price, const Node* at, const char* refusal) {
    if (_CurrentMoneyAmount < price) {
        RefuseForMoney(price, refusal);
        return false;
    }
    Charge(price, at);
    return true;
}

// A cost is told as the money it takes away.
void FaktoryManager::Charge(std::int32_t amount, const Node* at) {
    Earn(wrapSub(0, amount), at);
}

void FaktoryManager::Earn(std::int32_t amount, const Node* at) {
    ChangeCurrentMoney(amount);
    UpdateMoneyText();
    if (MoneyWatcher* w = controller::moneyWatcherInScene(*this))
        w->MoneyChanged(amount, at ? at : world().tappedButton());
}

void FaktoryManager::ChangeCurrentWorkerNumber(std::int32_t changeAmount) {
    _ArbeiterAnzahl = wrapAdd(_ArbeiterAnzahl, changeAmount);
}

// The volumes reach the file with the next save; changing them writes nothing.
void FaktoryManager::SaveMusicVolume(float volume) {
    SIInstance->playerInfo->_MusicVolume = volume;
}

void FaktoryManager::SaveSoundEffectVolume(float volume) {
    SIInstance->playerInfo->_SoundEffectVolume = volume;
}

} // namespace akk
