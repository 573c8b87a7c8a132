// How the save record maps onto the serialization graph. Each record type
// lists its fields once (the `fields` functions below); the same list drives
// the class metadata, the writer, the reader and the text dump, so a field
// cannot be stored under one name and read under another.
#include "persistence/SaveFile.h"

#include "persistence/nrbf/Nrbf.h"

#include <atomic>
#include <charconv>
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
constexpr std::int32_t kGameLibrary = 1; // the game's library in graphs built here
constexpr std::int32_t kMaxHashSize = 1 << 16;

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

struct TypeEntry {
    ClassInfo cls;      // records, value types, lists; tables: the filled layout
    ClassInfo never;    // tables: the layout of a table that never held an entry
    ClassInfo pair;     // tables: the key-value pair
    ClassInfo comparer; // tables: the key type's default comparer
    TypeInfo element;   // lists: the array's element type; tables: the pair array's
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
    explicit Schema(std::string library) : lib(std::move(library)) { ensure<PlayerInfoPtr>(); }
    template <class T> const TypeEntry& entry() const {
        return *entries_[static_cast<std::size_t>(typeId<T>())];
    }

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
            e.cls = {keep(clrName<T>(lib)), kGameLibrary, true, {"value__"}, {i32}};
        } else if constexpr (std::is_same_v<T, Position>) {
            e.cls = {
                "Position", kGameLibrary, true, {"<X>k__BackingField", "<Y>k__BackingField"}, {i32, i32}};
        } else if constexpr (std::is_same_v<T, MaschinePlatz>) {
            ensure<Maschine>();
            ensure<Position>();
            e.cls = {keep(clrName<T>(lib)),
                     0,
                     true,
                     {"Item1", "Item2"},
                     {memberType<Maschine>(lib, strings_), memberType<Position>(lib, strings_)}};
        } else if constexpr (std::is_same_v<T, LeistungsWerte>) {
            const TypeInfo f = primitiveMember(PrimitiveType::Single);
            e.cls = {keep(clrName<T>(lib)), 0, true, {"Item1", "Item2", "Item3"}, {f, f, f}};
        } else if constexpr (IsRecord<T>::value) {
            e.cls.name = keep(clrName<T>(lib));
            e.cls.libraryId = kGameLibrary;
            typename T::element_type dummy;
            SchemaBuilder b{*this, e.cls};
            fields(dummy, b);
        } else if constexpr (IsList<T>::value) {
            using U = typename IsList<T>::Element;
            ensure<U>();
            e.cls = {keep(clrName<T>(lib)),
                     0,
                     true,
                     {"_items", "_size", "_version"},
                     {arrayType<U>(lib, strings_), i32, i32}};
            e.element = memberType<U>(lib, strings_);
        } else {
            using K = typename IsTable<T>::Key;
            using V = typename IsTable<T>::Mapped;
            ensure<K>();
            ensure<V>();
            const std::string args = "[[" + qualified<K>(lib) + "],[" + qualified<V>(lib) + "]]";
            const std::string pairName = "System.Collections.Generic.KeyValuePair`2" + args;
            e.pair = {keep(pairName),
                      0,
                      true,
                      {"key", "value"},
                      {memberType<K>(lib, strings_), memberType<V>(lib, strings_)}};
            e.element = systemClass(strings_, pairName);
            e.comparer.name = keep(
                std::is_same_v<K, std::int32_t>
                    ? "System.Collections.Generic.GenericEqualityComparer`1[[" + qualified<K>(lib) + "]]"
                    : "System.Collections.Generic.ObjectEqualityComparer`1[[" + qualified<K>(lib) + "]]");
            const TypeInfo cmp = systemClass(strings_, str(e.comparer.name));
            e.never = {keep(clrName<T>(lib)), 0, true, {"Version", "Comparer", "HashSize"}, {i32, cmp, i32}};
            e.cls = {keep(clrName<T>(lib)),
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
    std::vector<std::unique_ptr<TypeEntry>> entries_;
};

template <class T> void SchemaBuilder::field(const char* name, T&) {
    schema.ensure<T>();
    cls.memberNames.emplace_back(name);
    cls.memberTypes.push_back(memberType<T>(schema.lib, schema.strings_));
}

// Schemas are built once per library name and never change afterwards.
const Schema& schemaFor(std::string_view lib) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<Schema>> schemas;
    std::lock_guard lock(mutex);
    for (const auto& s : schemas)
        if (s->lib == lib)
            return *s;
    schemas.push_back(std::make_unique<Schema>(str(lib)));
    return *schemas.back();
}

