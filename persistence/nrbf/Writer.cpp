// Writes a Graph as .NET's BinaryFormatter writes the same objects, so that a
// save read and written again comes back byte for byte. What that takes:
// - one running id counter: a new reference object takes the counter's value,
//   a value type takes its negative; every lookup of a reference object moves
//   the counter on, except a lookup of the object looked up just before;
// - reference objects are written at top level in the order they were first
//   met (a queue), value types inline where they occur;
// - class metadata is written once per class name and layout and referred to
//   by the first object's id afterwards;
// - nulls inside arrays are written as runs.
#include "persistence/nrbf/ByteWriter.h"
#include "persistence/nrbf/Nrbf.h"

#include <deque>

namespace akk::nrbf {

namespace {

class Writer : ByteWriter {
public:
    Writer(const Graph& g, std::vector<std::uint8_t>& out)
        : ByteWriter(out), g_(g), ids_(g.nodes.size(), 0) {}

    void run() {
        start(g_.nodes.size() * 32 + 4096);
        streamHeader(lookup(g_.root));
        while (!queue_.empty()) {
            const std::uint32_t n = queue_.front();
            queue_.pop_front();
            object(n, ids_[n]);
        }
        u8(RecordType::MessageEnd);
        finish();
    }

private:
    // --- values --------------------------------------------------------------
    void primitive(const Value& v) {
        if (v.primitive == PrimitiveType::Int32 || v.primitive == PrimitiveType::Single) {
            const auto u = static_cast<std::uint32_t>(v.bits);
            raw4(&u);
            return;
        }
        if (v.primitive == PrimitiveType::Boolean) {
            u8(static_cast<std::uint8_t>(v.bits));
            return;
        }
        int n = primitiveSize(v.primitive);
        if (v.primitive == PrimitiveType::Char) {
            const auto c = static_cast<std::uint8_t>(v.bits);
            n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        }
        little(v.bits, n);
    }

    // --- ids -----------------------------------------------------------------
    // The id of a reference object (or string), scheduling it if it is new.
    std::int32_t lookup(std::uint32_t node) {
        if (node == previous_)
            return ids_[node];
        const std::int32_t counter = next_++;
        previous_ = node;
        if (ids_[node] == 0) {
            ids_[node] = counter;
            if (g_.nodes[node].kind != NodeKind::String)
                queue_.push_back(node);
        }
        return ids_[node];
    }
    std::int32_t valueTypeId() { return -(next_++); }

    void library(std::int32_t libraryId) {
        if (libraryId == 0 || libraryId == lastLibrary_)
            return;
        lastLibrary_ = libraryId;
        for (const auto& [from, to] : libraries_)
            if (from == libraryId)
                return;
        const std::string_view* name = g_.libraryName(libraryId);
        const std::int32_t id = next_++;
        previous_ = kNone; // the library name is the last thing looked up
        libraries_.push_back({libraryId, id});
        binaryLibrary(id, name ? *name : std::string_view());
    }
    std::int32_t libraryIdInStream(std::int32_t libraryId) const {
        for (const auto& [from, to] : libraries_)
            if (from == libraryId)
                return to;
        return 0;
    }

    // --- records -------------------------------------------------------------
    void object(std::uint32_t n, std::int32_t id) {
        const Node& node = g_.nodes[n];
        switch (node.kind) {
        case NodeKind::Class:
            classRecord(node, id);
            break;
        case NodeKind::PrimitiveArray:
        case NodeKind::ObjectArray:
            array(node, id);
            break;
        case NodeKind::String:
            objectString(id, node.text);
            break;
        }
    }

    // Maps a graph's library id to the id of its library record in the stream.
    auto streamLibrary() const {
        return [this](std::int32_t libraryId) { return libraryIdInStream(libraryId); };
    }

