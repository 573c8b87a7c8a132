#pragma once
// What a window shows of the scene: every visible element, in drawing order,
// with everything its picture depends on. A backend draws from this list and
// draws nothing when the list is the same as the one it drew last, so a frame
// in which nothing visible changed costs no drawing at all. The list is taken
// from the scene as it stands, whatever changed it, so no change can be missed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/Components.h"
#include "view/World.h"

namespace akk {

// Where the canvas lands in the window's pixels.
struct Viewport {
    float scale = 1;
    float offsetX = 0, offsetY = 0; // of the canvas's top-left corner
    int width = 0, height = 0;      // the window's drawable pixels
    bool operator==(const Viewport&) const = default;
};

// One object's share of the picture: its image, slider and label, drawn in that order.
struct DrawItem {
    // Window pixels, y down, and the object's scale in pixels per canvas unit.
    float x = 0, y = 0, w = 0, h = 0;
    float scale = 1;
    float zoom = 1;      // the object's own horizontal scale (a zoomed hall)
    float alpha = 1;     // opacity down the tree, faded further on a disabled button
    float textAlpha = 1; // the label keeps the opacity without that fading
    float darken = 1;    // below 1 on a pressed button and what it holds

    bool hasImage = false;
    std::string picture;
    Color imageColor;
    float cornerRadius = 0;
    bool working = false; // the object's animation runs ("Active")
    int step = 0;         // the backend's animation step of a working picture

    bool hasSlider = false;
    float sliderPosition = 0; // normalized value
    bool sliderInteractable = false;

    bool hasText = false;
    std::string text;
    float fontSize = 0;
    Color textColor;
    TextAlign align = TextAlign::Center;
    bool bold = false;

    // The object drawn, for lists of what a frame shows (layout checks).
    const Node* node = nullptr;

    bool operator==(const DrawItem&) const = default;
};

class DrawList {
public:
    // Takes the visible elements of the scene for a viewport; true when they
    // differ from the previous collection. `step` gives the animation step of
    // an item whose animation runs (the backend's pictures decide how many).
    bool Collect(const World& world, const Viewport& viewport,
                 const std::function<int(const DrawItem&)>& step = {});
    const std::vector<DrawItem>& items() const { return items_; }
    const Viewport& viewport() const { return viewport_; }

private:
    struct Style {
        float alpha = 1;
        float darken = 1;
    };
    void visit(const World& world, const Node& n, Style style);
    DrawItem& next();

    std::vector<DrawItem> items_;
    std::size_t count_ = 0;
    bool changed_ = false;
    Viewport viewport_;
    DrawItem scratch_;
    const std::function<int(const DrawItem&)>* step_ = nullptr;
};

} // namespace akk
