// How the save record maps onto the serialization stream. Each record type
// lists its fields once (the `fields` functions below); the same list drives
// the class metadata, the writer, both readers and the text dump, so a field
// cannot be stored under one name and read under another. The writer and the
// direct reader go between records and bytes; the general reader goes
// through the generic graph and takes any valid stream.
#include "persistence/SaveFile.h"

#include "persistence/nrbf/Nrbf.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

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

namespace {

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
constexpr std::int32_t kMaxHashSize = 1 << 16;
// Elements of all lists of one record together (a save has a few thousand).
constexpr std::size_t kMaxListElements = 1u << 20;
// Characters of all texts of one record together (a save has a few kilobytes).
constexpr std::size_t kMaxTextBytes = 8u << 20;

std::string str(std::string_view a) {
    return std::string(a);
}
std::string corlib(std::string_view type) {
    return str(type) + ", " + str(kCorlib);
}
TypeInfo primitiveMember(PrimitiveType t) {
    return {BinaryType::Primitive, t, {}, 0};
}
// Owns the texts that a schema's metadata views.
class Strings {
public:
    std::string_view keep(std::string s) { return texts_.emplace_back(std::move(s)); }

private:
    std::deque<std::string> texts_;
};

TypeInfo gameClass(Strings& s, std::string name) {
    return {BinaryType::Class, PrimitiveType::None, s.keep(std::move(name)), kGameLibrary};
}
TypeInfo systemClass(Strings& s, std::string name) {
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
    } else if constexpr (std::is_same_v<T, MaschinePlatz>) {
        return "System.ValueTuple`2[[" + qualified<Maschine>(lib) + "],[" + qualified<Position>(lib) + "]]";
    } else if constexpr (std::is_same_v<T, LeistungsWerte>) {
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
    if constexpr (std::is_same_v<T, MaschinePlatz>)
        return "(Maschine, Position)";
    else if constexpr (std::is_same_v<T, LeistungsWerte>)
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

// Bytes in stream order, for metadata built once per schema.
struct ByteList {
    std::vector<std::uint8_t> b;
    void u8(std::uint8_t v) { b.push_back(v); }
    void i32(std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    }
    void str(std::string_view s) {
        auto len = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t c = len & 0x7F;
            len >>= 7;
            b.push_back(len ? c | 0x80 : c);
        } while (len);
        b.insert(b.end(), s.begin(), s.end());
    }
    void typeInfo(const TypeInfo& t) {
        switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            u8(static_cast<std::uint8_t>(t.primitive));
            break;
        case BinaryType::SystemClass:
            str(t.className);
            break;
        case BinaryType::Class:
            str(t.className);
            i32(kStreamLibrary);
            break;
        default:
            break;
        }
    }
};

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
        } else if constexpr (std::is_same_v<T, MaschinePlatz>) {
            ensure<Maschine>();
            ensure<Position>();
            e.cls.info = {keep(clrName<T>(lib)),
                          0,
                          true,
                          {"Item1", "Item2"},
                          {memberType<Maschine>(lib, strings_), memberType<Position>(lib, strings_)}};
        } else if constexpr (std::is_same_v<T, LeistungsWerte>) {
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

    static std::vector<std::uint8_t> arrayTail(const TypeInfo& element) {
        ByteList b;
        if (element.type != BinaryType::Primitive && element.type != BinaryType::String) {
            b.u8(static_cast<std::uint8_t>(element.type));
            b.typeInfo(element);
        } else if (element.type == BinaryType::Primitive) {
            b.u8(static_cast<std::uint8_t>(element.primitive));
        }
        return std::move(b.b);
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
                const ClassInfo& ci = l->info;
                l->record = ci.system() ? nrbf::RecordType::SystemClassWithMembersAndTypes
                                        : nrbf::RecordType::ClassWithMembersAndTypes;
                ByteList b;
                b.str(ci.name);
                b.i32(static_cast<std::int32_t>(ci.memberNames.size()));
                for (const auto& name : ci.memberNames)
                    b.str(name);
                for (const TypeInfo& t : ci.memberTypes)
                    b.u8(static_cast<std::uint8_t>(t.type));
                for (const TypeInfo& t : ci.memberTypes)
                    b.typeInfo(t);
                if (!ci.system())
                    b.i32(kStreamLibrary);
                l->bytes = std::move(b.b);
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

// Schemas are built once per library name. The game's own stays; of other
// names (tools keeping a foreign library) only the last few are kept, so that
// streams naming ever new libraries cannot pile schemas up.
std::shared_ptr<const Schema> schemaFor(std::string_view lib) {
    static std::mutex mutex;
    static const auto game = std::make_shared<const Schema>(str(kGameLibraryName));
    static std::deque<std::shared_ptr<const Schema>> others;
    if (lib == kGameLibraryName)
        return game;
    std::lock_guard lock(mutex);
    for (const auto& s : others)
        if (s->lib == lib)
            return s;
    if (others.size() == 4)
        others.pop_front();
    others.push_back(std::make_shared<const Schema>(str(lib)));
    return others.back();
}

// --- identity map -----------------------------------------------------------

// Pointer -> object id, open addressing (a save has a few hundred shared objects).
class PointerMap {
public:
    PointerMap() : slots_(512) {}
    const std::int32_t* find(const void* p) const {
        const Slot& s = slots_[probe(p)];
        return s.key ? &s.id : nullptr;
    }
    void insert(const void* p, std::int32_t id) {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        slots_[probe(p)] = {p, id};
        ++used_;
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::int32_t id = 0;
    };
    std::size_t probe(const void* p) const {
        const std::size_t mask = slots_.size() - 1;
        auto h = reinterpret_cast<std::uintptr_t>(p);
        std::size_t i = static_cast<std::size_t>((h >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots_[i].key && slots_[i].key != p)
            i = (i + 1) & mask;
        return i;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.key)
                slots_[probe(s.key)] = s;
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Identities of stream objects that are no C++ object of their own.
template <class K> inline char kComparerOf = 0; // the one comparer of a key type

// --- writing: record -> bytes -----------------------------------------------

// Writes the record straight to bytes in BinaryFormatter's order:
// - one running id counter: a new reference object takes the counter's value,
//   a value type takes its negative; every lookup of a reference object moves
//   the counter on, except a lookup of the object looked up just before;
// - reference objects are written at top level in the order they were first
//   met (a queue), value types and strings inline where they occur;
// - class metadata is written once per class and referred to by the first
//   object's id afterwards; a table's other layout under the same name takes
//   the name over;
// - nulls inside arrays are written as runs.
class StreamWriter {
public:
    StreamWriter(const Schema& s, std::vector<std::uint8_t>& out)
        : s_(s), out_(out), owner_(s.nameCount(), 0), ownerId_(s.nameCount(), 0) {
        queue_.reserve(512);
    }

    void root(const PlayerInfo& p) {
        out_.resize(std::max<std::size_t>(out_.capacity(), 64 * 1024));
        const std::int32_t rootId = reference(&p, &StreamWriter::record<PlayerInfo>);
        u8(nrbf::RecordType::SerializedStreamHeader);
        i32(rootId);
        i32(-1);
        i32(1);
        i32(0);
        // The root's class needs the game's library: it comes first.
        const std::int32_t lib = next_++;
        previous_ = nullptr;
        u8(nrbf::RecordType::BinaryLibrary);
        i32(lib);
        str(s_.lib);
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            const Pending q = queue_[i];
            (this->*q.write)(q.object, q.id);
        }
        u8(nrbf::RecordType::MessageEnd);
        out_.resize(pos_);
    }

    template <class T> void field(const char*, T& v) { member(v); }

private:
    using Write = void (StreamWriter::*)(const void*, std::int32_t);
    struct Pending {
        Write write;
        const void* object;
        std::int32_t id;
    };

    // --- bytes ---------------------------------------------------------------
    // Every write first makes room for itself; the buffer grows in large steps.
    void room(std::size_t n) {
        if (pos_ + n > out_.size()) [[unlikely]]
            grow(n);
    }
    [[gnu::noinline]] void grow(std::size_t n) { out_.resize(std::max(out_.size() * 2, pos_ + n)); }
    void u8(std::uint8_t b) {
        room(1);
        out_[pos_++] = b;
    }
    void u8(nrbf::RecordType r) { u8(static_cast<std::uint8_t>(r)); }
    void raw4(const void* p) {
        room(4);
        std::memcpy(out_.data() + pos_, p, 4); // little-endian like the stream
        pos_ += 4;
    }
    void i32(std::int32_t v) { raw4(&v); }
    void bytes(const std::vector<std::uint8_t>& b) {
        if (b.empty())
            return;
        room(b.size());
        std::memcpy(out_.data() + pos_, b.data(), b.size());
        pos_ += b.size();
    }
    void str(std::string_view s) {
        auto len = static_cast<std::uint32_t>(s.size());
        room(5 + s.size());
        do {
            std::uint8_t b = len & 0x7F;
            len >>= 7;
            out_[pos_++] = len ? b | 0x80 : b;
        } while (len);
        if (!s.empty())
            std::memcpy(out_.data() + pos_, s.data(), s.size());
        pos_ += s.size();
    }

    // --- ids -----------------------------------------------------------------
    // The id of a shared object, queueing it the first time.
    std::int32_t reference(const void* object, Write write) {
        if (object == previous_)
            return previousId_;
        const std::int32_t counter = next_++;
        previous_ = object;
        if (const std::int32_t* known = ids_.find(object))
            return previousId_ = *known;
        ids_.insert(object, counter);
        queue_.push_back({write, object, counter});
        return previousId_ = counter;
    }
    // An object that only one member refers to (a list's items, a table's pairs).
    std::int32_t once(const void* object, Write write) {
        const std::int32_t id = next_++;
        previous_ = nullptr;
        queue_.push_back({write, object, id});
        return id;
    }
    std::int32_t valueTypeId() { return -(next_++); }

    void classHeader(const Layout& l, std::int32_t id) {
        if (owner_[l.nameSlot] == l.slot + 1) {
            u8(nrbf::RecordType::ClassWithId);
            i32(id);
            i32(ownerId_[l.nameSlot]);
            return;
        }
        u8(l.record);
        i32(id);
        bytes(l.bytes);
        owner_[l.nameSlot] = l.slot + 1;
        ownerId_[l.nameSlot] = id;
    }

    // --- members -------------------------------------------------------------
    void member(std::int32_t v) { i32(v); }
    void member(float v) { raw4(&v); }
    void member(bool v) { u8(v ? 1 : 0); }
    void member(const std::string& v) {
        u8(nrbf::RecordType::BinaryObjectString);
        i32(next_++);
        previous_ = nullptr;
        str(v);
    }
    template <class E>
    requires std::is_enum_v<E>
    void member(E v) {
        classHeader(s_.entry<E>().cls, valueTypeId());
        i32(static_cast<std::int32_t>(v));
    }
    void member(const Position& p) {
        classHeader(s_.entry<Position>().cls, valueTypeId());
        i32(p.X());
        i32(p.Y());
    }
    void member(const MaschinePlatz& m) {
        classHeader(s_.entry<MaschinePlatz>().cls, valueTypeId());
        member(m.first);
        member(m.second);
    }
    void member(const LeistungsWerte& t) {
        classHeader(s_.entry<LeistungsWerte>().cls, valueTypeId());
        member(std::get<0>(t));
        member(std::get<1>(t));
        member(std::get<2>(t));
    }
    void refer(std::int32_t id) {
        u8(nrbf::RecordType::MemberReference);
        i32(id);
    }
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value void member(const std::shared_ptr<R>& r) {
        if (!r)
            return u8(nrbf::RecordType::ObjectNull);
        refer(reference(r.get(), &StreamWriter::record<R>));
    }
    template <class T> void member(const ListPtr<T>& l) {
        if (!l)
            return u8(nrbf::RecordType::ObjectNull);
        refer(reference(l.get(), &StreamWriter::list<T>));
    }
    template <class K, class V> void member(const DictionaryPtr<K, V>& d) {
        if (!d)
            return u8(nrbf::RecordType::ObjectNull);
        refer(reference(d.get(), &StreamWriter::table<K, V>));
    }

    // --- top-level records ---------------------------------------------------
    template <class R> void record(const void* object, std::int32_t id) {
        classHeader(s_.entry<std::shared_ptr<R>>().cls, id);
        fields(*static_cast<R*>(const_cast<void*>(object)), *this);
    }

    template <class T> void list(const void* object, std::int32_t id) {
        const auto& l = *static_cast<const List<T>*>(object);
        const TypeEntry& e = s_.entry<ListPtr<T>>();
        classHeader(e.cls, id);
        // Every list without a backing array shares the one empty array of its element type.
        refer(l.Capacity() == 0 ? reference(&e.element, &StreamWriter::emptyItems<T>)
                                : once(&l, &StreamWriter::items<T>));
        i32(l.Count());
        i32(l.Version());
    }

    template <class T> void arrayHeader(std::int32_t id, std::int32_t length) {
        if constexpr (kIsPrimitive<T>) {
            u8(nrbf::RecordType::ArraySinglePrimitive);
            i32(id);
            i32(length);
        } else if constexpr (std::is_same_v<T, std::string>) {
            u8(nrbf::RecordType::ArraySingleString);
            i32(id);
            i32(length);
        } else {
            u8(nrbf::RecordType::BinaryArray);
            i32(id);
            u8(0); // single, zero-based
            i32(1);
            i32(length);
        }
    }

    template <class T> void emptyItems(const void*, std::int32_t id) {
        arrayHeader<T>(id, 0);
        bytes(s_.entry<ListPtr<T>>().arrayTail);
    }

    template <class T> void items(const void* object, std::int32_t id) {
        const auto& l = *static_cast<const List<T>*>(object);
        const std::int32_t capacity = l.Capacity();
        arrayHeader<T>(id, capacity);
        bytes(s_.entry<ListPtr<T>>().arrayTail);
        if constexpr (kIsReference<T> || std::is_same_v<T, std::string>) {
            std::int32_t nulls = 0;
            for (std::int32_t i = 0; i < l.Count(); ++i) {
                const T& x = l.RawAt(i);
                if constexpr (kIsReference<T>) {
                    if (!x) {
                        ++nulls;
                        continue;
                    }
                }
                flushNulls(nulls);
                member(x);
            }
            // Slots past the end hold nothing for reference types.
            nulls += capacity - l.Count();
            flushNulls(nulls);
        } else {
            // Value types keep what was there, past the end too.
            for (std::int32_t i = 0; i < capacity; ++i)
                member(l.RawAt(i));
        }
    }

    void flushNulls(std::int32_t& nulls) {
        if (nulls == 1) {
            u8(nrbf::RecordType::ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            u8(nrbf::RecordType::ObjectNullMultiple256);
            u8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            u8(nrbf::RecordType::ObjectNullMultiple);
            i32(nulls);
        }
        nulls = 0;
    }

    template <class K, class V> void table(const void* object, std::int32_t id) {
        const auto& d = *static_cast<const Dictionary<K, V>*>(object);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        const bool never = d.HashSize() == 0;
        classHeader(never ? e.never : e.cls, id);
        i32(d.Version());
        refer(reference(&kComparerOf<K>, &StreamWriter::comparer<K>));
        i32(d.HashSize());
        if (!never)
            refer(once(&d, &StreamWriter::pairs<K, V>));
    }

    template <class K> void comparer(const void*, std::int32_t id) {
        classHeader(s_.entry<K>().comparer, id);
    }

    template <class K, class V> void pairs(const void* object, std::int32_t id) {
        const auto& d = *static_cast<const Dictionary<K, V>*>(object);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        u8(nrbf::RecordType::BinaryArray);
        i32(id);
        u8(0); // single, zero-based
        i32(1);
        i32(d.Count());
        bytes(e.arrayTail);
        for (const auto& [k, v] : d) {
            classHeader(e.pair, valueTypeId());
            member(k);
            member(v);
        }
    }

    const Schema& s_;
    std::vector<std::uint8_t>& out_;
    std::size_t pos_ = 0;
    PointerMap ids_;
    std::vector<Pending> queue_;
    std::int32_t next_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    // Per class name: which layout's metadata the stream holds (slot + 1) and under which id.
    std::vector<std::size_t> owner_;
    std::vector<std::int32_t> ownerId_;
};

// --- reading: graph -> record ----------------------------------------------

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A game class name, possibly under a namespace.
bool isGameClass(std::string_view name, std::string_view expected) {
    if (name == expected)
        return true;
    return name.size() > expected.size() && name.substr(name.size() - expected.size()) == expected &&
           name[name.size() - expected.size() - 1] == '.';
}

class Decoder {
public:
    explicit Decoder(const Graph& g) : g_(g), memo_(g.nodes.size()) {}

    PlayerInfoPtr root() {
        PlayerInfoPtr p;
        decode(Value::ofNode(g_.root), p, "the root object");
        if (!error_.empty() || !p)
            return nullptr;
        return p;
    }
    const std::string& error() const { return error_; }

    template <class T> void field(const char* name, T& out) {
        if (!error_.empty())
            return;
        const nrbf::Node& n = g_.nodes[current_];
        const ClassInfo& cls = *n.classInfo;
        int i = -1;
        // Members usually come in declaration order; look further only if not.
        if (next_ < n.count && cls.memberNames[next_] == name)
            i = static_cast<int>(next_);
        else
            i = cls.memberIndex(name);
        if (i < 0) {
            fail(std::string("member ") + name + " missing in " + str(cls.name));
            return;
        }
        next_ = static_cast<std::uint32_t>(i) + 1;
        decode(g_.values[n.first + static_cast<std::uint32_t>(i)], out, name);
    }

private:
    bool fail(std::string why) {
        if (error_.empty())
            error_ = std::move(why);
        return false;
    }
    const nrbf::Node* classNode(const Value& v, const char* what) {
        if (!v.isNode() || g_.nodes[v.node].kind != NodeKind::Class) {
            fail(std::string(what) + " is not a record");
            return nullptr;
        }
        return &g_.nodes[v.node];
    }
    // A member of a value record by position (names of these are the writer's choice).
    bool int32At(const nrbf::Node& n, std::uint32_t i, std::int32_t& out, const char* what) {
        if (i >= n.count || !g_.values[n.first + i].is(PrimitiveType::Int32))
            return fail(std::string(what) + " has no whole-number value");
        out = g_.values[n.first + i].asInt32();
        return true;
    }
    const Value* named(const nrbf::Node& n, std::string_view name) {
        const int i = n.classInfo->memberIndex(name);
        if (i < 0) {
            fail("member " + str(name) + " missing in " + str(n.classInfo->name));
            return nullptr;
        }
        return &g_.values[n.first + static_cast<std::uint32_t>(i)];
    }
    // Each stored object becomes one C++ object; meeting it as another type is an error.
    template <class T> bool claim(std::uint32_t node, std::shared_ptr<T>& out, bool& seen) {
        Memo& m = memo_[node];
        seen = false;
        if (m.type == 0) {
            out = std::make_shared<T>();
            m.type = typeId<std::shared_ptr<T>>() + 1;
            m.object = out;
            return true;
        }
        if (m.type != typeId<std::shared_ptr<T>>() + 1)
            return fail("object " + std::to_string(g_.nodes[node].id) + " is used as two different types");
        out = std::static_pointer_cast<T>(m.object);
        seen = true;
        return true;
    }

    void decode(const Value& v, std::int32_t& out, const char* what) {
        if (!v.is(PrimitiveType::Int32)) {
            fail(std::string(what) + " is not a 32-bit integer");
            return;
        }
        out = v.asInt32();
    }
    void decode(const Value& v, float& out, const char* what) {
        if (!v.is(PrimitiveType::Single)) {
            fail(std::string(what) + " is not a single-precision number");
            return;
        }
        out = v.asSingle();
    }
    void decode(const Value& v, bool& out, const char* what) {
        if (!v.is(PrimitiveType::Boolean)) {
            fail(std::string(what) + " is not a Boolean");
            return;
        }
        out = v.asBool();
    }
    void decode(const Value& v, std::string& out, const char* what) {
        if (v.isNull()) {
            out.clear();
            return;
        }
        if (!v.isNode() || g_.nodes[v.node].kind != NodeKind::String) {
            fail(std::string(what) + " is not a text");
            return;
        }
        // One stored text may be referred to many times; every copy counts.
        const std::string_view text = g_.nodes[v.node].text;
        if (text.size() > textBytes_) {
            fail(std::string(what) + ": texts longer than a save can hold");
            return;
        }
        textBytes_ -= text.size();
        out = text;
    }
    template <class E>
    requires std::is_enum_v<E>
    void decode(const Value& v, E& out, const char* what) {
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!isGameClass(n->classInfo->name, Names<E>::game) || n->count != 1) {
            fail(std::string(what) + " is not a " + str(Names<E>::game));
            return;
        }
        std::int32_t x;
        if (int32At(*n, 0, x, what))
            out = static_cast<E>(x);
    }
    void decode(const Value& v, Position& out, const char* what) {
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!isGameClass(n->classInfo->name, "Position") || n->count != 2) {
            fail(std::string(what) + " is not a Position");
            return;
        }
        std::int32_t x, y;
        if (int32At(*n, 0, x, what) && int32At(*n, 1, y, what))
            out = Position(x, y);
    }
    void decode(const Value& v, MaschinePlatz& out, const char* what) {
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!startsWith(n->classInfo->name, "System.ValueTuple`2[[")) {
            fail(std::string(what) + " is not a pair");
            return;
        }
        const Value* a = named(*n, "Item1");
        const Value* b = a ? named(*n, "Item2") : nullptr;
        if (!b)
            return;
        decode(*a, out.first, "Item1");
        decode(*b, out.second, "Item2");
    }
    void decode(const Value& v, LeistungsWerte& out, const char* what) {
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!startsWith(n->classInfo->name, "System.ValueTuple`3[[")) {
            fail(std::string(what) + " is not a triple");
            return;
        }
        const Value* a = named(*n, "Item1");
        const Value* b = a ? named(*n, "Item2") : nullptr;
        const Value* c = b ? named(*n, "Item3") : nullptr;
        if (!c)
            return;
        decode(*a, std::get<0>(out), "Item1");
        decode(*b, std::get<1>(out), "Item2");
        decode(*c, std::get<2>(out), "Item3");
    }
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value void decode(const Value& v, std::shared_ptr<R>& out,
                                                             const char* what) {
        out = nullptr;
        if (v.isNull())
            return;
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!isGameClass(n->classInfo->name, Names<std::shared_ptr<R>>::game)) {
            fail(std::string(what) + " is a " + str(n->classInfo->name) + ", not a " +
                 str(Names<std::shared_ptr<R>>::game));
            return;
        }
        bool seen;
        if (!claim(v.node, out, seen) || seen)
            return;
        const std::uint32_t savedCurrent = current_, savedNext = next_;
        current_ = v.node;
        next_ = 0;
        fields(*out, *this);
        current_ = savedCurrent;
        next_ = savedNext;
    }
    template <class T> void decode(const Value& v, ListPtr<T>& out, const char* what) {
        out = nullptr;
        if (v.isNull())
            return;
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!startsWith(n->classInfo->name, "System.Collections.Generic.List`1[[")) {
            fail(std::string(what) + " is not a list");
            return;
        }
        bool seen;
        if (!claim(v.node, out, seen) || seen)
            return;
        const Value* items = named(*n, "_items");
        const Value* size = items ? named(*n, "_size") : nullptr;
        const Value* version = size ? named(*n, "_version") : nullptr;
        if (!version)
            return;
        std::int32_t count = 0, changes = 0;
        decode(*size, count, "_size");
        decode(*version, changes, "_version");
        if (!items->isNode() || !g_.nodes[items->node].isArray()) {
            fail(std::string(what) + " has no item array");
            return;
        }
        const nrbf::Node& array = g_.nodes[items->node];
        bool rightArray = (array.kind == NodeKind::PrimitiveArray) == kIsPrimitive<T>;
        if constexpr (kIsPrimitive<T>)
            rightArray = rightArray && array.elementType->primitive == Names<T>::primitive;
        if (!rightArray) {
            fail(std::string(what) + " holds items of the wrong type");
            return;
        }
        if (count < 0 || static_cast<std::uint32_t>(count) > array.count) {
            fail(std::string(what) + " claims more items than it holds");
            return;
        }
        // Many lists may share one array; each gets its own copy, so the copies count.
        if (array.count > listElements_) {
            fail(std::string(what) + ": lists larger than a save can hold");
            return;
        }
        listElements_ -= array.count;
        std::vector<T> raw(array.count);
        for (std::uint32_t i = 0; i < array.count && error_.empty(); ++i) {
            const Value& item = g_.values[array.first + i];
            if constexpr (!kIsReference<T> && !std::is_same_v<T, std::string>) {
                if (item.isNull()) {
                    fail(std::string(what) + " has an empty slot of a value type");
                    return;
                }
            }
            T x{};
            decode(item, x, what);
            raw[i] = std::move(x);
        }
        if (error_.empty())
            *out = List<T>::FromRaw(std::move(raw), count, changes);
    }
    template <class K, class V> void decode(const Value& v, DictionaryPtr<K, V>& out, const char* what) {
        out = nullptr;
        if (v.isNull())
            return;
        const nrbf::Node* n = classNode(v, what);
        if (!n)
            return;
        if (!startsWith(n->classInfo->name, "System.Collections.Generic.Dictionary`2[[")) {
            fail(std::string(what) + " is not a table");
            return;
        }
        bool seen;
        if (!claim(v.node, out, seen) || seen)
            return;
        const Value* version = named(*n, "Version");
        const Value* hashSize = version ? named(*n, "HashSize") : nullptr;
        if (!hashSize)
            return;
        std::int32_t changes = 0, buckets = 0;
        decode(*version, changes, "Version");
        decode(*hashSize, buckets, "HashSize");
        if (!error_.empty())
            return;
        if (buckets < 0 || buckets > kMaxHashSize) {
            fail(std::string(what) + " has an impossible size");
            return;
        }
        out->Restore(buckets, changes);
        // As in .NET: a table with no buckets never held an entry, whatever follows.
        if (buckets > 0) {
            const Value* pairs = named(*n, "KeyValuePairs");
            if (!pairs)
                return;
            if (!pairs->isNode() || g_.nodes[pairs->node].kind != NodeKind::ObjectArray) {
                fail(std::string(what) + " has no entry array");
                return;
            }
            const nrbf::Node& array = g_.nodes[pairs->node];
            for (std::uint32_t i = 0; i < array.count && error_.empty(); ++i) {
                const nrbf::Node* pair = classNode(g_.values[array.first + i], what);
                if (!pair)
                    return;
                const Value* key = named(*pair, "key");
                const Value* value = key ? named(*pair, "value") : nullptr;
                if (!value)
                    return;
                K k{};
                V x{};
                decode(*key, k, "key");
                decode(*value, x, "value");
                if (!error_.empty())
                    return;
                if constexpr (kIsReference<K>) {
                    if (!k) {
                        fail(std::string(what) + " has an entry without a key");
                        return;
                    }
                }
                if (!out->Add(k, std::move(x))) {
                    fail(std::string(what) + " has a key twice");
                    return;
                }
            }
        }
        out->SetVersion(changes);
    }

    struct Memo {
        int type = 0; // typeId + 1 of the C++ object made from the node
        std::shared_ptr<void> object;
    };

    const Graph& g_;
    std::vector<Memo> memo_;
    std::string error_;
    std::uint32_t current_ = 0;
    std::uint32_t next_ = 0;
    std::size_t listElements_ = kMaxListElements;
    std::size_t textBytes_ = kMaxTextBytes;
};

