// Moving a game between devices: the options panel's two buttons where the
// platform offers them, the export as the save file's bytes, and an import
// that the reader must accept before anything is replaced.
#include "scene/SaveTransfer.h"

#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "persistence/SaveFile.h"
#include "scene/MainMenu.h"
#include "scene/Scenes.h"
#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace akk::testing {
namespace {

class RecordingTransfer : public SaveTransfer {
public:
    void Download(const std::string& fileName, const std::vector<std::uint8_t>& bytes) override {
        downloads.push_back({fileName, bytes});
    }
    void ChooseFile() override { ++chooserOpened; }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> downloads;
    int chooserOpened = 0;
};

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Button* buttonNamed(World& w, const std::string& name) {
    for (Button* b : w.FindObjectsOfType<Button>())
        if (b->node().name == name)
            return b;
    return nullptr;
}

class SaveTransferTest : public FactoryFixture {
protected:
    // A game with money of its own, saved, so that its file differs from a new game's.
    FaktoryManager& PlayedGame(std::int32_t money) {
        world.services.saveTransfer = &transfer;
        RegisterGameScenes(world);
        StartNewGame();
        record().currentMoneyAmount = money;
        fm->SIInstance->SavePlayerInformation();
        SaveSystem::WaitForWrites();
        return *fm;
    }
    RecordingTransfer transfer;
};

TEST_F(SaveTransferTest, ButtonsOnlyWhereThePlatformMovesSaves) {
    StartNewGame();
    EXPECT_EQ(buttonNamed(world, "DownloadSaveButton"), nullptr);
    EXPECT_EQ(buttonNamed(world, "LoadSaveButton"), nullptr);
}

TEST_F(SaveTransferTest, DownloadIsTheSaveFileAndLoadOpensTheChooser) {
    PlayedGame(12345);
    Button* download = buttonNamed(world, "DownloadSaveButton");
    Button* load = buttonNamed(world, "LoadSaveButton");
    ASSERT_NE(download, nullptr);
    ASSERT_NE(load, nullptr);
    download->Click();
    load->Click();
    ASSERT_EQ(transfer.downloads.size(), 1u);
    EXPECT_EQ(transfer.downloads[0].first, "player.acc");
    // The bytes are those a save of the same moment writes, and they read back.
    EXPECT_EQ(transfer.downloads[0].second, readAll(savePath()));
    const DecodedPlayer read = DecodePlayer(transfer.downloads[0].second);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.player->currentMoneyAmount, 12345);
    EXPECT_EQ(transfer.chooserOpened, 1);
}

TEST_F(SaveTransferTest, RejectedFilesChangeNothingAndAreTold) {
    PlayedGame(777);
    const std::vector<std::uint8_t> before = readAll(savePath());
    std::vector<std::uint8_t> truncated = before;
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> flipped = before;
    flipped[flipped.size() / 3] ^= 0x5A;
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {'P', 'K', 3, 4}, truncated, flipped, std::vector<std::uint8_t>((4u << 20) + 1, 0)};
    for (std::size_t i = 0; i < bad.size(); ++i) {
        // Some flipped bytes still make a readable save; those are not this case.
        if (i == 3 && DecodePlayer(bad[i]).ok())
            continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(ImportSave(world, bad[i]), texts::kImportRejected);
        EXPECT_EQ(readAll(savePath()), before);
        EXPECT_FALSE(std::filesystem::exists(dataDir + "/" + kBeforeImportFileName));
        EXPECT_EQ(world.FindObjectOfType<FaktoryManager>(), fm); // the same game goes on
        EXPECT_EQ(record().currentMoneyAmount, 777);
    }
    EXPECT_TRUE(world.services.log.Contains(texts::kImportRejected));
}

TEST_F(SaveTransferTest, AnAcceptedFileReplacesTheSaveAndKeepsTheOldOne) {
    // The file of another device: a game with other money.
    PlayedGame(4242);
    const std::vector<std::uint8_t> other = readAll(savePath());
    record().currentMoneyAmount = 999;
    fm->SIInstance->SavePlayerInformation();
    SaveSystem::WaitForWrites();
    const std::vector<std::uint8_t> current = readAll(savePath());
    ASSERT_NE(other, current);

    // The old hall is told by its object: its handle is never reused, its
    // controller's place in memory may be.
    const GameObject oldHall = fm->gameObject();
    EXPECT_EQ(ImportSave(world, other), "");
    EXPECT_EQ(readAll(dataDir + "/" + kBeforeImportFileName), current);
    EXPECT_EQ(readAll(savePath()), other);
    // The factory is open anew on the imported game.
    world.Frame(0.0f);
    auto* opened = world.FindObjectOfType<FaktoryManager>();
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->gameObject(), oldHall);
    ASSERT_NE(opened->SIInstance, nullptr);
    EXPECT_EQ(opened->SIInstance->playerInfo->currentMoneyAmount, 4242);
}

} // namespace
} // namespace akk::testing
