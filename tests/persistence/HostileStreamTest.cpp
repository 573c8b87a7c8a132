// The reader against damaged and hand-made streams: every one must end in a
// clear error, never a crash, a hang or an allocation the file asked for.
#include "core/Dictionary.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSchema.h"
#include "persistence/nrbf/Nrbf.h"
#include "tests/persistence/SampleGraph.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

using nrbf::RecordType;

std::vector<std::uint8_t> sample() {
    return testing::vectorFile("sample.acc");
}

// Builds streams byte by byte.
struct Bytes {
    // Each method appends to b and returns the object, so a chain reads in the order of the
    // stream. Nothing is checked or completed here: a chain may stop anywhere, and end() has to be
    // called where a closing record is wanted.
    std::vector<std::uint8_t> b;
    Bytes& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& rec(RecordType r) { return u8(static_cast<std::uint8_t>(r)); }
    Bytes& i32(std::int32_t v) {
        // Lowest byte first, as the format stores integers: 0x7FFFFFFF becomes FF FF FF 7F. The
        // cast to unsigned comes before the shift so that negative ids such as -1 give plain FF
        // bytes.
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Bytes& str(std::string_view s) {
        // The format stores a length in groups of 7 bits, with the high bit saying that another
        // byte follows. One byte is therefore right only for texts of up to 127 bytes, which these
        // cases keep to.
        u8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& header(std::int32_t root = 1) {
        // The order is root id, header id, major version, minor version. Objects meant as the root
        // therefore carry id 1 unless a case passes another root.
        return rec(RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
    }
    Bytes& library(std::int32_t id) { return rec(RecordType::BinaryLibrary).i32(id).str("Lib"); }
    // A system class with one member of the given binary type (no extra type info).
    Bytes& oneMemberClass(std::int32_t id, std::string_view name, nrbf::BinaryType type) {
        // The member's value is not written here: the next record appended to the chain becomes
        // the value of "m".
        return rec(RecordType::SystemClassWithMembersAndTypes)
            .i32(id)
            .str(name)
            .i32(1)
            .str("m")
            .u8(static_cast<std::uint8_t>(type));
    }
    Bytes& end() { return rec(RecordType::MessageEnd); }
};

// The error text is searched for inside the message, so it has to be specific enough that a
// rejection for another reason does not match.
struct HostileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error; // part of the expected error text
};

std::vector<HostileCase> hostileCases() {
    using BT = nrbf::BinaryType;
    // Each stream is kept well formed up to its one fault, since an earlier mistake would be
    // reported instead. The .b at the end of a chain copies the bytes out before the temporary
    // builder goes away.
    std::vector<HostileCase> cases;
    // The array claims more than two billion numbers, but only the closing record follows. The
    // count has to be held against the bytes that remain before memory is taken for it.
    cases.push_back(
        {"huge primitive array",
         Bytes().header().rec(RecordType::ArraySinglePrimitive).i32(1).i32(0x7FFFFFFF).u8(8).end().b,
         "array longer than the stream"});
    // Here the number of remaining bytes proves nothing, because a single record of five bytes can
    // stand for two billion nulls. Only a cap on the size of the arrays themselves stops it.
    cases.push_back({"huge array of nulls",
                     Bytes()
                         .header()
                         .rec(RecordType::ArraySingleObject)
                         .i32(1)
                         .i32(0x7FFFFFFF)
                         .rec(RecordType::ObjectNullMultiple)
                         .i32(0x7FFFFFFF)
                         .end()
                         .b,
                     "arrays larger than a save can hold"});
    // The array has 2 places and the run claims 5, so filling it unchecked would write past the
    // end.
    cases.push_back({"null run longer than its array",
                     Bytes()
                         .header()
                         .rec(RecordType::ArraySingleObject)
                         .i32(1)
                         .i32(2)
                         .rec(RecordType::ObjectNullMultiple256)
                         .u8(5)
                         .end()
                         .b,
                     "null run longer than the array"});
    // A run of nulls stands for neighbouring array elements. A class member takes one value, so a
    // run of 2 has no place to go.
    cases.push_back({"null run in a class member",
                     Bytes()
                         .header()
                         .oneMemberClass(1, "C", BT::Object)
                         .rec(RecordType::ObjectNullMultiple256)
                         .u8(2)
                         .end()
                         .b,
                     "null run outside an array"});
    {
        Bytes b;
        // Five bytes of 7 bits each already cover a 32-bit length. All five say that more follows,
        // so the reader has to give up rather than go on shifting into a sixth.
        b.header().rec(RecordType::BinaryObjectString).i32(1);
        for (int i = 0; i < 5; ++i)
            b.u8(0x80);
        b.u8(0x01);
        cases.push_back({"length prefix of six bytes", b.end().b, "string length prefix too long"});
    }
    // 0xC3 opens a sequence of two bytes, but 0x28 is a plain "(" and not a continuation byte.
    cases.push_back({"invalid UTF-8",
                     Bytes()
                         .header()
                         .oneMemberClass(1, "C", BT::String)
                         .rec(RecordType::BinaryObjectString)
                         .i32(2)
                         .u8(2)
                         .u8(0xC3)
                         .u8(0x28)
                         .end()
                         .b,
                     "not valid UTF-8"});
    // These three bytes have the right shape for UTF-8 and would give U+D800, half of a surrogate
    // pair, which UTF-8 does not allow. A check of lead and continuation bytes alone would let
    // them through.
    cases.push_back({"UTF-16 surrogate in UTF-8",
                     Bytes()
                         .header()
                         .oneMemberClass(1, "C", BT::String)
                         .rec(RecordType::BinaryObjectString)
                         .i32(2)
                         .u8(3)
                         .u8(0xED)
                         .u8(0xA0)
                         .u8(0x80)
                         .end()
                         .b,
                     "not valid UTF-8"});
    cases.push_back({"unknown record type", Bytes().header().u8(0x20).end().b, "unexpected record type 32"});
    cases.push_back({"unknown member type",
                     Bytes()
                         .header()
                         .rec(RecordType::SystemClassWithMembersAndTypes)
                         .i32(1)
                         .str("C")
                         .i32(1)
                         .str("m")
                         .u8(9)
                         .end()
                         .b,
                     "unknown member type 9"});
    cases.push_back({"unknown primitive type",
                     Bytes().header().rec(RecordType::ArraySinglePrimitive).i32(1).i32(1).u8(4).end().b,
                     "unsupported primitive type 4"});
    // The null fills the member of class 1, so the text after it is a record of its own, and it
    // claims the id that the class already has.
    cases.push_back({"duplicate object id",
                     Bytes()
                         .header()
                         .oneMemberClass(1, "C", BT::Object)
                         .rec(RecordType::ObjectNull)
                         .rec(RecordType::BinaryObjectString)
                         .i32(1)
                         .str("x")
                         .end()
                         .b,
                     "duplicate object id 1"});
    // A reference may come before its object, as the one to 3 does in the next case. A missing
    // target can therefore be told only once the rest of the stream has been read.
    cases.push_back(
        {"dangling reference",
         Bytes().header().oneMemberClass(1, "C", BT::Object).rec(RecordType::MemberReference).i32(99).end().b,
         "reference to missing object 99"});
    // Id 2 exists, but it belongs to a library, which is not an object that a reference can reach.
    // That is why the message calls the object missing.
    cases.push_back({"string array pointing at a library record",
                     Bytes()
                         .header()
                         .library(2)
                         .oneMemberClass(1, "C", BT::StringArray)
                         .rec(RecordType::MemberReference)
                         .i32(3)
                         .rec(RecordType::ArraySingleString)
                         .i32(3)
                         .i32(1)
                         .rec(RecordType::MemberReference)
                         .i32(2)
                         .end()
                         .b,
                     "reference to missing object 2"});
    // Id 1 does exist and is an object, so finding it is not enough: the element of a string array
    // must also be a string.
    cases.push_back({"string array pointing at a class record",
                     Bytes()
                         .header()
                         .oneMemberClass(1, "C", BT::StringArray)
                         .rec(RecordType::MemberReference)
                         .i32(3)
                         .rec(RecordType::ArraySingleString)
                         .i32(3)
                         .i32(1)
                         .rec(RecordType::MemberReference)
                         .i32(1)
                         .end()
                         .b,
                     "wrong kind of record"});
    // ClassWithId borrows the member layout of an earlier object. Object 1 names object 7 for
    // this, and no such object came before it.
    cases.push_back({"metadata of an unknown class",
                     Bytes().header().rec(RecordType::ClassWithId).i32(1).i32(7).end().b,
                     "class metadata 7 not found"});
    // The class has no members and names library 5, which no record has declared.
    cases.push_back(
        {"class of an unknown library",
         Bytes().header().rec(RecordType::ClassWithMembersAndTypes).i32(1).str("C").i32(0).i32(5).end().b,
         "unknown library 5"});
    // The opposite order of a clash: the library takes id 1 first, and the text then claims it as
    // an object.
    cases.push_back({"object id of a library",
                     Bytes().header().library(1).rec(RecordType::BinaryObjectString).i32(1).str("x").end().b,
                     "is a library id"});
    cases.push_back(
        {"bytes after the end",
         Bytes().header().oneMemberClass(1, "C", BT::Object).rec(RecordType::ObjectNull).end().u8(0).b,
         "bytes after the end"});
    cases.push_back({"other stream version",
                     Bytes().rec(RecordType::SerializedStreamHeader).i32(1).i32(-1).i32(2).i32(0).end().b,
                     "unsupported stream version"});
    cases.push_back({"not a stream", {'P', 'K', 3, 4}, "not a serialization stream"});
    // The root id is found, but it belongs to a text, so looking up the id is not enough.
    cases.push_back({"root is no class",
                     Bytes().header().rec(RecordType::BinaryObjectString).i32(1).str("x").end().b,
                     "root object is not a class record"});
    // The stream itself is sound and reads into a graph. It is the step from graph to record that
    // turns it down, by the name of the root's class.
    cases.push_back(
        {"root of another type",
         Bytes().header().oneMemberClass(1, "Aufgabe", BT::Object).rec(RecordType::ObjectNull).end().b,
         "not a PlayerInfo"});
    cases.push_back({"empty file", {}, "stream ends early"});
    return cases;
}

TEST(HostileStream, EachIsRejectedWithItsReason) {
    for (const HostileCase& c : hostileCases()) {
        const DecodedPlayer d = DecodePlayer(c.bytes);
        // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
        EXPECT_FALSE(d.ok()) << c.name;
        EXPECT_NE(d.error.find(c.error), std::string::npos) << c.name << ": " << d.error;
    }
}

TEST(HostileStream, EveryTruncationOfASaveIsRejected) {
    const auto bytes = sample();
    // Without this check an empty or tiny sample would let the loop below pass having tried next
    // to nothing.
    ASSERT_GT(bytes.size(), 1000u);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const DecodedPlayer d = DecodePlayer(bytes.data(), n);
        ASSERT_FALSE(d.ok()) << "accepted " << n << " of " << bytes.size() << " bytes";
        ASSERT_FALSE(d.error.empty());
    }
    // The whole file has to decode, or the rejections above would say nothing about the cuts.
    EXPECT_TRUE(DecodePlayer(bytes).ok());
}

TEST(HostileStream, TenThousandNestedRecordsNeedNoDeepStack) {
    Bytes b;
    // The class is named PlayerInfo so that the second half of the test gets past the check of the
    // root's type and fails at its first missing member.
    b.header().oneMemberClass(1, "PlayerInfo", nrbf::BinaryType::Object);
    // Each record is the value of the one before it and reuses the layout of object 1. Ids run
    // from -2 to -10000, so 9999 records and the root make the 10000 nodes expected below, the
    // final null adding none. A reader that called itself for each member would go just as deep.
    for (int i = 2; i <= 10000; ++i)
        b.rec(RecordType::ClassWithId).i32(-i).i32(1);
    b.rec(RecordType::ObjectNull).end();
    const nrbf::ReadResult r = nrbf::read(b.b.data(), b.b.size());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.graph.nodes.size(), 10000u);
    const DecodedPlayer d = DecodePlayer(b.b);
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.error.find("member arbeiterAnzahl missing"), std::string::npos) << d.error;
}