// --- reading the game's own layout: bytes -> record -------------------------

template <class T> struct ItemsOf {};          // a list's backing array
template <class K, class V> struct PairsOf {}; // a table's entry array
template <class K> struct ComparerOf {};       // the comparer of a key type

// Reads a stream laid out as the writer above lays it out (which is how
// BinaryFormatter lays out these types), straight into the records: class
// metadata must match the schema byte for byte, every object is named by a
// reference before its record comes, value types and strings are inline.
// Anything else gives up, and the stream goes through the general graph
// reader, which also names what is wrong with a damaged one. So this reader
// must be right when it succeeds and safe on every input, nothing more.
// Nothing here recurses on what a file says: only value types nest, and only
// as deep as the types do.
class StreamReader {
public:
    StreamReader(const std::uint8_t* data, std::size_t size) : begin_(data), p_(data), end_(data + size) {
        // About what the game's saves need; both grow if a stream needs more.
        slots_.reserve(size / 48 + 16);
        valueIds_.resize(size / 48 + 16);
        waiters_.reserve(64);
    }

    PlayerInfoPtr run(std::string& libraryName) {
        std::uint8_t rt;
        std::int32_t rootId, headerId, major, minor, libId;
        std::string_view lib;
        if (!u8(rt) || rt != static_cast<std::uint8_t>(nrbf::RecordType::SerializedStreamHeader) ||
            !i32(rootId) || !i32(headerId) || !i32(major) || !i32(minor) || major != 1 || minor != 0)
            return nullptr;
        PlayerInfoPtr root;
        if (!refer(rootId, &StreamReader::record<PlayerInfo>, root))
            return nullptr;
        // The game's library comes first; its id is no object's.
        if (!u8(rt) || rt != static_cast<std::uint8_t>(nrbf::RecordType::BinaryLibrary) || !i32(libId) ||
            !str(lib) || !claimId(libId, kLibrary))
            return nullptr;
        schema_ = schemaFor(lib);
        metaId_.assign(schema_->layoutCount(), 0);
        for (;;) {
            std::int32_t id;
            if (!u8(rt))
                return nullptr;
            if (rt == static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd))
                break;
            // Every object record starts with its id, and its object must have been named.
            if (!i32(id) || id <= 0 || static_cast<std::size_t>(id) >= slots_.size() ||
                slots_[static_cast<std::size_t>(id)].state != State::Named)
                return nullptr;
            Slot& s = slots_[static_cast<std::size_t>(id)];
            s.state = State::Done;
            --pending_;
            // s may move while the record is read: take what it holds first.
            const Read read = s.read;
            const Target t{s.object.get(), s.waiters};
            if (!(this->*read)(t, id, rt))
                return nullptr;
        }
        if (p_ != end_ || pending_ != 0)
            return nullptr;
        libraryName = lib;
        return root;
    }

    template <class T> void field(const char*, T& v) {
        if (ok_)
            ok_ = member(v);
    }

