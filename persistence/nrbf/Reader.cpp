// Reads an MS-NRBF stream into a Graph. The bytes are untrusted (a save file
// may be damaged or hand-made): every length is checked against what is left
// before anything is allocated, nesting is walked with an explicit stack, and
// references are only resolved by table lookup, so no input can make it crash,
// loop or recurse.
#include "persistence/nrbf/Nrbf.h"

#include <cstring>

namespace akk::nrbf {

// The result doubles as a filter for the reader: primitiveType() refuses every kind that gets 0
// here except Char, and primitiveArray() divides by the size, so a kind given 0 must not reach it
// without handling of its own.
int primitiveSize(PrimitiveType t) {
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Char: // one UTF-8 encoded character; handled apart
        return 0;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

// Compares the names in declared order, so the first match wins, and gives -1 when no member has
// the name. The comparison is exact and case-sensitive.
int ClassInfo::memberIndex(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member)
            return static_cast<int>(i);
    return -1;
}

// Keeps the float's bit pattern, not its numeric value: 1.0f gives bits 0x3F800000 with the upper
// half zero, just as primitive() stores a Single read from a stream.
Value Value::ofSingle(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return {Kind::Primitive, PrimitiveType::Single, 0, b};
}

float Value::asSingle() const {
    const auto b = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &b, 4);
    return f;
}

