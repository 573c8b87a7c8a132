// The save file has two readers: a direct one for the layout the game writes
// and the general graph reader for every other stream. Whatever the bytes,
// they must agree: the same record where the direct one reads one, the
// general one's answer otherwise.
#include "persistence/SaveFile.h"
#include "persistence/nrbf/Nrbf.h"
#include "tests/persistence/FullGame.h"
#include "tests/persistence/SampleGraph.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define AKK_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AKK_TESTS_UNDER_ASAN 1
#endif
#endif
#ifdef AKK_TESTS_UNDER_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace akk {
namespace {

using testing::vectorFile;

// Both readers on the same bytes; true if both accepted them.
bool agree(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    const DecodedPlayer direct = DecodePlayer(bytes);
    const DecodedPlayer general = DecodePlayerGeneral(bytes);
    EXPECT_EQ(direct.ok(), general.ok()) << what << ": " << general.error;
    EXPECT_EQ(direct.error, general.error) << what;
    if (!direct.ok() || !general.ok())
        return false;
    EXPECT_EQ(direct.libraryName, general.libraryName) << what;
    EXPECT_EQ(DumpPlayer(*direct.player), DumpPlayer(*general.player)) << what;
    return true;
}

struct Stream {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Stream> streams() {
    PlayerInfo fresh;
    return {{"empty.acc", vectorFile("empty.acc")},
            {"sample.acc", vectorFile("sample.acc")},
            {"sample resaved", EncodePlayer(*DecodePlayer(vectorFile("sample.acc")).player)},
            {"new game", EncodePlayer(fresh)},
            {"full game", EncodePlayer(*testing::MakeFullGame())}};
}

TEST(ReaderAgreement, SavesAndVectorsReadTheSameBothWays) {
    for (const Stream& s : streams())
        EXPECT_TRUE(agree(s.bytes, s.name)) << s.name;
}

// Single damaged bytes all over real saves: in the metadata, ids, lengths,
// record types and values. Many still read (a changed number is a valid save).
// The direct reader puts a save's objects side by side in blocks of its own
// and keeps a block for the next reading once its objects are gone. A save
// still held keeps every object whatever is read and let go after it, and
// under the sanitizer the bytes of a save let go are freed memory.
TEST(ReaderAgreement, ASaveHeldKeepsItsObjectsWhileOthersAreReadAndLetGo) {
    const DecodedPlayer kept = DecodePlayer(vectorFile("sample.acc"));
    ASSERT_TRUE(kept.ok());
    const std::string dump = DumpPlayer(*kept.player);
    const std::vector<std::uint8_t> full = EncodePlayer(*testing::MakeFullGame());
    const void* letGo = nullptr;
    for (int i = 0; i < 8; ++i) {
        const DecodedPlayer other = DecodePlayer(i % 2 ? full : vectorFile("empty.acc"));
        ASSERT_TRUE(other.ok()) << other.error;
        letGo = other.player.get();
    }
    EXPECT_EQ(DumpPlayer(*kept.player), dump);
#ifdef AKK_TESTS_UNDER_ASAN
    EXPECT_TRUE(__asan_address_is_poisoned(letGo));
#else
    (void)letGo;
#endif
}

TEST(ReaderAgreement, ADamagedByteGivesTheSameAnswerBothWays) {
    for (const Stream& s : streams()) {
        if (std::string(s.name) != "sample.acc" && std::string(s.name) != "full game")
            continue;
        int accepted = 0, refused = 0;
        // A prime stride walks over every offset within the records.
        for (std::size_t i = 0; i < s.bytes.size(); i += 131) {
            for (const std::uint8_t flip : {0x01, 0xFF}) {
                std::vector<std::uint8_t> damaged = s.bytes;
                damaged[i] ^= flip;
                if (agree(damaged,
                          std::string(s.name) + " byte " + std::to_string(i) + " ^ " + std::to_string(flip)))
                    ++accepted;
                else
                    ++refused;
                if (::testing::Test::HasFailure())
                    return;
            }
        }
        // Both outcomes must have been seen for the comparison to mean something.
        EXPECT_GT(accepted, 20) << s.name;
        EXPECT_GT(refused, 20) << s.name;
    }
}

// Valid streams that the direct reader does not take: the general one must.
class OtherLayout : public testing::SampleGraph {
protected:
    // The first element of the list of texts of the given table entry.
    std::uint32_t eventText(std::uint32_t entry) {
        const std::uint32_t table = target(member(g().root, "EreignissePerLevel"));
        const nrbf::Node& pairs = g().nodes[target(member(table, "KeyValuePairs"))];
        const std::uint32_t list = target(member(g().values[pairs.first + entry].node, "value"));
        return g().nodes[target(member(list, "_items"))].first;
    }
    PlayerInfoPtr decode() {
        const std::vector<std::uint8_t> out = written();
        EXPECT_TRUE(agree(out, "rewritten sample"));
        const DecodedPlayer d = DecodePlayer(out);
        EXPECT_TRUE(d.ok()) << d.error;
        return d.player;
    }
};

TEST_F(OtherLayout, ATextSharedByTwoListsIsReadInBoth) {
    // The writer then stores the second occurrence as a reference to the first.
    g().values[eventText(1)] = g().values[eventText(0)];
    const PlayerInfoPtr p = decode();
    ASSERT_TRUE(p);
    const std::string& first = (*p->EreignissePerLevel->at(1))[0];
    EXPECT_FALSE(first.empty());
    EXPECT_EQ((*p->EreignissePerLevel->at(2))[0], first);
}

TEST_F(OtherLayout, ClassesWithoutMemberTypesAreRead) {
    const PlayerInfoPtr original = DecodePlayer(vectorFile("sample.acc")).player;
    ASSERT_TRUE(original);
    for (auto& c : g().classes)
        c->hasTypes = false; // every member then carries its own type
    const PlayerInfoPtr p = decode();
    ASSERT_TRUE(p);
    EXPECT_EQ(DumpPlayer(*p), DumpPlayer(*original));
}

} // namespace
} // namespace akk