private:
    struct Target {
        void* object;         // records, lists, tables
        std::int32_t waiters; // arrays: the first list or table waiting for the elements
    };
    using Read = bool (StreamReader::*)(const Target&, std::int32_t, std::uint8_t);
    enum class State : std::uint8_t { Free, Named, Done };
    struct Slot {
        State state = State::Free;
        int kind = 0; // typeId of what the id stands for
        Read read = nullptr;
        std::shared_ptr<void> object;
        std::int32_t waiters = -1;
    };
    struct Waiter {
        void* target; // the list or table
        std::int32_t size;
        std::int32_t version;
        std::int32_t next;
    };
    static constexpr int kLibrary = -1;
    static constexpr int kString = -2;

    // --- input ---------------------------------------------------------------
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    // The writer's id counter moves once per record or reference, each of
    // which takes more than four bytes: a larger id is not the writer's. This
    // also keeps the id tables in proportion to the bytes read.
    std::int32_t idLimit() const { return static_cast<std::int32_t>((p_ - begin_) / 4 + 16); }
    bool u8(std::uint8_t& v) {
        if (p_ == end_)
            return false;
        v = *p_++;
        return true;
    }
    bool expect(nrbf::RecordType r) {
        std::uint8_t b;
        return u8(b) && b == static_cast<std::uint8_t>(r);
    }
    bool raw4(void* out) {
        if (left() < 4)
            return false;
        std::memcpy(out, p_, 4); // the stream is little-endian, as is every machine the game runs on
        p_ += 4;
        return true;
    }
    bool i32(std::int32_t& v) { return raw4(&v); }
    bool count(std::int32_t& v) { return raw4(&v) && v >= 0; }
    bool str(std::string_view& out) {
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!u8(b) || (i == 4 && b > 0x07))
                return false;
            len |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80))
                break;
        }
        if (len > left() || !nrbf::validUtf8(p_, len))
            return false;
        out = std::string_view(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        return true;
    }
    bool same(const std::vector<std::uint8_t>& bytes) {
        if (left() < bytes.size() || (!bytes.empty() && std::memcmp(p_, bytes.data(), bytes.size()) != 0))
            return false;
        p_ += bytes.size();
        return true;
    }
    bool spend(std::int32_t elements) {
        if (static_cast<std::size_t>(elements) > budget_)
            return false;
        budget_ -= static_cast<std::size_t>(elements);
        return true;
    }

    // --- ids -------------------------------------------------------------------
    Slot* slot(std::int32_t id) {
        if (id <= 0 || id > idLimit())
            return nullptr;
        if (slots_.size() <= static_cast<std::size_t>(id))
            slots_.resize(static_cast<std::size_t>(id) + 1);
        return &slots_[static_cast<std::size_t>(id)];
    }
    // An id that stands for something without a record of its own to come.
    bool claimId(std::int32_t id, int kind) {
        Slot* s = slot(id);
        if (!s || s->state != State::Free)
            return false;
        s->state = State::Done;
        s->kind = kind;
        return true;
    }
    // An id named by a reference: what it stands for, and how its record is read.
    Slot* name(std::int32_t id, int kind, Read read) {
        Slot* s = slot(id);
        if (!s)
            return nullptr;
        if (s->state == State::Free) {
            s->state = State::Named;
            s->kind = kind;
            s->read = read;
            ++pending_;
        } else if (s->kind != kind) {
            return nullptr;
        }
        return s;
    }
    template <class Obj> bool refer(std::int32_t id, Read read, std::shared_ptr<Obj>& out) {
        Slot* s = name(id, typeId<std::shared_ptr<Obj>>(), read);
        if (!s)
            return false;
        if (!s->object)
            s->object = std::make_shared<Obj>();
        out = std::static_pointer_cast<Obj>(s->object);
        return true;
    }
    // A list or table waiting for the array its elements are in.
    bool await(std::int32_t id, int kind, Read read, Waiter w) {
        Slot* s = name(id, kind, read);
        if (!s || s->state == State::Done)
            return false;
        w.next = s->waiters;
        s->waiters = static_cast<std::int32_t>(waiters_.size());
        waiters_.push_back(w);
        return true;
    }

    bool classHeader(const Layout& l, std::uint8_t rt, std::int32_t id) {
        if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ClassWithId)) {
            std::int32_t meta;
            return i32(meta) && meta != 0 && meta == metaId_[l.slot];
        }
        if (rt != static_cast<std::uint8_t>(l.record) || !same(l.bytes))
            return false;
        metaId_[l.slot] = id;
        return true;
    }
    // An inline value-type record: a fresh negative id, then its class.
    bool valueHeader(const Layout& l) {
        std::uint8_t rt;
        std::int32_t id;
        if (!u8(rt) || !i32(id) || id >= 0 || id < -idLimit())
            return false;
        const auto index = static_cast<std::size_t>(-id);
        if (valueIds_.size() <= index) [[unlikely]]
            valueIds_.resize(std::max(index + 1, valueIds_.size() * 2));
        if (valueIds_[index])
            return false;
        valueIds_[index] = 1;
        return classHeader(l, rt, id);
    }

    // --- members -------------------------------------------------------------
    bool member(std::int32_t& v) { return raw4(&v); }
    bool member(float& v) { return raw4(&v); }
    bool member(bool& v) {
        std::uint8_t b;
        if (!u8(b))
            return false;
        v = b != 0;
        return true;
    }
    bool stringRecord(std::string& out) {
        std::int32_t id;
        std::string_view text;
        if (!i32(id) || !claimId(id, kString) || !str(text))
            return false;
        out.assign(text);
        return true;
    }
    bool member(std::string& v) {
        std::uint8_t rt;
        if (!u8(rt))
            return false;
        if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)) {
            v.clear();
            return true;
        }
        return rt == static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString) && stringRecord(v);
    }
    template <class E>
    requires std::is_enum_v<E>
    bool member(E& v) {
        std::int32_t x;
        if (!valueHeader(schema_->entry<E>().cls) || !i32(x))
            return false;
        v = static_cast<E>(x);
        return true;
    }
    bool member(Position& p) {
        std::int32_t x, y;
        if (!valueHeader(schema_->entry<Position>().cls) || !i32(x) || !i32(y))
            return false;
        p = Position(x, y);
        return true;
    }
    bool member(MaschinePlatz& m) {
        return valueHeader(schema_->entry<MaschinePlatz>().cls) && member(m.first) && member(m.second);
    }
    bool member(LeistungsWerte& t) {
        return valueHeader(schema_->entry<LeistungsWerte>().cls) && member(std::get<0>(t)) &&
               member(std::get<1>(t)) && member(std::get<2>(t));
    }
    // A member that refers to a shared object: null or a reference.
    template <class Obj> bool shared(std::shared_ptr<Obj>& out, Read read) {
        std::uint8_t rt;
        std::int32_t id;
        if (!u8(rt))
            return false;
        if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)) {
            out = nullptr;
            return true;
        }
        return rt == static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) && i32(id) &&
               refer(id, read, out);
    }
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value bool member(std::shared_ptr<R>& r) {
        return shared(r, &StreamReader::record<R>);
    }
    template <class T> bool member(ListPtr<T>& l) { return shared(l, &StreamReader::list<T>); }
    template <class K, class V> bool member(DictionaryPtr<K, V>& d) {
        return shared(d, &StreamReader::table<K, V>);
    }

    // --- top-level records ---------------------------------------------------
    template <class R> bool record(const Target& t, std::int32_t id, std::uint8_t rt) {
        if (!classHeader(schema_->entry<std::shared_ptr<R>>().cls, rt, id))
            return false;
        fields(*static_cast<R*>(t.object), *this);
        return ok_;
    }

    template <class T> bool list(const Target& t, std::int32_t id, std::uint8_t rt) {
        std::int32_t items, size, version;
        return classHeader(schema_->entry<ListPtr<T>>().cls, rt, id) &&
               expect(nrbf::RecordType::MemberReference) && i32(items) && i32(size) && i32(version) &&
               await(items, typeId<ItemsOf<T>>(), &StreamReader::items<T>, {t.object, size, version, -1});
    }

    // The array record's header up to the element type; gives the length.
    bool arrayHeader(std::uint8_t rt, nrbf::RecordType expected, std::int32_t& length) {
        if (rt != static_cast<std::uint8_t>(expected))
            return false;
        if (expected == nrbf::RecordType::BinaryArray) {
            std::uint8_t shape;
            std::int32_t rank;
            if (!u8(shape) || shape != 0 || !i32(rank) || rank != 1) // single, zero-based
                return false;
        }
        return count(length) && spend(length);
    }

    // Elements of a reference type: nulls, runs of nulls, or what `one` reads.
    template <class T, class One> bool references(std::vector<T>& out, One one) {
        const auto n = static_cast<std::uint32_t>(out.size());
        for (std::uint32_t i = 0; i < n;) {
            std::uint8_t rt;
            if (!u8(rt))
                return false;
            std::uint32_t nulls = 0;
            if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)) {
                nulls = 1;
            } else if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple256)) {
                std::uint8_t b;
                if (!u8(b))
                    return false;
                nulls = b;
            } else if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple)) {
                std::int32_t c;
                if (!count(c))
                    return false;
                nulls = static_cast<std::uint32_t>(c);
            } else {
                if (!one(rt, out[i]))
                    return false;
                ++i;
                continue;
            }
            if (nulls < 1 || nulls > n - i)
                return false;
            i += nulls; // the slots are empty already
        }
        return true;
    }

    template <class T> bool items(const Target& t, std::int32_t, std::uint8_t rt) {
        constexpr nrbf::RecordType kind = kIsPrimitive<T> ? nrbf::RecordType::ArraySinglePrimitive
                                          : std::is_same_v<T, std::string>
                                              ? nrbf::RecordType::ArraySingleString
                                              : nrbf::RecordType::BinaryArray;
        std::int32_t length;
        if (!arrayHeader(rt, kind, length) || !same(schema_->entry<ListPtr<T>>().arrayTail))
            return false;
        // Only runs of nulls may take less than a byte per element.
        if constexpr (!kIsReference<T> && !std::is_same_v<T, std::string>) {
            if (static_cast<std::size_t>(length) > left())
                return false;
        }
        std::vector<T> raw(static_cast<std::size_t>(length));
        if constexpr (std::is_same_v<T, std::string>) {
            if (!references(raw, [this](std::uint8_t r, std::string& s) {
                    return r == static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString) &&
                           stringRecord(s);
                }))
                return false;
        } else if constexpr (kIsReference<T>) {
            if (!references(raw, [this](std::uint8_t r, T& x) {
                    std::int32_t id;
                    return r == static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) && i32(id) &&
                           refer(id, &StreamReader::record<typename T::element_type>, x);
                }))
                return false;
        } else {
            for (std::size_t i = 0; i < raw.size(); ++i) {
                T x{};
                if (!member(x))
                    return false;
                raw[i] = std::move(x);
            }
        }
        for (std::int32_t w = t.waiters; w >= 0;) {
            const Waiter& waiter = waiters_[static_cast<std::size_t>(w)];
            // Each list sharing the array gets its own copy: the copies count.
            if (waiter.size < 0 || waiter.size > length || static_cast<std::size_t>(length) > listElements_)
                return false;
            listElements_ -= static_cast<std::size_t>(length);
            w = waiter.next;
            *static_cast<List<T>*>(waiter.target) =
                List<T>::FromRaw(w < 0 ? std::move(raw) : raw, waiter.size, waiter.version);
        }
        return true;
    }

    template <class K, class V> bool table(const Target& t, std::int32_t id, std::uint8_t rt) {
        const TypeEntry& e = schema_->entry<DictionaryPtr<K, V>>();
        bool filled;
        if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ClassWithId)) {
            std::int32_t meta;
            if (!i32(meta) || meta == 0 || (meta != metaId_[e.cls.slot] && meta != metaId_[e.never.slot]))
                return false;
            filled = meta == metaId_[e.cls.slot];
        } else if (rt == static_cast<std::uint8_t>(e.cls.record) && same(e.cls.bytes)) {
            metaId_[e.cls.slot] = id;
            filled = true;
        } else if (rt == static_cast<std::uint8_t>(e.never.record) && same(e.never.bytes)) {
            metaId_[e.never.slot] = id;
            filled = false;
        } else {
            return false;
        }
        std::int32_t version, comparer, buckets, pairs;
        if (!i32(version) || !expect(nrbf::RecordType::MemberReference) || !i32(comparer) ||
            !name(comparer, typeId<ComparerOf<K>>(), &StreamReader::comparer<K>) || !i32(buckets))
            return false;
        // A table without buckets never held an entry; one with buckets lists them.
        if (buckets < 0 || buckets > kMaxHashSize || filled != (buckets > 0))
            return false;
        static_cast<Dictionary<K, V>*>(t.object)->Restore(buckets, version);
        return !filled || (expect(nrbf::RecordType::MemberReference) && i32(pairs) &&
                           await(pairs, typeId<PairsOf<K, V>>(), &StreamReader::pairs<K, V>,
                                 {t.object, 0, version, -1}));
    }

    template <class K> bool comparer(const Target&, std::int32_t id, std::uint8_t rt) {
        return classHeader(schema_->entry<K>().comparer, rt, id);
    }

    template <class K, class V> bool pairs(const Target& t, std::int32_t, std::uint8_t rt) {
        const TypeEntry& e = schema_->entry<DictionaryPtr<K, V>>();
        std::int32_t length;
        if (!arrayHeader(rt, nrbf::RecordType::BinaryArray, length) || !same(e.arrayTail) ||
            static_cast<std::size_t>(length) > left())
            return false;
        std::vector<std::pair<K, V>> entries(static_cast<std::size_t>(length));
        for (auto& [k, v] : entries) {
            if (!valueHeader(e.pair) || !member(k) || !member(v))
                return false;
            if constexpr (kIsReference<K>) {
                if (!k)
                    return false;
            }
        }
        for (std::int32_t w = t.waiters; w >= 0;) {
            const Waiter& waiter = waiters_[static_cast<std::size_t>(w)];
            auto& d = *static_cast<Dictionary<K, V>*>(waiter.target);
            for (const auto& [k, v] : entries)
                if (!d.Add(k, v))
                    return false;
            d.SetVersion(waiter.version);
            w = waiter.next;
        }
        return true;
    }

    const std::uint8_t* begin_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    std::size_t budget_ = nrbf::ReadLimits{}.maxArrayElements;
    std::size_t listElements_ = kMaxListElements;
    std::shared_ptr<const Schema> schema_;
    std::vector<std::int32_t> metaId_;   // per layout: the id of the record that gave it in full
    std::vector<Slot> slots_;            // by positive id
    std::vector<std::uint8_t> valueIds_; // negative ids taken by value types
    std::vector<Waiter> waiters_;
    std::size_t pending_ = 0; // named objects whose record has not come yet
    bool ok_ = true;
};

