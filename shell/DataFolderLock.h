#pragma once
// One game at a time on one data folder. Two windows playing the same save
// would write it in turns every second, each over the other's progress, so
// the second start finds the folder taken and stops before it reads or
// writes anything. The lock is the kernel's (flock on a small file in the
// folder): it goes with the process, so a crash or a kill never leaves the
// folder locked.
#include <string>

namespace akk {

class DataFolderLock {
public:
    enum class Result { Taken, HeldByAnotherGame, Unavailable };

    static constexpr const char* kFileName = "akkuwerk.lock";

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Taken: this process holds the folder until it ends or the lock goes.
    // HeldByAnotherGame: another running game has it. Unavailable: the lock
    // file cannot be made (a read-only folder, say); the game then runs
    // unlocked, as saving there fails anyway and tells the player so.
    Result Take(const std::string& dataDirectory, std::string& error);

private:
    int fd_ = -1;
};

} // namespace akk
