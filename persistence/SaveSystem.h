#pragma once
// Reading and writing the save file "player.acc" in the persistent data
// directory. Serializing happens on the caller's thread at the moment of the
// save, so the file holds the record of that moment; writing and syncing
// happen on one background writer, so a frame never waits for the disk.
// A write never leaves a damaged or empty file behind (a temporary file is
// synced and renamed over the old one), and a save that cannot be read is
// never overwritten: it is kept under another name first.
#include "records/PlayerInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace akk {

struct LoadOutcome {
    // Unopenable: a save is there but the game may not open it (no read
    // permission, a read error). It is not damaged: it stays as it is, and
    // nothing is written over it.
    enum class Status { NoFile, Loaded, Damaged, Unopenable };
    Status status = Status::NoFile;
    PlayerInfoPtr player; // Loaded
    std::string keptAs;   // Damaged: the file name the unreadable save now has (empty if keeping failed)
    std::string error;    // Damaged, Unopenable: why it could not be read
    std::string notice;   // Unopenable, and Damaged when keeping failed: what the player is told
};

// The file operations a save goes through. Tests put in one that fails as a
// full disk, a read-only folder or a file without read permission fails
// (set errno, return -1), which needs no privileges to arrange.
class SaveDisk {
public:
    virtual ~SaveDisk() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int rename(const char* from, const char* to);
};

class SaveSystem {
public:
    static constexpr const char* kFileName = "player.acc";
    static std::string SavePath(const std::string& dataDirectory);

    // Serializes the record now, on the caller's thread, and hands the bytes
    // to the background writer, which is woken to write them at once. Only
    // the newest snapshot not yet taken is written, and one equal to the last
    // written file is not written again.
    static void SaveAccountInformation(const PlayerInfo& player, const std::string& dataDirectory);
    // The same for the frame's autosave, without waking the writer: it finds
    // the snapshot by itself within a twentieth of a second. The frame pays
    // the serializing (a few microseconds) and no system call.
    static void Autosave(const PlayerInfo& player, const std::string& dataDirectory);
    // The frame's autosave of the live record. In a window (see
    // SerializeAutosavesWhileIdle) it is only noted, and the frame pays nothing.
    static void Autosave(PlayerInfoPtr player, const std::string& dataDirectory);

    // The window's frame loop waits between frames. With this on, an autosave
    // noted in a frame is serialized by the writer while the game's thread
    // waits (between BeginIdle and EndIdle, where the game's thread does
    // nothing else), so the record saved is the record at the end of that
    // frame. Headless (tests, tools) it stays off: Autosave serializes at
    // once. Turning it off serializes an autosave still noted.
    static void SerializeAutosavesWhileIdle(bool on);
    // EndIdle returns once the record is the game's again; a record the writer
    // had not come to (busy with the disk) is serialized by EndIdle itself.
    static void BeginIdle();
    static void EndIdle();

    // The saved record, or nothing when there is no save or it cannot be read
    // (an unreadable save is kept aside, see Load).
    static PlayerInfoPtr LoadPlayer(const std::string& dataDirectory);
    // As LoadPlayer, telling also what was found. An unreadable save is renamed
    // to "player.acc.damaged" (or "player.acc.damaged.2", ... if taken) before
    // anything can overwrite it.
    static LoadOutcome Load(const std::string& dataDirectory);

    // The German notice for the player after an unreadable save was kept; once
    // per kept file, so start-up can show it whichever load found the damage.
    static std::optional<std::string> TakeDamagedNotice();
    static std::string DamagedNotice(const std::string& keptName);

    // The game as it stands just before a progress reset, kept beside the save
    // as "player.acc.before-reset" (one copy, replaced by the next reset), so
    // a reset by mistake can be undone by hand. Written at once, not queued.
    static constexpr const char* kBeforeResetFileName = "player.acc.before-reset";
    static bool KeepBeforeReset(const PlayerInfo& player, const std::string& dataDirectory,
                                std::string& error);

    // Where there is no writer thread (the web page), every save is written
    // at once on the caller's thread; there the files live in memory, and
    // writing them costs a copy.
    static void WriteOnCallersThread(bool on);
    // Where the data folder is in memory and its files are stored elsewhere
    // later (the web page's IndexedDB), how storing them went: a failure is
    // told to the player once, as a failed write is (errorNumber as errno:
    // ENOSPC or EDQUOT for a full store), and the first success after it too.
    static void NoteStoreOutcome(bool ok, int errorNumber, const std::string& error);
    // How many files WriteFileAtomically has written so far, saves and the
    // copy kept before a reset alike.
    static std::uint64_t FilesWritten();

    // Blocks until every queued snapshot is on disk (quitting, tests).
    static void WaitForWrites();
    // The reason the most recent background write failed; empty after a success.
    static std::string LastWriteError();
    // What the player is to be told about saving, once per change: the first
    // failed write after a good one (with the reason), the first good write
    // after failures. The game asks every frame; the answer is usually none.
    static std::optional<std::string> TakeWriteNotice();

    // The crash-safe write itself: temporary file in the same folder, flushed
    // and synced, renamed over the old file, folder synced. A path that is a
    // symbolic link is written through: the file it points to is replaced and
    // the link stays. On failure no temporary file is left, errorNumber (if
    // given) gets the errno and failedFile the file that was to be replaced.
    static bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                    std::string& error, int* errorNumber = nullptr,
                                    std::string* failedFile = nullptr);

    // The disk the save goes through; null puts the real one back.
    static void UseDisk(SaveDisk* disk);
};

} // namespace akk
