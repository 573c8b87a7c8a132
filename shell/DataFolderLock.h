#pragma once
// One game at a time on one data folder. Two windows playing the same save
// would write it in turns every second, each over the other's progress, so
// the second start finds the folder taken and stops before it reads or
// writes anything. The locks are the kernel's (flock): they go with the
// process, so a crash or a kill never leaves the folder locked. Two are
// taken, on the folder itself and on a small file in it: a file that cannot
// be made or opened (a read-only folder, a folder standing at its name)
// leaves the folder's own lock, and a game of the time before the folder
// was locked too still finds the file locked.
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

    // Taken: this process holds the folder until it ends or the lock goes;
    // `error` then says which of the two locks could not be had, if one
    // could not. HeldByAnotherGame: another running game has it.
    // Unavailable: neither lock can be taken (the folder is missing, or its
    // file system locks nothing); no game may then play on the folder, as
    // nothing would keep a second one from saving over it.
    Result Take(const std::string& dataDirectory, std::string& error);

    // The German message for a folder that no game can lock.
    static std::string UnavailableNotice(const std::string& dataDirectory);

private:
    int folderFd_ = -1, fileFd_ = -1;
};

} // namespace akk