// --- identity maps ----------------------------------------------------------

// Pointer -> node, open addressing (a save has a few hundred shared objects).
class PointerMap {
public:
    PointerMap() : slots_(256) {}
    std::uint32_t* find(const void* p) {
        Slot& s = probe(p);
        return s.key ? &s.node : nullptr;
    }
    void insert(const void* p, std::uint32_t node) {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        Slot& s = probe(p);
        s = {p, node};
        ++used_;
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::uint32_t node = 0;
    };
    Slot& probe(const void* p) {
        const std::size_t mask = slots_.size() - 1;
        auto h = reinterpret_cast<std::uintptr_t>(p);
        std::size_t i = static_cast<std::size_t>((h >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots_[i].key && slots_[i].key != p)
            i = (i + 1) & mask;
        return slots_[i];
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.key)
                probe(s.key) = s;
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// --- writing: record -> graph ----------------------------------------------

class Encoder {
public:
    Encoder(Graph& g, const Schema& s) : g_(g), s_(s) {
        g_.libraries.push_back({kGameLibrary, s.lib});
        g_.nodes.reserve(2048);
        g_.values.reserve(8192);
    }

    void root(const PlayerInfo& p) { g_.root = record(p); }

    template <class T> void field(const char*, T& v) {
        const Value x = value(v);
        g_.values[g_.nodes[current_].first + next_++] = x;
    }

private:
    std::uint32_t node(NodeKind kind, bool valueType, const ClassInfo* cls, std::uint32_t count) {
        nrbf::Node n;
        n.kind = kind;
        n.valueType = valueType;
        n.classInfo = cls;
        n.first = static_cast<std::uint32_t>(g_.values.size());
        n.count = count;
        g_.values.resize(g_.values.size() + count);
        g_.nodes.push_back(std::move(n));
        return static_cast<std::uint32_t>(g_.nodes.size() - 1);
    }
    void set(std::uint32_t n, std::uint32_t i, const Value& v) { g_.values[g_.nodes[n].first + i] = v; }

    template <class R> std::uint32_t record(const R& r) {
        const auto& cls = s_.entry<std::shared_ptr<R>>().cls;
        const std::uint32_t n =
            node(NodeKind::Class, false, &cls, static_cast<std::uint32_t>(cls.memberNames.size()));
        memo_.insert(&r, n);
        const std::uint32_t savedCurrent = current_, savedNext = next_;
        current_ = n;
        next_ = 0;
        fields(const_cast<R&>(r), *this);
        current_ = savedCurrent;
        next_ = savedNext;
        return n;
    }

    Value value(std::int32_t v) { return Value::ofInt32(v); }
    Value value(bool v) { return Value::ofBool(v); }
    Value value(float v) { return Value::ofSingle(v); }
    Value value(const std::string& v) {
        const std::uint32_t n = node(NodeKind::String, false, nullptr, 0);
        g_.nodes[n].text = v;
        return Value::ofNode(n);
    }
    template <class E>
    requires std::is_enum_v<E> Value value(E v) {
        const std::uint32_t n = node(NodeKind::Class, true, &s_.entry<E>().cls, 1);
        set(n, 0, Value::ofInt32(static_cast<std::int32_t>(v)));
        return Value::ofNode(n);
    }
    Value value(const Position& p) {
        const std::uint32_t n = node(NodeKind::Class, true, &s_.entry<Position>().cls, 2);
        set(n, 0, Value::ofInt32(p.X()));
        set(n, 1, Value::ofInt32(p.Y()));
        return Value::ofNode(n);
    }
    Value value(const MaschinePlatz& m) {
        const std::uint32_t n = node(NodeKind::Class, true, &s_.entry<MaschinePlatz>().cls, 2);
        const Value a = value(m.first);
        set(n, 0, a);
        const Value b = value(m.second);
        set(n, 1, b);
        return Value::ofNode(n);
    }
    Value value(const LeistungsWerte& t) {
        const std::uint32_t n = node(NodeKind::Class, true, &s_.entry<LeistungsWerte>().cls, 3);
        set(n, 0, Value::ofSingle(std::get<0>(t)));
        set(n, 1, Value::ofSingle(std::get<1>(t)));
        set(n, 2, Value::ofSingle(std::get<2>(t)));
        return Value::ofNode(n);
    }
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value Value value(const std::shared_ptr<R>& r) {
        if (!r)
            return Value::null();
        if (const std::uint32_t* n = memo_.find(r.get()))
            return Value::ofNode(*n);
        return Value::ofNode(record(*r));
    }
    template <class T> Value value(const ListPtr<T>& l) {
        if (!l)
            return Value::null();
        if (const std::uint32_t* n = memo_.find(l.get()))
            return Value::ofNode(*n);
        const TypeEntry& e = s_.entry<ListPtr<T>>();
        const std::uint32_t n = node(NodeKind::Class, false, &e.cls, 3);
        memo_.insert(l.get(), n);
        const auto capacity = static_cast<std::uint32_t>(l->Capacity());
        const NodeKind arrayKind = kIsPrimitive<T> ? NodeKind::PrimitiveArray : NodeKind::ObjectArray;
        std::uint32_t items;
        // Every list without a backing array shares the one empty array of its element type.
        if (capacity == 0) {
            if (const std::uint32_t* shared = memo_.find(&e.element)) {
                items = *shared;
            } else {
                items = node(arrayKind, false, nullptr, 0);
                g_.nodes[items].elementType = &e.element;
                memo_.insert(&e.element, items);
            }
        } else {
            items = node(arrayKind, false, nullptr, capacity);
            g_.nodes[items].elementType = &e.element;
            for (std::uint32_t i = 0; i < capacity; ++i) {
                // Slots past the end hold nothing for reference types; value types keep what was there.
                if ((kIsReference<T> || std::is_same_v<T, std::string>)&&i >=
                    static_cast<std::uint32_t>(l->Count()))
                    continue;
                const Value v = value(l->RawAt(static_cast<std::int32_t>(i)));
                set(items, i, v);
            }
        }
        set(n, 0, Value::ofNode(items));
        set(n, 1, Value::ofInt32(l->Count()));
        set(n, 2, Value::ofInt32(l->Version()));
        return Value::ofNode(n);
    }
    template <class K, class V> Value value(const DictionaryPtr<K, V>& d) {
        if (!d)
            return Value::null();
        if (const std::uint32_t* n = memo_.find(d.get()))
            return Value::ofNode(*n);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        const bool never = d->HashSize() == 0;
        const std::uint32_t n = node(NodeKind::Class, false, never ? &e.never : &e.cls, never ? 3 : 4);
        memo_.insert(d.get(), n);
        // One comparer object per key type, shared by every table.
        std::uint32_t comparer;
        if (const std::uint32_t* c = memo_.find(&e.comparer)) {
            comparer = *c;
        } else {
            comparer = comparerNode(e.comparer);
        }
        set(n, 0, Value::ofInt32(d->Version()));
        set(n, 1, Value::ofNode(comparer));
        set(n, 2, Value::ofInt32(d->HashSize()));
        if (!never) {
            const std::uint32_t pairs =
                node(NodeKind::ObjectArray, false, nullptr, static_cast<std::uint32_t>(d->Count()));
            g_.nodes[pairs].elementType = &e.element;
            std::uint32_t i = 0;
            for (auto [k, v] : *d) {
                const std::uint32_t pair = node(NodeKind::Class, true, &e.pair, 2);
                const Value kv = value(k);
                set(pair, 0, kv);
                const Value vv = value(v);
                set(pair, 1, vv);
                set(pairs, i++, Value::ofNode(pair));
            }
            set(n, 3, Value::ofNode(pairs));
        }
        return Value::ofNode(n);
    }
    std::uint32_t comparerNode(const ClassInfo& cls) {
        // Comparers of one key name are one object even across table types.
        for (const auto& [info, n] : comparers_)
            if (info->name == cls.name) {
                memo_.insert(&cls, n);
                return n;
            }
        const std::uint32_t n = node(NodeKind::Class, false, &cls, 0);
        memo_.insert(&cls, n);
        comparers_.push_back({&cls, n});
        return n;
    }

    Graph& g_;
    const Schema& s_;
    PointerMap memo_;
    std::vector<std::pair<const ClassInfo*, std::uint32_t>> comparers_;
    std::uint32_t current_ = 0;
    std::uint32_t next_ = 0;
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
        out = g_.nodes[v.node].text;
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

DecodedPlayer DecodePlayer(const std::uint8_t* data, std::size_t size) {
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

void EncodePlayer(const PlayerInfo& player, std::vector<std::uint8_t>& out, std::string_view libraryName) {
    Graph g;
    Encoder e(g, schemaFor(libraryName));
    e.root(player);
    nrbf::write(g, out);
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
