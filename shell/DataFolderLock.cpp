/*
 * Holds a data folder for one process through an exclusive flock on a file in it. The descriptor
 * stays open in fd_ as long as the object lives, because the lock goes with it.
 */
#include "shell/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace akk {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the file gives the lock up
}

DataFolderLock::Result DataFolderLock::Take(const std::string& dataDirectory, std::string& error) {
    if (fd_ >= 0)
        return Result::Taken;
    const std::string path = dataDirectory + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    // A signal can interrupt flock, so EINTR alone is tried again.
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is kept first, since close may overwrite it.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            error = "another game is running on " + dataDirectory;
            return Result::HeldByAnotherGame;
        }
        error = "cannot lock " + path + ": " + std::strerror(code);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

} // namespace akk