// --- the text dump -----------------------------------------------------------

std::string floatText(float f) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

class Dumper {
public:
    std::string out;

    void root(PlayerInfo& p) {
        out += "PlayerInfo\n";
        fields(p, *this);
    }
    template <class T> void field(const char* name, T& v) {
        line(prefix_.empty() ? std::string(name) : prefix_ + "." + name, v);
    }

private:
    void emit(const std::string& path, const std::string& text) {
        out += path;
        out += " = ";
        out += text;
        out += '\n';
    }
    static std::string text(std::int32_t v) { return std::to_string(v); }
    static std::string text(float v) { return floatText(v); }
    static std::string text(bool v) { return v ? "true" : "false"; }
    static std::string text(const std::string& v) { return quoted(v); }
    template <class E>
    requires std::is_enum_v<E>
    static std::string text(E v) {
        return ToString(v) + " (" + std::to_string(static_cast<std::int32_t>(v)) + ")";
    }
    static std::string text(const Position& p) { return p.ToString(); }
    static std::string text(const MaschinePlatz& m) {
        return "(" + text(m.first) + ", " + text(m.second) + ")";
    }
    static std::string text(const LeistungsWerte& t) {
        return "(" + text(std::get<0>(t)) + ", " + text(std::get<1>(t)) + ", " + text(std::get<2>(t)) + ")";
    }

