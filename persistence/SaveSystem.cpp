#include "persistence/SaveSystem.h"

#include "core/ErrorName.h"
#include "core/GameTexts.h"
#include "persistence/SaveFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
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

// Why a save could not be written, for the player, naming the file it was to go to.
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
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST:
        reason = texts::kSaveFolderInTheWay;
        break;
    case ENAMETOOLONG:
        reason = texts::kSavePathTooLong;
        break;
    case ELOOP:
        reason = texts::kSaveLinksInACircle;
        break;
    case EMFILE:
    case ENFILE:
        reason = texts::kSaveTooManyFiles;
        break;
    default:
        reason = quotedIn(texts::kSaveOtherError, ErrorName(error));
        break;
    }
    return quotedIn(texts::kSaveNotSaved, realPath(path)) + reason;
}

// The one background writer of the process. Saves are handed over in one
// slot: a newer snapshot replaces one not yet taken, so only the newest is
// written and saves never overtake each other. Handing over takes a lock that
// no one holds for long and wakes no one: the writer looks at the slot every
// few hundredths of a second by itself, and is woken only when a save must be
// on disk at once (one-off saves, waiting for the writes, stopping). After a
// while without saves it stops looking and sleeps until it is woken, so a
// game that does not save costs nothing.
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

    // Puts the snapshot in `bytes` in the slot and gives back in `bytes` a
    // buffer done with, for the next snapshot: in steady play no save
    // allocates memory (fresh pages cost more than the serializing itself).
    void submit(const std::string& dataDirectory, std::vector<std::uint8_t>& bytes, bool urgent) {
        std::unique_lock lock(mutex_);
        if (urgent)
            due_.reset(); // this snapshot is newer than an autosave noted for later
        if (!putInSlot(dataDirectory, bytes))
            return;
        if (onCallersThread_) {
            writeSlot(lock);
            return;
        }
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        const bool wake = urgent || parked_;
        lock.unlock();
        if (wake)
            wake_.notify_one();
    }

    // An autosave for the time between frames: the record as it is then.
    void noteDue(PlayerInfoPtr player, const std::string& dataDirectory) {
        std::lock_guard lock(mutex_);
        due_ = std::move(player);
        dueDirectory_ = dataDirectory;
    }

    // The game's thread is about to wait for the next frame: the writer reads
    // the noted record meanwhile.
    void beginIdle() {
        std::unique_lock lock(mutex_);
        if (!due_)
            return;
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        reading_ = std::move(due_);
        readingTaken_ = false;
        lock.unlock();
        wake_.notify_one();
    }

    // The game's thread goes on: the record must be its own again. One the
    // writer has not come to (still busy with the disk) is serialized here.
    void endIdle() {
        std::unique_lock lock(mutex_);
        if (!reading_)
            return;
        if (!readingTaken_) {
            PlayerInfoPtr record = std::move(reading_);
            const std::string directory = dueDirectory_;
            lock.unlock();
            serializeHere(*record, directory, false);
            return;
        }
        released_.wait(lock, [this] { return !reading_; });
    }

    // An autosave noted and not yet serialized is serialized now (waiting for
    // the writes, loading).
    void serializeDue() {
        std::unique_lock lock(mutex_);
        if (!due_)
            return;
        PlayerInfoPtr record = std::move(due_);
        const std::string directory = dueDirectory_;
        lock.unlock();
        serializeHere(*record, directory, false);
    }

    // Serializes into the calling thread's reused buffer and hands it over.
    void serializeHere(const PlayerInfo& player, const std::string& dataDirectory, bool urgent) {
        thread_local std::vector<std::uint8_t> bytes;
        EncodePlayer(player, bytes);
        submit(dataDirectory, bytes, urgent);
    }

private:
    // Under the lock: puts the bytes in the slot (giving back a buffer done
    // with); false when the path may not be written.
    bool putInSlot(const std::string& dataDirectory, std::vector<std::uint8_t>& bytes) {
        // The path is made again only when the folder changes.
        if (dataDirectory != directory_) {
            directory_ = dataDirectory;
            path_ = SaveSystem::SavePath(dataDirectory);
        }
        if (!blocked_.empty() && blocked_.count(path_)) {
            lastError_ = path_ + ": not written, the unreadable save there could not be kept aside";
            return false;
        }
        if (!pending_)
            pendingBytes_.swap(spare_); // else the snapshot not yet taken is replaced, never written
        pendingBytes_.swap(bytes);
        pendingPath_ = path_;
        pending_ = true;
        return true;
    }

