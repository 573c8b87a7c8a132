// Writes the save record straight to bytes, as .NET's BinaryFormatter
// writes the same objects, so that a save read and written again comes back
// byte for byte.
#include "persistence/SaveSchema.h"

#include <unordered_map>

namespace akk {
namespace save {
namespace {

// --- identity map -----------------------------------------------------------

// Pointer -> object id, open addressing (a save has a few hundred shared
// objects). A slot counts only in the round it was filled in, so emptying the
// map for the next save is one counter step, not a pass over the slots.
class PointerMap {
public:
    PointerMap() : slots_(1024) {}
    void clear() {
        used_ = 0;
        if (++round_ == 0) {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            round_ = 1;
        }
    }
    // The id stored for p; where there is none, stores id for it and gives null.
    [[gnu::always_inline]] const std::int32_t* findOrAdd(const void* p, std::int32_t id) {
        if ((used_ + 1) * 2 > slots_.size()) [[unlikely]]
            grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash(p) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.round != round_) {
                s = {p, id, round_};
                ++used_;
                return nullptr;
            }
            if (s.key == p)
                return &s.id;
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::int32_t id = 0;
        std::uint32_t round = 0;
    };
    static std::size_t hash(const void* p) {
        const auto h = reinterpret_cast<std::uintptr_t>(p);
        return static_cast<std::size_t>((h >> 4) * 0x9E3779B97F4A7C15ull >> 32);
    }
    [[gnu::noinline]] void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.round == round_)
                findOrAdd(s.key, s.id);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::uint32_t round_ = 1;
};

// Identities of stream objects that are no C++ object of their own.
template <class K> inline char kComparerOf = 0; // the one comparer of a key type

// What one writing of a stream needs besides the output. Kept per thread and
// reused, so that a save in steady play allocates nothing.
struct Scratch {
    // Writes a queued object: the writer, the object and its id.
    using Write = void (*)(void*, const void*, std::int32_t);
    struct Pending {
        Write write;
        const void* object;
        std::int32_t id;
    };
    // Per class name: which layout's metadata the stream holds (slot + 1) and under which id.
    struct Known {
        std::size_t slot = 0;
        std::int32_t id = 0;
    };
    PointerMap ids;
    std::vector<Pending> queue;
    std::vector<Known> known;

