// Reads saves laid out as the game writes them straight into the record,
// without the generic graph in between: what the game reads at start-up.
#include "persistence/SaveSchema.h"

#include <cstring>

namespace akk {
namespace save {
namespace {

template <class T> struct ItemsOf {};          // a list's backing array
template <class K, class V> struct PairsOf {}; // a table's entry array
template <class K> struct ComparerOf {};       // the comparer of a key type

// Reads a stream laid out as SaveWriter.cpp lays it out (which is how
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
    static constexpr std::int32_t kEmptyArray = -2; // Slot::waiters of an empty array that has been read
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
        if (!classHeader(schema_->entry<ListPtr<T>>().cls, rt, id) ||
            !expect(nrbf::RecordType::MemberReference) || !i32(items) || !i32(size) || !i32(version))
            return false;
        const Slot* s = name(items, typeId<ItemsOf<T>>(), &StreamReader::items<T>);
        if (!s)
            return false;
        // Empty lists of one element type share one empty array, which may have come already.
        if (s->state == State::Done) {
            if (s->waiters != kEmptyArray || size != 0)
                return false;
            *static_cast<List<T>*>(t.object) = List<T>::FromRaw({}, 0, version);
            return true;
        }
        return await(items, typeId<ItemsOf<T>>(), &StreamReader::items<T>, {t.object, size, version, -1});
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
    // `firstNull` gets the index of the first null element (the size if none).
    template <class T, class One> bool references(std::vector<T>& out, One one, std::uint32_t& firstNull) {
        const auto n = static_cast<std::uint32_t>(out.size());
        firstNull = n;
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
        // Only runs of nulls may take less than a byte per element.
        if constexpr (!kIsReference<T> && !std::is_same_v<T, std::string>) {
            if (static_cast<std::size_t>(length) > left())
                return false;
        }
        std::vector<T> raw(static_cast<std::size_t>(length));
        // An array with elements belongs to one list (see ownArray in SaveFile.cpp).
        if (length > 0 && t.waiters >= 0 && waiters_[static_cast<std::size_t>(t.waiters)].next >= 0)
            return false;
        std::uint32_t firstNull = 0;
        if constexpr (std::is_same_v<T, std::string>) {
            if (!references(
                    raw,
                    [this](std::uint8_t r, std::string& s) {
                        return r == static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString) &&
                               stringRecord(s);
                    },
                    firstNull))
                return false;
            // A null text among the elements: the general reader keeps it apart from "".
            if (t.waiters >= 0 &&
                static_cast<std::int64_t>(firstNull) < waiters_[static_cast<std::size_t>(t.waiters)].size)
                return false;
        } else if constexpr (kIsReference<T>) {
            if (!references(
                    raw,
                    [this](std::uint8_t r, T& x) {
                        std::int32_t id;
                        return r == static_cast<std::uint8_t>(nrbf::RecordType::MemberReference) && i32(id) &&
                               refer(id, &StreamReader::record<typename T::element_type>, x);
                    },
                    firstNull))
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
        if (length == 0) {
            slots_[static_cast<std::size_t>(id)].waiters = kEmptyArray; // lists to come may share it
            // A second empty array of one type is remembered by the general reader.
            const auto type = static_cast<std::size_t>(typeId<T>());
            if (firstEmptyArray_.size() <= type)
                firstEmptyArray_.resize(type + 1, 0);
            std::int32_t& first = firstEmptyArray_[type];
            if (first != 0 && first != id)
                return false;
            first = id;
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
        if (!storableHashSize(buckets) || filled != (buckets > 0))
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
        if (length > 0 && t.waiters >= 0 && waiters_[static_cast<std::size_t>(t.waiters)].next >= 0)
            return false; // entries belong to one table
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
    std::vector<std::int32_t> metaId_;   // per layout: the id of the record that gave it in full
    std::vector<Slot> slots_;            // by positive id
    std::vector<std::uint8_t> valueIds_; // negative ids taken by value types
    std::vector<Waiter> waiters_;
    std::vector<std::int32_t> firstEmptyArray_; // by element type: the id of the first empty array
    std::size_t pending_ = 0;                   // named objects whose record has not come yet
    bool ok_ = true;
};

} // namespace

PlayerInfoPtr readDirect(const std::uint8_t* data, std::size_t size, std::string& libraryName) {
    return StreamReader(data, size).run(libraryName);
}

} // namespace save
} // namespace akk
