/*
 * Takes two kernel locks for one game, on the data folder and on a file in it, and keeps their
 * descriptors open for as long as the locks are needed. One lock is enough to play, but if either
 * is held elsewhere both are given up.
 */
#include "shell/DataFolderLock.h"

#include "core/GameTexts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace akk {

namespace {

enum class Outcome { Taken, Held, Failed };

// Opens `path` and locks it for this process alone; the descriptor goes to
// `fd` when taken. `why` gets the reason when not.
Outcome lockOne(const std::string& path, int flags, int& fd, std::string& why) {
    // O_CLOEXEC keeps the descriptor out of programs the game starts; an inherited copy would hold
    // the lock after the game had ended.
    const int opened = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (opened < 0) {
        why = "cannot open " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    int rc;
    do
        rc = ::flock(opened, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may change errno.
        const int code = errno;
        ::close(opened);
        if (code == EWOULDBLOCK)
            return Outcome::Held;
        why = "cannot lock " + path + ": " + std::strerror(code);
        return Outcome::Failed;
    }
    // Set on success alone, so -1 in a member means that this lock is not held.
    fd = opened;
    return Outcome::Taken;
}

} // namespace

DataFolderLock::~DataFolderLock() {
    // Closing the descriptors gives the locks up.
    if (fileFd_ >= 0)
        ::close(fileFd_);
    if (folderFd_ >= 0)
        ::close(folderFd_);
}

DataFolderLock::Result DataFolderLock::Take(const std::string& dataDirectory, std::string& error) {
    // A repeated call keeps the locks it has and leaves error untouched.
    if (folderFd_ >= 0 || fileFd_ >= 0)
        return Result::Taken;
    std::string folderWhy, fileWhy;
    // The folder comes first: when it is held, the lock file is neither opened nor created.
    const Outcome folder = lockOne(dataDirectory, O_RDONLY | O_DIRECTORY, folderFd_, folderWhy);
    const Outcome file = folder == Outcome::Held
                             ? Outcome::Held
                             : lockOne(dataDirectory + "/" + kFileName, O_RDWR | O_CREAT, fileFd_, fileWhy);
    if (folder == Outcome::Held || file == Outcome::Held) {
        // Both or neither: what this start holds goes again.
        if (folderFd_ >= 0)
            ::close(folderFd_);
        if (fileFd_ >= 0)
            ::close(fileFd_);
        // Back to -1, so that the destructor does not close the numbers again and a later Take can
        // start afresh.
        folderFd_ = fileFd_ = -1;
        error = "another game is running on " + dataDirectory;
        return Result::HeldByAnotherGame;
    }
    if (folder == Outcome::Failed && file == Outcome::Failed) {
        error = folderWhy + "; " + fileWhy;
        return Result::Unavailable;
    }
    // At most one lock has failed here. If none has, fileWhy is empty and error is cleared.
    error = folder == Outcome::Failed ? folderWhy : fileWhy;
    return Result::Taken;
}

std::string DataFolderLock::UnavailableNotice(const std::string& dataDirectory) {
    return std::string(texts::kDataFolderNoLock[0]) + dataDirectory +
           std::string(texts::kDataFolderNoLock[1]);
}

} // namespace akk