TEST(HostileStream, AFileLargerThanTheLimitIsNotRead) {
    const auto bytes = sample();
    nrbf::ReadLimits limits;
    // The sample is longer than this, as the truncation test above asserts, so the limit is what
    // decides here.
    limits.maxBytes = 1000;
    const nrbf::ReadResult r = nrbf::read(bytes.data(), bytes.size(), limits);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos);
}

// Well-formed streams whose graph does not fit the record: built by changing
// the graph of a real save and writing it again.
class GraphSurgery : public testing::SampleGraph {
public:
    using SampleGraph::g;
    using SampleGraph::member;
    using SampleGraph::target;

protected:
    std::string decodeError() {
        const DecodedPlayer d = DecodePlayer(written());
        // A function that returns a value cannot use ASSERT. If the save is wrongly accepted, the
        // failure is recorded here and the caller still searches the returned text.
        EXPECT_FALSE(d.ok());
        return d.error;
    }
    // Both readers take the changed save exactly where it fits the limits and
    // name the impossible size where not; what they take is taken again after
    // the game's own save of it. Returns what they took.
    std::vector<DecodedPlayer> readWithinLimits(bool fits, const std::string& what) {
        const std::vector<std::uint8_t> stream = written();
        std::vector<DecodedPlayer> taken;
        for (const bool direct : {true, false}) {
            // DecodePlayer and DecodePlayerGeneral get the same bytes, so that a limit kept by one
            // and not by the other shows up.
            DecodedPlayer d = direct ? DecodePlayer(stream) : DecodePlayerGeneral(stream);
            EXPECT_EQ(d.ok(), fits) << what << ": " << d.error;
            if (!d.ok()) {
                EXPECT_NE(d.error.find("impossible size"), std::string::npos) << d.error;
                continue;
            }
            const DecodedPlayer again = DecodePlayer(EncodePlayer(*d.player, d.libraryName));
            EXPECT_TRUE(again.ok()) << what << ": " << again.error;
            // The player is looked at only after a successful read. After a failed one the line
            // above has already recorded the reason.
            if (again.ok()) {
                EXPECT_EQ(DumpPlayer(*again.player), DumpPlayer(*d.player)) << what;
            }
            taken.push_back(std::move(d));
        }
        return taken;
    }
};