public:
    // Blocks until the slot is empty and the writer idle.
    void wait() {
        std::unique_lock lock(mutex_);
        if (!pending_ && !busy_ && !reading_)
            return;
        if (pending_) {
            lock.unlock();
            wake_.notify_one();
            lock.lock();
        }
        idle_.wait(lock, [this] { return !pending_ && !busy_ && !reading_; });
    }

    void noteStoreOutcome(bool ok, int code, const std::string& error) {
        std::lock_guard lock(mutex_);
        if (ok && storeFailing_) {
            storeFailing_ = false;
            tell(std::string(texts::kSaveWorksAgain));
        } else if (!ok && !storeFailing_) {
            storeFailing_ = true;
            lastError_ = error;
            std::fprintf(stderr, "akkuwerk: the game could not be stored: %s\n", error.c_str());
            tell(writeNotice(code, path_));
        }
    }

    void writeOnCallersThread(bool on) {
        std::lock_guard lock(mutex_);
        onCallersThread_ = on;
    }

    void block(const std::string& path) {
        std::lock_guard lock(mutex_);
        blocked_.insert(path);
    }

    void unblock(const std::string& path) {
        std::lock_guard lock(mutex_);
        blocked_.erase(path);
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
    // How often the writer looks at the slot, and for how long without saves
    // it keeps looking (the autosave comes once a second).
    static constexpr auto kLookEvery = std::chrono::milliseconds(50);
    static constexpr int kLooksBeforeSleeping = 40;

    void run() {
        // It waits for a free core rather than taking the one the game's thread runs on.
        const sched_param batch{};
        ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
        std::unique_lock lock(mutex_);
        int emptyLooks = 0;
        for (;;) {
            if (reading_ && !readingTaken_) {
                // The game's thread waits for its next frame: nothing changes the record now.
                readingTaken_ = true;
                const PlayerInfo& record = *reading_;
                lock.unlock();
                EncodePlayer(record, serialized_);
                lock.lock();
                putInSlot(dueDirectory_, serialized_);
                reading_.reset(); // the last reference may be this one: freed here, not in use by anyone
                released_.notify_all();
                emptyLooks = 0;
                continue;
            }
            if (!pending_) {
                if (stop_)
                    return; // everything is written
                if (emptyLooks < kLooksBeforeSleeping) {
                    wake_.wait_for(lock, kLookEvery);
                    ++emptyLooks;
                } else {
                    parked_ = true;
                    wake_.wait(lock);
                    parked_ = false;
                }
                continue;
            }
            emptyLooks = 0;
            writeSlot(lock);
        }
    }

    // Under the lock, with a snapshot in the slot: writes it (the lock let
    // go meanwhile) and notes how that went.
    void writeSlot(std::unique_lock<std::mutex>& lock) {
        pending_ = false;
        busy_ = true;
        writing_.swap(pendingBytes_);
        std::swap(writingPath_, pendingPath_);
        lock.unlock();
        // Nothing changed since the file on disk: no write, no wear.
        const bool same = writingPath_ == lastPath_ && writing_ == lastBytes_;
        std::string error, failedFile;
        int code = 0;
        const bool ok =
            same || SaveSystem::WriteFileAtomically(writingPath_, writing_, error, &code, &failedFile);
        if (ok && !same) {
            lastPath_ = writingPath_;
            lastBytes_.swap(writing_);
        } else if (!ok) {
            lastPath_.clear(); // unknown what is on disk now
            lastBytes_.clear();
        }
        lock.lock();
        busy_ = false;
        if (spare_.capacity() < writing_.capacity())
            spare_.swap(writing_);
        if (ok) {
            lastError_.clear();
            if (failing_) {
                failing_ = false;
                tell(std::string(texts::kSaveWorksAgain));
            }
        } else {
            lastError_ = error;
            // Told and logged once; the next saves keep trying on their schedule.
            if (!failing_) {
                failing_ = true;
                std::fprintf(stderr, "akkuwerk: the game could not be saved: %s\n", error.c_str());
                tell(writeNotice(code, failedFile.empty() ? writingPath_ : failedFile));
            }
        }
        if (!pending_)
            idle_.notify_all();
    }

    // Called under the lock; a newer notice replaces one not yet shown.
    void tell(std::string text) {
        notice_ = std::move(text);
        hasNotice_.store(true, std::memory_order_release);
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_, released_;
    // Under the lock: the autosave noted for the time between frames, and the
    // record the writer reads then (taken: it has begun).
    PlayerInfoPtr due_, reading_;
    std::string dueDirectory_;
    bool readingTaken_ = false;
    // Under the lock: the slot, the writer's state, what the player is to hear.
    std::string directory_, path_;
    bool pending_ = false;
    std::string pendingPath_;
    std::vector<std::uint8_t> pendingBytes_, spare_;
    bool busy_ = false;
    bool parked_ = false;
    bool stop_ = false;
    std::string lastError_;
    bool failing_ = false;
    std::optional<std::string> notice_;
    std::atomic<bool> hasNotice_{false};
    std::set<std::string> blocked_;
    std::thread thread_;
    bool onCallersThread_ = false;
    bool storeFailing_ = false;
    // The writer's own: the snapshot being written, and the file on disk.
    std::string writingPath_, lastPath_;
    std::vector<std::uint8_t> writing_, lastBytes_, serialized_;
};

Writer& writer() {
    static Writer w;
    return w;
}

std::atomic<bool> serializeWhileIdle{false};
std::atomic<std::uint64_t> filesWritten{0};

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
    writer().serializeHere(player, dataDirectory, true);
}

