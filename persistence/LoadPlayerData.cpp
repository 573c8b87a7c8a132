// Putting a saved game back at start-up. The restore of every saved value is
// not written yet: until it is, nothing is taken from the save file, the
// holder stays "not loaded" and start-up begins a new game.
#include "core/FaktoryManager.h"

namespace akk {

void FaktoryManager::LoadPlayerData() {}

} // namespace akk
