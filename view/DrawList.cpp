#include "view/DrawList.h"

#include <algorithm>
#include <cmath>

namespace akk {

bool DrawList::Collect(const World& world, const Viewport& viewport,
                       const std::function<int(const DrawItem&)>& step) {
    changed_ = !(viewport == viewport_);
    viewport_ = viewport;
    count_ = 0;
    step_ = step ? &step : nullptr;
    visit(world, *world.canvas(), Style{});
    if (count_ != items_.size()) {
        items_.resize(count_);
        changed_ = true;
    }
    step_ = nullptr;
    return changed_;
}

DrawItem& DrawList::next() {
    scratch_.hasImage = scratch_.hasSlider = scratch_.hasText = false;
    return scratch_;
}

void DrawList::visit(const World& world, const Node& n, Style style) {
    if (!n.activeSelf() || n.destroyed())
        return;
    const Image* img = nullptr;
    const TextLabel* text = nullptr;
    const Slider* slider = nullptr;
    const Button* button = nullptr;
    for (const auto& c : n.components()) {
        const Component* comp = c.get();
        switch (comp->uiKind()) {
        case UiKind::PanelGroup:
            style.alpha *= std::clamp(static_cast<const PanelGroup*>(comp)->alpha, 0.0f, 1.0f);
            break;
        case UiKind::Image:
            img = comp->enabled ? static_cast<const Image*>(comp) : img;
            break;
        case UiKind::Text:
            text = comp->enabled ? static_cast<const TextLabel*>(comp) : text;
            break;
        case UiKind::Slider:
            slider = static_cast<const Slider*>(comp);
            break;
        case UiKind::Button:
            button = static_cast<const Button*>(comp);
            break;
        default:
            break;
        }
    }
    // A transparent group hides its whole subtree: nothing to draw there.
    if (style.alpha <= 0.003f)
        return;
    if (img || text || slider) {
        const Viewport& v = viewport_;
        const World::Box b = world.WorldRect(n);
        const float x = v.offsetX + b.x0 * v.scale, y = v.offsetY + (kCanvasHeight - b.y1) * v.scale;
        const float w = (b.x1 - b.x0) * v.scale, h = (b.y1 - b.y0) * v.scale;
        const bool visible =
            x < static_cast<float>(v.width) && y < static_cast<float>(v.height) && x + w > 0 && y + h > 0;
        if (visible) {
            DrawItem& item = next();
            item.node = &n;
            item.x = x;
            item.y = y;
            item.w = w;
            item.h = h;
            const Vector3 lossy = n.lossyScale();
            item.scale = v.scale * std::abs(lossy.y);
            item.zoom = std::abs(lossy.x);
            if (button && button->pressed)
                style.darken *= 0.80f; // pressed: the button and what it holds darken
            item.darken = style.darken;
            item.textAlpha = style.alpha;
            item.alpha = button && !button->Interactable() ? style.alpha * 0.55f : style.alpha;
            if (img) {
                item.hasImage = true;
                item.picture = img->picture;
                item.imageColor = img->color;
                item.cornerRadius = img->cornerRadius;
                const Animator* anim = n.GetComponent<Animator>();
                item.working = anim && anim->GetBool("Active");
                item.step = item.working && step_ ? (*step_)(item) : 0;
            } else {
                item.picture.clear();
                item.imageColor = {};
                item.cornerRadius = 0;
                item.working = false;
                item.step = 0;
            }
            item.hasSlider = slider != nullptr;
            item.sliderPosition = slider ? slider->normalized() : 0;
            item.sliderInteractable = slider && slider->interactable;
            if (text) {
                item.hasText = true;
                item.text = text->text;
                item.fontSize = text->fontSize;
                item.textColor = text->color;
                item.align = text->align;
                item.bold = text->bold;
            } else {
                item.text.clear();
                item.fontSize = 0;
                item.textColor = {};
                item.align = TextAlign::Center;
                item.bold = false;
            }
            if (count_ == items_.size()) {
                items_.push_back(item);
                changed_ = true;
            } else if (!(items_[count_] == item)) {
                items_[count_] = item;
                changed_ = true;
            }
            ++count_;
        }
    } else if (button && button->pressed) {
        style.darken *= 0.80f;
    }
    for (const auto& child : n.children())
        visit(world, *child, style);
}

} // namespace akk
