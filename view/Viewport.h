#pragma once
// Where the canvas the scenes are laid out on lands in a window, and the way
// back from a point in the window to the canvas. The canvas is scaled to fit
// the window whole and centred, with bars on the two sides that have room to
// spare. Output pixels are the window's drawable pixels (origin top-left, y
// down); window points are what the window system reports the pointer in,
// fewer than the pixels on a high-density screen; canvas points have their
// origin at the bottom-left corner, y up.
#include "view/Math.h"

namespace akk {

// The canvas the scenes are laid out on.
inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

struct Viewport {
    float scale = 1;                // output pixels per canvas unit
    float offsetX = 0, offsetY = 0; // output pixels of the canvas's top-left corner
    int width = 0, height = 0;      // the window's drawable pixels
    // The window's size in points; 0 when it is not known, and then a point
    // is a pixel.
    int windowWidth = 0, windowHeight = 0;
    bool operator==(const Viewport&) const = default;

    // The canvas fitted into a drawable of width x height pixels, in a window
    // of windowWidth x windowHeight points.
    static Viewport Fit(int width, int height, int windowWidth = 0, int windowHeight = 0);

    // A canvas point as output pixels.
    Vec2 ToPixels(Vec2 canvas) const {
        return {offsetX + canvas.x * scale, offsetY + (kCanvasHeight - canvas.y) * scale};
    }
    // Output pixels as a canvas point.
    Vec2 PixelsToCanvas(Vec2 pixels) const {
        return {(pixels.x - offsetX) / scale, kCanvasHeight - (pixels.y - offsetY) / scale};
    }
    // A window point (the pointer's place) as a canvas point.
    Vec2 ToCanvas(Vec2 window) const;
    // A place given as shares of the window's width and height (a finger on
    // a touch screen), in window points.
    Vec2 WindowPoint(Vec2 share) const;
};

} // namespace akk
