/*
 * Runs the behaviour of buttons, sliders and layout groups on top of the scene tree. Taps and
 * value changes go to copies of the listener lists, so a handler may add or clear listeners while
 * they run. Arrange writes the children's rectangles once per call, from their present order,
 * activity and sizes, so later changes need another call.
 */
#include "view/Components.h"

#include "view/World.h"

#include <cmath>
#include <utility>

namespace akk {

bool Button::Interactable() const {
    if (!interactable)
        return false;
    for (const Node* n = &node(); n; n = n->parent())
        if (const auto* g = n->GetComponent<PanelGroup>(); g && !g->interactable)
            return false;
    return true;
}

void Button::Click() {
    if (!Interactable())
        return;
    // A handler may rebind the listeners; run the ones bound at the tap.
    const auto listeners = listeners_;
    World& w = world();
    // The earlier value is put back below, so a handler that clicks another button leaves this one
    // as the tapped button for the handlers after it.
    const Node* outer = std::exchange(w.tappedButton_, &node());
    for (const auto& f : listeners)
        f();
    w.tappedButton_ = outer;
}

void Slider::SetValue(float v) {
    if (v < minValue)
        v = minValue;
    if (v > maxValue)
        v = maxValue;
    if (wholeNumbers)
        v = std::round(v);
    if (v == value_)
        return;
    // Stored before the handlers run, so a handler that sets the same value again stops at the
    // comparison above.
    value_ = v;
    const auto listeners = listeners_;
    for (const auto& f : listeners)
        f(v);
}

void LayoutGroup::Arrange() {
    float offset = padding;
    std::int32_t index = 0;
    for (const auto& child : node().children()) {
        if (!child->activeSelf())
            continue;
        if (const auto* le = child->GetComponent<LayoutElement>(); le && le->ignoreLayout)
            continue;
        RectLayout& r = child->rect;
        switch (direction) {
        case Direction::Vertical:
            r.anchorMin = r.anchorMax = {0.5f, 1};
            r.pivot = {0.5f, 1};
            // With padding 10, spacing 5 and heights 40 and 60, the children land at y -10 and
            // -55.
            r.anchoredPosition = {0, -offset};
            offset += r.sizeDelta.y + spacing;
            break;
        case Direction::Horizontal:
            r.anchorMin = r.anchorMax = {0, 0.5f};
            r.pivot = {0, 0.5f};
            r.anchoredPosition = {offset, 0};
            offset += r.sizeDelta.x + spacing;
            break;
        case Direction::Grid: {
            const std::int32_t cols = columns > 0 ? columns : 1;
            r.anchorMin = r.anchorMax = {0, 1};
            r.pivot = {0, 1};
            r.sizeDelta = cellSize;
            // Index 4 in 3 columns is column 1, row 1.
            r.anchoredPosition = {padding + static_cast<float>(index % cols) * (cellSize.x + spacing),
                                  -padding - static_cast<float>(index / cols) * (cellSize.y + spacing)};
            break;
        }
        }
        // Skipped children never get here, so they leave no gap in the grid.
        ++index;
    }
}

} // namespace akk
