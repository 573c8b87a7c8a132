// Reads saves laid out as the game writes them straight into the record,
// without the generic graph in between: what the game reads at start-up.
#include "persistence/SaveSchema.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace akk {
namespace save {
namespace {

template <class T> struct ItemsOf {};          // a list's backing array
template <class K, class V> struct PairsOf {}; // a table's entry array
template <class K> struct ComparerOf {};       // the comparer of a key type

class StreamReader;

// Under AddressSanitizer the arena tells it which of its bytes hold a live
// object, so that a use after an object's end is caught as with an
// allocation of its own.
#if defined(__SANITIZE_ADDRESS__)
#define AKK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AKK_ASAN 1
#endif
#endif
#ifdef AKK_ASAN
extern "C" void __asan_poison_memory_region(void const volatile* addr, std::size_t size);
extern "C" void __asan_unpoison_memory_region(void const volatile* addr, std::size_t size);
inline void poisonBytes(void* p, std::size_t n) {
    __asan_poison_memory_region(p, n);
}
inline void unpoisonBytes(void* p, std::size_t n) {
    __asan_unpoison_memory_region(p, n);
}
#else
inline void poisonBytes(void*, std::size_t) {}
inline void unpoisonBytes(void*, std::size_t) {}
#endif

// The records, lists and tables one reading makes live side by side in a few
// large blocks rather than in an allocation each: reading and letting go of
// a save then asks the allocator for a block now and then instead of for
// every object. A block goes when its last object does; blocks are aligned to
// their size, so an object finds its block from its own address.
class Arena {
public:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // Room for n bytes (at most a block's) in the current block, or in a new one where it is full.
    void* take(std::size_t n, std::size_t align) {
        if (!block_ || roundUp(block_->used, align) + n > kBlockBytes)
            fresh();
        block_->used = roundUp(block_->used, align);
        void* p = reinterpret_cast<std::byte*>(block_) + block_->used;
        block_->used += n;
        unpoisonBytes(p, n);
        block_->users.fetch_add(1, std::memory_order_relaxed);
        return p;
    }
    static void give(void* p, std::size_t n) {
        poisonBytes(p, n);
        auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
        release(b);
    }
    // The reading lets go of the block it was filling.
    ~Arena() {
        if (block_)
            release(block_);
    }

private:
    struct Block {
        std::atomic<std::size_t> users{1}; // the reading's own hold while it fills the block
        std::size_t used = sizeof(Block);
    };
    static std::size_t roundUp(std::size_t v, std::size_t a) { return (v + a - 1) / a * a; }
    // A block let go of is kept for the next reading (one at a time).
    static inline std::atomic<Block*> spare_{nullptr};
    static void release(Block* b) {
        if (b->users.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        Block* none = nullptr;
        if (!spare_.compare_exchange_strong(none, b, std::memory_order_acq_rel)) {
            unpoisonBytes(b, kBlockBytes);
            b->~Block();
            ::operator delete (b, std::align_val_t{kBlockBytes});
        }
    }
    void fresh() {
        if (block_)
            release(block_);
        if (Block* b = spare_.exchange(nullptr, std::memory_order_acq_rel)) {
            b->used = sizeof(Block);
            b->users.store(1, std::memory_order_relaxed);
            block_ = b;
        } else {
            block_ = new (::operator new (kBlockBytes, std::align_val_t{kBlockBytes})) Block;
            // Nothing past the block's header is an object yet.
            poisonBytes(reinterpret_cast<std::byte*>(block_) + sizeof(Block), kBlockBytes - sizeof(Block));
        }
    }
    Block* block_ = nullptr;
};

// Allocates a shared object with its count in the arena.
template <class T> struct ArenaAllocator {
    using value_type = T;
    static_assert(sizeof(T) <= Arena::kBlockBytes / 4, "a save's objects are small");
    Arena* arena;
    explicit ArenaAllocator(Arena* a) : arena(a) {}
    template <class U> ArenaAllocator(const ArenaAllocator<U>& o) : arena(o.arena) {}
    T* allocate(std::size_t n) { return static_cast<T*>(arena->take(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) { Arena::give(p, n * sizeof(T)); }
    template <class U> bool operator==(const ArenaAllocator<U>&) const { return true; }
};

// The reader's own tables. Kept per thread and reused, so that reading a
// save allocates only what the record itself holds.
struct ReadScratch {
    struct Target {
        void* object;         // records, lists, tables
        std::int32_t waiters; // arrays: the first list or table waiting for the elements
    };
    using Read = bool (*)(StreamReader&, const Target&, std::int32_t, std::uint8_t);
    enum class State : std::uint8_t { Free, Named, Done };
    // A slot counts only in the reading it was taken in (its round), so the
    // table is not cleared between saves.
    struct Slot {
        std::shared_ptr<void> object;
        Read read = nullptr;
        std::int32_t waiters = -1;
        std::uint32_t round = 0;
        std::int16_t kind = 0; // typeId of what the id stands for
        State state = State::Free;
    };
    struct Waiter {
        void* target; // the list or table
        std::int32_t size;
        std::int32_t version;
        std::int32_t next;
    };
    std::vector<Slot> slots;          // by positive id
    std::vector<std::int32_t> owning; // the slots that hold an object
    std::uint32_t round = 0;
    std::vector<Waiter> waiters;
    std::vector<std::int32_t> metaId; // per layout: the id of the record that gave it in full
    std::vector<std::int32_t> byType; // per element or key type: the id of its first empty array or comparer
};

// Reads a stream laid out as SaveWriter.cpp lays it out (which is how
// BinaryFormatter lays out these types), straight into the records: class
// metadata must match the schema byte for byte, every object is named by a
// reference before its record comes, value types and strings are inline.
// Anything else gives up, and the stream goes through the general graph
// reader, which also names what is wrong with a damaged one, and which alone
// remembers what a file says beyond the values (null or shared texts, a
// second empty array or comparer of one type). So this reader must be right
// when it succeeds and safe on every input, nothing more.
// Nothing here recurses on what a file says: only value types nest, and only
// as deep as the types do.
class StreamReader {
public:
    using Target = ReadScratch::Target;
    using Read = ReadScratch::Read;
    using State = ReadScratch::State;
    using Slot = ReadScratch::Slot;
    using Waiter = ReadScratch::Waiter;

    StreamReader(const std::uint8_t* data, std::size_t size, ReadScratch& scratch)
        : begin_(data), p_(data), end_(data + size), slots_(scratch.slots), owning_(scratch.owning),
          waiters_(scratch.waiters), metaId_(scratch.metaId), byType_(scratch.byType) {
        if (++scratch.round == 0) {
            for (Slot& s : slots_)
                s.round = 0;
            scratch.round = 1;
        }
        round_ = scratch.round;
        waiters_.reserve(64);
    }
    ~StreamReader() {
        // Lets go of the objects; the room stays for the next save.
        for (const std::int32_t id : owning_)
            slots_[static_cast<std::size_t>(id)].object.reset();
        owning_.clear();
        waiters_.clear();
        byType_.clear();
    }

    PlayerInfoPtr run(std::string& libraryName) {
        std::uint8_t rt;
        std::int32_t rootId, headerId, major, minor, libId;
        std::string_view lib;
        if (!u8(rt) || rt != static_cast<std::uint8_t>(nrbf::RecordType::SerializedStreamHeader) ||
            !i32(rootId) || !i32(headerId) || !i32(major) || !i32(minor) || major != 1 || minor != 0)
            return nullptr;
        PlayerInfoPtr root;
        if (!refer(rootId, &call<&StreamReader::record<PlayerInfo>>, root))
            return nullptr;
        // The game's library comes first; its id is no object's.
        if (!u8(rt) || rt != static_cast<std::uint8_t>(nrbf::RecordType::BinaryLibrary) || !i32(libId) ||
            !str(lib) || !claimId(libId, kLibrary))
            return nullptr;
        schema_ = schemaFor(lib);
        metaId_.assign(schema_->layoutCount(), 0);
        position_ = &schema_->entry<Position>().cls;
        for (;;) {
            std::int32_t id;
            if (!u8(rt))
                return nullptr;
            if (rt == static_cast<std::uint8_t>(nrbf::RecordType::MessageEnd))
                break;
            // Every object record starts with its id, and its object must have been named.
            if (!i32(id) || id <= 0 || static_cast<std::size_t>(id) >= slots_.size() ||
                slots_[static_cast<std::size_t>(id)].round != round_ ||
                slots_[static_cast<std::size_t>(id)].state != State::Named)
                return nullptr;
            Slot& s = slots_[static_cast<std::size_t>(id)];
            s.state = State::Done;
            --pending_;
            // s may move while the record is read: take what it holds first.
            const Read read = s.read;
            const Target t{s.object.get(), s.waiters};
            if (!read(*this, t, id, rt))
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
    static constexpr int kLibrary = -1;
    static constexpr std::int32_t kEmptyArray = -2; // Slot::waiters of an empty array that has been read
    static constexpr int kString = -2;

    template <auto F> static bool call(StreamReader& r, const Target& t, std::int32_t id, std::uint8_t rt) {
        return (r.*F)(t, id, rt);
    }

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
        if (slots_.size() <= static_cast<std::size_t>(id)) [[unlikely]]
            slots_.resize(std::max(static_cast<std::size_t>(id) + 1, slots_.size() + 256));
        Slot& s = slots_[static_cast<std::size_t>(id)];
        if (s.round != round_) {
            // Its object was let go at the end of the reading it was taken in.
            s.round = round_;
            s.state = State::Free;
            s.waiters = -1;
        }
        return &s;
    }
    // An id that stands for something without a record of its own to come.
    bool claimId(std::int32_t id, int kind) {
        Slot* s = slot(id);
        if (!s || s->state != State::Free)
            return false;
        s->state = State::Done;
        s->kind = static_cast<std::int16_t>(kind);
        return true;
    }
    // An id named by a reference: what it stands for, and how its record is read.
    Slot* name(std::int32_t id, int kind, Read read) {
        Slot* s = slot(id);
        if (!s)
            return nullptr;
        if (s->state == State::Free) {
            s->state = State::Named;
            s->kind = static_cast<std::int16_t>(kind);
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
        if (!s->object) {
            s->object = makeObject<Obj>();
            owning_.push_back(id);
        }
        out = std::static_pointer_cast<Obj>(s->object);
        return true;
    }
    template <class Obj> std::shared_ptr<Obj> makeObject() {
        return std::allocate_shared<Obj>(ArenaAllocator<Obj>(&arena_));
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
    // The list or table an array with elements fills: the one waiting for it,
    // as such an array belongs to one collection (see ownArray in SaveFile.cpp).
    void* owner(const Target& t) const {
        if (t.waiters < 0 || waiters_[static_cast<std::size_t>(t.waiters)].next >= 0)
            return nullptr;
        return waiters_[static_cast<std::size_t>(t.waiters)].target;
    }
    // The first id met of a kind per type (empty arrays, comparers): a second
    // one is left to the general reader, which remembers it.
    bool firstOfType(int type, std::int32_t id) {
        const auto i = static_cast<std::size_t>(type);
        if (byType_.size() <= i)
            byType_.resize(i + 1, 0);
        std::int32_t& first = byType_[i];
        if (first != 0 && first != id)
            return false;
        first = id;
        return true;
    }

    bool classHeader(const Layout& l, std::uint8_t rt, std::int32_t id) {
        if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ClassWithId)) [[likely]] {
            std::int32_t meta;
            return i32(meta) && meta != 0 && meta == metaId_[l.slot];
        }
        if (rt != static_cast<std::uint8_t>(l.record) || !same(l.bytes))
            return false;
        metaId_[l.slot] = id;
        return true;
    }
    // An inline value-type record: a fresh negative id, then its class. A
    // writer gives value types their ids as it writes them, so each one is
    // further from zero than the one before; any other order is left to the
    // general reader, which holds every id apart.
    bool valueHeader(const Layout& l) {
        std::uint8_t rt;
        std::int32_t id;
        if (!u8(rt) || !i32(id) || id >= 0 || id < -idLimit() || -id <= lastValue_)
            return false;
        lastValue_ = -id;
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
    // Null texts and texts referred to again are remembered by the general
    // reader; the game writes neither, so they are left to it.
    bool member(std::string& v) {
        std::uint8_t rt;
        return u8(rt) && rt == static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString) &&
               stringRecord(v);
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
        if (!valueHeader(*position_) || !i32(x) || !i32(y))
            return false;
        p = Position(x, y);
        return true;
    }
    bool member(PlacedMachine& m) {
        return valueHeader(schema_->entry<PlacedMachine>().cls) && member(m.type) && member(m.centre);
    }
    bool member(PerformanceValues& t) {
        return valueHeader(schema_->entry<PerformanceValues>().cls) && member(t.efficiency) &&
               member(t.scrap) && member(t.availability);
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
        return shared(r, &call<&StreamReader::record<R>>);
    }
    template <class T> bool member(ListPtr<T>& l) { return shared(l, &call<&StreamReader::list<T>>); }
    template <class K, class V> bool member(DictionaryPtr<K, V>& d) {
        return shared(d, &call<&StreamReader::table<K, V>>);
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
        if (!classHeader(schema_->entry<ListPtr<T>>().cls, rt, id) ||
            !expect(nrbf::RecordType::MemberReference) || !i32(items) || !i32(size) || !i32(version))
            return false;
        const Read read = &call<&StreamReader::items<T>>;
        const Slot* s = name(items, typeId<ItemsOf<T>>(), read);
        if (!s)
            return false;
        // Empty lists of one element type share one empty array, which may have come already.
        if (s->state == State::Done) {
            if (s->waiters != kEmptyArray || size != 0)
                return false;
            static_cast<List<T>*>(t.object)->RestoreRaw(0, 0, version);
            return true;
        }
        return await(items, typeId<ItemsOf<T>>(), read, {t.object, size, version, -1});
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
    // `firstNull` gets the index of the first null element (n if none).
    template <class One> bool references(std::int32_t n, One one, std::int32_t& firstNull) {
        firstNull = n;
        for (std::int32_t i = 0; i < n;) {
            std::uint8_t rt;
            if (!u8(rt))
                return false;
            std::int32_t nulls = 0;
            if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNull)) {
                nulls = 1;
            } else if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple256)) {
                std::uint8_t b;
                if (!u8(b))
                    return false;
                nulls = b;
            } else if (rt == static_cast<std::uint8_t>(nrbf::RecordType::ObjectNullMultiple)) {
                if (!count(nulls))
                    return false;
            } else {
                if (!one(rt, i))
                    return false;
                ++i;
                continue;
            }
            if (nulls < 1 || nulls > n - i)
                return false;
            firstNull = std::min(firstNull, i);
            i += nulls; // the slots are empty already
        }
        return true;
    }

    template <class T> bool items(const Target& t, std::int32_t id, std::uint8_t rt) {
        constexpr nrbf::RecordType kind = kIsPrimitive<T> ? nrbf::RecordType::ArraySinglePrimitive
                                          : std::is_same_v<T, std::string>
                                              ? nrbf::RecordType::ArraySingleString
                                              : nrbf::RecordType::BinaryArray;
        std::int32_t length;
        if (!arrayHeader(rt, kind, length) || !same(schema_->entry<ListPtr<T>>().arrayTail))
            return false;
        if (length == 0) {
            // The one empty array of the element type: every list waiting gets no elements.
            for (std::int32_t w = t.waiters; w >= 0;) {
                const Waiter& waiter = waiters_[static_cast<std::size_t>(w)];
                if (waiter.size != 0)
                    return false;
                static_cast<List<T>*>(waiter.target)->RestoreRaw(0, 0, waiter.version);
                w = waiter.next;
            }
            slots_[static_cast<std::size_t>(id)].waiters = kEmptyArray; // lists to come may share it
            // A second empty array of one type is remembered by the general reader.
            return firstOfType(typeId<ItemsOf<T>>(), id);
        }
        // Only runs of nulls may take less than a byte per element.
        if constexpr (!kIsReference<T> && !std::is_same_v<T, std::string>) {
            if (static_cast<std::size_t>(length) > left())
                return false;
        }
        auto* list = static_cast<List<T>*>(owner(t));
        if (!list)
            return false;
        const Waiter& waiter = waiters_[static_cast<std::size_t>(t.waiters)];
        if (waiter.size < 0 || waiter.size > length || static_cast<std::size_t>(length) > listElements_)
            return false;
        listElements_ -= static_cast<std::size_t>(length);
        const std::int32_t size = waiter.size;
        list->RestoreRaw(length, size, waiter.version);
        std::int32_t firstNull = 0;
        if constexpr (std::is_same_v<T, std::string>) {
            if (!references(
                    length,
                    [this, list](std::uint8_t r, std::int32_t i) {
                        return r == static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString) &&
                               stringRecord(list->RawSlot(i));
                    },
                    firstNull))
                return false;
            // A null text among the elements: the general reader keeps it apart from "".
            if (firstNull < size)
                return false;
        } else if constexpr (kIsReference<T>) {
            if (!references(
                    length,
                    [this, list](std::uint8_t r, std::int32_t i) {
                        std::int32_t id;
                        return r == static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) && i32(id) &&
                               refer(id, &call<&StreamReader::record<typename T::element_type>>,
                                     list->RawSlot(i));
                    },
                    firstNull))
                return false;
        } else if constexpr (kIsPrimitive<T>) {
            for (std::int32_t i = 0; i < length; ++i)
                if (!member(list->RawSlot(i)))
                    return false;
        } else {
            // Once the first element has given the class metadata, the others
            // are usually runs of fixed bytes referring to it.
            for (std::int32_t i = 0; i < length;) {
                if (!member(list->RawSlot(i++)))
                    return false;
                i = knownValues(*list, i, length);
            }
        }
        return true;
    }

