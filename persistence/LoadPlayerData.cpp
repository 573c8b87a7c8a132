// Putting a saved game back at start-up. The restore of every saved value is
// not written yet: until it is, nothing is taken from the save file, the
// holder stays "not loaded" and start-up begins a new game. What start-up does
// already is look at the file, so that an unreadable save is kept aside (and
// the player told) before the new game's first save could replace it.
#include "core/FaktoryManager.h"
#include "persistence/SaveSystem.h"
#include "view/World.h"

namespace akk {

void FaktoryManager::LoadPlayerData() {
    SaveSystem::Load(world().services.dataDirectory);
    if (const auto notice = SaveSystem::TakeDamagedNotice())
        ActivateErrorPanel(*notice);
}

} // namespace akk
