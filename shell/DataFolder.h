#pragma once
// The data folder the game keeps its files in: made where it is missing, and
// when it cannot be made, what the player is told (which folder, why, and
// what to do), before any window opens. Plain file calls, no SDL.
#include <optional>
#include <string>

namespace akk {

// The platform's folder as the desktop names it: $XDG_DATA_HOME/Akkuwerk/Akkuwerk,
// else ~/.local/share/Akkuwerk/Akkuwerk. Empty when neither is set.
std::string PlatformDataFolder();

// Makes the folder and every missing folder above it. Nothing when it is
// there (or a link to a folder); else the German message for the player.
std::optional<std::string> MakeDataFolder(const std::string& dir);

} // namespace akk