// One change to the graph each, and the part of the reader's error that
// names what is wrong with it.
TEST_F(GraphSurgery, GraphsThatDoNotFitTheRecordAreRejectedWithTheirFault) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so each change works
        // through the fixture passed in. That is also why g, member and target are made public
        // above: a test may not reach protected members through a GraphSurgery reference.
        void (*change)(GraphSurgery&);
        const char* error;
    };
    const Case cases[] = {
        {"a record that refers to itself",
         [](GraphSurgery& t) {
             const std::uint32_t contract = t.target(t.member(t.g().root, "_CurrentSelectedContract"));
             t.g().values[t.member(contract, "_NeededMachines")] = nrbf::Value::ofNode(contract);
         },
         "_NeededMachines is not a list"},
        {"one object read as two types",
         [](GraphSurgery& t) {
             // Both members now refer to one node, which would have to be a list of numbers for
             // one and a list of flags for the other.
             t.g().values[t.member(t.g().root, "_BoughtMESModulesBool")] =
                 t.g().values[t.member(t.g().root, "_UnlockedMESModules")];
         },
         "used as two different types"},
        {"a list that holds itself",
         [](GraphSurgery& t) {
             // The list's _items must lead to an array. Here it leads back to the list, and
             // following it without looking at the kind of node would never end.
             const std::uint32_t list = t.target(t.member(t.g().root, "_PossibleContracts"));
             t.g().values[t.member(list, "_items")] = nrbf::Value::ofNode(list);
         },
         "no item array"},
        {"the root where a machine belongs",
         [](GraphSurgery& t) {
             t.g().values[t.member(t.g().root, "_SelectedMachineInfo")] = nrbf::Value::ofNode(t.g().root);
         },
         "is a PlayerInfo, not a MaschineInfo"},
        {"a list longer than its array",
         [](GraphSurgery& t) {
             // The count stored beside the array is a claim of its own and is raised above the
             // array's length, so trusting it would read past the last element.
             const std::uint32_t list = t.target(t.member(t.g().root, "_BoughtMESModulesBool"));
             t.g().values[t.member(list, "_size")] = nrbf::Value::ofInt32(9);
         },
         "claims more items than it holds"},
        {"a table with a key twice",
         [](GraphSurgery& t) {
             const std::uint32_t table = t.target(t.member(t.g().root, "EreignissePerLevel"));
             // An array's elements lie one after another in the graph's values, starting at the
             // node's first. So first + 1 is the second pair, and giving it key 1 repeats the key
             // of another entry. The reference stays valid because nothing is added to nodes here.
             const nrbf::Node& pairs = t.g().nodes[t.target(t.member(table, "KeyValuePairs"))];
             const std::uint32_t second = t.g().values[pairs.first + 1].node;
             t.g().values[t.member(second, "key")] = nrbf::Value::ofInt32(1);
         },
         "has a key twice"},
        {"an impossible table size, before allocating",
         [](GraphSurgery& t) {
             const std::uint32_t table = t.target(t.member(t.g().root, "WorkersInUseByContract"));
             t.g().values[t.member(table, "HashSize")] = nrbf::Value::ofInt32(0x7FFFFFFF);
         },
         "impossible size"},
    };
    for (const Case& c : cases) {
        // Starts every case from a fresh graph, so the changes do not add up. A fatal failure
        // inside reread() ends only that function, and the macro passes it on to the test.
        ASSERT_NO_FATAL_FAILURE(reread());
        c.change(*this);
        EXPECT_NE(decodeError().find(c.error), std::string::npos) << c.what;
    }
}

