// The save file's general reader (any valid stream, through the generic
// graph), the text dump, and the choice between the two readers. The writer
// and the direct reader are in SaveWriter.cpp and SaveReader.cpp; what all
// share is in SaveSchema.h.
#include "persistence/SaveFile.h"

#include "persistence/SaveSchema.h"

#include <charconv>
#include <mutex>
#include <unordered_map>

namespace akk {
namespace save {

// Schemas are built once per library name. The game's own stays; of other
// names (tools keeping a foreign library) only the last few are kept, so that
// streams naming ever new libraries cannot pile schemas up.
std::shared_ptr<const Schema> schemaFor(std::string_view lib) {
    // Guards only the list of other schemas. The game's own schema is constant once built, and C++
    // makes the initialisation of a local static thread-safe, so it is returned without taking the
    // lock.
    static std::mutex mutex;
    static const auto game = std::make_shared<const Schema>(str(kGameLibraryName));
    static std::deque<std::shared_ptr<const Schema>> others;
    if (lib == kGameLibraryName)
        return game;
    std::lock_guard lock(mutex);
    for (const auto& s : others)
        if (s->lib == lib)
            return s;
    // A fifth foreign name pushes out the one added first, even if it was used a moment ago.
    // Callers hold a shared pointer, so a schema dropped here lives on until its last user lets
    // go.
    if (others.size() == 4)
        others.pop_front();
    others.push_back(std::make_shared<const Schema>(str(lib)));
    return others.back();
}

} // namespace save

namespace {

using namespace save;

// --- reading: graph -> record ----------------------------------------------

bool startsWith(std::string_view s, std::string_view prefix) {
    // substr clamps at the end of the text, so a name shorter than the prefix simply compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// A game class name, possibly under a namespace.
bool isGameClass(std::string_view name, std::string_view expected) {
    if (name == expected)
        return true;
    // The character before the match must be a dot: for "Position", "Game.Position" passes and
    // "MyPosition" does not. The strict size test comes first so that the index of that character
    // cannot fall below zero.
    return name.size() > expected.size() && name.substr(name.size() - expected.size()) == expected &&
           name[name.size() - expected.size() - 1] == '.';
}

// Turns the parsed graph into C++ records. The schema's fields() calls field() for each member,
// and field() picks the decode overload for the member's type, which may descend into further
// records, lists and tables. The first error is kept and stops the reading. Alongside the values
// it gathers what C++ values cannot show, such as null texts, shared texts, and which empty array
// or comparer was used, and root() hands that to the record for writing back.
class Decoder {
public:
    explicit Decoder(const Graph& g) : g_(g), memo_(g.nodes.size()) {}

    // Meant to be called once, because it moves the gathered notes out of the decoder. They are
    // handed over only after everything was read without error; otherwise the result is null and
    // error() says why.
    PlayerInfoPtr root() {
        PlayerInfoPtr p;
        decode(Value::ofNode(g_.root), p, "the root object");
        if (!error_.empty() || !p)
            return nullptr;
        // Null texts, and texts stored once for several places, are remembered for writing back.
        for (const TextUse& n : nulls_)
            p->storedIdentity.remarkText(n.holder, n.index, StoredIdentity::kNull, {});
        for (auto& [list, array] : emptyArrays_)
            p->storedIdentity.remarkEmptyArray(std::move(list), static_cast<std::int32_t>(array));
        for (auto& [table, comparer] : comparers_)
            p->storedIdentity.remarkComparer(std::move(table), static_cast<std::int32_t>(comparer));
        // A text met in one place needs no note. With two or more uses, each place gets the same
        // node number, which is what marks them as one stored text.
        for (auto& [node, uses] : textUses_)
            if (uses.size() > 1)
                for (TextUse& u : uses)
                    p->storedIdentity.remarkText(std::move(u.holder), u.index,
                                                 static_cast<std::int32_t>(node), str(g_.nodes[node].text));
        return p;
    }
    const std::string& error() const { return error_; }

    // next_ guesses that the wanted member follows the last one read, which saves a search by
    // name. If a member is found at index 5 instead, the guess continues from 6. Text members are
    // numbered from 0 within their record, and the dump counts them the same way, so both mean the
    // same text by the same index.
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
        // A record's texts are told apart by their order among its text fields.
        if constexpr (std::is_same_v<T, std::string>)
            textIndex_ = textFields_++;
        decode(g_.values[n.first + static_cast<std::uint32_t>(i)], out, name);
    }

private:
    bool fail(std::string why) {
        // Only the first reason is kept, since later failures may merely follow from it. The false
        // result lets callers fail and return in one statement.
        if (error_.empty())
            error_ = std::move(why);
        return false;
    }
    const nrbf::Node* classNode(const Value& v, const char* what) {
        // A null value also fails here, so decoders that accept null must test for it before
        // calling.
        if (!v.isNode() || g_.nodes[v.node].kind != NodeKind::Class) {
            fail(std::string(what) + " is not a record");
            return nullptr;
        }
        return &g_.nodes[v.node];
    }
    // The same for a record of a system class whose name starts so.
    const nrbf::Node* classNode(const Value& v, std::string_view prefix, const char* kind, const char* what) {
        const nrbf::Node* n = classNode(v, what);
        if (n && !startsWith(n->classInfo->name, prefix)) {
            fail(std::string(what) + " is not " + kind);
            return nullptr;
        }
        return n;
    }
    // A member of a value record by position (names of these are the writer's choice).
    bool int32At(const nrbf::Node& n, std::uint32_t i, std::int32_t& out, const char* what) {
        if (i >= n.count || !g_.values[n.first + i].is(PrimitiveType::Int32))
            return fail(std::string(what) + " has no whole-number value");
        out = g_.values[n.first + i].asInt32();
        return true;
    }
    const Value* named(const nrbf::Node& n, std::string_view name) {
        // Returns null after recording the error. Callers chain their lookups, each made only if
        // the one before succeeded, so testing the last pointer covers them all.
        const int i = n.classInfo->memberIndex(name);
        if (i < 0) {
            fail("member " + str(name) + " missing in " + str(n.classInfo->name));
            return nullptr;
        }
        return &g_.values[n.first + static_cast<std::uint32_t>(i)];
    }
    // Each stored object becomes one C++ object; meeting it as another type is an error.
    // True where the object is met for the first time and its contents are to be read.
    template <class T> bool claimNew(std::uint32_t node, std::shared_ptr<T>& out) {
        Memo& m = memo_[node];
        // Zero means that no C++ object exists for this node yet; type numbers are stored plus one
        // to keep zero free for that.
        if (m.type == 0) {
            out = std::make_shared<T>();
            m.type = typeId<std::shared_ptr<T>>() + 1;
            // Remembered before the contents are read, so a reference leading back to this object
            // finds it here instead of reading it again without end.
            m.object = out;
            return true;
        }
        if (m.type != typeId<std::shared_ptr<T>>() + 1)
            return fail("object " + std::to_string(g_.nodes[node].id) + " is used as two different types");
        // The type check above has settled that the untyped pointer was made as this T. All
        // references to one node thus end up sharing one C++ object.
        out = std::static_pointer_cast<T>(m.object);
        return false;
    }
    // The list or table a value refers to, where it is met for the first time:
    // out is then its new C++ object to fill; else null (and out null or the
    // object read before).
    template <class T>
    const nrbf::Node* newCollection(const Value& v, std::shared_ptr<T>& out, std::string_view prefix,
                                    const char* kind, const char* what) {
        // Clearing out first makes a stored null come out as null, whatever the constructor had
        // put in the field.
        out = nullptr;
        if (v.isNull())
            return nullptr;
        const nrbf::Node* n = classNode(v, prefix, kind, what);
        return n && claimNew(v.node, out) ? n : nullptr;
    }

    void decode(const Value& v, std::int32_t& out, const char* what) {
        // The stored type must match exactly; a 16-bit or 64-bit number is refused, not converted.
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
            // In memory a null text is just an empty string, so the place is noted to let it be
            // written back as null.
            out.clear();
            nulls_.push_back({holder_, textIndex_});
            return;
        }
        if (!v.isNode() || g_.nodes[v.node].kind != NodeKind::String) {
            fail(std::string(what) + " is not a text");
            return;
        }
        textUses_[v.node].push_back({holder_, textIndex_});
        // One stored text may be referred to many times; every copy counts.
        const std::string_view text = g_.nodes[v.node].text;
        // Compared before subtracting, because the unsigned remainder would wrap below zero. A
        // stored text of 1000 bytes with three references uses up 3000 bytes of the allowance.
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
        // An enum value is stored as a record with a single member, its number. A number that has
        // no name is kept as it is.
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
        // The class name and the member count are both checked because x and y are then taken by
        // position, not by name.
        if (!isGameClass(n->classInfo->name, "Position") || n->count != 2) {
            fail(std::string(what) + " is not a Position");
            return;
        }
        std::int32_t x, y;
        if (int32At(*n, 0, x, what) && int32At(*n, 1, y, what))
            out = Position(x, y);
    }
    void decode(const Value& v, PlacedMachine& out, const char* what) {
        // The prefix includes the number of type arguments, so a triple cannot pass as a pair.
        // Item1 is the machine type and Item2 its centre.
        const nrbf::Node* n = classNode(v, "System.ValueTuple`2[[", "a pair", what);
        if (!n)
            return;
        const Value* a = named(*n, "Item1");
        const Value* b = a ? named(*n, "Item2") : nullptr;
        if (!b)
            return;
        decode(*a, out.type, "Item1");
        decode(*b, out.centre, "Item2");
    }
    void decode(const Value& v, PerformanceValues& out, const char* what) {
        const nrbf::Node* n = classNode(v, "System.ValueTuple`3[[", "a triple", what);
        if (!n)
            return;
        const Value* a = named(*n, "Item1");
        const Value* b = a ? named(*n, "Item2") : nullptr;
        const Value* c = b ? named(*n, "Item3") : nullptr;
        if (!c)
            return;
        decode(*a, out.efficiency, "Item1");
        decode(*b, out.scrap, "Item2");
        decode(*c, out.availability, "Item3");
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
        // False means either an error or a record met before. In the second case out already
        // points at the shared object, and its fields must not be read again.
        if (!claimNew(v.node, out))
            return;
        // Nested records use the same decoder, so the place in the outer record is set aside.
        // Without this, an outer record whose second text follows a nested record would go on
        // counting from the nested texts, and that second text would not get index 1.
        const std::uint32_t savedCurrent = current_, savedNext = next_;
        std::shared_ptr<void> savedHolder = std::move(holder_);
        const std::int32_t savedTexts = textFields_;
        current_ = v.node;
        next_ = 0;
        holder_ = out;
        textFields_ = 0;
        fields(*out, *this);
        current_ = savedCurrent;
        next_ = savedNext;
        holder_ = std::move(savedHolder);
        textFields_ = savedTexts;
    }
    template <class T> void decode(const Value& v, ListPtr<T>& out, const char* what) {
        const nrbf::Node* n = newCollection(v, out, "System.Collections.Generic.List`1[[", "a list", what);
        if (!n)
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
        if (!ownArray(items->node, what))
            return;
        // Empty lists on another empty array than the first of their type keep it apart.
        if (array.count == 0) {
            // Suppose three empty lists of one element type, the first two on node 7 and the third
            // on node 9. Node 7 becomes the type's first array, and only the third list is noted
            // as having another.
            const auto type = static_cast<std::size_t>(typeId<T>());
            if (firstEmptyArray_.size() <= type)
                firstEmptyArray_.resize(type + 1, kNoNode);
            if (firstEmptyArray_[type] == kNoNode)
                firstEmptyArray_[type] = items->node;
            else if (firstEmptyArray_[type] != items->node)
                emptyArrays_.emplace_back(out, items->node);
        }
        // Primitive items need an array of primitives and all others an array of another kind. For
        // primitives the exact element type must agree as well.
        bool rightArray = (array.kind == NodeKind::PrimitiveArray) == kIsPrimitive<T>;
        if constexpr (kIsPrimitive<T>)
            rightArray = rightArray && array.elementType->primitive == Names<T>::primitive;
        if (!rightArray) {
            fail(std::string(what) + " holds items of the wrong type");
            return;
        }
        // The array may be longer than the list, as spare capacity: with 8 slots and a _size of 3,
        // all 8 are read and 3 count as items. The negative test comes first because the cast
        // would turn -1 into a huge number.
        if (count < 0 || static_cast<std::uint32_t>(count) > array.count) {
            fail(std::string(what) + " claims more items than it holds");
            return;
        }
        // Many lists may share one array; each gets its own copy, so the copies count.
        if (array.count > listElements_) {
            fail(std::string(what) + ": lists larger than a save can hold");
            return;
        }
        // The whole array is charged to the allowance, spare slots included, since all of it is
        // copied.
        listElements_ -= array.count;
        std::vector<T> raw(array.count);
        const std::shared_ptr<void> savedHolder = holder_;
        for (std::uint32_t i = 0; i < array.count && error_.empty(); ++i) {
            const Value& item = g_.values[array.first + i];
            // References and texts may be null in a slot, while a number, enum or position has no
            // null form to read it into.
            if constexpr (!kIsReference<T> && !std::is_same_v<T, std::string>) {
                if (item.isNull()) {
                    fail(std::string(what) + " has an empty slot of a value type");
                    return;
                }
            }
            // Decoded into a local first, because a std::vector of bool has no real bool elements
            // that could be passed by reference.
            T x{};
            if constexpr (std::is_same_v<T, std::string>) {
                // A text in a list is identified by the list and its slot, not by the surrounding
                // record. The record's holder is put back after the loop.
                holder_ = out;
                textIndex_ = static_cast<std::int32_t>(i);
            }
            decode(item, x, what);
            raw[i] = std::move(x);
        }
        holder_ = savedHolder;
        if (error_.empty())
            *out = List<T>::FromRaw(std::move(raw), count, changes);
    }
    template <class K, class V> void decode(const Value& v, DictionaryPtr<K, V>& out, const char* what) {
        const nrbf::Node* n =
            newCollection(v, out, "System.Collections.Generic.Dictionary`2[[", "a table", what);
        if (!n)
            return;
        const Value* version = named(*n, "Version");
        const Value* hashSize = version ? named(*n, "HashSize") : nullptr;
        if (!hashSize)
            return;
        // Tables with another comparer object than the first of their key type's keep it apart.
        if (const int c = n->classInfo->memberIndex("Comparer"); c >= 0) {
            const Value& comparer = g_.values[n->first + static_cast<std::uint32_t>(c)];
            if (comparer.isNode()) {
                const auto type = static_cast<std::size_t>(typeId<K>());
                if (firstComparer_.size() <= type)
                    firstComparer_.resize(type + 1, kNoNode);
                // The first comparer met for a key type counts as the usual one and gets no note;
                // only tables with a different one are listed.
                if (firstComparer_[type] == kNoNode)
                    firstComparer_[type] = comparer.node;
                else if (firstComparer_[type] != comparer.node)
                    comparers_.emplace_back(out, comparer.node);
            }
        }
        std::int32_t changes = 0, buckets = 0;
        decode(*version, changes, "Version");
        decode(*hashSize, buckets, "HashSize");
        if (!error_.empty())
            return;
        if (!storableHashSize(buckets)) {
            fail(std::string(what) + " has an impossible size");
            return;
        }
        // The bucket count is set before entries are added, so the table starts from its stored
        // size and not from that of an empty one.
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
            if (!ownArray(pairs->node, what))
                return;
            for (std::uint32_t i = 0; i < array.count && error_.empty(); ++i) {
                const nrbf::Node* pair = classNode(g_.values[array.first + i], what);
                if (!pair)
                    return;
                const Value* key = named(*pair, "key");
                const Value* value = key ? named(*pair, "value") : nullptr;
                if (!value)
                    return;
                // Key and value are both complete before the entry goes in, so a failed entry
                // never reaches the table.
                K k{};
                V x{};
                decode(*key, k, "key");
                decode(*value, x, "value");
                if (!error_.empty())
                    return;
                if constexpr (kIsReference<K>) {
                    // Only reference keys can be null; numbers and positions need no such test.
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
            // More entries than buckets make the table grow, as .NET's does.
            if (!storableHashSize(out->HashSize())) {
                fail(std::string(what) + " has an impossible size");
                return;
            }
        }
        // Set again after the entries, so that the table ends on the stored version whatever
        // adding them did to it.
        out->SetVersion(changes);
    }

    // An array with elements belongs to one list or table, as in .NET (only the
    // one empty array of an element type is shared). Two collections on one
    // array would be written back as two arrays, a file larger than it was.
    bool ownArray(std::uint32_t node, const char* what) {
        if (g_.nodes[node].count == 0)
            return true;
        // Sized at the first array that has elements, with one mark per graph node.
        if (arrayUsed_.empty())
            arrayUsed_.resize(g_.nodes.size());
        if (arrayUsed_[node])
            return fail(std::string(what) + " shares its elements with another collection");
        arrayUsed_[node] = 1;
        return true;
    }

    // What a graph node has become. The untyped shared pointer keeps the object alive while
    // decoding goes on, and type tells which pointer type to turn it back into.
    struct Memo {
        int type = 0; // typeId + 1 of the C++ object made from the node
        std::shared_ptr<void> object;
    };
    // Where a text was met: its record or list, and its index there.
    struct TextUse {
        std::shared_ptr<void> holder;
        std::int32_t index;
    };

    // Held by reference, so the graph must outlive the decoder.
    const Graph& g_;
    std::vector<Memo> memo_;
    std::string error_;
    // Node of the record whose members are being read; next_ is the index of the member expected
    // next.
    std::uint32_t current_ = 0;
    std::uint32_t next_ = 0;
    // What remains for the whole stream, not for one list; textBytes_ works the same way for
    // texts.
    std::size_t listElements_ = kMaxListElements;
    std::size_t textBytes_ = kMaxTextBytes;
    std::vector<std::uint8_t> arrayUsed_;
    // Marks a type for which no empty array or comparer has been met yet.
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
    std::vector<std::uint32_t> firstEmptyArray_; // by element type
    std::vector<std::pair<std::shared_ptr<void>, std::uint32_t>> emptyArrays_;
    std::vector<std::uint32_t> firstComparer_; // by key type
    std::vector<std::pair<std::shared_ptr<void>, std::uint32_t>> comparers_;
    std::shared_ptr<void> holder_;
    std::int32_t textIndex_ = 0;
    std::int32_t textFields_ = 0;
    std::vector<TextUse> nulls_;
    std::unordered_map<std::uint32_t, std::vector<TextUse>> textUses_;
};

// --- the text dump -----------------------------------------------------------

std::string floatText(float f) {
    char buf[32];
    // Without a given precision, to_chars writes the shortest text that reads back as the same
    // float, so 0.1f gives 0.1 and 60.0f gives 60. Different values therefore never dump alike.
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        // A plain char may be signed; bytes from 0x80 up would then be negative, count as control
        // characters and index the hex digits below zero.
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

// Writes a record as lines of path and value, led by the same fields() that drives the decoder.
// Shared objects are written out once and referred to afterwards, so two dumps agree only if the
// sharing agrees too.
class Dumper {
public:
    explicit Dumper(const StoredIdentity& identity) : identity_(identity) {}
    std::string out;

    void root(PlayerInfo& p) {
        out += "PlayerInfo\n";
        fields(p, *this);
    }
    template <class T> void field(const char* name, T& v) {
        const std::string path = prefix_.empty() ? std::string(name) : prefix_ + "." + name;
        if constexpr (std::is_same_v<T, std::string>)
            textLine(path, v, holder_, textFields_++);
        else
            line(path, v);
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
    // A value without a name is its number alone, as .NET shows it.
    template <class E>
    requires std::is_enum_v<E>
    static std::string text(E v) {
        // ToString gives the bare number for a value without a name. An unnamed 42 is then written
        // as 42 and not as 42 (42).
        const std::string number = std::to_string(static_cast<std::int32_t>(v));
        const std::string name = ToString(v);
        return name == number ? number : name + " (" + number + ")";
    }
    void textLine(const std::string& path, const std::string& v, const void* holder, std::int32_t index) {
        // Both a null and an empty text are empty strings here; the stored identity decides
        // between null and a pair of quotes.
        emit(path, identity_.isNull(holder, index, v) ? "null" : quoted(v));
    }
    static std::string text(const Position& p) { return p.ToString(); }
    static std::string text(const PlacedMachine& m) {
        return "(" + text(m.type) + ", " + text(m.centre) + ")";
    }
    static std::string text(const PerformanceValues& t) {
        return "(" + text(t.efficiency) + ", " + text(t.scrap) + ", " + text(t.availability) + ")";
    }

    template <class T> void line(const std::string& path, T& v) {
        if constexpr (IsRecord<T>::value || IsList<T>::value || IsTable<T>::value) {
            if (!v) {
                emit(path, "null");
                return;
            }
            // Entered before the contents are written, so a reference back to an object still
            // being written ends as a reference too. A contract first met as _PossibleContracts[2]
            // appears later as @_PossibleContracts[2].
            const auto [it, isNew] = seen_.try_emplace(v.get(), path);
            if (!isNew) {
                emit(path, "@" + it->second);
                return;
            }
            if constexpr (IsRecord<T>::value) {
                emit(path, str(Names<T>::dump));
                const std::string saved = prefix_;
                const void* savedHolder = holder_;
                const std::int32_t savedTexts = textFields_;
                prefix_ = path;
                holder_ = v.get();
                textFields_ = 0;
                fields(*v, *this);
                prefix_ = saved;
                holder_ = savedHolder;
                textFields_ = savedTexts;
            } else if constexpr (IsList<T>::value) {
                emit(path, dumpName<T>() + " (" + std::to_string(v->Count()) + ")");
                for (std::int32_t i = 0; i < v->Count(); ++i) {
                    if constexpr (std::is_same_v<typename IsList<T>::Element, std::string>)
                        textLine(path + "[" + std::to_string(i) + "]", (*v)[i], v.get(), i);
                    else
                        line(path + "[" + std::to_string(i) + "]", (*v)[i]);
                }
            } else {
                emit(path, dumpName<T>() + " (" + std::to_string(v->Count()) + ")");
                std::int32_t i = 0;
                for (auto [k, x] : *v) {
                    // The number in braces counts entries in the table's iteration order and is
                    // not the key, so two tables with the same entries in another order dump
                    // differently.
                    const std::string at = path + "{" + std::to_string(i++) + "}";
                    // Copying a pointer key leaves it pointing at the same object, so keys met
                    // elsewhere are still recognised as seen.
                    auto key = k;
                    line(at + ".key", key);
                    line(at + ".value", x);
                }
            }
        } else {
            emit(path, text(v));
        }
    }

    const StoredIdentity& identity_;
    std::string prefix_;
    const void* holder_ = nullptr;
    std::int32_t textFields_ = 0;
    // Maps an object's address to the path where it was first written. The addresses stay
    // meaningful only while the dumped record is alive and unchanged.
    std::unordered_map<const void*, std::string> seen_;
};

} // namespace

// Parses the bytes into a graph, checks the root's class and then decodes it. The result holds
// either a player or the reason for the refusal, taken from whichever step failed.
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
        // Local to this block, so a library name set by a direct read that then fails is not
        // carried into the general result. The direct reader gives no reason for refusing; the
        // general one supplies it.
        DecodedPlayer result;
        result.player = save::readDirect(data, size, result.libraryName);
        if (result.player)
            return result;
    }
    return DecodePlayerGeneral(data, size);
}

std::string DumpPlayer(const PlayerInfo& player) {
    Dumper d(player.storedIdentity);
    // fields() takes a changeable record because the decoder fills records through it; the dumper
    // itself only reads the values.
    d.root(const_cast<PlayerInfo&>(player));
    // A member of a local object is not moved on return by itself, so without std::move the whole
    // text would be copied.
    return std::move(d.out);
}

} // namespace akk
