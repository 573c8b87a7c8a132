#pragma once
// What a window shows of the scene: every visible element, in drawing order,
// with everything its picture depends on. A backend draws from this list and
// draws nothing when the list is the same as the one it drew last, so a frame
// in which nothing visible changed costs no drawing at all. The list is taken
// from the scene as it stands, whatever changed it, so no change can be missed.
// The list also keeps where the picture changed since it was last drawn, so a
// backend that keeps its picture between frames can redraw just those places.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/Components.h"
#include "view/Viewport.h"
#include "view/World.h"

namespace akk {

// A rectangle of window pixels, x0/y0 inclusive, x1/y1 exclusive, y down.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const PixelRect&) const = default;
};
PixelRect Union(const PixelRect& a, const PixelRect& b);
// The pixels a box of fractional window pixels touches.
PixelRect PixelsOf(float x, float y, float w, float h);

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
    using StepFn = std::function<int(const DrawItem&)>;
    using ReachFn = std::function<PixelRect(const DrawItem&)>;
    // More separate places than this and the whole window counts as changed.
    static constexpr std::size_t kMaxDirtyRects = 24;

    // Takes the visible elements of the scene for a viewport; true when they
    // differ from the previous collection. `step` gives the animation step of
    // an item whose animation runs (the backend's pictures decide how many).
    // `reach` gives the pixels an item's drawing can touch (by default its
    // box); it is asked only for items that changed, or that were collected
    // without it before.
    bool Collect(const World& world, const Viewport& viewport, const StepFn& step = {},
                 const ReachFn& reach = {});
    const std::vector<DrawItem>& items() const { return items_; }
    const Viewport& viewport() const { return viewport_; }
    // The pixels item i can touch.
    const PixelRect& reach(std::size_t i) const { return reaches_[i]; }

    // Where the picture differs from the one last drawn, over all collections
    // since MarkDrawn: the old and the new place of every item that changed,
    // appeared or vanished, as a few rectangles inside the window. When
    // `wholeDirty` is set (a new viewport, or too many places) the whole window.
    const std::vector<PixelRect>& dirty() const { return dirty_; }
    bool wholeDirty() const { return whole_; }
    // The backend has drawn the places that changed.
    void MarkDrawn();

private:
    struct Style {
        float alpha = 1;
        float darken = 1;
    };
    void visit(const World& world, const Node& n, Style style);
    DrawItem& next();
    void addDirty(PixelRect r);

    std::vector<DrawItem> items_;
    std::vector<PixelRect> reaches_;
    std::vector<bool> reachAsked_; // the reach came from the backend, not the box
    std::vector<PixelRect> dirty_;
    bool whole_ = true;
    std::size_t count_ = 0;
    bool changed_ = false;
    Viewport viewport_;
    DrawItem scratch_;
    const StepFn* step_ = nullptr;
    const ReachFn* reach_ = nullptr;
};

} // namespace akk
