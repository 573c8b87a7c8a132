/*
 * Declares the record that a save is written from and read back into, with plain values held
 * directly and collections and game records held through shared pointers. Assigning a controller's
 * list here therefore shares it: later changes inside that list show in the record without another
 * assignment, while a plain value must be written again each time. Collections exist from
 * construction on and start empty, but the two selected records start null. The same contract or
 * machine object may be reached from several fields, and that sharing is part of what is saved.
 */
#pragma once
// The whole saved game as one record. The controller writes every change of a
// saved value into it at once and shares its collections and records with it,
// so saving is a plain serialization of this record.
#include "catalogue/Aufgabe.h"
#include "contracts/RunningContractInfo.h"
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/Position.h"
#include "economy/MaschineInfo.h"
#include "floor/ActivMachineInfo.h"
#include "floor/MachineFactoryPanelInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace akk {

// The three performance values of a machine before its upgrades.
using LeistungsWerte = std::tuple<float, float, float>;

class PlayerInfo {
public:
    PlayerInfo() = default;
    // A member-wise copy would share all lists and tables with its source, so a change in one
    // record would show in the other; hence neither copying nor assigning is allowed.
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // New-game values for a progress reset (persistence/Reset.cpp).
    void ResetPlayerInfo();

    // Fields in declaration order: this is the member order in the save file.
    std::int32_t arbeiterAnzahl = 0;
    std::int32_t levelIndex = 1;
    std::int32_t finishedContracts = 0;
    std::int32_t currentMoneyAmount = 50000;
    std::int32_t activeContracts = 0;
    std::int32_t currentLithiumAmount = 0;
    std::int32_t currentGraphiteAmount = 0;
    std::int32_t currentAluminiumAmount = 0;
    std::int32_t currentKunstoffAmount = 0;
    std::int32_t currentExperience = 0;
    // Starts equal to _SliderExperienceRight, so a new record's experience bar runs from 0 to 4000
    // with 4000 points needed.
    std::int32_t currentNeededExperience = 4000;
    std::int32_t _SliderExperienceLeft = 0;
    std::int32_t _SliderExperienceRight = 4000;
    std::int32_t _SliderExperiencePoints = 0;
    // A refused pick-up leaves this value alone; the controller writes it through only once the
    // machine has really left the floor.
    std::int32_t _LastSelectedMachineIndex = 0;
    // Position in the numbered notice chain. Filling the notice texts sets only the controller's
    // index to 0 and leaves this one as it was.
    std::int32_t _CurrentNotifyIndex = 0;
    std::int32_t _MoneyToCollect = 0;
    std::int32_t _CurrentWorkersAmount = 0;
    float _CurrentEfficiency = 60.0f;
    float _CurrentAusschuss = 7.0f;
    float _CurrentAcessability = 70.0f;
    float _TimeLeftUntilContractFinish = 0.0f;
    bool _WarningpanelOpen = false;
    bool _ContractActiv = false;
    bool _FirstContractFinished = false;
    bool _FirstWarningOpen = false;
    bool _SecoundWarningOpen = false;
    bool _ThirdWarningOpen = false;
    bool _FourthWarningOpen = false;
    bool _FifthWarningOpen = false;
    bool _SixtWarningOpen = false;
    bool _ProductionPlaningBought = false;
    bool _ContractAverageTimerActive = true;
    bool _ActivateDualpanelOnContinue = false;
    bool _SelectionActiv = false;
    bool _WorkerNotificationgiven = false;
    bool _FirstTimerPanel = true;
    // Starts true, unlike the flags for steps reached: while it holds, the restored tutorial can
    // still point at the board for accepting the first contract.
    bool _FirstContract = true;
    bool _ContractTimerStoped = false;
    bool _MaschineBuildActive = false;
    bool _PositionsBuildable = true;
    bool _Worker1Activated = false;
    bool _Worker2Activated = false;
    bool _FirstMachinePurchase = false;
    bool _FirstMaterialPurchase = false;
    bool _FirstMachineExplenation = false;
    bool _ContractExplanationActivated = false;
    bool _SecondContractNoticeActive = false;
    bool _FirstContractAccepted = false;
    bool _FirstWorkerPurchase = false;
    bool _FirstDetailsArrow = true;
    bool _FirstMachineInfoDone = false;
    bool _NotifyContractPanelArrowActivated = false;
    float _MusicVolume = 1.0f;
    float _SoundEffectVolume = 1.0f;
    bool arrowForSmartFactoryActivated = false;
    // Null until a machine is chosen. A picked-up machine's own record is used here, not a copy,
    // so it stays the same object as the key in the machine tables.
    MaschineInfoPtr _SelectedMachineInfo;
    AufgabePtr _CurrentSelectedContract;
    PanelTypes _OpenPanel = PanelTypes::None;
    Maschine _SelectedMaschineType = Maschine::Maschine1;
    ListPtr<MaschinePlatz> _UsableMachines = makeList<MaschinePlatz>();
    ListPtr<Position> _AllValidPositions = makeList<Position>();
    ListPtr<AufgabePtr> _PossibleContracts = makeList<AufgabePtr>();
    ListPtr<AufgabePtr> _ActiveContractsInfos = makeList<AufgabePtr>();
    ListPtr<std::int32_t> _UnlockedMESModules = makeList<std::int32_t>();
    ListPtr<std::int32_t> _BoughtMESModules = makeList<std::int32_t>();
    ListPtr<bool> _BoughtMESModulesBool = makeList<bool>();
    DictionaryPtr<AufgabePtr, ListPtr<MaschinePlatz>> MachinesInUseByContract =
        makeDictionary<AufgabePtr, ListPtr<MaschinePlatz>>();
    DictionaryPtr<AufgabePtr, std::int32_t> WorkersInUseByContract =
        makeDictionary<AufgabePtr, std::int32_t>();
    ListPtr<ActivMachineInfoPtr> machineInfos = makeList<ActivMachineInfoPtr>();
    DictionaryPtr<AufgabePtr, RunningContractInfoPtr> RunningContractInfoByContract =
        makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    DictionaryPtr<MaschineInfoPtr, MachineFactoryPanelInfoPtr> MachinepanelInfoByMachineInfo =
        makeDictionary<MaschineInfoPtr, MachineFactoryPanelInfoPtr>();
    // Keyed by the machine's centre. A pick-up removes that centre both here and from the
    // controller's table of the same name, whose values are scene objects instead of numbers.
    DictionaryPtr<Position, std::int32_t> Instantiated3DMaschines = makeDictionary<Position, std::int32_t>();
    DictionaryPtr<AufgabePtr, std::int32_t> numberOfCoinsPerAuftrag =
        makeDictionary<AufgabePtr, std::int32_t>();
    DictionaryPtr<MaschineInfoPtr, LeistungsWerte> MaschineInfoToUpgrades =
        makeDictionary<MaschineInfoPtr, LeistungsWerte>();
    DictionaryPtr<std::int32_t, ListPtr<std::string>> EreignissePerLevel =
        makeDictionary<std::int32_t, ListPtr<std::string>>();
    DictionaryPtr<std::int32_t, ListPtr<bool>> EreignissePerLevelActivated =
        makeDictionary<std::int32_t, ListPtr<bool>>();
    // Starts empty; the tutorial treats an index beyond the end as a text not shown yet.
    ListPtr<bool> RechercheListActivated = makeList<bool>();
};

using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

} // namespace akk