    void reset(std::size_t names) {
        ids.clear();
        queue.clear();
        queue.reserve(512);
        known.assign(names, Known{});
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
// With kRemarks, what the file the record was read from said beyond the
// values (StoredIdentity) is written as it was; a record without remarks,
// every save the game makes of its own, pays nothing for them.
// Each top-level object, array element and table entry starts at a
// checkpoint; what a record, element or entry holds inline (numbers, value
// types, references) is then written unchecked, texts and metadata checked.
template <bool kRemarks> class StreamWriter : nrbf::ByteWriter {
public:
    StreamWriter(const Schema& s, std::vector<std::uint8_t>& out, Scratch& scratch)
        : ByteWriter(out), s_(s), ids_(scratch.ids), queue_(scratch.queue),
          position_(s.entry<Position>().cls), maschine_(s.entry<Maschine>().cls),
          produkt_(s.entry<Produkt>().cls), spektrum_(s.entry<LeistungsSpektrum>().cls),
          panel_(s.entry<PanelTypes>().cls), placed_(s.entry<PlacedMachine>().cls),
          values_(s.entry<PerformanceValues>().cls) {
        scratch.reset(s.nameCount());
        known_ = scratch.known.data();
    }

    void root(const PlayerInfo& p) {
        if constexpr (kRemarks)
            identity_ = &p.storedIdentity;
        start(64 * 1024);
        const std::int32_t rootId = reference(&p, &run<&StreamWriter::record<PlayerInfo>>);
        streamHeader(rootId);
        // The root's class needs the game's library: it comes first.
        const std::int32_t lib = next_++;
        previous_ = nullptr;
        binaryLibrary(lib, s_.lib);
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            const Pending q = queue_[i];
            checkpoint();
            q.write(this, q.object, q.id);
        }
        u8(nrbf::RecordType::MessageEnd);
        finish();
    }

    template <class T> void field(const char*, T& v) {
        if constexpr (std::is_same_v<T, std::string>) {
            if constexpr (kRemarks)
                text(v, holder_, textFields_++);
            else
                text(v, nullptr, 0);
        } else {
            member(v);
        }
    }

private:
    using Write = Scratch::Write;
    using Pending = Scratch::Pending;
    template <auto F> static void run(void* writer, const void* object, std::int32_t id) {
        (static_cast<StreamWriter*>(writer)->*F)(object, id);
    }

    // --- ids -----------------------------------------------------------------
    // The id of a shared object, queueing it the first time.
    [[gnu::always_inline]] std::int32_t reference(const void* object, Write write) {
        if (object == previous_)
            return previousId_;
        const std::int32_t counter = next_++;
        previous_ = object;
        if (const std::int32_t* known = ids_.findOrAdd(object, counter))
            return previousId_ = *known;
        queue(write, object, counter);
        return previousId_ = counter;
    }
    // An object that only one member refers to (a list's items, a table's pairs).
    std::int32_t once(const void* object, Write write) {
        const std::int32_t id = next_++;
        previous_ = nullptr;
        queue(write, object, id);
        return id;
    }
    void queue(Write write, const void* object, std::int32_t id) {
        if (queue_.size() == queue_.capacity()) [[unlikely]]
            queue_.reserve(queue_.capacity() * 2);
        queue_.push_back({write, object, id});
    }
    std::int32_t valueTypeId() { return -(next_++); }

    // The class of an object: a reference to metadata given before (unchecked),
    // else the metadata in full.
    [[gnu::always_inline]] void classHeader(const Layout& l, std::int32_t id) {
        const Scratch::Known& k = known_[l.nameSlot];
        if (k.slot == l.slot + 1) [[likely]] {
            put8(nrbf::RecordType::ClassWithId);
            put32(id);
            put32(k.id);
            return;
        }
        metadata(l, id);
    }
    [[gnu::noinline]] void metadata(const Layout& l, std::int32_t id) {
        u8(l.record);
        i32(id);
        bytes(l.bytes);
        known_[l.nameSlot] = {l.slot + 1, id};
    }
    void ref(std::int32_t id) {
        put8(nrbf::RecordType::MemberReference);
        put32(id);
    }

    // --- members -------------------------------------------------------------
    void member(std::int32_t v) { put32(v); }
    void member(float v) { put32(v); }
    void member(bool v) { put8(v ? 1 : 0); }
    // A text: null or stored once for several places where the file it came from
    // had it so (and it is unchanged since), else a text object of its own.
    void text(const std::string& v, [[maybe_unused]] const void* holder,
              [[maybe_unused]] std::int32_t index) {
        if constexpr (kRemarks) {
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
    template <class E> const Layout& enumLayout() const {
        if constexpr (std::is_same_v<E, Maschine>)
            return maschine_;
        else if constexpr (std::is_same_v<E, Produkt>)
            return produkt_;
        else if constexpr (std::is_same_v<E, LeistungsSpektrum>)
            return spektrum_;
        else
            return panel_;
    }
    template <class E>
    requires std::is_enum_v<E>
    void member(E v) {
        classHeader(enumLayout<E>(), valueTypeId());
        put32(static_cast<std::int32_t>(v));
    }
    void member(const Position& p) {
        classHeader(position_, valueTypeId());
        put32(p.X());
        put32(p.Y());
    }
    void member(const PlacedMachine& m) {
        classHeader(placed_, valueTypeId());
        member(m.type);
        member(m.centre);
    }
    void member(const PerformanceValues& t) {
        classHeader(values_, valueTypeId());
        put32(t.efficiency);
        put32(t.scrap);
        put32(t.availability);
    }
    template <class R>
    requires IsRecord<std::shared_ptr<R>>::value void member(const std::shared_ptr<R>& r) {
        if (!r)
            return put8(nrbf::RecordType::ObjectNull);
        ref(reference(r.get(), &run<&StreamWriter::record<R>>));
    }
    template <class T> void member(const ListPtr<T>& l) {
        if (!l)
            return put8(nrbf::RecordType::ObjectNull);
        ref(reference(l.get(), &run<&StreamWriter::list<T>>));
    }
    template <class K, class V> void member(const DictionaryPtr<K, V>& d) {
        if (!d)
            return put8(nrbf::RecordType::ObjectNull);
        ref(reference(d.get(), &run<&StreamWriter::table<K, V>>));
    }

    // --- top-level records ---------------------------------------------------
    template <class R> void record(const void* object, std::int32_t id) {
        classHeader(s_.entry<std::shared_ptr<R>>().cls, id);
        if constexpr (kRemarks) {
            holder_ = object;
            textFields_ = 0;
        }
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
            if constexpr (kRemarks)
                if (const std::int32_t array = identity_->emptyArray(&l); array >= 0)
                    empty = &emptyArrays_[array];
            ref(reference(empty, &run<&StreamWriter::emptyItems<T>>));
        } else {
            ref(once(&l, &run<&StreamWriter::items<T>>));
        }
        put32(l.Count());
        put32(l.Version());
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
                    checkpoint();
                    member(x);
                } else {
                    if constexpr (kRemarks) {
                        if (identity_->isNull(&l, i, x)) [[unlikely]] {
                            ++nulls;
                            continue;
                        }
                    }
                    flushNulls(nulls);
                    text(x, &l, i);
                }
            }
            // Slots past the end hold nothing for reference types.
            nulls += capacity - l.Count();
            flushNulls(nulls);
        } else if constexpr (kIsPrimitive<T>) {
            // Value types keep what was there, past the end too. Numbers and
            // Booleans are stored as the list holds them (a bool is a byte 0 or 1).
            static_assert(sizeof(T) == 4 || sizeof(T) == 1);
            if (capacity > 0) {
                const std::size_t n = static_cast<std::size_t>(capacity) * sizeof(T);
                ensure(n);
                std::uint8_t* p = cursor();
                std::memcpy(p, &l.RawAt(0), n);
                moveTo(p + n);
            }
        } else {
            // The first element gives the class metadata it needs, the others
            // refer to it: a run of fixed-size records.
            if (capacity == 0)
                return;
            checkpoint();
            member(l.RawAt(0));
            knownValues(l, capacity);
        }
    }

