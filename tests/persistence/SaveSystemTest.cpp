#include "persistence/SaveSystem.h"

#include "persistence/SaveFile.h"
#include "tests/persistence/FullGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace akk {
namespace {

class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/akk-save-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        SaveSystem::WaitForWrites();
        std::system(("rm -rf " + dir_).c_str());
    }
    std::string path(const std::string& name = SaveSystem::kFileName) const { return dir_ + "/" + name; }
    static bool exists(const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0;
    }
    static std::string contents(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string dir_;
};

TEST_F(SaveSystemTest, WithoutASaveTheGameStartsNew) {
    const LoadOutcome o = SaveSystem::Load(dir_);
    EXPECT_EQ(o.status, LoadOutcome::Status::NoFile);
    EXPECT_EQ(SaveSystem::LoadPlayer(dir_), nullptr);
}

TEST_F(SaveSystemTest, ASavedGameLoadsBack) {
    const PlayerInfoPtr full = testing::MakeFullGame();
    SaveSystem::SaveAccountInformation(*full, dir_);
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LastWriteError(), "");
    EXPECT_FALSE(exists(path("player.acc.tmp")));
    const PlayerInfoPtr back = SaveSystem::LoadPlayer(dir_);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DumpPlayer(*back), DumpPlayer(*full));
}

TEST_F(SaveSystemTest, TheSnapshotIsTakenAtTheSaveNotAtTheWrite) {
    PlayerInfo p;
    p.currentMoneyAmount = 111;
    SaveSystem::SaveAccountInformation(p, dir_);
    p.currentMoneyAmount = 222; // changed before the writer may have run
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LoadPlayer(dir_)->currentMoneyAmount, 111);
}

// The frame's autosave holds the record as it was at the call, and reaches
// the disk by itself: nothing wakes the writer for it.
TEST_F(SaveSystemTest, AnAutosaveHoldsTheRecordOfItsMomentAndIsWrittenUnasked) {
    const auto money = [this] {
        const PlayerInfoPtr p = SaveSystem::LoadPlayer(dir_);
        return p ? p->currentMoneyAmount : -1;
    };
    // Loading waits for the writes; reading the file by hand does not.
    const auto onDiskSoon = [this](std::int32_t expected) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            const std::string bytes = contents(path());
            const DecodedPlayer d =
                DecodePlayer(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            if (d.ok() && d.player->currentMoneyAmount == expected)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    PlayerInfo p;
    p.currentMoneyAmount = 1;
    SaveSystem::Autosave(p, dir_);
    p.currentMoneyAmount = 2; // later in the same frame
    EXPECT_TRUE(onDiskSoon(1));
    EXPECT_EQ(money(), 1);

    // Saves of both kinds reach the disk in the order they were made: the last one wins.
    p.currentMoneyAmount = 3;
    SaveSystem::Autosave(p, dir_);
    p.currentMoneyAmount = 4;
    SaveSystem::SaveAccountInformation(p, dir_);
    p.currentMoneyAmount = 5;
    SaveSystem::Autosave(p, dir_);
    p.currentMoneyAmount = 6;
    SaveSystem::WaitForWrites();
    EXPECT_EQ(money(), 5);

    // A writer that has had nothing to do for a while sleeps; an autosave still gets through.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    SaveSystem::Autosave(p, dir_);
    EXPECT_TRUE(onDiskSoon(6));
}

// In a window the frame only notes its autosave; the writer serializes the
// record while the game's thread waits for the next frame, so what is saved
// is the record at the end of that frame, and nothing after it.
class SavedWhileIdle : public SaveSystemTest {
protected:
    void SetUp() override {
        SaveSystemTest::SetUp();
        SaveSystem::SerializeAutosavesWhileIdle(true);
    }
    void TearDown() override {
        SaveSystem::SerializeAutosavesWhileIdle(false);
        SaveSystemTest::TearDown();
    }
    std::int32_t money() {
        SaveSystem::WaitForWrites();
        const PlayerInfoPtr p = SaveSystem::LoadPlayer(dir_);
        return p ? p->currentMoneyAmount : -1;
    }
    // One frame that autosaves at `atSave`, ends at `atEnd`, and waits; the next frame sets `after`.
    void Frame(const PlayerInfoPtr& p, std::int32_t atSave, std::int32_t atEnd, std::int32_t after) {
        p->currentMoneyAmount = atSave;
        SaveSystem::Autosave(p, dir_);
        p->currentMoneyAmount = atEnd;
        SaveSystem::BeginIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        SaveSystem::EndIdle();
        p->currentMoneyAmount = after;
    }
};

TEST_F(SavedWhileIdle, TheRecordAtTheEndOfTheFrameIsSaved) {
    const PlayerInfoPtr p = std::make_shared<PlayerInfo>();
    Frame(p, 1, 2, 3);
    EXPECT_EQ(money(), 2);
    // Many frames in a row, the record changing right after each wait: each
    // save holds its own frame's end, never a later state.
    for (int i = 0; i < 100; ++i) {
        Frame(p, 10 * i, 10 * i + 1, 10 * i + 2);
        ASSERT_EQ(money(), 10 * i + 1);
    }
}

TEST_F(SavedWhileIdle, ANotedAutosaveIsNeitherLostNorWrittenOverANewerSave) {
    const PlayerInfoPtr p = std::make_shared<PlayerInfo>();
    // Waiting for the writes (quitting, loading) serializes a noted autosave.
    p->currentMoneyAmount = 7;
    SaveSystem::Autosave(p, dir_);
    EXPECT_EQ(money(), 7);
    p->currentMoneyAmount = 8;
    SaveSystem::Autosave(p, dir_);
    EXPECT_EQ(SaveSystem::LoadPlayer(dir_)->currentMoneyAmount, 8);
    // A one-off save later in the frame is newer: the noted one is dropped.
    p->currentMoneyAmount = 9;
    SaveSystem::Autosave(p, dir_);
    p->currentMoneyAmount = 10;
    SaveSystem::SaveAccountInformation(*p, dir_);
    p->currentMoneyAmount = 11;
    SaveSystem::BeginIdle();
    SaveSystem::EndIdle();
    EXPECT_EQ(money(), 10);
    // Switching it off serializes what is noted.
    p->currentMoneyAmount = 12;
    SaveSystem::Autosave(p, dir_);
    SaveSystem::SerializeAutosavesWhileIdle(false);
    p->currentMoneyAmount = 13;
    EXPECT_EQ(money(), 12);
}

// A disk that takes its time: the writer is still syncing the last save when
// the next frame's wait ends.
class SlowDisk : public SaveDisk {
public:
    int fsync(int fd) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return SaveDisk::fsync(fd);
    }
};

