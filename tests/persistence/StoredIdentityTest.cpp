// What a .NET file says beyond the values comes back when the game writes
// it again: null texts stay null, a text stored once for several places is
// stored once again, empty lists keep the empty array they shared, tables
// keep a comparer object of their own. The
// streams are made by changing the graph of the reference save and writing
// it with the general graph writer, which writes as .NET does (the peer test
// holds both against .NET itself).
#include "persistence/SaveFile.h"
#include "persistence/SaveSchema.h"
#include "persistence/nrbf/Nrbf.h"
#include "tests/persistence/FullGame.h"
#include "tests/persistence/SampleGraph.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

class StoredIdentity : public testing::SampleGraph {
protected:
    nrbf::Value& value(std::uint32_t node, std::string_view name) { return g().values[member(node, name)]; }
    std::uint32_t rootTarget(std::string_view rootMember) { return value(g().root, rootMember).node; }
    // The elements of the list of texts stored under the i-th key of EreignissePerLevel.
    nrbf::Value* eventTexts(std::uint32_t i) {
        const std::uint32_t pairs = value(rootTarget("EreignissePerLevel"), "KeyValuePairs").node;
        const std::uint32_t list = value(g().values[g().nodes[pairs].first + i].node, "value").node;
        return &g().values[g().nodes[value(list, "_items").node].first];
    }
    std::uint32_t runningInfo(std::uint32_t i) {
        const std::uint32_t pairs = value(rootTarget("RunningContractInfoByContract"), "KeyValuePairs").node;
        return value(g().values[g().nodes[pairs].first + i].node, "value").node;
    }
};

TEST_F(StoredIdentity, NullTextsStayNullAndEmptyTextsStayEmpty) {
    value(runningInfo(0), "auftragBeschreibung") = nrbf::Value::null();
    eventTexts(0)[0] = nrbf::Value::null();
    eventTexts(0)[2] = nrbf::Value::null();
    // And a text that is really "", which must not turn into null.
    nrbf::Node empty;
    empty.kind = nrbf::NodeKind::String;
    g().nodes.push_back(empty);
    eventTexts(1)[0] = nrbf::Value::ofNode(static_cast<std::uint32_t>(g().nodes.size() - 1));
    const auto file = written();

    for (const bool direct : {true, false}) {
        const DecodedPlayer d = direct ? DecodePlayer(file) : DecodePlayerGeneral(file);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(EncodePlayer(*d.player, d.libraryName), file) << "byte for byte";
        const std::string dump = DumpPlayer(*d.player);
        EXPECT_NE(dump.find("RunningContractInfoByContract{0}.value.auftragBeschreibung = null\n"),
                  std::string::npos);
        EXPECT_NE(dump.find("EreignissePerLevel{0}.value[0] = null\n"), std::string::npos);
        EXPECT_NE(dump.find("EreignissePerLevel{0}.value[2] = null\n"), std::string::npos);
        EXPECT_NE(dump.find("EreignissePerLevel{1}.value[0] = \"\"\n"), std::string::npos);
    }

    // A null the game has since given a text is written as that text.
    PlayerInfoPtr p = DecodePlayer(file).player;
    (*p->RunningContractInfoByContract->First()).second->auftragBeschreibung = "1200x Akkus";
    const std::string dump = DumpPlayer(*DecodePlayer(EncodePlayer(*p)).player);
    EXPECT_NE(dump.find("RunningContractInfoByContract{0}.value.auftragBeschreibung = \"1200x Akkus\"\n"),
              std::string::npos);
    EXPECT_NE(dump.find("EreignissePerLevel{0}.value[0] = null\n"), std::string::npos);
}

TEST_F(StoredIdentity, ATextStoredOnceForSeveralPlacesIsStoredOnceAgain) {
    const nrbf::Value shared = eventTexts(0)[0];
    eventTexts(1)[0] = shared; // elsewhere
    eventTexts(1)[1] = shared; // and right after: a reference to the object just looked up
    value(runningInfo(1), "auftragBeschreibung") = shared;
    const auto file = written();
    ASSERT_LT(file.size(), bytes_.size()) << "three texts fewer in the file";

    const DecodedPlayer d = DecodePlayer(file);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(EncodePlayer(*d.player, d.libraryName), file) << "byte for byte";

    // Changed in one place, that place gets a text of its own; the others stay shared.
    PlayerInfo& p = *d.player;
    const std::string original = (*(*p.EreignissePerLevel->TryGet(1)))[0];
    (*(*p.EreignissePerLevel->TryGet(2)))[0] = "geändert";
    const auto changed = EncodePlayer(p, d.libraryName);
    EXPECT_GT(changed.size(), file.size());
    EXPECT_LT(changed.size(), file.size() + original.size()) << "the other places still share one text";
    const DecodedPlayer back = DecodePlayer(changed);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(DumpPlayer(*back.player), DumpPlayer(p));
}