    // The elements after the first of an array of a value type.
    void knownValues(const List<Position>& l, std::int32_t capacity) {
        const std::int32_t pos = known_[position_.nameSlot].id;
        ensure(17 * static_cast<std::size_t>(capacity));
        std::uint8_t* p = cursor();
        std::int32_t next = next_;
        for (std::int32_t i = 1; i < capacity; ++i) {
            const Position& v = l.RawAt(i);
            p = knownHeader(p, -(next++), pos);
            p = put32(put32(p, v.X()), v.Y());
        }
        moveTo(p);
        next_ = next;
    }
    void knownValues(const List<PlacedMachine>& l, std::int32_t capacity) {
        const std::int32_t placed = known_[placed_.nameSlot].id;
        const std::int32_t maschine = known_[maschine_.nameSlot].id;
        const std::int32_t pos = known_[position_.nameSlot].id;
        ensure(39 * static_cast<std::size_t>(capacity));
        std::uint8_t* p = cursor();
        std::int32_t next = next_;
        for (std::int32_t i = 1; i < capacity; ++i) {
            const PlacedMachine& v = l.RawAt(i);
            p = knownHeader(p, -(next++), placed);
            p = put32(knownHeader(p, -(next++), maschine), static_cast<std::int32_t>(v.type));
            p = knownHeader(p, -(next++), pos);
            p = put32(put32(p, v.centre.X()), v.centre.Y());
        }
        moveTo(p);
        next_ = next;
    }
    template <class T> void knownValues(const List<T>& l, std::int32_t capacity) {
        for (std::int32_t i = 1; i < capacity; ++i) {
            checkpoint();
            member(l.RawAt(i));
        }
    }
    static std::uint8_t* knownHeader(std::uint8_t* p, std::int32_t id, std::int32_t metadata) {
        *p = static_cast<std::uint8_t>(nrbf::RecordType::ClassWithId);
        return put32(put32(p + 1, id), metadata);
    }

    template <class K, class V> void table(const void* object, std::int32_t id) {
        const auto& d = *static_cast<const Dictionary<K, V>*>(object);
        const TypeEntry& e = s_.entry<DictionaryPtr<K, V>>();
        const bool never = d.HashSize() == 0;
        classHeader(never ? e.never : e.cls, id);
        put32(d.Version());
        // The key type's one comparer, or the one of its own the table was read with.
        const void* comparer = &kComparerOf<K>;
        if constexpr (kRemarks)
            if (const std::int32_t own = identity_->comparer(&d); own >= 0)
                comparer = &comparers_[own];
        ref(reference(comparer, &run<&StreamWriter::comparer<K>>));
        put32(d.HashSize());
        if (!never)
            ref(once(&d, &run<&StreamWriter::pairs<K, V>>));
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
            checkpoint();
            classHeader(e.pair, valueTypeId());
            member(k);
            member(v);
        }
    }

    const Schema& s_;
    PointerMap& ids_;
    std::vector<Pending>& queue_;
    Scratch::Known* known_ = nullptr;
    // The layouts of the value types, met at almost every element.
    const Layout &position_, &maschine_, &produkt_, &spektrum_, &panel_, &placed_, &values_;
    std::int32_t next_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    // Only with remarks.
    const StoredIdentity* identity_ = nullptr;
    const void* holder_ = nullptr; // the record whose fields are being written
    std::int32_t textFields_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> sharedTexts_; // shared text -> its id
    // Their addresses tell the stream objects apart.
    std::unordered_map<std::int32_t, char> emptyArrays_;
    std::unordered_map<std::int32_t, char> comparers_;
};

} // namespace
} // namespace save

void EncodePlayer(const PlayerInfo& player, std::vector<std::uint8_t>& out, std::string_view libraryName) {
    const std::shared_ptr<const save::Schema> schema = save::schemaFor(libraryName);
    thread_local save::Scratch scratch;
    if (player.storedIdentity.empty())
        save::StreamWriter<false>(*schema, out, scratch).root(player);
    else
        save::StreamWriter<true>(*schema, out, scratch).root(player);
}

std::vector<std::uint8_t> EncodePlayer(const PlayerInfo& player, std::string_view libraryName) {
    std::vector<std::uint8_t> out;
    EncodePlayer(player, out, libraryName);
    return out;
}

} // namespace akk
