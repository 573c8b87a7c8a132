#pragma once
// Moving a game between devices (the web page's options panel): the save as
// a download, and a save file the player picked put in place of the current
// one, after the same reader as at start has accepted it.
#include <cstdint>
#include <string>
#include <vector>

#include "view/World.h"

namespace akk {

class FaktoryManager;
class Node;

// The file the current save is kept as before an imported one replaces it.
inline constexpr const char* kBeforeImportFileName = "player.acc.before-import";

// The bytes of the save as the game stands now: the same file a save writes.
std::vector<std::uint8_t> ExportSave(FaktoryManager& fm);

// Puts the picked file in place of the save and opens the factory on it. The
// current game is saved first and kept as player.acc.before-import. Returns
// the German reason when the file is not taken (the reader rejects it, or
// keeping or writing fails); nothing has changed then, and the player is told
// in the error panel.
std::string ImportSave(World& world, const std::vector<std::uint8_t>& bytes);

// The options panel's two buttons, where the platform offers moving saves.
void BuildSaveTransferButtons(World& w, FaktoryManager& fm, Node& card);

} // namespace akk