TEST_F(SavedWhileIdle, AWriterBusyWithTheDiskLeavesTheSerializingToTheWaitsEnd) {
    SlowDisk slow;
    SaveSystem::UseDisk(&slow);
    const PlayerInfoPtr p = std::make_shared<PlayerInfo>();
    p->currentMoneyAmount = 1;
    SaveSystem::SaveAccountInformation(*p, dir_); // the writer is busy with this for 300 ms
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto t0 = std::chrono::steady_clock::now();
    Frame(p, 2, 3, 4);
    const auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_LT(waited, std::chrono::milliseconds(200)) << "the frame waited for the disk";
    EXPECT_EQ(money(), 3);
    SaveSystem::UseDisk(nullptr);
}

TEST_F(SaveSystemTest, TheNewestOfManyQuickSavesEndsOnDisk) {
    PlayerInfo p;
    for (int i = 0; i < 200; ++i) {
        p.currentMoneyAmount = i;
        SaveSystem::SaveAccountInformation(p, dir_);
    }
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LoadPlayer(dir_)->currentMoneyAmount, 199);
}

TEST_F(SaveSystemTest, AnUnchangedSnapshotIsNotWrittenAgain) {
    PlayerInfo p;
    SaveSystem::SaveAccountInformation(p, dir_);
    SaveSystem::WaitForWrites();
    ASSERT_TRUE(exists(path()));
    ::unlink(path().c_str()); // if the same bytes were written again, the file would come back
    SaveSystem::SaveAccountInformation(p, dir_);
    SaveSystem::WaitForWrites();
    EXPECT_FALSE(exists(path()));
    p.currentExperience = 10;
    SaveSystem::SaveAccountInformation(p, dir_);
    SaveSystem::WaitForWrites();
    EXPECT_TRUE(exists(path()));
}

