#include "persistence/SaveSystem.h"

#include "core/GameTexts.h"
#include "persistence/SaveFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace akk {

namespace {

constexpr std::size_t kMaxSaveBytes = 4u << 20;

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

SaveDisk realDisk;
std::atomic<SaveDisk*> currentDisk{&realDisk};
SaveDisk& disk() {
    return *currentDisk.load(std::memory_order_acquire);
}

// The full path as the player's system names it (links resolved), for messages.
std::string realPath(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : path;
}

std::string quotedIn(const std::string_view (&text)[2], const std::string& inside) {
    return std::string(text[0]) + inside + std::string(text[1]);
}

// Why the save could not be opened, for the player.
std::string openNotice(int error, const std::string& path) {
    const std::string shown = realPath(path);
    if (error == EACCES || error == EPERM)
        return std::string(texts::kSaveCannotOpen) + quotedIn(texts::kSaveNoReadPermission, shown);
    return std::string(texts::kSaveCannotOpen) + quotedIn(texts::kSaveReadError, shown);
}

// Why a save could not be written, for the player.
std::string writeNotice(int error, const std::string& path) {
    std::string reason;
    switch (error) {
    case ENOSPC:
        reason = texts::kSaveDiskFull;
        break;
    case EDQUOT:
        reason = texts::kSaveQuotaUsed;
        break;
    case EROFS:
    case EACCES:
    case EPERM:
        reason = quotedIn(texts::kSaveFolderReadOnly, realPath(directoryOf(path)));
        break;
    case ENOENT:
    case ENOTDIR:
        reason = quotedIn(texts::kSaveFolderMissing, directoryOf(path));
        break;
    case EIO:
        reason = texts::kSaveWriteError;
        break;
    default:
        reason = quotedIn(texts::kSaveOtherError, std::strerror(error));
        break;
    }
    return std::string(texts::kSaveNotSaved) + reason;
}

// A thread of the save, woken by the game's thread: it waits for a free core
// rather than taking the one the game's thread runs on.
void asBackgroundThread() {
    const sched_param batch{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
}

// The one background writer of the process.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void submit(std::string path, std::vector<std::uint8_t> bytes) {
        std::unique_lock lock(mutex_);
        if (blocked_.count(path)) {
            lastError_ = path + ": not written, the unreadable save there could not be kept aside";
            return;
        }
        // Nothing changed since the file on disk: no write, no wear.
        if (!pending_ && !busy_ && path == lastPath_ && bytes == lastBytes_) {
            recycle(std::move(bytes));
            return;
        }
        if (pending_)
            recycle(std::move(pending_->bytes)); // never written: a newer snapshot replaces it
        pending_ = Job{std::move(path), std::move(bytes)};
        if (!thread_.joinable())
            thread_ = std::thread([this] {
                asBackgroundThread();
                run();
            });
        lock.unlock();
        wake_.notify_one();
    }

    // A buffer to serialize the next snapshot into. Reusing the memory of
    // snapshots that are done with spares the frame fresh pages of memory,
    // which cost more than the serializing itself.
    std::vector<std::uint8_t> buffer() {
        std::lock_guard lock(mutex_);
        return std::move(spare_);
    }

