// One game at a time on a data folder: a second start finds it taken, and a
// game that ended in any way, a crash included, leaves it free.
#include "shell/DataFolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace akk {
namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / "akk-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // What a second game started now would find.
    DataFolderLock::Result SecondStart() {
        DataFolderLock other;
        std::string error;
        return other.Take(dir_, error);
    }

    std::string dir_;
};

TEST_F(DataFolderLockTest, ASecondGameFindsTheFolderTakenUntilTheFirstEnds) {
    std::string error;
    {
        DataFolderLock first;
        ASSERT_EQ(first.Take(dir_, error), DataFolderLock::Result::Taken) << error;
        EXPECT_EQ(first.Take(dir_, error), DataFolderLock::Result::Taken); // taking it again is harmless
        DataFolderLock second;
        EXPECT_EQ(second.Take(dir_, error), DataFolderLock::Result::HeldByAnotherGame);
        EXPECT_NE(error.find(dir_), std::string::npos) << error;
    }
    EXPECT_EQ(SecondStart(), DataFolderLock::Result::Taken);
}

TEST_F(DataFolderLockTest, AGameKilledWhileHoldingTheFolderLeavesItFree) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the folder, says so, and waits to be killed: no destructor runs.
        auto* lock = new DataFolderLock;
        std::string error;
        const char taken = lock->Take(dir_, error) == DataFolderLock::Result::Taken ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    EXPECT_EQ(SecondStart(), DataFolderLock::Result::HeldByAnotherGame); // held across processes
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + DataFolderLock::kFileName));
    EXPECT_EQ(SecondStart(), DataFolderLock::Result::Taken);
}

// The lock file cannot be opened (a folder stands at its name, a link points
// into nowhere): the folder's own lock keeps a second game out all the same,
// in this process and in another.
TEST_F(DataFolderLockTest, ALockFileThatCannotBeOpenedLeavesTheFoldersOwnLock) {
    const std::string file = dir_ + "/" + DataFolderLock::kFileName;
    for (const char* what : {"folder", "link into nowhere"}) {
        std::filesystem::remove_all(file);
        if (std::string(what) == "folder")
            std::filesystem::create_directory(file);
        else
            std::filesystem::create_symlink(dir_ + "/missing/lock", file);
        std::string error;
        DataFolderLock first;
        ASSERT_EQ(first.Take(dir_, error), DataFolderLock::Result::Taken) << what;
        EXPECT_NE(error.find(file), std::string::npos) << "which lock could not be had: " << error;
        EXPECT_EQ(SecondStart(), DataFolderLock::Result::HeldByAnotherGame) << what;

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(SecondStart() == DataFolderLock::Result::HeldByAnotherGame ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": held across processes";
    }
    EXPECT_EQ(SecondStart(), DataFolderLock::Result::Taken) << "free once the first has ended";
}

// Whichever of the two locks another game holds, the folder is taken: a game
// that locks the file alone, or one whose lock file was replaced meanwhile.
TEST_F(DataFolderLockTest, EitherLockHeldElsewhereKeepsASecondGameOut) {
    const std::string file = dir_ + "/" + DataFolderLock::kFileName;
    {
        const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        std::string error;
        DataFolderLock second;
        EXPECT_EQ(second.Take(dir_, error), DataFolderLock::Result::HeldByAnotherGame);
        close(fd);
        EXPECT_EQ(second.Take(dir_, error), DataFolderLock::Result::Taken)
            << "and nothing of the try was kept";
    }
    std::string error;
    DataFolderLock first;
    ASSERT_EQ(first.Take(dir_, error), DataFolderLock::Result::Taken);
    EXPECT_EQ(error, "") << "both locks taken";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_EQ(SecondStart(), DataFolderLock::Result::HeldByAnotherGame);
}

// Neither lock can be had: no game may play there, and the player reads why.
TEST_F(DataFolderLockTest, AFolderWhereNoLockCanBeMadeIsNotReportedAsTaken) {
    std::string error;
    DataFolderLock lock;
    EXPECT_EQ(lock.Take(dir_ + "/missing", error), DataFolderLock::Result::Unavailable);
    EXPECT_NE(error.find(dir_ + "/missing"), std::string::npos) << error;
    EXPECT_EQ(
        DataFolderLock::UnavailableNotice("/x/y"),
        "Der Datenordner „/x/y“ lässt sich nicht sperren. Ohne Sperre könnten zwei Fenster von Akkuwerk "
        "einander den Spielstand überschreiben; deshalb startet das Spiel nicht.\n\nStarten Sie Akkuwerk "
        "mit --data-dir und einem Ordner auf einem anderen Datenträger.");
}

} // namespace
} // namespace akk