// A table rounds a stored size up to its next bucket size and is written back
// with that: whatever size a reader takes must come back readable.
TEST_F(GraphSurgery, EveryTableSizeTheReaderTakesIsTakenAgainAfterItsOwnSave) {
    // If the limit were not a bucket size, a size just under it would be rounded up past it, and
    // the game's own save would then be refused.
    ASSERT_EQ(detail::hashPrime(save::kMaxHashSize), save::kMaxHashSize) << "the limit is a bucket size";
    const char* tables[] = {
        "MachinesInUseByContract",       "WorkersInUseByContract",  "RunningContractInfoByContract",
        "MachinepanelInfoByMachineInfo", "Instantiated3DMaschines", "numberOfCoinsPerAuftrag",
        "MaschineInfoToUpgrades",        "EreignissePerLevel",      "EreignissePerLevelActivated"};
    // A size between two bucket sizes, such as 62852 or 65536, is written back larger than it
    // came. The values around the limit check that the edge itself is still taken and the next
    // number is not.
    const std::int32_t sizes[] = {
        3,         62851, 62852, 65536, save::kMaxHashSize - 1, save::kMaxHashSize, save::kMaxHashSize + 1,
        0x7FFFFFFF};
    for (const char* name : tables) {
        for (const std::int32_t size : sizes) {
            ASSERT_NO_FATAL_FAILURE(reread());
            const std::uint32_t table = target(member(g().root, name));
            if (g().nodes[table].classInfo->memberIndex("KeyValuePairs") < 0)
                continue; // a never-filled table has no buckets to change
            g().values[member(table, "HashSize")] = nrbf::Value::ofInt32(size);
            readWithinLimits(size <= save::kMaxHashSize, std::string(name) + " " + std::to_string(size));
        }
    }
}