    void wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }

    void block(const std::string& path) {
        std::lock_guard lock(mutex_);
        blocked_.insert(path);
    }

    std::string lastError() {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

    std::optional<std::string> takeNotice() {
        if (!hasNotice_.load(std::memory_order_acquire))
            return std::nullopt;
        std::lock_guard lock(mutex_);
        hasNotice_ = false;
        std::optional<std::string> notice = std::move(notice_);
        notice_.reset();
        return notice;
    }

private:
    struct Job {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stop_; });
            if (!pending_)
                return; // stopping, and everything is written
            Job job = std::move(*pending_);
            pending_.reset();
            busy_ = true;
            const bool same = job.path == lastPath_ && job.bytes == lastBytes_;
            lock.unlock();
            std::string error;
            int code = 0;
            const bool ok = same || SaveSystem::WriteFileAtomically(job.path, job.bytes, error, &code);
            lock.lock();
            busy_ = false;
            if (ok) {
                lastPath_ = std::move(job.path);
                recycle(std::move(lastBytes_));
                lastBytes_ = std::move(job.bytes);
                lastError_.clear();
                if (failing_) {
                    failing_ = false;
                    tell(std::string(texts::kSaveWorksAgain));
                }
            } else {
                lastError_ = error;
                lastPath_.clear(); // unknown what is on disk now
                lastBytes_.clear();
                // Told and logged once; the next saves keep trying on their schedule.
                if (!failing_) {
                    failing_ = true;
                    std::fprintf(stderr, "akkuwerk: the game could not be saved: %s\n", error.c_str());
                    tell(writeNotice(code, job.path));
                }
                recycle(std::move(job.bytes));
            }
            if (!pending_)
                idle_.notify_all();
        }
    }

    // Called under the lock; a newer notice replaces one not yet shown.
    void tell(std::string text) {
        notice_ = std::move(text);
        hasNotice_.store(true, std::memory_order_release);
    }

    // Keeps the larger of two buffers that are done with; called under the lock.
    void recycle(std::vector<std::uint8_t>&& bytes) {
        if (bytes.capacity() > spare_.capacity())
            spare_ = std::move(bytes);
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::string lastPath_;
    std::vector<std::uint8_t> lastBytes_;
    std::vector<std::uint8_t> spare_;
    std::string lastError_;
    bool failing_ = false;
    std::optional<std::string> notice_;
    std::atomic<bool> hasNotice_{false};
    std::set<std::string> blocked_;
    std::thread thread_;
};

Writer& writer() {
    static Writer w;
    return w;
}

// Serializes requested saves on its own thread, so that a save that waits
// for the disk never holds up the next one's serializing.
class Serializer {
public:
    ~Serializer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    void request(PlayerInfoPtr player, const std::string& dataDirectory) {
        std::lock_guard lock(mutex_);
        // The path is made again only when the folder changes (a frame's save costs no allocation).
        if (dataDirectory != directory_) {
            directory_ = dataDirectory;
            path_ = SaveSystem::SavePath(dataDirectory);
        }
        requested_ = std::move(player);
    }
    void begin() {
        std::unique_lock lock(mutex_);
        if (!requested_ || running_)
            return;
        running_ = std::move(requested_);
        if (!thread_.joinable())
            thread_ = std::thread([this] {
                asBackgroundThread();
                run();
            });
        lock.unlock();
        wake_.notify_one();
    }
    void end() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !running_; });
    }
    // A request that no frame has begun yet is serialized here and now.
    void flush() {
        begin();
        end();
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return running_ || stop_; });
            if (!running_)
                return;
            const PlayerInfo& player = *running_;
            std::string path = path_;
            lock.unlock();
            std::vector<std::uint8_t> bytes = writer().buffer();
            EncodePlayer(player, bytes);
            writer().submit(std::move(path), std::move(bytes));
            lock.lock();
            running_.reset();
            done_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    PlayerInfoPtr requested_, running_;
    std::string directory_, path_;
    bool stop_ = false;
    std::thread thread_;
};

Serializer& serializer() {
    writer(); // made first, so that it outlives the serializer, which hands it the bytes
    static Serializer s;
    return s;
}

std::mutex noticeMutex;
std::optional<std::string> pendingNotice;

// Reads the save's bytes. A file that cannot be opened or read gives its errno
// in `unopenable` (it is not damaged); a file that is no save gives 0 there.
bool readSave(const std::string& path, std::vector<std::uint8_t>& out, std::string& error, int& unopenable) {
    unopenable = 0;
    const int fd = disk().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        unopenable = errno;
        error = errnoText("cannot open the save");
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "the save is not a regular file";
        return false;
    }
    if (static_cast<std::size_t>(st.st_size) > kMaxSaveBytes) {
        ::close(fd);
        error = "the save is larger than a save can be";
        return false;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            unopenable = errno;
            error = errnoText("cannot read the save");
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

// Renames an unreadable save out of the way; returns the new file name.
std::string keepAside(const std::string& path) {
    const std::string base = path + ".damaged";
    for (int i = 1; i < 1000; ++i) {
        const std::string candidate = i == 1 ? base : base + "." + std::to_string(i);
        if (exists(candidate))
            continue;
        if (disk().rename(path.c_str(), candidate.c_str()) != 0)
            return {};
        const auto slash = candidate.rfind('/');
        return slash == std::string::npos ? candidate : candidate.substr(slash + 1);
    }
    return {};
}

} // namespace

std::string SaveSystem::SavePath(const std::string& dataDirectory) {
    return dataDirectory + "/" + kFileName;
}