    template <class T> void line(const std::string& path, T& v) {
        if constexpr (IsRecord<T>::value || IsList<T>::value || IsTable<T>::value) {
            if (!v) {
                emit(path, "null");
                return;
            }
            const auto [it, isNew] = seen_.try_emplace(v.get(), path);
            if (!isNew) {
                emit(path, "@" + it->second);
                return;
            }
            if constexpr (IsRecord<T>::value) {
                emit(path, str(Names<T>::dump));
                const std::string saved = prefix_;
                prefix_ = path;
                fields(*v, *this);
                prefix_ = saved;
            } else if constexpr (IsList<T>::value) {
                emit(path, dumpName<T>() + " (" + std::to_string(v->Count()) + ")");
                for (std::int32_t i = 0; i < v->Count(); ++i)
                    line(path + "[" + std::to_string(i) + "]", (*v)[i]);
            } else {
                emit(path, dumpName<T>() + " (" + std::to_string(v->Count()) + ")");
                std::int32_t i = 0;
                for (auto [k, x] : *v) {
                    const std::string at = path + "{" + std::to_string(i++) + "}";
                    auto key = k;
                    line(at + ".key", key);
                    line(at + ".value", x);
                }
            }
        } else {
            emit(path, text(v));
        }
    }

    std::string prefix_;
    std::unordered_map<const void*, std::string> seen_;
};

} // namespace

