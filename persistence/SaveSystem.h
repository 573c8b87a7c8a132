#pragma once
// Reading and writing the save file "player.acc" in the persistent data
// directory. Serializing happens on the caller's thread at the moment of the
// save, so the file holds the record of that moment; writing and syncing
// happen on one background writer, so a frame never waits for the disk.
// A write never leaves a damaged or empty file behind (a temporary file is
// synced and renamed over the old one), and a save that cannot be read is
// never overwritten: it is kept under another name first.
#include "persistence/PlayerInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace akk {

struct LoadOutcome {
    enum class Status { NoFile, Loaded, Damaged };
    Status status = Status::NoFile;
    PlayerInfoPtr player; // Loaded
    std::string keptAs;   // Damaged: the file name the unreadable save now has (empty if keeping failed)
    std::string error;    // Damaged: why it could not be read
};

class SaveSystem {
public:
    static constexpr const char* kFileName = "player.acc";
    static std::string SavePath(const std::string& dataDirectory);

    // Serializes the record now and queues it for the background writer; only
    // the newest queued snapshot is written, and one equal to the last written
    // file is not written again.
    static void SaveAccountInformation(const PlayerInfo& player, const std::string& dataDirectory);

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

    // Blocks until every queued snapshot is on disk (quitting, tests).
    static void WaitForWrites();
    // The reason the most recent background write failed; empty after a success.
    static std::string LastWriteError();

    // The crash-safe write itself: temporary file in the same folder, flushed
    // and synced, renamed over the old file, folder synced.
    static bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                    std::string& error);
};

} // namespace akk
