// Where the canvas lands in windows of every shape and density, and the way
// back from the window to the canvas.
#include "view/Viewport.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

TEST(Viewport, FitsTheCanvasWholeWithBarsWhereTheWindowHasRoom) {
    struct Case {
        const char* what;
        int width, height, windowWidth, windowHeight; // pixels, points
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {"the canvas's own size", 1920, 1080, 1920, 1080, 1, 0, 0},
        {"smaller, 16:9", 1280, 720, 1280, 720, 2.0f / 3, 0, 0},
        {"taller: bars above and below", 1920, 1200, 1920, 1200, 1, 0, 60},
        {"wider: bars left and right", 2560, 1080, 2560, 1080, 1, 320, 0},
        {"square", 1000, 1000, 1000, 1000, 1000.0f / 1920, 0, 218},
        {"one pixel too wide: the bar rounds down to none", 1921, 1080, 1921, 1080, 1, 0, 0},
        {"a phone upright", 1080, 2340, 1080, 2340, 0.5625f, 0, 866},
        {"twice as many pixels as points", 2560, 1440, 1280, 720, 4.0f / 3, 0, 0},
        {"dense and wide", 3000, 1080, 1500, 540, 1, 540, 0},
        {"window size unknown", 1280, 720, 0, 0, 2.0f / 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Viewport v = Viewport::Fit(c.width, c.height, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);

        // The canvas's corners, in pixels: bottom-left is low on the screen.
        const Vec2 bottomLeft = v.ToPixels({0, 0}), topRight = v.ToPixels({kCanvasWidth, kCanvasHeight});
        EXPECT_FLOAT_EQ(bottomLeft.x, c.offsetX);
        EXPECT_FLOAT_EQ(bottomLeft.y, c.offsetY + kCanvasHeight * c.scale);
        EXPECT_FLOAT_EQ(topRight.x, c.offsetX + kCanvasWidth * c.scale);
        EXPECT_FLOAT_EQ(topRight.y, c.offsetY);
        EXPECT_LE(topRight.x, static_cast<float>(c.width));
        EXPECT_LE(bottomLeft.y, static_cast<float>(c.height));

        // A finger in the window's middle is in the canvas's middle, give or
        // take the part of a pixel the bars are rounded down by; one in the
        // window's top-left corner is at the canvas's top-left corner or in
        // the bars beyond it.
        const Vec2 centre = v.ToCanvas(v.WindowPoint({0.5f, 0.5f}));
        EXPECT_NEAR(centre.x, kCanvasWidth / 2, 1 / c.scale);
        EXPECT_NEAR(centre.y, kCanvasHeight / 2, 1 / c.scale);
        const Vec2 corner = v.ToCanvas(v.WindowPoint({0, 0}));
        EXPECT_NEAR(corner.x, -c.offsetX / c.scale, 1e-3f);
        EXPECT_NEAR(corner.y, kCanvasHeight + c.offsetY / c.scale, 1e-3f);

        // Canvas to pixels to window points and back again.
        for (const Vec2 p : {Vec2{0, 0}, Vec2{960, 540}, Vec2{1919, 1079}, Vec2{123.5f, 987.25f}}) {
            const Vec2 px = v.ToPixels(p);
            const Vec2 back = v.PixelsToCanvas(px);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            const float ratio =
                c.windowWidth > 0 ? static_cast<float>(c.width) / static_cast<float>(c.windowWidth) : 1;
            const Vec2 viaWindow = v.ToCanvas({px.x / ratio, px.y / ratio});
            EXPECT_NEAR(viaWindow.x, p.x, 1e-3f);
            EXPECT_NEAR(viaWindow.y, p.y, 1e-3f);
        }
    }
}

} // namespace
} // namespace akk