    void classRecord(const Node& node, std::int32_t id) {
        const ClassInfo& ci = *node.classInfo;
        if (libraries_.size() < g_.libraries.size()) {
            library(ci.libraryId);
            for (const TypeInfo& t : ci.memberTypes)
                if (t.type == BinaryType::Class)
                    library(t.libraryId);
        }

        // Objects of one class share one ClassInfo, so a pointer match is the
        // common case; the name and layout are compared only on a miss.
        const Metadata* known = nullptr;
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(&ci) >> 4) & (kCache - 1);
        if (cache_[slot].info == &ci)
            known = &cache_[slot];
        for (std::size_t i = 0; !known && i < metadata_.size(); ++i)
            if (metadata_[i].info == &ci) {
                known = &metadata_[i];
                cache_[slot] = metadata_[i];
            }
        Metadata* sameName = nullptr;
        if (!known) {
            for (Metadata& m : metadata_)
                if (m.info->name == ci.name) {
                    sameName = &m;
                    break;
                }
            if (sameName && sameName->info->sameLayout(ci))
                known = sameName;
        }
        if (known) {
            classWithId(id, known->id);
        } else {
            u8(ci.record());
            i32(id);
            classInfo(ci, streamLibrary());
            // A later class of the same name but another layout takes the name over.
            if (sameName) {
                // The old layout's objects must not find their metadata any more.
                for (Metadata& c : cache_)
                    if (c.info == sameName->info)
                        c = {};
                *sameName = {&ci, id};
            } else {
                metadata_.push_back({&ci, id});
            }
        }

        const Value* values = g_.membersOf(node);
        for (std::uint32_t i = 0; i < node.count; ++i) {
            const TypeInfo& t = ci.memberTypes[i];
            const Value& v = values[i];
            if (ci.hasTypes && t.type == BinaryType::Primitive)
                primitive(v);
            else
                member(v);
        }
    }

    // A member or element that is not written raw.
    void member(const Value& v) {
        switch (v.kind) {
        case Value::Kind::Null:
            u8(RecordType::ObjectNull);
            return;
        case Value::Kind::Primitive:
            u8(RecordType::MemberPrimitiveTyped);
            u8(static_cast<std::uint8_t>(v.primitive));
            primitive(v);
            return;
        case Value::Kind::Node:
            break;
        }
        const Node& target = g_.nodes[v.node];
        if (target.kind == NodeKind::String) {
            const bool isNew = ids_[v.node] == 0;
            const std::int32_t id = lookup(v.node);
            if (isNew)
                objectString(id, target.text);
            else
                memberReference(id);
            return;
        }
        if (target.valueType && target.kind == NodeKind::Class) {
            object(v.node, valueTypeId());
            return;
        }
        memberReference(lookup(v.node));
    }

    void array(const Node& node, std::int32_t id) {
        const TypeInfo& e = *node.elementType;
        if (node.kind == NodeKind::PrimitiveArray) {
            arrayHeader(RecordType::ArraySinglePrimitive, id, static_cast<std::int32_t>(node.count));
            u8(static_cast<std::uint8_t>(e.primitive));
            const Value* values = g_.membersOf(node);
            for (std::uint32_t i = 0; i < node.count; ++i)
                primitive(values[i]);
            return;
        }
        if (e.type == BinaryType::String || e.type == BinaryType::Object) {
            arrayHeader(e.type == BinaryType::String ? RecordType::ArraySingleString
                                                     : RecordType::ArraySingleObject,
                        id, static_cast<std::int32_t>(node.count));
        } else {
            if (e.type == BinaryType::Class)
                library(e.libraryId);
            arrayHeader(RecordType::BinaryArray, id, static_cast<std::int32_t>(node.count));
            u8(static_cast<std::uint8_t>(e.type));
            typeInfo(e, streamLibrary());
        }
        const Value* values = g_.membersOf(node);
        std::int32_t nulls = 0;
        for (std::uint32_t i = 0; i < node.count; ++i) {
            if (values[i].isNull()) {
                ++nulls;
                continue;
            }
            flushNulls(nulls);
            member(values[i]);
        }
        flushNulls(nulls);
    }

    struct Metadata {
        const ClassInfo* info = nullptr;
        std::int32_t id = 0;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    const Graph& g_;
    std::vector<std::int32_t> ids_;
    std::deque<std::uint32_t> queue_;
    std::vector<Metadata> metadata_;
    std::vector<std::pair<std::int32_t, std::int32_t>> libraries_; // graph library id -> stream id
    std::int32_t next_ = 1;
    std::int32_t lastLibrary_ = 0;
    static constexpr std::size_t kCache = 64;
    Metadata cache_[kCache] = {};
    std::uint32_t previous_ = kNone;
};

} // namespace

void write(const Graph& graph, std::vector<std::uint8_t>& out) {
    Writer(graph, out).run();
}

} // namespace akk::nrbf
