// One game at a time on a data folder: a second start finds it taken, and a
// game that ended in any way, a crash included, leaves it free.
#include "shell/DataFolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

TEST_F(DataFolderLockTest, AFolderWhereNoLockCanBeMadeIsNotReportedAsTaken) {
    std::string error;
    DataFolderLock lock;
    EXPECT_EQ(lock.Take(dir_ + "/missing", error), DataFolderLock::Result::Unavailable);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace akk
