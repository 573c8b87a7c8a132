// The web page has no writer thread and keeps its data folder in memory,
// storing it elsewhere later: there every save is written at once on the
// caller's thread, and a failure of the later store (the browser's storage
// full) is told once, and its end too.
#include "core/GameTexts.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "support/FactoryFixture.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace akk::testing {
namespace {

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveInMemory : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        SaveSystem::WriteOnCallersThread(true);
    }
    void TearDown() override {
        SaveSystem::WriteOnCallersThread(false);
        while (SaveSystem::TakeWriteNotice()) {
        }
        FactoryFixture::TearDown();
    }
};

TEST_F(SaveInMemory, EverySaveIsOnDiskWhenTheCallReturns) {
    StartNewGame();
    for (const std::int32_t money : {111, 222, 333}) {
        record().currentMoneyAmount = money;
        const std::uint64_t before = SaveSystem::FilesWritten();
        SaveSystem::Autosave(record(), dataDir);
        // No waiting: the file holds this save already, and it was counted.
        EXPECT_EQ(SaveSystem::FilesWritten(), before + 1);
        const DecodedPlayer read = DecodePlayer(readAll(savePath()));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.player->currentMoneyAmount, money);
        EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
    }
    // A save equal to the file is not written again.
    const std::uint64_t before = SaveSystem::FilesWritten();
    SaveSystem::Autosave(record(), dataDir);
    EXPECT_EQ(SaveSystem::FilesWritten(), before);
}

TEST_F(SaveInMemory, AFullStoreIsToldOnceAndItsRecoveryOnce) {
    StartNewGame();
    while (SaveSystem::TakeWriteNotice()) {
    }
    SaveSystem::NoteStoreOutcome(false, EDQUOT, "QuotaExceededError");
    const auto told = SaveSystem::TakeWriteNotice();
    ASSERT_TRUE(told);
    // Told as a full disk is, with the save's place: the store's room is used up.
    EXPECT_EQ(told->rfind(std::string(texts::kSaveNotSaved[0]), 0), 0u) << *told;
    EXPECT_NE(told->find(SaveSystem::kFileName), std::string::npos) << *told;
    EXPECT_TRUE(told->ends_with(texts::kSaveQuotaUsed)) << *told;
    // The saves in memory go on working; the store failing again is not told again.
    SaveSystem::Autosave(record(), dataDir);
    SaveSystem::NoteStoreOutcome(false, EDQUOT, "QuotaExceededError");
    SaveSystem::NoteStoreOutcome(true, 0, "");
    const auto again = SaveSystem::TakeWriteNotice();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, texts::kSaveWorksAgain);
    SaveSystem::NoteStoreOutcome(true, 0, "");
    EXPECT_FALSE(SaveSystem::TakeWriteNotice());
}

} // namespace
} // namespace akk::testing