// More entries than buckets make a table grow as it is read (3, 7, 17, ...,
// 36353, 75431, 156437): up to 75431 entries it stays within the limit.
TEST_F(GraphSurgery, ATableThatWouldGrowPastTheLimitIsRejected) {
    // The limit itself, which has to be taken, and one entry more, which forces one more step of
    // growth.
    for (const std::int32_t entries : {save::kMaxHashSize, save::kMaxHashSize + 1}) {
        ASSERT_NO_FATAL_FAILURE(reread());
        nrbf::Graph& graph = g();
        const std::uint32_t table = target(member(graph.root, "EreignissePerLevelActivated"));
        // Nodes are copied, not referred to, because the loop below appends to graph.nodes and may
        // move its storage.
        nrbf::Node pairs = graph.nodes[target(member(table, "KeyValuePairs"))];
        const nrbf::Node firstPair = graph.nodes[graph.values[pairs.first].node];
        std::vector<nrbf::Value> elements;
        for (std::int32_t k = 0; k < entries; ++k) {
            // The copy keeps the class of a real pair and gets two values of its own. Without a
            // new first, all pairs would share one key.
            nrbf::Node pair = firstPair;
            pair.first = static_cast<std::uint32_t>(graph.values.size());
            graph.values.push_back(nrbf::Value::ofInt32(k)); // key
            graph.values.push_back(nrbf::Value::null());     // value: no list
            graph.nodes.push_back(pair);
            elements.push_back(nrbf::Value::ofNode(static_cast<std::uint32_t>(graph.nodes.size() - 1)));
        }
        // The elements are appended in one block after the loop, because an array's values must
        // lie side by side and the loop puts keys and values in between.
        pairs.first = static_cast<std::uint32_t>(graph.values.size());
        pairs.count = static_cast<std::uint32_t>(entries);
        graph.values.insert(graph.values.end(), elements.begin(), elements.end());
        graph.nodes.push_back(pairs);
        graph.values[member(table, "KeyValuePairs")] =
            nrbf::Value::ofNode(static_cast<std::uint32_t>(graph.nodes.size() - 1));
        // Starts the table at its smallest size, so the entries make it grow step by step, and a
        // check of the stored size alone would miss where it ends up.
        graph.values[member(table, "HashSize")] = nrbf::Value::ofInt32(3);
        // A rejected save gives back an empty list, so the bucket count is checked only for the
        // entries that fit.
        for (const DecodedPlayer& d :
             readWithinLimits(entries <= save::kMaxHashSize, std::to_string(entries)))
            EXPECT_EQ(d.player->EreignissePerLevelActivated->HashSize(), save::kMaxHashSize);
    }
}

