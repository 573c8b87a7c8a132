// Writes the save record straight to bytes, as .NET's BinaryFormatter
// writes the same objects, so that a save read and written again comes back
// byte for byte.
#include "persistence/SaveSchema.h"

#include <unordered_map>

namespace akk {
namespace save {
namespace {

// --- identity map -----------------------------------------------------------

// Pointer -> object id, open addressing (a save has a few hundred shared objects).
class PointerMap {
public:
    PointerMap() : slots_(512) {}
    // Empties the map, keeping its room.
    void clear() {
        if (used_ == 0)
            return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }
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

class StreamWriter;

// What one writing of a stream needs besides the output. Kept per thread and
// reused, so that a save in steady play allocates nothing.
struct Scratch {
    using Write = void (StreamWriter::*)(const void*, std::int32_t);
    struct Pending {
        Write write;
        const void* object;
        std::int32_t id;
    };
    PointerMap ids;
    std::vector<Pending> queue;
    // Per class name: which layout's metadata the stream holds (slot + 1) and under which id.
    std::vector<std::size_t> owner;
    std::vector<std::int32_t> ownerId;

    void reset(std::size_t names) {
        ids.clear();
        queue.clear();
        owner.assign(names, 0);
        ownerId.assign(names, 0);
    }
};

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
class StreamWriter : nrbf::ByteWriter {
public:
    StreamWriter(const Schema& s, std::vector<std::uint8_t>& out, Scratch& scratch)
        : ByteWriter(out), s_(s), ids_(scratch.ids), queue_(scratch.queue), owner_(scratch.owner),
          ownerId_(scratch.ownerId) {
        scratch.reset(s.nameCount());
        queue_.reserve(512);
    }

    void root(const PlayerInfo& p) {
        identity_ = p.storedIdentity.empty() ? nullptr : &p.storedIdentity;
        start(64 * 1024);
        const std::int32_t rootId = reference(&p, &StreamWriter::record<PlayerInfo>);
        streamHeader(rootId);
        // The root's class needs the game's library: it comes first.
        const std::int32_t lib = next_++;
        previous_ = nullptr;
        binaryLibrary(lib, s_.lib);
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            const Pending q = queue_[i];
            (this->*q.write)(q.object, q.id);
        }
        u8(nrbf::RecordType::MessageEnd);
        finish();
    }

