/*
 * Forwards a tile's taps and pointer entries to the controller, if one is set.
 */
#include "floor/TileSkript.h"

#include "controller/FaktoryManager.h"

namespace akk {

void TileSkript::OnInputDown() {
    if (FMinstance)
        FMinstance->TileMouseClick();
}

void TileSkript::OnPointerEnter() {
    if (FMinstance)
        FMinstance->TileMouseOver(gameObject());
}

} // namespace akk
