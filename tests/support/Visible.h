#pragma once
// Whether the player can see an object: active down the tree and not made
// transparent by any panel group above it (or by its own picture's colour).
#include "view/Components.h"
#include "view/Object.h"

namespace akk::testing {

inline float OpacityDownTo(const Node& n) {
    float alpha = 1;
    for (const Node* a = &n; a; a = a->parent())
        if (const auto* g = a->GetComponent<PanelGroup>())
            alpha *= g->alpha;
    return alpha;
}

// Shown as far as the tree says: active, not destroyed, and no group on the
// way up fully transparent (what the object itself paints aside).
inline bool ShownInTree(const Node& n) {
    return n.activeInHierarchy() && !n.destroyed() && OpacityDownTo(n) > 0;
}

inline bool SeenByPlayer(const Node* n) {
    if (!n || !n->activeInHierarchy() || n->destroyed() || OpacityDownTo(*n) <= 0)
        return false;
    const auto* img = n->GetComponent<Image>();
    return !img || img->color.a > 0;
}

// A label the player can read: seen, with text in a colour that shows.
inline bool TextSeenByPlayer(const TextLabel* t) {
    return t && SeenByPlayer(&t->node()) && t->enabled && !t->text.empty() && t->color.a > 0;
}

} // namespace akk::testing
