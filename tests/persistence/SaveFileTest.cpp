/*
 * Checks that a player save survives decoding and encoding without loss. Stored saves are read
 * from the vectors folder, decoded into a record, and compared with a text dump beside them and
 * with their own bytes after being written back. Other tests build records in memory and send them
 * through the same encoder and decoder; two also read the encoded bytes as a raw object graph, to
 * see what was written before the decoder interprets it. The dump compares contents, while byte
 * comparison also covers details such as spare list capacity.
 */
#include "persistence/SaveFile.h"
#include "persistence/nrbf/Nrbf.h"
#include "tests/persistence/FullGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace akk {
namespace {

const std::string kVectors = AKK_VECTORS_DIR;
// EncodePlayer writes this name into the output when it is passed as the second argument. The
// stored saves carry it, so a byte comparison with them must pass it too; without it the save is
// written under kGameLibraryName.
constexpr std::string_view kVectorLibrary =
    "GameRecords, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A file that cannot be opened fails the test but does not stop it: the caller goes on with an
// empty vector.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string readText(const std::string& path) {
    const auto b = readBytes(path);
    return {b.begin(), b.end()};
}

// A decoding error is reported here without ending the test, so callers assert the returned
// pointer before they use it.
PlayerInfoPtr decodeOrFail(const std::vector<std::uint8_t>& bytes) {
    DecodedPlayer d = DecodePlayer(bytes);
    EXPECT_TRUE(d.ok()) << d.error;
    return d.player;
}

// The parameter is a base name: "sample" stands for the pair sample.acc and sample.dump.txt in the
// vectors folder.
class VectorTest : public ::testing::TestWithParam<std::string> {
protected:
    std::vector<std::uint8_t> acc() { return readBytes(kVectors + "/" + GetParam() + ".acc"); }
    std::string dump() { return readText(kVectors + "/" + GetParam() + ".dump.txt"); }
};

TEST_P(VectorTest, LoadsAndDumpsExactly) {
    DecodedPlayer d = DecodePlayer(acc());
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.libraryName, kVectorLibrary);
    EXPECT_EQ(DumpPlayer(*d.player), dump());
}

// Stricter than comparing dumps: whatever the decoder drops but the writer needs to rebuild the
// stored layout shows up as a byte difference.
TEST_P(VectorTest, WritingBackUnderItsLibraryGivesTheSameBytes) {
    const auto bytes = acc();
    const PlayerInfoPtr p = decodeOrFail(bytes);
    ASSERT_TRUE(p);
    EXPECT_EQ(EncodePlayer(*p, kVectorLibrary), bytes);
}

// DumpPlayer is given only the record, so the changed library name cannot affect the dump and is
// checked separately.
TEST_P(VectorTest, ReadWriteReadUnderTheGamesLibraryKeepsTheDump) {
    const PlayerInfoPtr p = decodeOrFail(acc());
    ASSERT_TRUE(p);
    DecodedPlayer again = DecodePlayer(EncodePlayer(*p));
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.libraryName, kGameLibraryName);
    EXPECT_EQ(DumpPlayer(*again.player), dump());
}

// Each name runs through all three VectorTest cases, so a further vector needs both its .acc and
// its .dump.txt file.
INSTANTIATE_TEST_SUITE_P(Vectors, VectorTest, ::testing::Values("empty", "sample"));

// Ties the defaults of PlayerInfo to the stored empty save: changing a starting value there breaks
// the dump and byte comparisons here.
TEST(SaveFile, ANewRecordIsWrittenExactlyLikeTheNewGameVector) {
    PlayerInfo fresh;
    EXPECT_EQ(fresh.currentMoneyAmount, 50000);
    EXPECT_EQ(fresh._OpenPanel, PanelTypes::None);
    EXPECT_EQ(DumpPlayer(fresh), readText(kVectors + "/empty.dump.txt"));
    EXPECT_EQ(EncodePlayer(fresh, kVectorLibrary), readBytes(kVectors + "/empty.acc"));
}

