/*
 * Hands the live record to SaveSystem and counts the handovers; saveOutOfReach stops both.
 */
#include "persistence/SaverInformation.h"

#include "persistence/SaveSystem.h"
#include "view/World.h"

namespace akk {

void SaverInformation::SavePlayerInformation() {
    if (saveOutOfReach)
        return;
    SaveSystem::SaveAccountInformation(*playerInfo, world().services.dataDirectory);
    ++saveCount_;
}

void SaverInformation::AutosavePlayerInformation() {
    if (saveOutOfReach)
        return;
    // Passes the pointer, since in a window serializing waits for idle and includes the frame's
    // later changes.
    SaveSystem::Autosave(playerInfo, world().services.dataDirectory);
    ++saveCount_;
}

} // namespace akk