// Decodes each multi-byte character into its code point, because the lead and continuation bits
// alone cannot show an overlong form or a surrogate. Empty input is valid, and s is not read then.
bool validUtf8(const std::uint8_t* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        // Most text is ASCII: skip it eight bytes at a time.
        while (n - i >= 8) {
            // Copied with memcpy because s + i need not be aligned for a 64-bit load. The mask
            // tests the top bit of all eight bytes at once, so one non-ASCII byte ends the
            // skipping and the byte-wise code below takes over.
            std::uint64_t w;
            std::memcpy(&w, s + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const std::uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the first payload bits. For C3 A9, cp starts as 3 and
        // becomes (3 << 6) | 0x29 = 0xE9. A stray continuation byte such as 0x80 matches none of
        // the patterns and is refused.
        std::size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads up to s[i + len - 1]; a character cut off by the
        // end of the text is invalid.
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past Unicode are not text.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += len;
    }
    return true;
}

namespace {

// Object id -> node index, open addressing; ids are arbitrary 32-bit numbers.
class IdMap {
public:
    // Picks a power of two of at least twice n, so that n ids fit without growing: 1016 ids need
    // 2032 slots and get 2048. Anything stored before is dropped.
    void reserve(std::size_t n) {
        std::size_t cap = 64;
        while (cap < n * 2)
            cap *= 2;
        slots_.assign(cap, Slot{});
        used_ = 0;
    }
    // False if the id is already taken.
    bool insert(std::int32_t id, std::uint32_t node) {
        // Keeps the table at most half full. probe() stops only at the id or at an empty slot, so
        // a full table would make it spin forever. With 64 slots, the 33rd insert doubles the
        // table first. An unreserved table has no slots and also grows here, before probe()
        // touches it.
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        Slot* s = probe(id);
        if (s->full)
            return false;
        *s = {id, node, true};
        ++used_;
        return true;
    }
    // The pointer leads into the slot table and holds only until the next insert, which may move
    // the slots. Null means the id has not been seen.
    const std::uint32_t* find(std::int32_t id) const {
        if (slots_.empty())
            return nullptr;
        const Slot* s = const_cast<IdMap*>(this)->probe(id);
        return s->full ? &s->node : nullptr;
    }

private:
    struct Slot {
        std::int32_t id = 0;
        std::uint32_t node = 0;
        bool full = false;
    };
    // Returns the slot that holds the id, or else the empty one where it belongs; the caller tells
    // them apart by full. There must be at least one empty slot. Ids are never removed, so an
    // empty slot proves that the id is absent.
    Slot* probe(std::int32_t id) {
        const std::size_t mask = slots_.size() - 1;
        // The multiplication wraps at 32 bits and spreads neighbouring ids. Masking stands in for
        // a modulo, which works only while the slot count is a power of two.
        std::size_t i = (static_cast<std::uint32_t>(id) * 2654435761u) & mask;
        while (slots_[i].full && slots_[i].id != id)
            i = (i + 1) & mask;
        return &slots_[i];
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        // Every id has to be probed again, because its place depends on the mask, which has just
        // changed.
        for (const Slot& s : old)
            if (s.full)
                *probe(s.id) = s;
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// Element types of the arrays whose record names them (no metadata of their own).
constexpr TypeInfo primitiveElement(int t) {
    return {BinaryType::Primitive, static_cast<PrimitiveType>(t), {}, 0};
}
// Indexed by the PrimitiveType value itself, so the order must follow the enum and the gap at 4
// needs its entry too. Nodes keep pointers into this table, and its static lifetime lets them
// outlast the reader.
constexpr TypeInfo kPrimitiveElements[19] = {
    primitiveElement(0),  primitiveElement(1),  primitiveElement(2),  primitiveElement(3),
    primitiveElement(4),  primitiveElement(5),  primitiveElement(6),  primitiveElement(7),
    primitiveElement(8),  primitiveElement(9),  primitiveElement(10), primitiveElement(11),
    primitiveElement(12), primitiveElement(13), primitiveElement(14), primitiveElement(15),
    primitiveElement(16), primitiveElement(17), primitiveElement(18)};
constexpr TypeInfo kStringElement{BinaryType::String, PrimitiveType::None, {}, 0};
constexpr TypeInfo kObjectElement{BinaryType::Object, PrimitiveType::None, {}, 0};

// A reference that is resolved once every record has been read, and the kind
// of node the slot it fills may hold.
struct PendingRef {
    // An index into Graph::values rather than a pointer, since that vector moves as later records
    // add slots.
    std::uint32_t value;
    std::int32_t id;
    BinaryType expected;
    PrimitiveType primitive;
};

// Parses in two phases. parse() reads records in stream order, adding nodes and value slots and
// noting references; resolve() then turns the noted ids into node indices. Helpers return false
// once an error is recorded, and callers must stop at that point. A Reader serves one run(), which
// moves the graph out.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size, const ReadLimits& limits)
        : budget_(limits.maxArrayElements) {
        // The graph keeps its own copy; every text in it is a view into that copy.
        g_.storage.assign(data, data + size);
        // Taken after the copy is complete. From here on storage must not be resized: these
        // pointers and every text view in the graph point into it.
        p_ = begin_ = g_.storage.data();
        end_ = begin_ + size;
    }

    ReadResult run() {
        ReadResult r;
        parse();
        if (error_.empty())
            resolve();
        if (error_.empty()) {
            // Moving a vector hands over its heap block, so text views into storage and node
            // pointers to the boxed metadata stay valid in the result. A copy would leave them
            // pointing at the old graph.
            r.graph = std::move(g_);
        } else {
            r.error = std::move(error_);
        }
        return r;
    }

private:
    // --- primitive input -------------------------------------------------
    bool fail(std::string why) {
        // Only the first error is kept, as it lies nearest the cause. The return value is always
        // false, so that callers can write "return fail(...)" or "check || fail(...)".
        if (error_.empty())
            error_ = std::move(why) + " (at byte " + std::to_string(p_ - begin_) + ")";
        return false;
    }
    // Computed as a remaining count so that checks compare lengths with it; forming p_ + n first
    // could run past the buffer or overflow.
    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
    bool need(std::size_t n) { return left() >= n || fail("stream ends early"); }
    bool u8(std::uint8_t& v) {
        if (!need(1))
            return false;
        v = *p_++;
        return true;
    }
    bool i32(std::int32_t& v) {
        if (!need(4))
            return false;
        // Assembled from unsigned bytes, lowest first, since shifting into the sign bit of a
        // signed int is best avoided: FE FF FF FF becomes 0xFFFFFFFE, which is -2.
        std::uint32_t u = std::uint32_t(p_[0]) | std::uint32_t(p_[1]) << 8 | std::uint32_t(p_[2]) << 16 |
                          std::uint32_t(p_[3]) << 24;
        p_ += 4;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    // For lengths and counts, which the stream stores as signed numbers. Refusing negative ones
    // here is what makes the later casts to std::size_t correct; -1 would otherwise turn into a
    // huge length.
    bool count(std::int32_t& v, const char* what) {
        if (!i32(v))
            return false;
        if (v < 0)
            return fail(std::string("negative ") + what);
        return true;
    }
    // The view points into the graph's storage, so reading a text copies nothing. The length comes
    // in 7-bit groups, lowest first, with the top bit set while more follow: AC 02 is 0x2C + (2 <<
    // 7) = 300.
    bool str(std::string_view& out) {
        std::uint32_t len = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!u8(b))
                return false;
            // Four groups already give 28 bits, so the fifth byte may add only three more. That
            // caps a length at 31 bits, and its continuation bit must be clear as well.
            if (i == 4 && b > 0x07)
                return fail("string length prefix too long");
            len |= std::uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80))
                break;
            if (i == 4)
                return fail("string length prefix too long");
        }
        if (len > left())
            return fail("string longer than the stream");
        if (!validUtf8(p_, len))
            return fail("string is not valid UTF-8");
        out = std::string_view(reinterpret_cast<const char*>(p_), len);
        p_ += len;
        return true;
    }
    // Every primitive type named in the stream passes through here, which is why elementOf() may
    // index its table and primitiveArray() may divide by the size. Decimal is among the kinds
    // refused, since its size is 0.
    bool primitiveType(PrimitiveType& t) {
        std::uint8_t b;
        if (!u8(b))
            return false;
        t = static_cast<PrimitiveType>(b);
        if (primitiveSize(t) == 0 && t != PrimitiveType::Char)
            return fail("unsupported primitive type " + std::to_string(b));
        return true;
    }
    // Reads one value of a type already accepted by primitiveType(). The bytes go into bits lowest
    // first without sign extension: an Int16 of -2, stored as FE FF, gives 0xFFFE.
    bool primitive(PrimitiveType t, Value& v) {
        v.kind = Value::Kind::Primitive;
        v.primitive = t;
        // Cleared first because the loops below OR bytes into it.
        v.bits = 0;
        if (t == PrimitiveType::Char) {
            // One character in UTF-8: its first byte tells the length.
            std::uint8_t c;
            if (!need(1))
                return false;
            c = *p_;
            // A byte that cannot start a character falls into the last case and is turned down by
            // validUtf8() below, or by need() if fewer than four bytes are left. An accepted C3 A9
            // is kept as the raw bytes 0xA9C3, not as the code point 0xE9.
            const std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
            if (!need(len))
                return false;
            if (!validUtf8(p_, len))
                return fail("character is not valid UTF-8");
            for (std::size_t k = 0; k < len; ++k)
                v.bits |= std::uint64_t(p_[k]) << (8 * k);
            p_ += len;
            return true;
        }
        if (t == PrimitiveType::Int32 || t == PrimitiveType::Single) {
            if (!need(4))
                return false;
            std::uint32_t u;
            std::memcpy(&u, p_, 4); // the stream is little-endian, as is every machine the game runs on
            v.bits = u;
            p_ += 4;
            return true;
        }
        const int n = primitiveSize(t);
        if (!need(static_cast<std::size_t>(n)))
            return false;
        for (int k = 0; k < n; ++k)
            v.bits |= std::uint64_t(p_[k]) << (8 * k);
        p_ += n;
        return true;
    }
    // Reads only what follows the type byte, which the caller has read already: a primitive type,
    // a class name, a class name with library id, or nothing.
    bool typeInfo(BinaryType bt, TypeInfo& t) {
        t.type = bt;
        switch (bt) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return primitiveType(t.primitive);
        case BinaryType::SystemClass:
            return str(t.className);
        case BinaryType::Class:
            // The || runs left to right, so these calls also fix the order in which the fields are
            // taken from the stream. Swapping them would misread it.
            if (!str(t.className) || !i32(t.libraryId))
                return false;
            return knownLibrary(t.libraryId);
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            return true;
        }
        return fail("unknown member type " + std::to_string(static_cast<int>(bt)));
    }
    bool binaryType(BinaryType& bt) {
        std::uint8_t b;
        if (!u8(b))
            return false;
        if (b > 7)
            return fail("unknown member type " + std::to_string(b));
        bt = static_cast<BinaryType>(b);
        return true;
    }
    // A library record has to come before the first metadata that names it; this looks only at the
    // libraries read so far.
    bool knownLibrary(std::int32_t id) {
        return g_.libraryName(id) != nullptr || fail("reference to unknown library " + std::to_string(id));
    }

    // --- records -----------------------------------------------------------
    void parse() {
        // Rough sizes of a save; the vectors grow if a stream needs more.
        g_.nodes.reserve(left() / 48 + 16);
        g_.values.reserve(left() / 12 + 16);
        ids_.reserve(left() / 48 + 16);
        std::uint8_t rt;
        std::int32_t rootId, headerId, major, minor;
        if (!u8(rt))
            return;
        if (rt != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            fail("not a serialization stream");
            return;
        }
        // headerId is read only to move past it; rootId is looked up after the last record.
        if (!i32(rootId) || !i32(headerId) || !i32(major) || !i32(minor))
            return;
        if (major != 1 || minor != 0) {
            fail("unsupported stream version");
            return;
        }
        for (;;) {
            if (!u8(rt))
                return;
            const auto type = static_cast<RecordType>(rt);
            if (type == RecordType::MessageEnd)
                break;
            if (type == RecordType::BinaryLibrary) {
                if (!library())
                    return;
                continue;
            }
            // objectRecord() reads only the header of a record with members or object elements and
            // leaves it on the stack. drain() must empty the stack before the next type byte is
            // read here, since the content follows the header directly.
            std::uint32_t node;
            if (!objectRecord(type, false, node))
                return;
            if (!drain())
                return;
        }
        if (left() != 0) {
            fail("bytes after the end of the stream");
            return;
        }
        // Looked up only now because the root's record may stand anywhere in the stream.
        const std::uint32_t* root = ids_.find(rootId);
        if (!root) {
            fail("root object " + std::to_string(rootId) + " is missing");
            return;
        }
        if (g_.nodes[*root].kind != NodeKind::Class) {
            fail("root object is not a class record");
            return;
        }
        g_.root = *root;
    }

    bool library() {
        Library lib;
        if (!i32(lib.id) || !str(lib.name))
            return false;
        // Libraries and objects share one id space. This covers a library that comes after an
        // object with the same id, and addNode() covers the opposite order.
        if (g_.libraryName(lib.id) || ids_.find(lib.id))
            return fail("duplicate library id " + std::to_string(lib.id));
        g_.libraries.push_back(std::move(lib));
        return true;
    }

    // Gives the node its index and makes its id findable. Negative ids are accepted; only 0 is
    // refused. Fields such as first and count must be set beforehand, because the node is moved
    // into the graph here.
    bool addNode(Node&& n, std::uint32_t& index) {
        if (n.id == 0)
            return fail("object id 0");
        if (g_.libraryName(n.id))
            return fail("object id " + std::to_string(n.id) + " is a library id");
        // Taken before the push, so it is the position the node is about to get.
        index = static_cast<std::uint32_t>(g_.nodes.size());
        if (!ids_.insert(n.id, index))
            return fail("duplicate object id " + std::to_string(n.id));
        g_.nodes.push_back(std::move(n));
        return true;
    }

    // Reserves value slots for a node's members or elements.
    bool slots(Node& n, std::size_t count) {
        // The whole range is appended at once, before any child is read. Children put their own
        // slots behind it, which keeps each node's members contiguous. New slots default to null.
        n.first = static_cast<std::uint32_t>(g_.values.size());
        n.count = static_cast<std::uint32_t>(count);
        g_.values.resize(g_.values.size() + count);
        return true;
    }

    // Reads the metadata after the object id: name, member count, all names, then the types if the
    // record carries them, then the library id if it has one.
    bool classInfo(RecordType type, std::unique_ptr<ClassInfo>& ci) {
        ci = std::make_unique<ClassInfo>();
        const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                           type == RecordType::SystemClassWithMembersAndTypes;
        const bool withLibrary =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        std::int32_t n;
        if (!str(ci->name) || !count(n, "member count"))
            return false;
        // Each name takes at least its one-byte length prefix, so a larger count cannot be honest.
        // Checked before the resize below, which would otherwise allocate whatever the stream asks
        // for.
        if (static_cast<std::size_t>(n) > left())
            return fail("member count larger than the stream");
        ci->memberNames.resize(static_cast<std::size_t>(n));
        for (auto& name : ci->memberNames)
            if (!str(name))
                return false;
        ci->hasTypes = typed;
        // Filled even for records without types. The default entry is Object, so drain() reads
        // such members as records of their own and can index memberTypes without asking hasTypes.
        ci->memberTypes.resize(static_cast<std::size_t>(n));
        if (typed) {
            // Two passes are needed: the stream lists the type bytes of all members first and
            // their details afterwards. For an Int32 and a String member that is 00 01, then 08.
            std::vector<BinaryType> bts(static_cast<std::size_t>(n));
            for (auto& bt : bts)
                if (!binaryType(bt))
                    return false;
            for (std::size_t i = 0; i < bts.size(); ++i)
                if (!typeInfo(bts[i], ci->memberTypes[i]))
                    return false;
        }
        if (withLibrary) {
            if (!i32(ci->libraryId) || !knownLibrary(ci->libraryId))
                return false;
        } else {
            ci->libraryId = 0;
        }
        return true;
    }

    // Reads one object record (its header; members come through the stack).
    const TypeInfo* elementOf(PrimitiveType t) { return &kPrimitiveElements[static_cast<std::size_t>(t)]; }

    // Creates the node for one record and returns its index. Strings and primitive arrays are
    // complete on return; classes and object arrays may still await their content from drain().
    // nested is true for a record found in a member or element slot, whatever its kind.
    bool objectRecord(RecordType type, bool nested, std::uint32_t& index) {
        Node n;
        n.valueType = nested;
        switch (type) {
        case RecordType::ClassWithId: {
            std::int32_t meta;
            if (!i32(n.id) || !i32(meta))
                return false;
            // Only objects already read can be found, and this record's own id is not yet among
            // them, so metadata must come earlier in the stream. The id names an object, whose
            // ClassInfo is then shared rather than copied.
            const std::uint32_t* m = ids_.find(meta);
            if (!m || g_.nodes[*m].kind != NodeKind::Class)
                return fail("class metadata " + std::to_string(meta) + " not found");
            n.classInfo = g_.nodes[*m].classInfo;
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            std::unique_ptr<ClassInfo> ci;
            if (!i32(n.id) || !classInfo(type, ci))
                return false;
            // The pointer stays good after the move below: the ClassInfo is boxed, so neither the
            // move nor growth of the vector shifts it.
            n.classInfo = ci.get();
            g_.classes.push_back(std::move(ci));
            break;
        }
        case RecordType::BinaryObjectString:
            n.kind = NodeKind::String;
            if (!i32(n.id) || !str(n.text))
                return false;
            return addNode(std::move(n), index);
        case RecordType::ArraySinglePrimitive: {
            std::int32_t len;
            PrimitiveType pt;
            n.kind = NodeKind::PrimitiveArray;
            if (!i32(n.id) || !count(len, "array length") || !primitiveType(pt))
                return false;
            n.elementType = elementOf(pt);
            return primitiveArray(std::move(n), static_cast<std::size_t>(len), index);
        }
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            std::int32_t len;
            n.kind = NodeKind::ObjectArray;
            n.elementType = type == RecordType::ArraySingleString ? &kStringElement : &kObjectElement;
            if (!i32(n.id) || !count(len, "array length"))
                return false;
            return objectArray(std::move(n), static_cast<std::size_t>(len), index);
        }
        case RecordType::BinaryArray: {
            std::uint8_t arrayType;
            std::int32_t rank, len;
            BinaryType bt;
            if (!i32(n.id) || !u8(arrayType) || !i32(rank))
                return false;
            // Only one-dimensional arrays starting at 0 (plain and jagged) occur in saves.
            if ((arrayType != 0 && arrayType != 1) || rank != 1)
                return fail("unsupported array shape");
            auto element = std::make_unique<TypeInfo>();
            if (!count(len, "array length") || !binaryType(bt) || !typeInfo(bt, *element))
                return false;
            n.elementType = element.get();
            g_.types.push_back(std::move(element));
            if (bt == BinaryType::Primitive) {
                n.kind = NodeKind::PrimitiveArray;
                return primitiveArray(std::move(n), static_cast<std::size_t>(len), index);
            }
            n.kind = NodeKind::ObjectArray;
            return objectArray(std::move(n), static_cast<std::size_t>(len), index);
        }
        default:
            return fail("unexpected record type " + std::to_string(static_cast<int>(type)));
        }
        // A class record: members follow.
        const std::size_t members = n.classInfo->memberNames.size();
        return addOpen(std::move(n), members, index);
    }

    // Adds a node whose members or elements follow in the stream: they are read next.
    bool addOpen(Node&& n, std::size_t count, std::uint32_t& index) {
        // Before addNode(), since it fills in first and count, which must be in the node when it
        // is moved into the graph.
        slots(n, count);
        if (!addNode(std::move(n), index))
            return false;
        // An empty object or array has nothing to read, so it never enters the stack. Otherwise
        // the new frame is on top and drain() finishes it before returning to its parent, which is
        // the order of the stream.
        if (count > 0)
            stack_.push_back({index, 0});
        return true;
    }

    // One budget serves all arrays of the stream. Comparing before subtracting keeps the unsigned
    // budget from wrapping; an array that uses it up exactly still passes.
    bool spend(std::size_t len) {
        if (len > budget_)
            return fail("arrays larger than a save can hold");
        budget_ -= len;
        return true;
    }

    bool primitiveArray(Node&& n, std::size_t len, std::uint32_t& index) {
        const PrimitiveType t = n.elementType->primitive;
        // A Char takes between one and four bytes, so the smallest size is used for the bound, and
        // primitive() checks the real length of each.
        const std::size_t size = t == PrimitiveType::Char ? 1 : static_cast<std::size_t>(primitiveSize(t));
        // Dividing avoids the overflow that len * size could have. With 10 bytes left, Int32
        // allows 10 / 4 = 2 elements and a length of 3 is refused before any slot is made.
        if (len > left() / size)
            return fail("array longer than the stream");
        if (!spend(len))
            return false;
        slots(n, len);
        const std::uint32_t first = n.first;
        if (!addNode(std::move(n), index))
            return false;
        for (std::size_t i = 0; i < len; ++i)
            if (!primitive(t, g_.values[first + i]))
                return false;
        return true;
    }

    bool objectArray(Node&& n, std::size_t len, std::uint32_t& index) {
        // Runs of nulls let a few bytes stand for many elements; the budget bounds them.
        if (!spend(len))
            return false;
        return addOpen(std::move(n), len, index);
    }

    // Reads members and elements of the open records until none is left.
    bool drain() {
        // Handles one slot of the innermost open record per round. When a slot holds a record with
        // content of its own, that record's frame lands on top and the parent resumes at its next
        // slot once it is popped.
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            const Node& n = g_.nodes[f.node];
            if (f.next >= n.count) {
                stack_.pop_back();
                continue;
            }
            const std::uint32_t slot = n.first + f.next;
            // Class members each have a declared type, while all elements of an array share one.
            const TypeInfo& t = n.kind == NodeKind::Class ? n.classInfo->memberTypes[f.next] : *n.elementType;
            const bool inArray = n.kind != NodeKind::Class;
            const std::uint32_t remaining = n.count - f.next;
            ++f.next; // f may dangle after a push below
            if (t.type == BinaryType::Primitive) {
                if (!primitive(t.primitive, g_.values[slot]))
                    return false;
                continue;
            }
            std::uint32_t extraNulls = 0;
            if (!valueRecord(t, slot, inArray, remaining, extraNulls))
                return false;
            // next has already moved past the first null, so only the rest is added. In an array
            // of 10 with next at 3, a run of 5 leaves next at 4 + 4 = 8.
            if (extraNulls > 0)
                stack_.back().next += extraNulls; // the array frame is on top: no push happened
        }
        return true;
    }

    // One member or element that is a record of its own.
    bool valueRecord(const TypeInfo& t, std::uint32_t slot, bool inArray, std::uint32_t remaining,
                     std::uint32_t& extraNulls) {
        const TypeInfo expected = t; // t may move when nodes grow
        for (;;) {
            std::uint8_t rt;
            if (!u8(rt))
                return false;
            const auto type = static_cast<RecordType>(rt);
            switch (type) {
            case RecordType::BinaryLibrary:
                // A library record may come right before the record that needs it.
                if (!library())
                    return false;
                // The slot is still unfilled, so the loop goes on to the record behind the
                // library.
                continue;
            case RecordType::ObjectNull:
                g_.values[slot] = Value::null();
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray)
                    return fail("null run outside an array");
                std::int32_t n;
                if (type == RecordType::ObjectNullMultiple256) {
                    std::uint8_t b;
                    if (!u8(b))
                        return false;
                    n = b;
                } else if (!i32(n)) {
                    return false;
                }
                // remaining counts the current slot too, so a run may reach exactly to the end of
                // the array. Zero must be refused, or the subtraction below would wrap to
                // 4294967295.
                if (n < 1 || static_cast<std::uint32_t>(n) > remaining)
                    return fail("null run longer than the array");
                // Slots were created null; skip the rest of the run.
                extraNulls = static_cast<std::uint32_t>(n) - 1;
                return true;
            }
            case RecordType::MemberReference: {
                std::int32_t id;
                if (!i32(id))
                    return false;
                // Deferred even if the target is already known, so that backward and forward
                // references take one path. The slot stays null until resolve() fills it, and the
                // declared type goes along because the check happens there.
                pending_.push_back({slot, id, expected.type, expected.primitive});
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType pt;
                // Here the record names the primitive type itself, as a slot declared Object
                // cannot: 08 08 followed by four bytes is an Int32.
                if (!primitiveType(pt))
                    return false;
                Value v;
                if (!primitive(pt, v))
                    return false;
                g_.values[slot] = v;
                return true;
            }
            case RecordType::BinaryObjectString:
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                std::uint32_t index;
                if (!objectRecord(type, true, index))
                    return false;
                // Set while the node's own members may still be unread. That is enough for fits(),
                // which looks only at the kind and element type set from the header.
                g_.values[slot] = Value::ofNode(index);
                return fits(expected.type, expected.primitive, g_.nodes[index]);
            }
            default:
                return fail("unexpected record type " + std::to_string(rt));
            }
        }
    }

    // Whether a node may stand where a member of the declared type is.
    bool fits(BinaryType expected, PrimitiveType primitive, const Node& n) {
        // Object accepts any node, so its case below leaves this as it is.
        bool ok = true;
        switch (expected) {
        case BinaryType::Primitive:
            ok = false;
            break;
        case BinaryType::String:
            ok = n.kind == NodeKind::String;
            break;
        case BinaryType::Object:
            break;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Arrays pass here as well as class records, and class names are not compared; code
            // that expects a certain class has to check the node itself.
            ok = n.kind != NodeKind::String;
            break;
        case BinaryType::ObjectArray:
            ok = n.kind == NodeKind::ObjectArray;
            break;
        case BinaryType::StringArray:
            ok = n.kind == NodeKind::ObjectArray && n.elementType->type == BinaryType::String;
            break;
        case BinaryType::PrimitiveArray:
            ok = n.kind == NodeKind::PrimitiveArray && n.elementType->primitive == primitive;
            break;
        }
        return ok || fail("object " + std::to_string(n.id) + " is the wrong kind of record for its member");
    }

    // Runs only after parse() has succeeded, when every id is in the table. References may form
    // cycles; that is harmless here, as each one is a single lookup and no node is followed.
    void resolve() {
        for (const PendingRef& r : pending_) {
            const std::uint32_t* n = ids_.find(r.id);
            if (!n) {
                fail("reference to missing object " + std::to_string(r.id));
                return;
            }
            if (!fits(r.expected, r.primitive, g_.nodes[*n]))
                return;
            g_.values[r.value] = Value::ofNode(*n);
        }
    }

    // An open record: next is the first slot not yet read, counted from the node's own start. The
    // node is held by index because the node vector may move while the frame waits.
    struct Frame {
        std::uint32_t node;
        std::uint32_t next;
    };

    std::size_t budget_;
    Graph g_;
    const std::uint8_t* p_ = nullptr;
    const std::uint8_t* begin_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    IdMap ids_;
    std::vector<Frame> stack_;
    std::vector<PendingRef> pending_;
    std::string error_;
};

} // namespace

ReadResult read(const std::uint8_t* data, std::size_t size, const ReadLimits& limits) {
    // Checked before the Reader is built, since its constructor copies the whole input. A size
    // equal to the limit is accepted, and an empty input goes on to fail in parse() as a stream
    // that ends early.
    if (size > limits.maxBytes) {
        ReadResult r;
        r.error = "file larger than " + std::to_string(limits.maxBytes) + " bytes";
        return r;
    }
    return Reader(data, size, limits).run();
}

} // namespace akk::nrbf