TEST_F(StoredIdentity, EmptyListsKeepTheEmptyArrayTheyShared) {
    // The offers' empty lists share one empty array; give the root's
    // _UsableMachines an empty array of its own, as .NET does for a new list.
    const std::uint32_t usable = rootTarget("_UsableMachines");
    nrbf::Node array = g().nodes[value(usable, "_items").node];
    array.count = 0;
    g().nodes.push_back(array);
    value(usable, "_items") = nrbf::Value::ofNode(static_cast<std::uint32_t>(g().nodes.size() - 1));
    value(usable, "_size") = nrbf::Value::ofInt32(0);
    const auto file = written();

    const DecodedPlayer d = DecodePlayer(file);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(EncodePlayer(*d.player, d.libraryName), file) << "byte for byte";
    // A list the game empties and trims later shares the usual array again.
    *d.player->_UsableMachines = List<PlacedMachine>();
    const DecodedPlayer again = DecodePlayer(EncodePlayer(*d.player, d.libraryName));
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(DumpPlayer(*again.player), DumpPlayer(*d.player));
}

// After a progress reset .NET's record holds tables read from the file beside
// tables the game made anew; the new ones have their key type's usual comparer,
// the others the one object they were read with, so the file holds a second
// comparer object of the same class (9 bytes, referring to the first's metadata).
TEST_F(StoredIdentity, ATableWithAComparerOfItsOwnKeepsIt) {
    for (const char* table : {"WorkersInUseByContract", "EreignissePerLevelActivated"}) {
        const std::uint32_t t = rootTarget(table);
        g().nodes.push_back(g().nodes[value(t, "Comparer").node]);
        value(t, "Comparer") = nrbf::Value::ofNode(static_cast<std::uint32_t>(g().nodes.size() - 1));
    }
    const auto file = written();
    ASSERT_EQ(file.size(), bytes_.size() + 2 * 9) << "two more comparer objects";

    for (const bool direct : {true, false}) {
        const DecodedPlayer d = direct ? DecodePlayer(file) : DecodePlayerGeneral(file);
        ASSERT_TRUE(d.ok()) << d.error;
        EXPECT_EQ(EncodePlayer(*d.player, d.libraryName), file) << "byte for byte";
        EXPECT_EQ(DumpPlayer(*d.player), DumpPlayer(*DecodePlayer(bytes_).player)) << "the same values";
    }

    // A table the game makes anew has the usual comparer again; the other keeps its own.
    const DecodedPlayer d = DecodePlayer(file);
    PlayerInfo& p = *d.player;
    auto workers = makeDictionary<AufgabePtr, std::int32_t>();
    for (const auto& [contract, count] : *p.WorkersInUseByContract)
        workers->Add(contract, count);
    p.WorkersInUseByContract = workers;
    const auto changed = EncodePlayer(p, d.libraryName);
    EXPECT_EQ(changed.size(), file.size() - 9) << "one comparer object fewer";
    const DecodedPlayer back = DecodePlayer(changed);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(DumpPlayer(*back.player), DumpPlayer(p));
    EXPECT_EQ(EncodePlayer(*back.player, back.libraryName), changed);
}

TEST(EnumDump, AValueWithoutANameIsItsNumber) {
    PlayerInfo p;
    p._OpenPanel = static_cast<PanelTypes>(-1);
    p._SelectedMaschineType = Maschine::Maschine2;
    const std::string dump = DumpPlayer(p);
    EXPECT_NE(dump.find("\n_OpenPanel = -1\n"), std::string::npos);
    EXPECT_NE(dump.find("\n_SelectedMaschineType = Maschine2 (1)\n"), std::string::npos);
}

// Empty lists that come after their type's empty array was read (every new
// empty list of a late game) are read on the direct path, not the general one.
TEST(DirectReader, ReadsEmptyListsThatShareAnArrayReadBefore) {
    const PlayerInfoPtr full = testing::MakeFullGame();
    const auto bytes = EncodePlayer(*full);
    std::string library;
    const PlayerInfoPtr p = save::readDirect(bytes.data(), bytes.size(), library);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(DumpPlayer(*p), DumpPlayer(*full));
    EXPECT_EQ(EncodePlayer(*p), bytes);
}

} // namespace
} // namespace akk