DecodedPlayer DecodePlayerGeneral(const std::uint8_t* data, std::size_t size) {
    DecodedPlayer result;
    nrbf::ReadResult read = nrbf::read(data, size);
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    const Graph& g = read.graph;
    const nrbf::Node& root = g.nodes[g.root];
    if (!isGameClass(root.classInfo->name, "PlayerInfo")) {
        result.error = "the stream holds a " + str(root.classInfo->name) + ", not a PlayerInfo";
        return result;
    }
    if (const std::string_view* lib = g.libraryName(root.classInfo->libraryId))
        result.libraryName = *lib;
    Decoder d(g);
    result.player = d.root();
    if (!result.player)
        result.error = d.error();
    return result;
}

DecodedPlayer DecodePlayer(const std::uint8_t* data, std::size_t size) {
    // Saves the game wrote take the direct way; any other stream, and every
    // damaged one, the general way.
    if (size <= nrbf::ReadLimits{}.maxBytes) {
        DecodedPlayer result;
        result.player = StreamReader(data, size).run(result.libraryName);
        if (result.player)
            return result;
    }
    return DecodePlayerGeneral(data, size);
}

void EncodePlayer(const PlayerInfo& player, std::vector<std::uint8_t>& out, std::string_view libraryName) {
    const std::shared_ptr<const Schema> schema = schemaFor(libraryName);
    StreamWriter(*schema, out).root(player);
}

std::vector<std::uint8_t> EncodePlayer(const PlayerInfo& player, std::string_view libraryName) {
    std::vector<std::uint8_t> out;
    EncodePlayer(player, out, libraryName);
    return out;
}

std::string DumpPlayer(const PlayerInfo& player) {
    Dumper d;
    d.root(const_cast<PlayerInfo&>(player));
    return std::move(d.out);
}

} // namespace akk
