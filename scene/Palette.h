#pragma once
// The colours of the game's surfaces, text and buttons, shared by the scenes
// and the art that draws their pictures.
#include "view/Object.h"

namespace akk::scenekit {

struct Palette {
    Color hall{0.84f, 0.86f, 0.88f, 1};
    Color bar{0.16f, 0.20f, 0.27f, 1};
    Color card{0.98f, 0.98f, 0.96f, 1};
    Color dim{0.05f, 0.07f, 0.10f, 0.55f};
    Color accent{0.96f, 0.62f, 0.16f, 1};
    Color button{0.20f, 0.45f, 0.70f, 1};
    Color error{0.84f, 0.26f, 0.21f, 1};
    Color textDark{0.10f, 0.10f, 0.12f, 1};
    Color textLight{0.97f, 0.97f, 0.97f, 1};
};
inline const Palette kPalette{};

} // namespace akk::scenekit
