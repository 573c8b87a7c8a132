#pragma once
// The whole saved game as one record. The controller writes every change of a
// saved value into it at once and shares its collections and records with it,
// so saving is a plain serialization of this record.
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/Position.h"
#include "records/ActivMachineInfo.h"
#include "records/Aufgabe.h"
#include "records/MachineFactoryPanelInfo.h"
#include "records/MaschineInfo.h"
#include "records/RunningContractInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace akk {

// What a save file said beyond the values, where .NET's own reading and
// writing keeps it: that a text was null (which is not ""), which texts were
// one stored object that several places referred to, which empty lists
// shared which empty array (.NET gives the lists it reads the array they were
// stored with, new lists one array of their type), and which tables had an
// equality comparer of their own (a table .NET reads keeps the comparer
// object it was stored with, a new table takes its key type's one). A text is
// named by the record or list holding it and its field or element index, an
// empty list or a table by itself. A remark holds only while its holder exists and, for a text, while
// the text is still what was read; so a text the game changes is written as
// a text of its own again, and a list that grew has its own array anyway.
class StoredIdentity {
public:
    static constexpr std::int32_t kNull = -1; // a null text
    static constexpr std::int32_t kNone = -2; // nothing to remark

    bool empty() const { return remarks_.empty(); }
    // kNull, the number of the shared text object (0 and up), or kNone.
    std::int32_t text(const void* holder, std::int32_t index, const std::string& value) const {
        const Remark* r = find(holder, index);
        return r && r->text == value ? r->object : kNone;
    }
    bool isNull(const void* holder, std::int32_t index, const std::string& value) const {
        return !empty() && text(holder, index, value) == kNull;
    }
    // The number of the empty array an empty list shares, or kNone for its type's usual one.
    std::int32_t emptyArray(const void* list) const {
        const Remark* r = find(list, kListArray);
        return r ? r->object : kNone;
    }
    // The number of the comparer object a table has, or kNone for its key type's usual one.
    std::int32_t comparer(const void* table) const {
        const Remark* r = find(table, kTableComparer);
        return r ? r->object : kNone;
    }

    void remarkText(std::shared_ptr<void> holder, std::int32_t index, std::int32_t object,
                    std::string value) {
        const void* at = holder.get();
        remarks_[Key{at, index}] = Remark{std::move(holder), object, std::move(value)};
    }
    void remarkEmptyArray(std::shared_ptr<void> list, std::int32_t array) {
        const void* at = list.get();
        remarks_[Key{at, kListArray}] = Remark{std::move(list), array, {}};
    }
    void remarkComparer(std::shared_ptr<void> table, std::int32_t comparer) {
        const void* at = table.get();
        remarks_[Key{at, kTableComparer}] = Remark{std::move(table), comparer, {}};
    }

private:
    static constexpr std::int32_t kListArray = -1;     // the index under which a list's array is remarked
    static constexpr std::int32_t kTableComparer = -2; // and a table's comparer
    struct Key {
        const void* holder;
        std::int32_t index;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.holder) * 31 + static_cast<std::size_t>(k.index);
        }
    };
    struct Remark {
        std::weak_ptr<void> keep; // expired once the holder is gone
        std::int32_t object = kNull;
        std::string text; // "" for a null text
    };
    const Remark* find(const void* holder, std::int32_t index) const {
        const auto it = remarks_.find(Key{holder, index});
        return it == remarks_.end() || it->second.keep.expired() ? nullptr : &it->second;
    }
    std::unordered_map<Key, Remark, KeyHash> remarks_;
};

class PlayerInfo {
public:
    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // New-game values for a progress reset of what the controller does not
    // carry over itself (controller/Reset.cpp).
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
    std::int32_t currentNeededExperience = 4000;
    std::int32_t _SliderExperienceLeft = 0;
    std::int32_t _SliderExperienceRight = 4000;
    std::int32_t _SliderExperiencePoints = 0;
    std::int32_t _LastSelectedMachineIndex = 0;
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
    MaschineInfoPtr _SelectedMachineInfo;
    AufgabePtr _CurrentSelectedContract;
    PanelTypes _OpenPanel = PanelTypes::None;
    Maschine _SelectedMaschineType = Maschine::Maschine1;
    ListPtr<PlacedMachine> _UsableMachines = makeList<PlacedMachine>();
    ListPtr<Position> _AllValidPositions = makeList<Position>();
    ListPtr<AufgabePtr> _PossibleContracts = makeList<AufgabePtr>();
    ListPtr<AufgabePtr> _ActiveContractsInfos = makeList<AufgabePtr>();
    ListPtr<std::int32_t> _UnlockedMESModules = makeList<std::int32_t>();
    ListPtr<std::int32_t> _BoughtMESModules = makeList<std::int32_t>();
    ListPtr<bool> _BoughtMESModulesBool = makeList<bool>();
    DictionaryPtr<AufgabePtr, ListPtr<PlacedMachine>> MachinesInUseByContract =
        makeDictionary<AufgabePtr, ListPtr<PlacedMachine>>();
    DictionaryPtr<AufgabePtr, std::int32_t> WorkersInUseByContract =
        makeDictionary<AufgabePtr, std::int32_t>();
    ListPtr<ActivMachineInfoPtr> machineInfos = makeList<ActivMachineInfoPtr>();
    DictionaryPtr<AufgabePtr, RunningContractInfoPtr> RunningContractInfoByContract =
        makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    DictionaryPtr<MaschineInfoPtr, MachineFactoryPanelInfoPtr> MachinepanelInfoByMachineInfo =
        makeDictionary<MaschineInfoPtr, MachineFactoryPanelInfoPtr>();
    DictionaryPtr<Position, std::int32_t> Instantiated3DMaschines = makeDictionary<Position, std::int32_t>();
    DictionaryPtr<AufgabePtr, std::int32_t> numberOfCoinsPerAuftrag =
        makeDictionary<AufgabePtr, std::int32_t>();
    DictionaryPtr<MaschineInfoPtr, PerformanceValues> MaschineInfoToUpgrades =
        makeDictionary<MaschineInfoPtr, PerformanceValues>();
    DictionaryPtr<std::int32_t, ListPtr<std::string>> EreignissePerLevel =
        makeDictionary<std::int32_t, ListPtr<std::string>>();
    DictionaryPtr<std::int32_t, ListPtr<bool>> EreignissePerLevelActivated =
        makeDictionary<std::int32_t, ListPtr<bool>>();
    ListPtr<bool> RechercheListActivated = makeList<bool>();

    // Not a field of the save: what the file this record came from said beyond the values.
    StoredIdentity storedIdentity;
};

using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

} // namespace akk
