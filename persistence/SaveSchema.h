#pragma once
// What the save file's parts share: the fields of each record in declaration
// order, how each C++ type is named in the stream, and the class metadata of
// one library name (the schema). Internal to persistence/: the writer, both
// readers and the text dump are built from it.
#include "persistence/SaveFile.h"
#include "persistence/nrbf/ByteWriter.h"
#include "persistence/nrbf/Nrbf.h"
#include "records/PlayerInfo.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace akk {

// --- the fields of each record, in declaration order ---------------------

template <class V> void fields(MaschineInfo& m, V& v) {
    v.field("_DegredationPerSecound", m._DegredationPerSecound);
    v.field("_DegedationUpgradeAmount", m._DegedationUpgradeAmount);
    v.field("_Efficiency", m._Efficiency);
    v.field("_EfficiencyUpgradeAmount", m._EfficiencyUpgradeAmount);
    v.field("_Reliability", m._Reliability);
    v.field("_ReliabilityUpgradeAmount", m._ReliabilityUpgradeAmount);
    v.field("_TimeOfUse", m._TimeOfUse);
    v.field("_TimeOfUseUpgradeAmount", m._TimeOfUseUpgradeAmount);
    v.field("_DownTime", m._DownTime);
    v.field("_Worker1Activated", m._Worker1Activated);
    v.field("_Worker2Activated", m._Worker2Activated);
    v.field("_CurrentDegredationState", m._CurrentDegredationState);
    v.field("_WorkerAmount", m._WorkerAmount);
    v.field("_DegredationUpgradeLevel", m._DegredationUpgradeLevel);
    v.field("_EfficiencyUpgradeLevel", m._EfficiencyUpgradeLevel);
    v.field("_ReliabilityUpgradeLevel", m._ReliabilityUpgradeLevel);
    v.field("_MaxTimeUpgradeLevel", m._MaxTimeUpgradeLevel);
    v.field("_DegredationUpgradeCost", m._DegredationUpgradeCost);
    v.field("_EfficiencyUpgradeCost", m._EfficiencyUpgradeCost);
    v.field("_ReliabilityUpgradeCost", m._ReliabilityUpgradeCost);
    v.field("_MaxTimeFirstUpgradeCost", m._MaxTimeFirstUpgradeCost);
    v.field("_MaschineType", m._MaschineType);
    v.field("_SiblingIndex", m._SiblingIndex);
    v.field("_PanelIndex", m._PanelIndex);
    v.field("_ID", m._ID);
    v.field("_CoinActive", m._CoinActive);
}

template <class V> void fields(Aufgabe& a, V& v) {
    v.field("produkt", a.produkt);
    v.field("leistungsSpektrum", a.leistungsSpektrum);
    v.field("anzahl", a.anzahl);
    v.field("mitarbeiterBedarf", a.mitarbeiterBedarf);
    v.field("ausführungsZeit", a.ausführungsZeit);
    v.field("erfahrung", a.erfahrung);
    v.field("einkommen", a.einkommen);
    v.field("_NeededMachines", a._NeededMachines);
    v.field("_NeededAmountMachines", a._NeededAmountMachines);
}

template <class V> void fields(RunningContractInfo& r, V& v) {
    v.field("timeSinceContractStart", r.timeSinceContractStart);
    v.field("timeLeftTillFinish", r.timeLeftTillFinish);
    v.field("hourLeftTillFinish", r.hourLeftTillFinish);
    v.field("minuteLeftTillFinish", r.minuteLeftTillFinish);
    v.field("auftragProzent", r.auftragProzent);
    v.field("auftragBeschreibung", r.auftragBeschreibung);
}

template <class V> void fields(ActivMachineInfo& a, V& v) {
    v.field("machinePosition", a.machinePosition);
    v.field("machineInfo", a.machineInfo);
}

template <class V> void fields(MachineFactoryPanelInfo& p, V& v) {
    v.field("xPosition", p.xPosition);
    v.field("yPosition", p.yPosition);
    v.field("zPosition", p.zPosition);
    v.field("selectedMachine", p.selectedMachine);
    v.field("position", p.position);
}