TEST_F(GraphSurgery, ListsSharingOneArrayWithElementsAreRejected) {
    // Each list would be written back with an array of its own: twenty lists
    // on one array of 100 000 empty texts would make a file of 40 KB into
    // one too large to read again. .NET shares only the one empty array.
    nrbf::Graph& graph = g();
    const std::uint32_t table = target(member(graph.root, "EreignissePerLevel"));
    const nrbf::Node oldPairs = graph.nodes[target(member(table, "KeyValuePairs"))];
    const std::uint32_t firstPair = graph.values[oldPairs.first].node;
    const std::uint32_t firstList = target(member(firstPair, "value"));
    // Appends a copy of a node with room for its own members or elements.
    const auto add = [&](std::uint32_t like, std::uint32_t count) {
        // Taken by value, since the push_back below may move the nodes. The copy keeps kind and
        // class, while first and count point at fresh room at the end of values, so changing the
        // new node leaves the old one alone.
        nrbf::Node n = graph.nodes[like];
        n.first = static_cast<std::uint32_t>(graph.values.size());
        n.count = count;
        graph.values.resize(graph.values.size() + count);
        graph.nodes.push_back(n);
        return static_cast<std::uint32_t>(graph.nodes.size() - 1);
    };
    const std::uint32_t longArray = add(target(member(firstList, "_items")), 100000);
    // Keeps the table's own entries and adds twenty more with keys 100 to 119, so that a repeated
    // key is not what gets the save refused.
    std::vector<nrbf::Value> entries(graph.values.begin() + oldPairs.first,
                                     graph.values.begin() + oldPairs.first + oldPairs.count);
    for (int k = 0; k < 20; ++k) {
        const std::uint32_t list = add(firstList, 3);
        graph.values[member(list, "_items")] = nrbf::Value::ofNode(longArray);
        // Each list counts as empty although its array has 100000 elements. The check therefore
        // has to go by the length of the shared array, not by the lists' sizes.
        graph.values[member(list, "_size")] = nrbf::Value::ofInt32(0);
        graph.values[member(list, "_version")] = nrbf::Value::ofInt32(0);
        const std::uint32_t pair = add(firstPair, 2);
        graph.values[member(pair, "key")] = nrbf::Value::ofInt32(100 + k);
        graph.values[member(pair, "value")] = nrbf::Value::ofNode(list);
        entries.push_back(nrbf::Value::ofNode(pair));
    }
    // Made with no room of its own: its elements are collected in entries and can be appended as
    // one block only now, after the loop has added all its nodes.
    const std::uint32_t pairs = add(target(member(table, "KeyValuePairs")), 0);
    graph.nodes[pairs].first = static_cast<std::uint32_t>(graph.values.size());
    graph.nodes[pairs].count = static_cast<std::uint32_t>(entries.size());
    graph.values.insert(graph.values.end(), entries.begin(), entries.end());
    graph.values[member(table, "KeyValuePairs")] = nrbf::Value::ofNode(pairs);
    EXPECT_NE(decodeError().find("shares its elements with another collection"), std::string::npos);
}

