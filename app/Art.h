#pragma once
// The game's pictures, drawn in code: machines (idle and working), floor and
// tiles, coins, workers, the production manager, icons and card shapes.
#include <string>

#include "app/Painter.h"

namespace akk {

struct ArtContext {
    float w = 0, h = 0; // the picture's size in pixels
    Color tint;         // the image's colour; the picture's main colour
    float radius = 0;   // corner radius in pixels, for plain and card shapes
    float phase = 0;    // 0..1 through the working animation
    bool working = false;
};

// Draws picture `id` (one of kPictureIds, scene/Pictures.h) over (0, 0, w, h)
// of the current target; the empty id is a plain rounded rectangle in the tint
// (so is an unknown one, which the scene tests rule out).
void DrawPicture(Painter& p, const std::string& id, const ArtContext& c);
// Pictures that move while their machine works.
bool IsAnimatedPicture(const std::string& id);
// Phases of the working animation (one loop a second).
inline constexpr int kAnimationPhases = 16;

} // namespace akk