    // Reads elements from `from` on while each is laid out as the writer lays
    // out a value type whose class metadata came before: a class record that
    // refers to it under a fresh id. Gives the index of the first element that
    // is not (the generic reading goes on from there).
    std::int32_t knownValues(List<Position>& list, std::int32_t i, std::int32_t length) {
        const std::int32_t pos = metaId_[position_->slot];
        for (; i < length && left() >= 17; ++i) {
            std::int32_t id;
            if (!knownHeader(p_, pos, id))
                break;
            list.RawSlot(i) = Position(load(p_ + 9), load(p_ + 13));
            lastValue_ = -id;
            p_ += 17;
        }
        return i;
    }
    std::int32_t knownValues(List<PlacedMachine>& list, std::int32_t i, std::int32_t length) {
        const std::int32_t placed = metaId_[schema_->entry<PlacedMachine>().cls.slot];
        const std::int32_t maschine = metaId_[schema_->entry<Maschine>().cls.slot];
        const std::int32_t pos = metaId_[position_->slot];
        for (; i < length && left() >= 39; ++i) {
            std::int32_t a, b, c;
            if (!knownHeader(p_, placed, a) || !knownHeader(p_ + 9, maschine, b) || -b <= -a ||
                !knownHeader(p_ + 22, pos, c) || -c <= -b)
                break;
            list.RawSlot(i) = {static_cast<Maschine>(load(p_ + 18)), Position(load(p_ + 31), load(p_ + 35))};
            lastValue_ = -c;
            p_ += 39;
        }
        return i;
    }
    template <class T> std::int32_t knownValues(List<T>&, std::int32_t i, std::int32_t) { return i; }
    static std::int32_t load(const std::uint8_t* p) {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    // A class record at p that refers to the metadata given under `meta`, with
    // a value type id further from zero than any before and within reach.
    bool knownHeader(const std::uint8_t* p, std::int32_t meta, std::int32_t& id) const {
        id = load(p + 1);
        return p[0] == static_cast<std::uint8_t>(nrbf::RecordType::ClassWithId) && meta != 0 &&
               load(p + 5) == meta && id < 0 && -id > lastValue_ && -id <= idLimit();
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
        // Tables of one key type share one comparer; a table with a comparer
        // of its own is left to the general reader, which remembers it.
        if (!i32(version) || !expect(nrbf::RecordType::MemberReference) || !i32(comparer) ||
            !name(comparer, typeId<ComparerOf<K>>(), &call<&StreamReader::comparer<K>>) ||
            !firstOfType(typeId<ComparerOf<K>>(), comparer) || !i32(buckets))
            return false;
        // A table without buckets never held an entry; one with buckets lists them.
        if (!storableHashSize(buckets) || filled != (buckets > 0))
            return false;
        static_cast<Dictionary<K, V>*>(t.object)->Restore(buckets, version);
        return !filled || (expect(nrbf::RecordType::MemberReference) && i32(pairs) &&
                           await(pairs, typeId<PairsOf<K, V>>(), &call<&StreamReader::pairs<K, V>>,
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
        if (length > 0) {
            auto* d = static_cast<Dictionary<K, V>*>(owner(t));
            if (!d)
                return false;
            for (std::int32_t i = 0; i < length; ++i) {
                K k{};
                V v{};
                if (!valueHeader(e.pair) || !member(k) || !member(v))
                    return false;
                if constexpr (kIsReference<K>) {
                    if (!k)
                        return false;
                }
                if (!d->Add(k, std::move(v)))
                    return false;
            }
        }
        for (std::int32_t w = t.waiters; w >= 0;) {
            const Waiter& waiter = waiters_[static_cast<std::size_t>(w)];
            auto& d = *static_cast<Dictionary<K, V>*>(waiter.target);
            if (!storableHashSize(d.HashSize()))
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
    const Layout* position_ = nullptr;
    std::vector<Slot>& slots_;
    std::vector<std::int32_t>& owning_;
    std::uint32_t round_ = 0;
    std::vector<Waiter>& waiters_;
    std::vector<std::int32_t>& metaId_;
    std::vector<std::int32_t>& byType_;
    std::int32_t lastValue_ = 0; // the value type id furthest from zero so far, negated
    std::size_t pending_ = 0;    // named objects whose record has not come yet
    Arena arena_;
    bool ok_ = true;
};

} // namespace

PlayerInfoPtr readDirect(const std::uint8_t* data, std::size_t size, std::string& libraryName) {
    thread_local ReadScratch scratch;
    return StreamReader(data, size, scratch).run(libraryName);
}

} // namespace save
} // namespace akk