void SaveSystem::Autosave(const PlayerInfo& player, const std::string& dataDirectory) {
    writer().serializeHere(player, dataDirectory, false);
}

void SaveSystem::Autosave(PlayerInfoPtr player, const std::string& dataDirectory) {
    if (serializeWhileIdle.load(std::memory_order_relaxed))
        writer().noteDue(std::move(player), dataDirectory);
    else
        writer().serializeHere(*player, dataDirectory, false);
}

void SaveSystem::SerializeAutosavesWhileIdle(bool on) {
    if (!on)
        writer().serializeDue();
    serializeWhileIdle = on;
}

void SaveSystem::WriteOnCallersThread(bool on) {
    writer().writeOnCallersThread(on);
}

void SaveSystem::NoteStoreOutcome(bool ok, int errorNumber, const std::string& error) {
    writer().noteStoreOutcome(ok, errorNumber, error);
}

std::uint64_t SaveSystem::FilesWritten() {
    return filesWritten.load(std::memory_order_relaxed);
}

void SaveSystem::BeginIdle() {
    writer().beginIdle();
}

void SaveSystem::EndIdle() {
    writer().endIdle();
}

LoadOutcome SaveSystem::Load(const std::string& dataDirectory) {
    // A save still on its way to disk is what a load must see.
    writer().serializeDue();
    writer().wait();
    LoadOutcome outcome;
    const std::string path = SavePath(dataDirectory);
    // Each load judges the file afresh: one that could not be reached before
    // may be readable now, and then it is saved over again.
    writer().unblock(path);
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
    return std::string(texts::kSaveDamagedKept[0]) + keptName + std::string(texts::kSaveDamagedKept[1]);
}

void SaveSystem::WaitForWrites() {
    writer().serializeDue();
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

namespace {

// Where a save to `path` really goes. A symbolic link (into a synced folder,
// say) is followed to the file it names, so that the new file replaces that
// file and the link stays as it is; a link that points nowhere yet names the
// file to make. False (errno set) when the links never end.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) == sizeof buf) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(buf, static_cast<std::size_t>(n));
        target = next.front() == '/' ? next : directoryOf(target) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Creates the temporary file beside `target` and opens it for writing; its
// name goes to `tmp`. The name is the target's with ".tmp". Whatever already
// stands there holds nothing of anyone's: a file or link left by a save that
// was cut off, or an empty folder, is removed (never followed). What cannot
// be removed without losing what it holds, a folder with files in it, stays,
// and the file takes a name of its own beside it. So nothing blocks saving
// for good. -1 with errno when no file can be made.
int createTemporary(SaveDisk& d, const std::string& target, std::string& tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    tmp = target + ".tmp";
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = d.open(tmp.c_str(), kFlags, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        struct stat st;
        if (::lstat(tmp.c_str(), &st) != 0)
            continue; // gone meanwhile
        if (!S_ISDIR(st.st_mode)) {
            if (::unlink(tmp.c_str()) != 0)
                return -1;
            continue;
        }
        if (::rmdir(tmp.c_str()) != 0)
            break;
    }
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
        const int fd = d.open(tmp.c_str(), kFlags, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool SaveSystem::WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                     std::string& error, int* errorNumber, std::string* failedFile) {
    SaveDisk& d = disk();
    std::string target, tmp;
    bool created = false;
    // Records why, and takes the temporary file away again: a failed save leaves nothing behind.
    const auto failed = [&](const std::string& what, int fd) {
        const int code = errno;
        error = what + ": " + std::strerror(code);
        if (errorNumber)
            *errorNumber = code;
        if (failedFile)
            *failedFile = target.empty() ? path : target;
        if (fd >= 0)
            ::close(fd);
        if (created)
            ::unlink(tmp.c_str());
        return false;
    };
    if (!followLinks(path, target)) {
        const int code = errno;
        target = path; // the save's own name is the one to tell
        errno = code;
        return failed("cannot follow the links of " + path, -1);
    }
    const int fd = createTemporary(d, target, tmp);
    if (fd < 0)
        return failed("cannot create " + tmp, -1);
    created = true;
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
    if (d.rename(tmp.c_str(), target.c_str()) != 0)
        return failed("cannot replace " + target, -1);
    // And the rename itself must survive a power loss.
    const int dir = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    filesWritten.fetch_add(1, std::memory_order_relaxed);
    return true;
}

} // namespace akk
