#pragma once
// The input relay on every floor tile: hands pointer-enter and tap of the
// tile to the controller, which acts on the tile the finger last entered.
#include "view/Object.h"

namespace akk {

class FaktoryManager;

class TileSkript : public Component {
public:
    FaktoryManager* FMinstance = nullptr;

    void SetFaktoryManager(FaktoryManager* manager) { FMinstance = manager; }
    // The press on the tile; the tap acts on the controller's selected tile.
    void OnInputDown();
    // A finger entering the tile (a touch beginning on it or sliding onto it).
    void OnPointerEnter() override;

    // The tap acts when the finger lifts, so that a press which grows into a
    // pinch or a pan of the hall never picks up or puts down a machine.
    void OnPointerUp() override { OnInputDown(); }
    bool HandlesPointer() const override { return true; }
};

} // namespace akk
