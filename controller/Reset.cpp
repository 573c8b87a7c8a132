// Starting the factory over inside the running scene: every placed machine
// goes, contracts, stocks, workers and MES modules are cleared, money, level
// and experience are those of a new game, the board and the event catalogue
// are drawn anew, and the live save record is rebuilt to match. The
// introduction's first-time flags, the finished-contract count and the
// volumes stay, so the introduction does not replay.
#include "contracts/AuftragElem.h"
#include "contracts/AuftragZeitElem.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "economy/WorkerRunning.h"
#include "floor/FloorGeometry.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "shell/Audio.h"
#include "view/NumberFormat.h"
#include "view/World.h"

#include <string>
#include <vector>

namespace akk {

using namespace controller;

namespace {

template <typename T> T* at(const List<T*>& list, std::int32_t i) {
    return i >= 0 && i < list.Count() ? list[i] : nullptr;
}

std::string wholePercent(float v) {
    return GameNumberFormat().Whole(v) + "%";
}

} // namespace

bool SaveSystem::KeepBeforeReset(const PlayerInfo& player, const std::string& dataDirectory,
                                 std::string& error) {
    // An autosave still noted for later holds the game before the reset: it
    // is written now, before the reset changes the record it points at.
    WaitForWrites();
    return WriteFileAtomically(dataDirectory + "/" + kBeforeResetFileName, EncodePlayer(player), error);
}

void FaktoryManager::ResetCurrentProgress() {
    if (!SIInstance)
        return;
    World& w = world();
    // Nothing of the game before is said after it: no message of it stays
    // on screen or waits its turn, and no event question is left half answered.
    dropAllMessages();
    _shouldWaitForContractEreignis = false;
    // The coins of that game stop bobbing; their machines go below.
    for (auto [coin, routine] : CoinsToRoutineDict)
        w.StopRoutine(routine);
    CoinsToRoutineDict.Clear();
    std::string keepError;
    if (!SaveSystem::KeepBeforeReset(*SIInstance->playerInfo, w.services.dataDirectory, keepError))
        w.services.log.Log("The game before the reset could not be kept: " + keepError);

    // Machines: each pass goes over the objects as they were when it began.
    std::vector<GameObject> floorImages;
    for (auto [centre, image] : BuildMaschineByPosition)
        floorImages.push_back(image);
    for (const GameObject& image : floorImages)
        EraseMaschine(image);
    std::vector<GameObject> overviewMachines;
    for (auto [centre, machine] : Instantiated3DMaschines)
        overviewMachines.push_back(machine);
    for (const GameObject& machine : overviewMachines)
        EraseMaschine(machine);
    std::vector<MaschineInfoPtr> records;
    for (auto [record, machine] : ObjectByMachineInfo)
        records.push_back(record);
    for (const MaschineInfoPtr& record : records)
        ActivatePlaceHoldersAfterDeletedMaschine(record, Position(0, 0));

    // Every tile is free again, in the order the floor was built.
    _AllValidPositions->Clear();
    for (std::int32_t y = 0; y < kFloorRows; ++y)
        for (std::int32_t x = 0; x < kFloorColumns; ++x)
            _AllValidPositions->Add(Position(x, y));
    SIInstance->playerInfo->_AllValidPositions = _AllValidPositions;

    setText(_WorkerAmountText, "0");
    SetNotificationsText();

    _CurrentMoneyAmount = 0;
    ChangeCurrentMoney(balance::kResetMoney);
    // Starting over is no payment (nor is a machine sold back on the way):
    // what shows money changes drops what it heard of the game before.
    if (MoneyWatcher* watcher = moneyWatcherInScene(*this))
        watcher->MoneyStartedOver();

    // Level and experience of a new game; mirroring them writes the save file.
    _SliderExperienceRight.startOver();
    _SliderExperiencePoints.startOver();
    _LevelIndex.startOver();
    _CurrentExperience.startOver();
    _CurrentNeededExperience.startOver();
    _SliderExperienceLeft.startOver();
    IncreaseExperience(0);
    setText(_LevelText, "1");
    setText(_LevelAufstiegElemText, "1");
    setText(_LevelTextBig, "1");
    setText(_PointsSliderLeftText, "0");
    setText(_PointsSliderRightText, std::to_string(balance::kFirstLevelExperience));
    // The options panel, where the reset was asked for, shows the new level too.
    setText(_OptionsMenuLevelText, "1");

    _CurrentLithiumAmount.startOver();
    _CurrentGraphitAmount.startOver();
    _CurrentAluminiumAmount.startOver();
    _CurrentKunstoffAmount.startOver();
    UpdateRessourceTexts();
    _ArbeiterAnzahl.startOver();

    // The board's entries and the running-contracts panel's entries go.
    std::vector<std::pair<AufgabePtr, GameObject>> offers;
    for (auto [contract, entry] : OBJByAuftrag)
        offers.emplace_back(contract, entry);
    for (const auto& [contract, entry] : offers) {
        AuftragElemByObj.Remove(entry);
        AuftragByObj.Remove(entry);
        _PossibleContracts->Remove(contract);
        w.Destroy(entry);
    }
    OBJByAuftrag.Clear();
    for (auto [contract, entry] : ContractTimeElemByContract)
        if (componentAlive(w, entry))
            w.Destroy(entry->gameObject());

    ResetAllListsAndDicts();
    UpdateAufträge();

    // Every MES module locked and for sale again.
    for (std::int32_t i = 0; i < balance::kMESModuleCount; ++i) {
        if (PanelGroup* lock = at(_MESLocks, i))
            lock->Show();
        if (PanelGroup* buy = at(_MESBuyButton, i)) {
            buy->alpha = 0;
            buy->blocksRaycasts = true;
            if (Image* img = buy->node().GetComponent<Image>())
                img->color = Color{1, 1, 1, 1};
        }
        setText(at(_MESBuyButtonTexts, i), texts::kMesBuy);
    }
    if (Node* button = buyMESOnLevelUpButton.get()) {
        if (Image* img = button->GetComponentInChildren<Image>())
            img->color = Color{1, 1, 1, 1};
        if (PanelGroup* g = button->GetComponentInChildren<PanelGroup>())
            g->blocksRaycasts = true;
        setText(button->GetComponentInChildren<TextLabel>(), texts::kMesBuy);
    }

    // The remaining time shows about in minutes again.
    if (_TimerCG)
        _TimerCG->node().SetActive(false);
    if (Node* average = _ContractAverageTimer.get()) {
        average->SetActive(true);
        if (Node* third = average->GetChild(2))
            third->SetActive(false);
    }
    _ContractAverageTimerActive.startOver();

    // The module displays of the machine view and the board as before any purchase.
    for (std::int32_t i = 0; i < 3; ++i) {
        if (PanelGroup* p = at(_MachinePanels, i))
            p->Show();
        if (PanelGroup* p = at(_BuyPanelElements, i))
            p->Hide();
    }
    if (_RessourceInfoPanelCG)
        _RessourceInfoPanelCG->alpha = 0;
    for (auto [entry, elem] : AuftragElemByObj)
        if (elem)
            for (PanelGroup* info : elem->_RessourcesInfoPanels)
                if (info)
                    info->alpha = 0;
    _ProductionPlaningBought.startOver();

    _CurrentAcessability.startOver();
    _CurrentEfficiency.startOver();
    _CurrentAusschuss.startOver();
    setText(_IncreaseAccesabilityText, wholePercent(_CurrentAcessability));
    setText(_IncreaseAusschussText, wholePercent(_CurrentAusschuss));
    setText(_IncreaseEfficiencyText, wholePercent(_CurrentEfficiency));

    // No workers and no room for any (the machines are gone already).
    _CurrentWorkersAmount.startOver();
    refreshWorkersDisplay();
    lockHireButton();

    setText(_ContractAverageTimerText, "");
    setText(_ContractTimerText, "0:00");
    _ActiveContracts.startOver();
    if (WorkerRunning* walkers = w.FindObjectOfType<WorkerRunning>())
        walkers->StopAllWorkers();
    SavePlayerData();
}

void FaktoryManager::ResetAllListsAndDicts() {
    _UsableMachines->Clear();
    _PossibleContracts->Clear();
    _ActiveContractsInfos->Clear();
    Instantiated3DMaschines.Clear();
    _ActiveMachines.Clear();
    _MachineAnimators.Clear();
    ActivMachineInfosList->Clear();
    MESProductBought = makeList<bool>();
    for (std::int32_t i = 0; i < balance::kMESModuleCount; ++i)
        MESProductBought->Add(false);
    BuildMaschineByPosition.Clear();
    MaschineInfoByObj.Clear();
    ObjectByMachineInfo.Clear();
    Object2DByMachineInfo.Clear();
    RunningContractInfoByContract->Clear();
    MachinepanelInfoByMachineInfo->Clear();
    AuftragElemByObj.Clear();
    AuftragByObj.Clear();
    OBJByAuftrag.Clear();
    ContractTimeElemByContract.Clear();
    MachinesInUseByContract->Clear();
    WorkersInUseByContract->Clear();
    Objects2Dto3D.Clear();
}

void FaktoryManager::SavePlayerData() {
    SIInstance->playerInfo->ResetPlayerInfo();
    PlayerInfoPtr loaded = SaveSystem::LoadPlayer(world().services.dataDirectory);
    // Without a readable file the reset record stays the live one; it still
    // takes the reset state, so that it shares the controller's collections
    // and the next save holds the game as it now is.
    const PlayerInfoPtr F = loaded ? loaded : SIInstance->playerInfo;

    // Every saved value as the reset left it (the workers too: the file still
    // counts those of the machines that are gone).
    savedValues.carryInto(*F);

    forEachSharedCollection([&F](auto& mine, auto field, OnReset onReset) {
        if (onReset == OnReset::Carried)
            F.get()->*field = mine;
    });

    F->Instantiated3DMaschines = makeDictionary<Position, std::int32_t>();
    RunningContractInfoByContract = makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    SIInstance->playerInfo = F;
    SIInstance->notLoaded = false;

    UpdateContractInfos();
    if (SETVInstance) {
        SETVInstance->SetLevelMusicInstant(F->_MusicVolume);
        SETVInstance->SetLevelSoundEffectsInstant(F->_SoundEffectVolume);
    }
    F->_BoughtMESModulesBool = MESProductBought;
    F->_UnlockedMESModules = makeList<std::int32_t>();
    F->_BoughtMESModules = makeList<std::int32_t>();
    InitializeEreignisse();
}

void PlayerInfo::ResetPlayerInfo() {
    // The values the controller mirrors are carried into the record after
    // this (SavedValues::carryInto); these are the record's own, and the one
    // mirrored value the reset does not carry. The volumes stay.
    _WarningpanelOpen = false;
    _ContractActiv = false;
    arrowForSmartFactoryActivated = false;

    _UsableMachines = makeList<PlacedMachine>();
    _AllValidPositions = makeList<Position>();
    _PossibleContracts = makeList<AufgabePtr>();
    _ActiveContractsInfos = makeList<AufgabePtr>();
    _UnlockedMESModules = makeList<std::int32_t>();
    _BoughtMESModules = makeList<std::int32_t>();
    _BoughtMESModulesBool = makeList<bool>();
    for (int i = 0; i < balance::kMESModuleCount; ++i)
        _BoughtMESModulesBool->Add(false);
    MachinesInUseByContract = makeDictionary<AufgabePtr, ListPtr<PlacedMachine>>();
    WorkersInUseByContract = makeDictionary<AufgabePtr, std::int32_t>();
    machineInfos = makeList<ActivMachineInfoPtr>();
    RunningContractInfoByContract = makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    MachinepanelInfoByMachineInfo = makeDictionary<MaschineInfoPtr, MachineFactoryPanelInfoPtr>();
    Instantiated3DMaschines = makeDictionary<Position, std::int32_t>();
    numberOfCoinsPerAuftrag = makeDictionary<AufgabePtr, std::int32_t>();
    MaschineInfoToUpgrades = makeDictionary<MaschineInfoPtr, PerformanceValues>();
    EreignissePerLevel = makeDictionary<std::int32_t, ListPtr<std::string>>();
    EreignissePerLevelActivated = makeDictionary<std::int32_t, ListPtr<bool>>();
    RechercheListActivated = makeList<bool>();
}

} // namespace akk