TEST(SaveFile, ARunningContractIsOneObjectEverywhereAfterReading) {
    const PlayerInfoPtr p = decodeOrFail(readBytes(kVectors + "/sample.acc"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->_ActiveContractsInfos->Count(), 2);
    // Compares pointers, so a contract decoded twice into two equal records would fail.
    EXPECT_EQ((*p->_ActiveContractsInfos)[1], p->_CurrentSelectedContract);
    for (const AufgabePtr& a : *p->_ActiveContractsInfos) {
        const ListPtr<PlacedMachine>* machines = p->MachinesInUseByContract->TryGet(a);
        ASSERT_NE(machines, nullptr);
        EXPECT_EQ(*machines, a->_NeededMachines) << "the table's list is the contract's own list";
        EXPECT_NE(p->WorkersInUseByContract->TryGet(a), nullptr);
        EXPECT_NE(p->RunningContractInfoByContract->TryGet(a), nullptr);
        EXPECT_NE(p->numberOfCoinsPerAuftrag->TryGet(a), nullptr);
    }
    for (const ActivMachineInfoPtr& m : *p->machineInfos) {
        EXPECT_NE(p->MachinepanelInfoByMachineInfo->TryGet(m->machineInfo), nullptr);
        EXPECT_NE(p->MaschineInfoToUpgrades->TryGet(m->machineInfo), nullptr);
    }
    EXPECT_EQ((*p->machineInfos)[7]->machineInfo, p->_SelectedMachineInfo);
}

// The graph node of a root member, found by name.
const nrbf::Node& rootMember(const nrbf::Graph& g, std::string_view name) {
    const nrbf::Node& root = g.nodes[g.root];
    const int i = root.classInfo->memberIndex(name);
    EXPECT_GE(i, 0) << name;
    // A member's value holds only the index of the node it refers to, hence the second lookup. The
    // result points into g, which must outlive it.
    return g.nodes[g.membersOf(root)[i].node];
}

TEST(SaveFile, ATableThatNeverHeldAnEntryIsWrittenWithoutPairs) {
    PlayerInfo p;
    p.WorkersInUseByContract->Add(std::make_shared<Aufgabe>(), 3);
    p.WorkersInUseByContract->Clear(); // held an entry once: keeps its buckets
    const auto bytes = EncodePlayer(p);
    const nrbf::ReadResult r = nrbf::read(bytes.data(), bytes.size());
    ASSERT_TRUE(r.ok()) << r.error;

    const nrbf::Node& never = rootMember(r.graph, "Instantiated3DMaschines");
    EXPECT_EQ(never.classInfo->memberNames,
              (std::vector<std::string_view>{"Version", "Comparer", "HashSize"}));
    const nrbf::Node& emptied = rootMember(r.graph, "WorkersInUseByContract");
    // Index 3 puts the pairs straight after the three members that the untouched table has as
    // well.
    EXPECT_EQ(emptied.classInfo->memberIndex("KeyValuePairs"), 3);

    const PlayerInfoPtr back = decodeOrFail(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Instantiated3DMaschines->Count(), 0);
    EXPECT_EQ(back->Instantiated3DMaschines->HashSize(), 0);
    EXPECT_EQ(back->WorkersInUseByContract->Count(), 0);
    // Both tables are empty, yet one reports a HashSize of 3 and the other 0. Reading has to keep
    // that difference, or the byte comparison below would fail.
    EXPECT_EQ(back->WorkersInUseByContract->HashSize(), 3);
    EXPECT_EQ(EncodePlayer(*back), bytes);
}

TEST(SaveFile, AListKeepsItsCapacityAndTheValuesLeftInUnusedSlots) {
    PlayerInfo p;
    for (int i = 0; i < 8; ++i) {
        p._UnlockedMESModules->Add(10 + i);
        p._AllValidPositions->Add(Position(i, 2 * i));
        p._PossibleContracts->Add(std::make_shared<Aufgabe>());
    }
    // Each removal at the front moves the rest down one slot. The numbers 10 to 17 become 13 to 17
    // in slots 0 to 4, and slots 5 to 7 are left holding 17.
    for (int i = 0; i < 3; ++i) {
        p._UnlockedMESModules->RemoveAt(0);
        p._AllValidPositions->RemoveAt(0);
        p._PossibleContracts->RemoveAt(0);
    }
    const auto bytes = EncodePlayer(p);
    const nrbf::ReadResult r = nrbf::read(bytes.data(), bytes.size());
    ASSERT_TRUE(r.ok()) << r.error;
    const nrbf::Node& list = rootMember(r.graph, "_UnlockedMESModules");
    // The first member refers to the node of the backing array; the second holds the number of
    // slots in use, here 8 - 3 = 5.
    const nrbf::Value* members = r.graph.membersOf(list);
    EXPECT_EQ(r.graph.nodes[members[0].node].count, 8u) << "the array is as long as the capacity";
    EXPECT_EQ(members[1].asInt32(), 5);

    const PlayerInfoPtr back = decodeOrFail(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_UnlockedMESModules->Count(), 5);
    EXPECT_EQ(back->_UnlockedMESModules->Capacity(), 8);
    EXPECT_EQ((*back->_UnlockedMESModules)[0], 13);
    EXPECT_EQ(back->_UnlockedMESModules->RawAt(7), 17) << "a vacated slot of a value list keeps its value";
    EXPECT_EQ(back->_AllValidPositions->RawAt(6), Position(7, 14));
    EXPECT_EQ(back->_PossibleContracts->RawAt(6), nullptr) << "a vacated slot of a record list is cleared";
    EXPECT_EQ(back->_UnlockedMESModules->Version(), p._UnlockedMESModules->Version());
    EXPECT_EQ(EncodePlayer(*back), bytes);
}

TEST(SaveFile, AFullGameComesBackWhole) {
    const PlayerInfoPtr full = testing::MakeFullGame();
    const auto bytes = EncodePlayer(*full);
    const PlayerInfoPtr back = decodeOrFail(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(DumpPlayer(*back), DumpPlayer(*full));
    EXPECT_EQ(EncodePlayer(*back), bytes);
    // The comparisons above would also pass for two equally empty games; these counts make sure
    // the tables really were filled.
    EXPECT_EQ(back->MachinepanelInfoByMachineInfo->Count(), 16);
    EXPECT_EQ(back->RunningContractInfoByContract->Count(), 6);
}

// A null collection must come back as null and not as an empty one, and a null record inside a
// list entry must not cost the entry its other fields, such as the position.
TEST(SaveFile, MissingRecordsAndCollectionsStayMissing) {
    PlayerInfo p;
    p._UsableMachines = nullptr;
    p.EreignissePerLevel = nullptr;
    auto machine = std::make_shared<MaschineInfo>();
    p.machineInfos->Add(std::make_shared<ActivMachineInfo>(Position(3, 4), nullptr));
    p.MaschineInfoToUpgrades->Add(machine, PerformanceValues(1.5f, 2.5f, 3.5f));
    const PlayerInfoPtr back = decodeOrFail(EncodePlayer(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_UsableMachines, nullptr);
    EXPECT_EQ(back->EreignissePerLevel, nullptr);
    EXPECT_EQ(back->_SelectedMachineInfo, nullptr);
    ASSERT_EQ(back->machineInfos->Count(), 1);
    EXPECT_EQ((*back->machineInfos)[0]->machinePosition, Position(3, 4));
    EXPECT_EQ((*back->machineInfos)[0]->machineInfo, nullptr);
    EXPECT_EQ(back->MaschineInfoToUpgrades->First()->second, PerformanceValues(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(DumpPlayer(*back), DumpPlayer(p));
}

TEST(SaveFile, TextsWithQuotesAndControlCharactersDumpEscaped) {
    PlayerInfo p;
    auto r = std::make_shared<RunningContractInfo>();
    r->auftragBeschreibung = "Tab\there \"quoted\" back\\slash\r\x01 Größe";
    p.RunningContractInfoByContract->Add(std::make_shared<Aufgabe>(), r);
    const PlayerInfoPtr back = decodeOrFail(EncodePlayer(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RunningContractInfoByContract->First()->second->auftragBeschreibung,
              r->auftragBeschreibung);
    EXPECT_NE(
        DumpPlayer(*back).find(
            "value.auftragBeschreibung = \"Tab\\there \\\"quoted\\\" back\\\\slash\\r\\u0001 Größe\"\n"),
        std::string::npos);
}

} // namespace
} // namespace akk