template <class V> void fields(PlayerInfo& p, V& v) {
    v.field("arbeiterAnzahl", p.arbeiterAnzahl);
    v.field("levelIndex", p.levelIndex);
    v.field("finishedContracts", p.finishedContracts);
    v.field("currentMoneyAmount", p.currentMoneyAmount);
    v.field("activeContracts", p.activeContracts);
    v.field("currentLithiumAmount", p.currentLithiumAmount);
    v.field("currentGraphiteAmount", p.currentGraphiteAmount);
    v.field("currentAluminiumAmount", p.currentAluminiumAmount);
    v.field("currentKunstoffAmount", p.currentKunstoffAmount);
    v.field("currentExperience", p.currentExperience);
    v.field("currentNeededExperience", p.currentNeededExperience);
    v.field("_SliderExperienceLeft", p._SliderExperienceLeft);
    v.field("_SliderExperienceRight", p._SliderExperienceRight);
    v.field("_SliderExperiencePoints", p._SliderExperiencePoints);
    v.field("_LastSelectedMachineIndex", p._LastSelectedMachineIndex);
    v.field("_CurrentNotifyIndex", p._CurrentNotifyIndex);
    v.field("_MoneyToCollect", p._MoneyToCollect);
    v.field("_CurrentWorkersAmount", p._CurrentWorkersAmount);
    v.field("_CurrentEfficiency", p._CurrentEfficiency);
    v.field("_CurrentAusschuss", p._CurrentAusschuss);
    v.field("_CurrentAcessability", p._CurrentAcessability);
    v.field("_TimeLeftUntilContractFinish", p._TimeLeftUntilContractFinish);
    v.field("_WarningpanelOpen", p._WarningpanelOpen);
    v.field("_ContractActiv", p._ContractActiv);
    v.field("_FirstContractFinished", p._FirstContractFinished);
    v.field("_FirstWarningOpen", p._FirstWarningOpen);
    v.field("_SecoundWarningOpen", p._SecoundWarningOpen);
    v.field("_ThirdWarningOpen", p._ThirdWarningOpen);
    v.field("_FourthWarningOpen", p._FourthWarningOpen);
    v.field("_FifthWarningOpen", p._FifthWarningOpen);
    v.field("_SixtWarningOpen", p._SixtWarningOpen);
    v.field("_ProductionPlaningBought", p._ProductionPlaningBought);
    v.field("_ContractAverageTimerActive", p._ContractAverageTimerActive);
    v.field("_ActivateDualpanelOnContinue", p._ActivateDualpanelOnContinue);
    v.field("_SelectionActiv", p._SelectionActiv);
    v.field("_WorkerNotificationgiven", p._WorkerNotificationgiven);
    v.field("_FirstTimerPanel", p._FirstTimerPanel);
    v.field("_FirstContract", p._FirstContract);
    v.field("_ContractTimerStoped", p._ContractTimerStoped);
    v.field("_MaschineBuildActive", p._MaschineBuildActive);
    v.field("_PositionsBuildable", p._PositionsBuildable);
    v.field("_Worker1Activated", p._Worker1Activated);
    v.field("_Worker2Activated", p._Worker2Activated);
    v.field("_FirstMachinePurchase", p._FirstMachinePurchase);
    v.field("_FirstMaterialPurchase", p._FirstMaterialPurchase);
    v.field("_FirstMachineExplenation", p._FirstMachineExplenation);
    v.field("_ContractExplanationActivated", p._ContractExplanationActivated);
    v.field("_SecondContractNoticeActive", p._SecondContractNoticeActive);
    v.field("_FirstContractAccepted", p._FirstContractAccepted);
    v.field("_FirstWorkerPurchase", p._FirstWorkerPurchase);
    v.field("_FirstDetailsArrow", p._FirstDetailsArrow);
    v.field("_FirstMachineInfoDone", p._FirstMachineInfoDone);
    v.field("_NotifyContractPanelArrowActivated", p._NotifyContractPanelArrowActivated);
    v.field("_MusicVolume", p._MusicVolume);
    v.field("_SoundEffectVolume", p._SoundEffectVolume);
    v.field("arrowForSmartFactoryActivated", p.arrowForSmartFactoryActivated);
    v.field("_SelectedMachineInfo", p._SelectedMachineInfo);
    v.field("_CurrentSelectedContract", p._CurrentSelectedContract);
    v.field("_OpenPanel", p._OpenPanel);
    v.field("_SelectedMaschineType", p._SelectedMaschineType);
    v.field("_UsableMachines", p._UsableMachines);
    v.field("_AllValidPositions", p._AllValidPositions);
    v.field("_PossibleContracts", p._PossibleContracts);
    v.field("_ActiveContractsInfos", p._ActiveContractsInfos);
    v.field("_UnlockedMESModules", p._UnlockedMESModules);
    v.field("_BoughtMESModules", p._BoughtMESModules);
    v.field("_BoughtMESModulesBool", p._BoughtMESModulesBool);
    v.field("MachinesInUseByContract", p.MachinesInUseByContract);
    v.field("WorkersInUseByContract", p.WorkersInUseByContract);
    v.field("machineInfos", p.machineInfos);
    v.field("RunningContractInfoByContract", p.RunningContractInfoByContract);
    v.field("MachinepanelInfoByMachineInfo", p.MachinepanelInfoByMachineInfo);
    v.field("Instantiated3DMaschines", p.Instantiated3DMaschines);
    v.field("numberOfCoinsPerAuftrag", p.numberOfCoinsPerAuftrag);
    v.field("MaschineInfoToUpgrades", p.MaschineInfoToUpgrades);
    v.field("EreignissePerLevel", p.EreignissePerLevel);
    v.field("EreignissePerLevelActivated", p.EreignissePerLevelActivated);
    v.field("RechercheListActivated", p.RechercheListActivated);
}