    template <class T> void field(const char*, T& v) {
        if constexpr (std::is_same_v<T, std::string>)
            text(v, holder_, textFields_++);
        else
            member(v);
    }

private:
    using Write = Scratch::Write;
    using Pending = Scratch::Pending;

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
        if (owner_[l.nameSlot] == l.slot + 1)
            return classWithId(id, ownerId_[l.nameSlot]);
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
    // A text: null or stored once for several places where the file it came from
    // had it so (and it is unchanged since), else a text object of its own.
    void text(const std::string& v, const void* holder, std::int32_t index) {
        if (identity_) [[unlikely]] {
            const std::int32_t object = identity_->text(holder, index, v);
            if (object == StoredIdentity::kNull)
                return u8(nrbf::RecordType::ObjectNull);
            if (object >= 0)
                return sharedText(v, object);
        }
        previous_ = nullptr;
        objectString(next_++, v);
    }
    // The first place writes the text, later ones refer to it, and the id
    // counter moves as for any other object looked up.
    void sharedText(const std::string& v, std::int32_t object) {
        std::int32_t& id = sharedTexts_[object];
        if (&id == previous_)
            return memberReference(previousId_);
        const std::int32_t counter = next_++;
        previous_ = &id;
        if (id != 0)
            return memberReference(previousId_ = id);
        id = previousId_ = counter;
        objectString(id, v);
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
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value void member(const std::shared_ptr<R>& r) {
        if (!r)
            return u8(nrbf::RecordType::ObjectNull);
        memberReference(reference(r.get(), &StreamWriter::record<R>));
    }
    template <class T> void member(const ListPtr<T>& l) {
        if (!l)
            return u8(nrbf::RecordType::ObjectNull);
        memberReference(reference(l.get(), &StreamWriter::list<T>));
    }
    template <class K, class V> void member(const DictionaryPtr<K, V>& d) {
        if (!d)
            return u8(nrbf::RecordType::ObjectNull);
        memberReference(reference(d.get(), &StreamWriter::table<K, V>));
    }

    // --- top-level records ---------------------------------------------------
    template <class R> void record(const void* object, std::int32_t id) {
        classHeader(s_.entry<std::shared_ptr<R>>().cls, id);
        holder_ = object;
        textFields_ = 0;
        fields(*static_cast<R*>(const_cast<void*>(object)), *this);
    }

    template <class T> void list(const void* object, std::int32_t id) {
        const auto& l = *static_cast<const List<T>*>(object);
        const TypeEntry& e = s_.entry<ListPtr<T>>();
        classHeader(e.cls, id);
        // A list without a backing array shares the one empty array of its
        // element type, or the one it was read with where a file had several.
        if (l.Capacity() == 0) {
            const void* empty = &e.element;
            if (identity_) [[unlikely]]
                if (const std::int32_t array = identity_->emptyArray(&l); array >= 0)
                    empty = &emptyArrays_[array];
            memberReference(reference(empty, &StreamWriter::emptyItems<T>));
        } else {
            memberReference(once(&l, &StreamWriter::items<T>));
        }
        i32(l.Count());
        i32(l.Version());
    }

    template <class T> void arrayHeader(std::int32_t id, std::int32_t length) {
        if constexpr (kIsPrimitive<T>)
            ByteWriter::arrayHeader(nrbf::RecordType::ArraySinglePrimitive, id, length);
        else if constexpr (std::is_same_v<T, std::string>)
            ByteWriter::arrayHeader(nrbf::RecordType::ArraySingleString, id, length);
        else
            ByteWriter::arrayHeader(nrbf::RecordType::BinaryArray, id, length);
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
                    flushNulls(nulls);
                    member(x);
                } else {
                    if (identity_ && identity_->isNull(&l, i, x)) [[unlikely]] {
                        ++nulls;
                        continue;
                    }
                    flushNulls(nulls);
                    text(x, &l, i);
                }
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

    template <class K, class V> void table(const void* object, std::int32_t id) {
        const auto& d = *static_cast<const Dictionary<K, V>*>(object);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        const bool never = d.HashSize() == 0;
        classHeader(never ? e.never : e.cls, id);
        i32(d.Version());
        memberReference(reference(&kComparerOf<K>, &StreamWriter::comparer<K>));
        i32(d.HashSize());
        if (!never)
            memberReference(once(&d, &StreamWriter::pairs<K, V>));
    }

    template <class K> void comparer(const void*, std::int32_t id) {
        classHeader(s_.entry<K>().comparer, id);
    }

    template <class K, class V> void pairs(const void* object, std::int32_t id) {
        const auto& d = *static_cast<const Dictionary<K, V>*>(object);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        ByteWriter::arrayHeader(nrbf::RecordType::BinaryArray, id, d.Count());
        bytes(e.arrayTail);
        for (const auto& [k, v] : d) {
            classHeader(e.pair, valueTypeId());
            member(k);
            member(v);
        }
    }

    const Schema& s_;
    PointerMap& ids_;
    std::vector<Pending>& queue_;
    std::int32_t next_ = 1;
    const StoredIdentity* identity_ = nullptr;
    const void* holder_ = nullptr; // the record whose fields are being written
    std::int32_t textFields_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> sharedTexts_; // shared text -> its id
    std::unordered_map<std::int32_t, char> emptyArrays_;         // their addresses tell them apart
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::vector<std::size_t>& owner_;
    std::vector<std::int32_t>& ownerId_;
};

} // namespace
} // namespace save

void EncodePlayer(const PlayerInfo& player, std::vector<std::uint8_t>& out, std::string_view libraryName) {
    const std::shared_ptr<const save::Schema> schema = save::schemaFor(libraryName);
    thread_local save::Scratch scratch;
    save::StreamWriter(*schema, out, scratch).root(player);
}

std::vector<std::uint8_t> EncodePlayer(const PlayerInfo& player, std::string_view libraryName) {
    std::vector<std::uint8_t> out;
    EncodePlayer(player, out, libraryName);
    return out;
}

} // namespace akk