TEST_F(GraphSurgery, OneLongTextReferredToManyTimesIsRejected) {
    // A text is stored once and referred to by id: twenty references to a
    // text of a megabyte would ask 20 MB of a file of just over one.
    nrbf::Graph& graph = g();
    const std::string longText(1u << 20, 'x');
    nrbf::Node text;
    text.kind = nrbf::NodeKind::String;
    text.text = longText;
    graph.nodes.push_back(text);
    const auto textNode = static_cast<std::uint32_t>(graph.nodes.size() - 1);
    const std::uint32_t table = target(member(graph.root, "EreignissePerLevel"));
    const nrbf::Node& pairs = graph.nodes[target(member(table, "KeyValuePairs"))];
    const std::uint32_t list = target(member(graph.values[pairs.first].node, "value"));
    nrbf::Node items = graph.nodes[target(member(list, "_items"))];
    items.first = static_cast<std::uint32_t>(graph.values.size());
    items.count = 20;
    // Twenty elements, all referring to the one text node, which the stream holds once. What is
    // limited is the sum over the references, about 20 MB here, not the length of a single text.
    graph.values.resize(graph.values.size() + 20, nrbf::Value::ofNode(textNode));
    graph.nodes.push_back(items);
    graph.values[member(list, "_items")] =
        nrbf::Value::ofNode(static_cast<std::uint32_t>(graph.nodes.size() - 1));
    // Matches the array's length, so the list is sound in itself and only the amount of text is
    // left to object to.
    graph.values[member(list, "_size")] = nrbf::Value::ofInt32(20);
    EXPECT_NE(decodeError().find("texts longer than a save can hold"), std::string::npos);
}

TEST_F(GraphSurgery, ANumberOfTheWrongTypeIsRejected) {
    // The stream declares the level a float and stores one.
    nrbf::ClassInfo& root = *g().classes[0];
    ASSERT_EQ(root.name, "PlayerInfo");
    // Both the declared type and the stored value change, so the stream agrees with itself and can
    // be read. What remains is the mismatch with the record, which wants an integer, and 4.0 must
    // not be quietly converted although it is a whole number.
    root.memberTypes[static_cast<std::size_t>(root.memberIndex("levelIndex"))].primitive =
        nrbf::PrimitiveType::Single;
    g().values[member(g().root, "levelIndex")] = nrbf::Value::ofSingle(4.0f);
    EXPECT_NE(decodeError().find("levelIndex is not a 32-bit integer"), std::string::npos);
}

} // namespace
} // namespace akk
