#pragma once
// The save file's bytes: the PlayerInfo record and everything it holds, mapped
// onto the object graph of a .NET binary serialization stream and back.
#include "records/PlayerInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace akk {

// The library the game's record types belong to, as named in its saves.
inline constexpr std::string_view kGameLibraryName =
    "Akkuwerk.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct DecodedPlayer {
    PlayerInfoPtr player;    // null when the stream was rejected
    std::string error;       // why, in one line
    std::string libraryName; // the library the stream named for the game's records
    bool ok() const { return player != nullptr; }
};

// Reads a whole save file. Never throws; a stream that is damaged, truncated,
// not a PlayerInfo or not of this format gives an error instead.
DecodedPlayer DecodePlayer(const std::uint8_t* data, std::size_t size);
inline DecodedPlayer DecodePlayer(const std::vector<std::uint8_t>& bytes) {
    return DecodePlayer(bytes.data(), bytes.size());
}

// The same through the general graph reader alone, which takes any valid
// stream of the format; tests and the fuzz target hold the two against each other.
DecodedPlayer DecodePlayerGeneral(const std::uint8_t* data, std::size_t size);
inline DecodedPlayer DecodePlayerGeneral(const std::vector<std::uint8_t>& bytes) {
    return DecodePlayerGeneral(bytes.data(), bytes.size());
}

// Writes the record as .NET's BinaryFormatter writes it; the library name is
// the game's own unless a tool keeps another one.
void EncodePlayer(const PlayerInfo& player, std::vector<std::uint8_t>& out,
                  std::string_view libraryName = kGameLibraryName);
std::vector<std::uint8_t> EncodePlayer(const PlayerInfo& player,
                                       std::string_view libraryName = kGameLibraryName);

// A line-per-value text of the whole record (what the inspector prints).
std::string DumpPlayer(const PlayerInfo& player);

} // namespace akk
