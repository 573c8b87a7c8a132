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
    World& w = world();
    SaveSystem::RequestSave(playerInfo, w.services.dataDirectory);
    if (!w.beginWhileDrawing) {
        w.beginWhileDrawing = &SaveSystem::BeginRequestedSave;
        w.endWhileDrawing = &SaveSystem::EndRequestedSave;
    }
    ++saveCount_;
}

} // namespace akk