TEST_F(SaveSystemTest, AnUnreadableSaveIsKeptAsideAndThePlayerIsTold) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string real = contents(std::string(AKK_VECTORS_DIR) + "/sample.acc");
    const std::vector<Case> cases = {
        {"truncated", real.substr(0, real.size() / 2)},
        {"empty", ""},
        {"something else", "PK\x03\x04 not a save"},
    };
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        put(path(), c.bytes);
        const LoadOutcome o = SaveSystem::Load(dir_);
        EXPECT_EQ(o.status, LoadOutcome::Status::Damaged) << c.what;
        EXPECT_EQ(o.player, nullptr);
        EXPECT_FALSE(o.error.empty());
        EXPECT_FALSE(exists(path())) << c.what;
        EXPECT_EQ(contents(path(o.keptAs)), c.bytes) << c.what;
        kept.push_back(o.keptAs);
        EXPECT_EQ(SaveSystem::TakeDamagedNotice(),
                  "Der gespeicherte Spielstand konnte nicht gelesen werden. Er wurde als \u201E" + o.keptAs +
                      "\u201C aufbewahrt; ein neues Spiel beginnt.");
        EXPECT_EQ(SaveSystem::TakeDamagedNotice(), std::nullopt) << "told once";
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"player.acc.damaged", "player.acc.damaged.2",
                                              "player.acc.damaged.3"}));

    // The new game's save then goes to the usual place without touching them.
    PlayerInfo fresh;
    SaveSystem::SaveAccountInformation(fresh, dir_);
    SaveSystem::WaitForWrites();
    EXPECT_NE(SaveSystem::LoadPlayer(dir_), nullptr);
    EXPECT_EQ(contents(path("player.acc.damaged")), cases[0].bytes);
}

// The same with real file permissions. Root reads every file, so the load
// runs in a child process that gives root up first.
TEST_F(SaveSystemTest, ASaveThisProcessMayNotReadIsLeftAsItIs) {
    const std::string saved = contents(std::string(AKK_VECTORS_DIR) + "/sample.acc");
    put(path(), saved);
    ASSERT_EQ(::chmod(path().c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    SaveSystem::WaitForWrites(); // no writer busy while the process forks
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        const LoadOutcome o = SaveSystem::Load(dir_);
        const bool told = o.notice.find("keine Leseberechtigung f\u00FCr \u201E") != std::string::npos;
        ::_exit(o.status == LoadOutcome::Status::Unopenable && !o.player && told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not reported as a save that cannot be opened";
    ::chmod(path().c_str(), 0644);
    EXPECT_EQ(contents(path()), saved);
    EXPECT_FALSE(exists(path("player.acc.damaged")));
}

TEST_F(SaveSystemTest, AWriteThatFailsIsReportedNotThrown) {
    PlayerInfo p;
    SaveSystem::SaveAccountInformation(p, dir_ + "/missing-folder");
    SaveSystem::WaitForWrites();
    EXPECT_NE(SaveSystem::LastWriteError().find("cannot create"), std::string::npos)
        << SaveSystem::LastWriteError();
    SaveSystem::SaveAccountInformation(p, dir_);
    SaveSystem::WaitForWrites();
    EXPECT_EQ(SaveSystem::LastWriteError(), "");
}

// Snapshot number n: different sizes and contents, so a torn file cannot pass for one.
PlayerInfoPtr snapshot(int n) {
    PlayerInfoPtr p = testing::MakeFullGame();
    p->currentMoneyAmount = n;
    for (int i = 0; i < n % 37; ++i)
        p->_UnlockedMESModules->Add(n + i);
    (*p->RunningContractInfoByContract->First()).second->auftragBeschreibung = std::string(n % 500, 'x');
    return p;
}

// A process writes snapshots 1, 2, 3, ... as fast as it can and is killed at a
// random moment; whatever is on disk must always be a whole snapshot.
TEST_F(SaveSystemTest, KillingTheWriterAtRandomMomentsNeverLeavesABrokenSave) {
    std::string error;
    ASSERT_TRUE(SaveSystem::WriteFileAtomically(path(), EncodePlayer(*snapshot(0)), error)) << error;
    std::mt19937 random(20261223);
    int last = 0;
    for (int round = 0; round < 100; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = last + 1;; ++n) {
                std::string e;
                if (!SaveSystem::WriteFileAtomically(path(), EncodePlayer(*snapshot(n)), e))
                    ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        const LoadOutcome o = SaveSystem::Load(dir_);
        ASSERT_EQ(o.status, LoadOutcome::Status::Loaded) << "round " << round << ": " << o.error;
        const int n = o.player->currentMoneyAmount;
        ASSERT_GE(n, last) << "round " << round;
        ASSERT_EQ(DumpPlayer(*o.player), DumpPlayer(*snapshot(n))) << "round " << round;
        last = n;
    }
    // How many saves get through depends on the disk and the load of the
    // machine; the test only needs to have seen the file move on.
    EXPECT_GT(last, 0) << "no save got through: the kills proved nothing";
}

} // namespace
} // namespace akk