namespace save {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::NodeKind;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

constexpr std::string_view kCorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::int32_t kGameLibrary = 1; // the game's library in the schema's metadata
// The most buckets a stored table may have. A table rounds a stored size up
// to the next of its bucket sizes (3, 7, 17, ...) and grows through them as
// entries are added, and it is written back with the size it then has; so
// the limit is one of those sizes, and both readers hold the table they built
// to it: what they accept comes back at the same size and is accepted again.
constexpr std::int32_t kMaxHashSize = 75431;
inline bool storableHashSize(std::int32_t buckets) {
    return buckets >= 0 && buckets <= kMaxHashSize;
}
// Elements of all lists of one record together (a save has a few thousand).
constexpr std::size_t kMaxListElements = 1u << 20;
// Characters of all texts of one record together (a save has a few kilobytes).
constexpr std::size_t kMaxTextBytes = 8u << 20;

inline std::string str(std::string_view a) {
    return std::string(a);
}
inline std::string corlib(std::string_view type) {
    return str(type) + ", " + str(kCorlib);
}
inline TypeInfo primitiveMember(PrimitiveType t) {
    return {BinaryType::Primitive, t, {}, 0};
}
// Owns the texts that a schema's metadata views.
class Strings {
public:
    std::string_view keep(std::string s) { return texts_.emplace_back(std::move(s)); }

private:
    std::deque<std::string> texts_;
};

inline TypeInfo gameClass(Strings& s, std::string name) {
    return {BinaryType::Class, PrimitiveType::None, s.keep(std::move(name)), kGameLibrary};
}
inline TypeInfo systemClass(Strings& s, std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, s.keep(std::move(name)), 0};
}

// --- what kind of C++ type a field has -------------------------------------

template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<ListPtr<T>> : std::true_type { using Element = T; };
template <class T> struct IsTable : std::false_type {};
template <class K, class V> struct IsTable<DictionaryPtr<K, V>> : std::true_type {
    using Key = K;
    using Mapped = V;
};
template <class T> struct IsRecord : std::false_type {};
template <> struct IsRecord<AufgabePtr> : std::true_type {};
template <> struct IsRecord<MaschineInfoPtr> : std::true_type {};
template <> struct IsRecord<RunningContractInfoPtr> : std::true_type {};
template <> struct IsRecord<ActivMachineInfoPtr> : std::true_type {};
template <> struct IsRecord<MachineFactoryPanelInfoPtr> : std::true_type {};
template <> struct IsRecord<PlayerInfoPtr> : std::true_type {};

template <class T>
constexpr bool kIsPrimitive =
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, float>;
// Elements the .NET list clears when they leave it, so unused slots are null.
template <class T> constexpr bool kIsReference = IsRecord<T>::value || IsList<T>::value || IsTable<T>::value;

// --- how each type is named in the stream ----------------------------------

