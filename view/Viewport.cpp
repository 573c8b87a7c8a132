/*
 * Converts between window points, output pixels and canvas points, for a canvas scaled by one
 * factor and centred in the drawable.
 */
#include "view/Viewport.h"

#include <algorithm>
#include <cmath>

namespace akk {

Viewport Viewport::Fit(int width, int height, int windowWidth, int windowHeight) {
    Viewport v;
    v.width = width;
    v.height = height;
    v.windowWidth = windowWidth;
    v.windowHeight = windowHeight;
    // The smaller ratio keeps the whole canvas visible: 1920 x 1200 gives min(1, 1.11) = 1, and
    // offsetY becomes (1200 - 1080) / 2 = 60.
    v.scale = std::min(static_cast<float>(width) / kCanvasWidth, static_cast<float>(height) / kCanvasHeight);
    // Whole pixels, so the canvas's edges fall on pixel edges.
    v.offsetX = std::floor((static_cast<float>(width) - kCanvasWidth * v.scale) / 2);
    v.offsetY = std::floor((static_cast<float>(height) - kCanvasHeight * v.scale) / 2);
    return v;
}

Vec2 Viewport::ToCanvas(Vec2 window) const {
    // Window points to output pixels (they differ on high-density screens).
    const float kx = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1;
    const float ky = windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1;
    return PixelsToCanvas({window.x * kx, window.y * ky});
}

Vec2 Viewport::WindowPoint(Vec2 share) const {
    // Falls back to pixels just as ToCanvas does, so the result can be passed on to it.
    const int w = windowWidth > 0 ? windowWidth : width;
    const int h = windowHeight > 0 ? windowHeight : height;
    return {share.x * static_cast<float>(w), share.y * static_cast<float>(h)};
}

} // namespace akk
