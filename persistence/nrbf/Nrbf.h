#pragma once
// The object graph of a .NET binary serialization stream (MS-NRBF), as plain
// data: one node per stored object, values that refer to nodes by index, and
// the class metadata the stream carried. The reader fills it from bytes, the
// writer turns it back into bytes the way .NET's BinaryFormatter orders them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace akk::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Bytes a primitive takes in the stream; 0 for kinds that are not fixed-size
// (Decimal and String are length-prefixed texts, None/Null are invalid here).
int primitiveSize(PrimitiveType t);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values past Unicode): the only texts a stream may hold.
bool validUtf8(const std::uint8_t* s, std::size_t n);

// The declared type of one member or array element.
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // for Primitive and PrimitiveArray
    std::string_view className;                    // for SystemClass and Class
    std::int32_t libraryId = 0;                    // for Class

    bool operator==(const TypeInfo&) const = default;
};

// Class metadata as a stream states it once and later records refer to.
struct ClassInfo {
    std::string_view name;
    std::int32_t libraryId = 0; // 0 for system classes (no library record)
    bool hasTypes = true;       // false: member types were not transmitted
    std::vector<std::string_view> memberNames;
    std::vector<TypeInfo> memberTypes;

    bool system() const { return libraryId == 0; }
    // The record that states this metadata in full.
    RecordType record() const {
        if (system())
            return hasTypes ? RecordType::SystemClassWithMembersAndTypes : RecordType::SystemClassWithMembers;
        return hasTypes ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers;
    }
    // Same layout: what lets a writer refer to earlier metadata.
    bool sameLayout(const ClassInfo& o) const {
        return name == o.name && libraryId == o.libraryId && hasTypes == o.hasTypes &&
               memberNames == o.memberNames && memberTypes == o.memberTypes;
    }
    int memberIndex(std::string_view member) const;
};

// One member or element value: null, an inline primitive, or a node.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::uint32_t node = 0; // for Node: index into Graph::nodes
    std::uint64_t bits = 0; // for Primitive: the little-endian bytes as stored

    static Value null() { return {}; }
    static Value ofNode(std::uint32_t n) { return {Kind::Node, PrimitiveType::None, n, 0}; }
    static Value ofInt32(std::int32_t v) {
        return {Kind::Primitive, PrimitiveType::Int32, 0, static_cast<std::uint32_t>(v)};
    }
    static Value ofBool(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, 0, v ? 1u : 0u}; }
    static Value ofSingle(float v);

    bool isNull() const { return kind == Kind::Null; }
    bool isNode() const { return kind == Kind::Node; }
    bool is(PrimitiveType t) const { return kind == Kind::Primitive && primitive == t; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    bool asBool() const { return bits != 0; }
    float asSingle() const;
};

enum class NodeKind : std::uint8_t { Class, String, PrimitiveArray, ObjectArray };

struct Node {
    NodeKind kind = NodeKind::Class;
    // Written inside its parent (a value type) rather than as a top-level record.
    bool valueType = false;
    std::int32_t id = 0;                   // object id in the stream (0 before writing)
    const ClassInfo* classInfo = nullptr;  // for Class
    const TypeInfo* elementType = nullptr; // for arrays: the declared element type
    std::string_view text;                 // for String
    std::uint32_t first = 0;               // members or elements: range in Graph::values
    std::uint32_t count = 0;

    bool isArray() const { return kind == NodeKind::PrimitiveArray || kind == NodeKind::ObjectArray; }
};

struct Library {
    std::int32_t id = 0;
    std::string_view name;
};

// Texts in a graph are views: into the graph's own copy of the stream when
// read, into the record being written when built for writing.
struct Graph {
    Graph() = default;
    Graph(Graph&&) = default;
    Graph& operator=(Graph&&) = default;

    std::vector<Node> nodes;
    std::vector<Value> values;
    // Metadata read from a stream lives here, boxed so nodes can point at it.
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<Library> libraries;
    std::vector<std::uint8_t> storage;
    std::uint32_t root = 0;

    const Value* membersOf(const Node& n) const { return values.data() + n.first; }
    const std::string_view* libraryName(std::int32_t id) const {
        for (const auto& l : libraries)
            if (l.id == id)
                return &l.name;
        return nullptr;
    }
};

// Reading never throws: a rejected stream yields an error text instead.
struct ReadResult {
    Graph graph;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

struct ReadLimits {
    std::size_t maxBytes = 4u << 20;         // a save is tens of kilobytes
    std::size_t maxArrayElements = 1u << 20; // summed over all arrays
};

ReadResult read(const std::uint8_t* data, std::size_t size, const ReadLimits& limits = {});

// Writes the graph from its root in BinaryFormatter's order: breadth first by
// first reference, value-type nodes inline with negative ids, metadata given
// once per class layout, nulls in arrays folded into runs.
void write(const Graph& graph, std::vector<std::uint8_t>& out);

} // namespace akk::nrbf
