/*
 * Forwards a tile's press and pointer-enter to the manager, doing nothing while FMinstance is
 * null.
 */
#include "floor/TileSkript.h"

#include "core/FaktoryManager.h"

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
