/*
 * Builds the shared interface pieces by creating nodes and attaching components to them. Boxes and
 * fills set the geometry, and labels, buttons and card panels are composed from them. Child order
 * is part of the contract: a button's text and a panel's card must each be created first, because
 * callers find the card by position.
 */
#include "scene/SceneKit.h"

namespace akk::scenekit {

Node& Box(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 size, Vec2 pos) {
    Node& n = *w.Create(name, parent);
    n.rect.anchorMin = anchor;
    n.rect.anchorMax = anchor;
    // With pivot equal to anchor, the position is the gap from the matching parent point: anchor
    // {1, 1} with {-16, -16} sets the top-right corner 16 in from both edges.
    n.rect.pivot = anchor;
    n.rect.sizeDelta = size;
    n.rect.anchoredPosition = pos;
    return n;
}

Node& Fill(World& w, const std::string& name, Node* parent, float margin) {
    Node& n = *w.Create(name, parent);
    n.rect.anchorMin = {0, 0};
    n.rect.anchorMax = {1, 1};
    n.rect.pivot = {0.5f, 0.5f};
    // Under stretched anchors this is a difference from the parent's size: margin 8 in a 220 x 96
    // button gives 204 x 80.
    n.rect.sizeDelta = {-2 * margin, -2 * margin};
    n.rect.anchoredPosition = {0, 0};
    return n;
}

Image& Paint(Node& n, Color color, const std::string& picture, float cornerRadius) {
    Image& img = n.AddComponent<Image>();
    img.color = color;
    img.picture = picture;
    img.cornerRadius = cornerRadius;
    return img;
}

TextLabel& Label(World& w, const std::string& name, Node* parent, const std::string& text, float fontSize,
                 Vec2 anchor, Vec2 size, Vec2 pos, TextAlign align) {
    Node& n = Box(w, name, parent, anchor, size, pos);
    TextLabel& t = n.AddComponent<TextLabel>();
    t.text = text;
    t.fontSize = fontSize;
    t.align = align;
    return t;
}

Button& MakeButton(World& w, const std::string& name, Node* parent, const std::string& text, Vec2 anchor,
                   Vec2 size, Vec2 pos, Color color) {
    Node& n = Box(w, name, parent, anchor, size, pos);
    Paint(n, color, "", 18);
    Button& b = n.AddComponent<Button>();
    Node& labelNode = Fill(w, "Text", &n, 8);
    TextLabel& t = labelNode.AddComponent<TextLabel>();
    t.text = text;
    t.fontSize = 32;
    t.bold = true;
    t.color = kPalette.textLight;
    return b;
}

PanelGroup& CardPanel(World& w, const std::string& name, Node* parent, const std::string& title, Vec2 size) {
    Node& backdrop = Fill(w, name, parent);
    Paint(backdrop, kPalette.dim);
    PanelGroup& group = backdrop.AddComponent<PanelGroup>();
    group.Hide();
    Node& card = Box(w, "Card", &backdrop, {0.5f, 0.5f}, size, {0, -20});
    Paint(card, kPalette.card, "card", 28);
    // Keeps 120 free on each side, enough for the close button's 96 plus its 16 inset.
    TextLabel& t = Label(w, "Title", &card, title, 48, {0.5f, 1}, {size.x - 240, 90}, {0, -20});
    t.bold = true;
    return group;
}

Node& CardOf(PanelGroup& panel) {
    return *panel.node().GetChild(0);
}

PanelGroup& ArrowOnto(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 tip) {
    Node& n = Box(w, name, parent, anchor, {96, 110}, tip);
    // Replaces the pivot Box took from the anchor, so the position means the bottom centre, where
    // the tip is.
    n.rect.pivot = {0.5f, 0};
    Image& img = Paint(n, kPalette.accent, "arrow");
    img.raycastTarget = false;
    PanelGroup& g = n.AddComponent<PanelGroup>();
    g.alpha = 0;
    g.blocksRaycasts = false;
    return g;
}

Button& CloseButton(World& w, Node& card) {
    Button& b = MakeButton(w, "CloseButton", &card, "X", {1, 1}, {96, 96}, {-16, -16}, kPalette.error);
    // Added after the text, which stays child 0; alpha 0 leaves the icon unseen.
    Paint(*w.Create("Icon", &b.node()), {1, 1, 1, 0}, "close");
    return b;
}

} // namespace akk::scenekit
