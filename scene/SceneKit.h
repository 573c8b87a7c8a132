#pragma once
// The scene builder kit: small builders of boxes, labels, buttons and panels
// that every scene file lays its objects out with, on the 1920 x 1080 canvas.
#include "scene/Palette.h"
#include "view/World.h"

#include <string>

namespace akk::scenekit {

// A rectangle anchored at one point of its parent (anchor = pivot).
Node& Box(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 size, Vec2 pos = {0, 0});
// A rectangle filling its parent, inset by a margin.
Node& Fill(World& w, const std::string& name, Node* parent, float margin = 0);
Image& Paint(Node& n, Color color, const std::string& picture = "", float cornerRadius = 0);
TextLabel& Label(World& w, const std::string& name, Node* parent, const std::string& text, float fontSize,
                 Vec2 anchor, Vec2 size, Vec2 pos = {0, 0}, TextAlign align = TextAlign::Center);
// A button whose child 0 is its text label.
Button& MakeButton(World& w, const std::string& name, Node* parent, const std::string& text, Vec2 anchor,
                   Vec2 size, Vec2 pos = {0, 0}, Color color = kPalette.button);
// A hidden full-size panel: a dimmed backdrop (the panel group) holding a
// titled card; returns the group, the card is its child 0.
PanelGroup& CardPanel(World& w, const std::string& name, Node* parent, const std::string& title,
                      Vec2 size = {1500, 760});
Node& CardOf(PanelGroup& panel);
// A tutorial arrow pointing down, its tip at a point given like a box's
// position (so on a button's top edge, `kArrowOverlap` into it): only its
// opacity is ever switched, and it never takes a tap.
inline constexpr float kArrowOverlap = 4;
PanelGroup& ArrowOnto(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 tip);
// A close button in a card's top-right corner.
Button& CloseButton(World& w, Node& card);

} // namespace akk::scenekit