template <class T> struct Names;
template <> struct Names<std::int32_t> {
    [[maybe_unused]] static constexpr std::string_view clr = "System.Int32", dump = "int";
    static constexpr PrimitiveType primitive = PrimitiveType::Int32;
};
template <> struct Names<bool> {
    [[maybe_unused]] static constexpr std::string_view clr = "System.Boolean", dump = "bool";
    static constexpr PrimitiveType primitive = PrimitiveType::Boolean;
};
template <> struct Names<float> {
    [[maybe_unused]] static constexpr std::string_view clr = "System.Single", dump = "float";
    static constexpr PrimitiveType primitive = PrimitiveType::Single;
};
template <> struct Names<std::string> {
    [[maybe_unused]] static constexpr std::string_view clr = "System.String", dump = "string";
};
#define AKK_GAME_NAME(Type, Name)                                                                            \
    template <> struct Names<Type> {                                                                         \
        [[maybe_unused]] static constexpr std::string_view game = Name, dump = Name;                         \
    };
AKK_GAME_NAME(Position, "Position")
AKK_GAME_NAME(Maschine, "Maschine")
AKK_GAME_NAME(Produkt, "Produkt")
AKK_GAME_NAME(LeistungsSpektrum, "LeistungsSpektrum")
AKK_GAME_NAME(PanelTypes, "PanelTypes")
AKK_GAME_NAME(AufgabePtr, "Aufgabe")
AKK_GAME_NAME(MaschineInfoPtr, "MaschineInfo")
AKK_GAME_NAME(RunningContractInfoPtr, "RunningContractInfo")
AKK_GAME_NAME(ActivMachineInfoPtr, "ActivMachineInfo")
AKK_GAME_NAME(MachineFactoryPanelInfoPtr, "MachineFactoryPanelInfo")
AKK_GAME_NAME(PlayerInfoPtr, "PlayerInfo")
#undef AKK_GAME_NAME

template <class T> constexpr bool kIsGameType = requires {
    Names<T>::game;
};

// The type's name as written inside generic type names (assembly-qualified).
template <class T> std::string qualified(const std::string& lib);
// The type's own class name.
template <class T> std::string clrName(const std::string& lib) {
    if constexpr (kIsGameType<T>) {
        return str(Names<T>::game);
    } else if constexpr (std::is_same_v<T, PlacedMachine>) {
        return "System.ValueTuple`2[[" + qualified<Maschine>(lib) + "],[" + qualified<Position>(lib) + "]]";
    } else if constexpr (std::is_same_v<T, PerformanceValues>) {
        const std::string f = qualified<float>(lib);
        return "System.ValueTuple`3[[" + f + "],[" + f + "],[" + f + "]]";
    } else if constexpr (IsList<T>::value) {
        return "System.Collections.Generic.List`1[[" + qualified<typename IsList<T>::Element>(lib) + "]]";
    } else if constexpr (IsTable<T>::value) {
        return "System.Collections.Generic.Dictionary`2[[" + qualified<typename IsTable<T>::Key>(lib) +
               "],[" + qualified<typename IsTable<T>::Mapped>(lib) + "]]";
    } else {
        return str(Names<T>::clr);
    }
}
template <class T> std::string qualified(const std::string& lib) {
    if constexpr (kIsGameType<T>)
        return clrName<T>(lib) + ", " + lib;
    else
        return corlib(clrName<T>(lib));
}
template <class T> std::string dumpName() {
    if constexpr (std::is_same_v<T, PlacedMachine>)
        return "(Maschine, Position)";
    else if constexpr (std::is_same_v<T, PerformanceValues>)
        return "(float, float, float)";
    else if constexpr (IsList<T>::value)
        return "List<" + dumpName<typename IsList<T>::Element>() + ">";
    else if constexpr (IsTable<T>::value)
        return "Dictionary<" + dumpName<typename IsTable<T>::Key>() + ", " +
               dumpName<typename IsTable<T>::Mapped>() + ">";
    else
        return str(Names<T>::dump);
}
// The declared type of a member of this type.
template <class T> TypeInfo memberType(const std::string& lib, Strings& keep) {
    if constexpr (kIsPrimitive<T>)
        return primitiveMember(Names<T>::primitive);
    else if constexpr (std::is_same_v<T, std::string>)
        return {BinaryType::String, PrimitiveType::None, {}, 0};
    else if constexpr (kIsGameType<T>)
        return gameClass(keep, clrName<T>(lib));
    else
        return systemClass(keep, clrName<T>(lib));
}
// The declared type of a list's backing array of this element type.
template <class T> TypeInfo arrayType(const std::string& lib, Strings& keep) {
    if constexpr (kIsPrimitive<T>)
        return {BinaryType::PrimitiveArray, Names<T>::primitive, {}, 0};
    else if constexpr (std::is_same_v<T, std::string>)
        return {BinaryType::StringArray, PrimitiveType::None, {}, 0};
    else if constexpr (kIsGameType<T>)
        return gameClass(keep, clrName<T>(lib) + "[]");
    else
        return systemClass(keep, clrName<T>(lib) + "[]");
}