void SaveSystem::SaveAccountInformation(const PlayerInfo& player, const std::string& dataDirectory) {
    serializer().flush(); // saves reach the writer in the order they were asked for
    std::vector<std::uint8_t> bytes = writer().buffer();
    EncodePlayer(player, bytes);
    writer().submit(SavePath(dataDirectory), std::move(bytes));
}

void SaveSystem::RequestSave(PlayerInfoPtr player, const std::string& dataDirectory) {
    serializer().request(std::move(player), dataDirectory);
}

void SaveSystem::BeginRequestedSave() {
    serializer().begin();
}

void SaveSystem::EndRequestedSave() {
    serializer().end();
}

LoadOutcome SaveSystem::Load(const std::string& dataDirectory) {
    // A save still on its way to disk is what a load must see.
    serializer().flush();
    writer().wait();
    LoadOutcome outcome;
    const std::string path = SavePath(dataDirectory);
    if (!exists(path))
        return outcome;
    std::vector<std::uint8_t> bytes;
    std::string error;
    int unopenable = 0;
    if (readSave(path, bytes, error, unopenable)) {
        DecodedPlayer decoded = DecodePlayer(bytes);
        if (decoded.ok()) {
            outcome.status = LoadOutcome::Status::Loaded;
            outcome.player = std::move(decoded.player);
            return outcome;
        }
        error = decoded.error;
    }
    outcome.error = error;
    if (unopenable != 0) {
        // Nothing known about what it holds: it stays untouched, and nothing is written over it.
        outcome.status = LoadOutcome::Status::Unopenable;
        outcome.notice = openNotice(unopenable, path);
        writer().block(path);
        return outcome;
    }
    outcome.status = LoadOutcome::Status::Damaged;
    outcome.keptAs = keepAside(path);
    if (outcome.keptAs.empty()) {
        // Could not move it: then nothing may write over it either.
        outcome.notice = quotedIn(texts::kSaveDamagedNotKept, realPath(path));
        writer().block(path);
    } else {
        std::lock_guard lock(noticeMutex);
        pendingNotice = DamagedNotice(outcome.keptAs);
    }
    return outcome;
}

PlayerInfoPtr SaveSystem::LoadPlayer(const std::string& dataDirectory) {
    return Load(dataDirectory).player;
}

std::optional<std::string> SaveSystem::TakeDamagedNotice() {
    std::lock_guard lock(noticeMutex);
    std::optional<std::string> notice = std::move(pendingNotice);
    pendingNotice.reset();
    return notice;
}

std::string SaveSystem::DamagedNotice(const std::string& keptName) {
    return "Der gespeicherte Spielstand konnte nicht gelesen werden. Er wurde als \u201E" + keptName +
           "\u201C aufbewahrt; ein neues Spiel beginnt.";
}

void SaveSystem::WaitForWrites() {
    serializer().flush();
    writer().wait();
}

std::string SaveSystem::LastWriteError() {
    return writer().lastError();
}

std::optional<std::string> SaveSystem::TakeWriteNotice() {
    return writer().takeNotice();
}

void SaveSystem::UseDisk(SaveDisk* d) {
    currentDisk.store(d ? d : &realDisk, std::memory_order_release);
}

int SaveDisk::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SaveDisk::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SaveDisk::fsync(int fd) {
    return ::fsync(fd);
}
int SaveDisk::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

bool SaveSystem::WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                     std::string& error, int* errorNumber) {
    const std::string tmp = path + ".tmp";
    SaveDisk& d = disk();
    // Records why, and takes the temporary file away again: a failed save leaves nothing behind.
    const auto failed = [&](const std::string& what, int fd) {
        const int code = errno;
        error = what + ": " + std::strerror(code);
        if (errorNumber)
            *errorNumber = code;
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    const int fd = d.open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed("cannot create " + tmp, -1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = d.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC; // nothing taken and no reason given: the disk is full
            return failed("cannot write " + tmp, fd);
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the name points at it.
    if (d.fsync(fd) != 0)
        return failed("cannot sync " + tmp, fd);
    if (::close(fd) != 0)
        return failed("cannot close " + tmp, -1);
    if (d.rename(tmp.c_str(), path.c_str()) != 0)
        return failed("cannot replace " + path, -1);
    // And the rename itself must survive a power loss.
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace akk
