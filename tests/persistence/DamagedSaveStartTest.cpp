/*
 * Starts the game over save files prepared on disk and checks what happens to them, what is
 * written in their place and whether the error panel comes up.
 */
#include "support/FactoryFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace akk::testing {
namespace {

std::string readAll(const std::string& path) {
    // Binary mode keeps line ends untranslated, so contents compare byte for byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DamagedSaveStart : public FactoryFixture {};

TEST_F(DamagedSaveStart, UnreadableSaveIsKeptAsideAndThePlayerIsTold) {
    const std::string garbage = "\x00\x01\x00\x00\x00\xff\xff\xff\xff not a save";
    std::ofstream(savePath(), std::ios::binary) << garbage;
    // The plain name is already taken, so the new copy has to move on to ".damaged.2" and leave
    // the older one untouched.
    std::ofstream(savePath() + ".damaged", std::ios::binary) << "an older kept file";

    FaktoryManager& m = StartNewGame();

    EXPECT_EQ(readAll(savePath() + ".damaged"), "an older kept file");
    EXPECT_EQ(readAll(savePath() + ".damaged.2"), garbage);
    ASSERT_TRUE(saveFileExists());
    EXPECT_TRUE(SaveSystem::LoadPlayer(dataDir)); // the new game's save is readable
    ASSERT_NE(m._ErrorPanel, nullptr);
    EXPECT_TRUE(m._ErrorPanel->shown());
    // The text has to name the file really written, number included.
    EXPECT_EQ(m._ErrorPanelText->text,
              "Der gespeicherte Spielstand konnte nicht gelesen werden. Er wurde als "
              "„player.acc.damaged.2“ aufbewahrt; ein neues Spiel beginnt.");
}

TEST_F(DamagedSaveStart, AReadableOrMissingSaveShowsNoError) {
    FaktoryManager& m = StartNewGame();
    EXPECT_FALSE(m._ErrorPanel->shown());
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".damaged"));
}

} // namespace
} // namespace akk::testing