// --- class metadata for one library name ---------------------------------

inline std::atomic<int> typeCounter{0};
template <class T> int typeId() {
    static const int id = typeCounter++;
    return id;
}

// The game's library always gets id 2 in the streams written here: the root
// takes 1 and the library record follows it at once.
constexpr std::int32_t kStreamLibrary = 2;

// A class's metadata and the bytes that state it in full after the object id.
// The writer copies the bytes; the fast reader compares a stream against them.
struct Layout {
    ClassInfo info;
    nrbf::RecordType record = nrbf::RecordType::ClassWithMembersAndTypes;
    std::vector<std::uint8_t> bytes;
    std::size_t slot = 0;     // index among the schema's layouts
    std::size_t nameSlot = 0; // shared by the layouts of one class name
};

struct TypeEntry {
    Layout cls;       // records, value types, lists; tables: the filled layout
    Layout never;     // tables: the layout of a table that never held an entry
    Layout pair;      // tables: the key-value pair
    Layout comparer;  // table keys: the key type's default comparer
    TypeInfo element; // lists: the array's element type; tables: the pair array's
    // Array records: what follows the length (element type information).
    std::vector<std::uint8_t> arrayTail;
};

class Schema;

// Walks a record's fields to collect its member names and types.
struct SchemaBuilder {
    Schema& schema;
    ClassInfo& cls;
    template <class T> void field(const char* name, T&);
};

class Schema {
public:
    explicit Schema(std::string library) : lib(std::move(library)) {
        ensure<PlayerInfoPtr>();
        finish();
    }
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    template <class T> const TypeEntry& entry() const {
        return *entries_[static_cast<std::size_t>(typeId<T>())];
    }
    std::size_t layoutCount() const { return layouts_.size(); }
    std::size_t nameCount() const { return names_; }

    template <class T> void ensure() {
        const auto i = static_cast<std::size_t>(typeId<T>());
        if (entries_.size() <= i)
            entries_.resize(i + 1);
        if (entries_[i])
            return;
        entries_[i] = std::make_unique<TypeEntry>();
        TypeEntry& e = *entries_[i];
        const TypeInfo i32 = primitiveMember(PrimitiveType::Int32);
        if constexpr (kIsPrimitive<T> || std::is_same_v<T, std::string>) {
            // No class metadata.
        } else if constexpr (std::is_enum_v<T>) {
            e.cls.info = {keep(clrName<T>(lib)), kGameLibrary, true, {"value__"}, {i32}};
        } else if constexpr (std::is_same_v<T, Position>) {
            e.cls.info = {
                "Position", kGameLibrary, true, {"<X>k__BackingField", "<Y>k__BackingField"}, {i32, i32}};
        } else if constexpr (std::is_same_v<T, PlacedMachine>) {
            ensure<Maschine>();
            ensure<Position>();
            e.cls.info = {keep(clrName<T>(lib)),
                          0,
                          true,
                          {"Item1", "Item2"},
                          {memberType<Maschine>(lib, strings_), memberType<Position>(lib, strings_)}};
        } else if constexpr (std::is_same_v<T, PerformanceValues>) {
            const TypeInfo f = primitiveMember(PrimitiveType::Single);
            e.cls.info = {keep(clrName<T>(lib)), 0, true, {"Item1", "Item2", "Item3"}, {f, f, f}};
        } else if constexpr (IsRecord<T>::value) {
            e.cls.info.name = keep(clrName<T>(lib));
            e.cls.info.libraryId = kGameLibrary;
            typename T::element_type dummy;
            SchemaBuilder b{*this, e.cls.info};
            fields(dummy, b);
        } else if constexpr (IsList<T>::value) {
            using U = typename IsList<T>::Element;
            ensure<U>();
            e.cls.info = {keep(clrName<T>(lib)),
                          0,
                          true,
                          {"_items", "_size", "_version"},
                          {arrayType<U>(lib, strings_), i32, i32}};
            e.element = memberType<U>(lib, strings_);
            e.arrayTail = arrayTail(e.element);
        } else {
            using K = typename IsTable<T>::Key;
            using V = typename IsTable<T>::Mapped;
            ensure<K>();
            ensure<V>();
            const std::string args = "[[" + qualified<K>(lib) + "],[" + qualified<V>(lib) + "]]";
            const std::string pairName = "System.Collections.Generic.KeyValuePair`2" + args;
            e.pair.info = {keep(pairName),
                           0,
                           true,
                           {"key", "value"},
                           {memberType<K>(lib, strings_), memberType<V>(lib, strings_)}};
            e.element = systemClass(strings_, pairName);
            e.arrayTail = arrayTail(e.element);
            // The comparer belongs to the key type: tables of one key type share it.
            Layout& comparer = entries_[static_cast<std::size_t>(typeId<K>())]->comparer;
            comparer.info.name = keep(
                std::is_same_v<K, std::int32_t>
                    ? "System.Collections.Generic.GenericEqualityComparer`1[[" + qualified<K>(lib) + "]]"
                    : "System.Collections.Generic.ObjectEqualityComparer`1[[" + qualified<K>(lib) + "]]");
            const TypeInfo cmp = systemClass(strings_, str(comparer.info.name));
            e.never.info = {
                keep(clrName<T>(lib)), 0, true, {"Version", "Comparer", "HashSize"}, {i32, cmp, i32}};
            e.cls.info = {keep(clrName<T>(lib)),
                          0,
                          true,
                          {"Version", "Comparer", "HashSize", "KeyValuePairs"},
                          {i32, cmp, i32, systemClass(strings_, pairName + "[]")}};
        }
    }

    const std::string lib;
    Strings strings_;

private:
    std::string_view keep(std::string s) { return strings_.keep(std::move(s)); }

    static std::int32_t streamLibrary(std::int32_t) { return kStreamLibrary; }

    static std::vector<std::uint8_t> arrayTail(const TypeInfo& element) {
        std::vector<std::uint8_t> bytes;
        nrbf::ByteWriter b(bytes);
        if (element.type != BinaryType::Primitive && element.type != BinaryType::String) {
            b.u8(static_cast<std::uint8_t>(element.type));
            b.typeInfo(element, streamLibrary);
        } else if (element.type == BinaryType::Primitive) {
            b.u8(static_cast<std::uint8_t>(element.primitive));
        }
        b.finish();
        bytes.shrink_to_fit();
        return bytes;
    }

    // Numbers every layout that has a class name and renders its bytes.
    void finish() {
        std::vector<std::string_view> names;
        for (auto& e : entries_) {
            if (!e)
                continue;
            for (Layout* l : {&e->cls, &e->never, &e->pair, &e->comparer}) {
                if (l->info.name.empty())
                    continue;
                l->slot = layouts_.size();
                layouts_.push_back(l);
                const auto it = std::find(names.begin(), names.end(), l->info.name);
                l->nameSlot = static_cast<std::size_t>(it - names.begin());
                if (it == names.end())
                    names.push_back(l->info.name);
                l->record = l->info.record();
                nrbf::ByteWriter b(l->bytes);
                b.classInfo(l->info, streamLibrary);
                b.finish();
                l->bytes.shrink_to_fit();
            }
        }
        names_ = names.size();
    }

    std::vector<std::unique_ptr<TypeEntry>> entries_;
    std::vector<Layout*> layouts_;
    std::size_t names_ = 0;
};

template <class T> void SchemaBuilder::field(const char* name, T&) {
    schema.ensure<T>();
    cls.memberNames.emplace_back(name);
    cls.memberTypes.push_back(memberType<T>(schema.lib, schema.strings_));
}

// The schema of a library name; built on first use and shared.
std::shared_ptr<const Schema> schemaFor(std::string_view lib);

// Reads a stream laid out as the game writes it straight into a record; null
// for any other stream (the general reader then decides). Never throws.
PlayerInfoPtr readDirect(const std::uint8_t* data, std::size_t size, std::string& libraryName);

} // namespace save
} // namespace akk
