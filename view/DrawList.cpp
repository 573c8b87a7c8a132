/*
 * Turns the scene tree into a flat list of drawable items and works out which pixels differ from
 * the last drawing. Collect walks the tree from the canvas, parents before children, carrying
 * opacity and darkening down, and compares each visible item with the one at the same position in
 * the previous list. Differences feed the dirty rectangles, which build up over collections until
 * MarkDrawn clears them. So a backend calls Collect, redraws the dirty places or the whole window,
 * then calls MarkDrawn.
 */
#include "view/DrawList.h"

#include <algorithm>
#include <cmath>

namespace akk {

namespace {
// Two changed places are redrawn as one when that adds at most this many pixels.
constexpr long long kMergeSlack = 64 * 64;
} // namespace

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle is left out, or its coordinates would stretch the result, for example to
    // the 0,0 of a default one.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelRect PixelsOf(float x, float y, float w, float h) {
    // Rounds outwards: x 10.2 with width 5.5 gives 10 to 16, the end exclusive.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
            static_cast<int>(std::ceil(x + w)), static_cast<int>(std::ceil(y + h))};
}

bool DrawList::Collect(const World& world, const Viewport& viewport, const StepFn& step,
                       const ReachFn& reach) {
    changed_ = !(viewport == viewport_);
    if (changed_) {
        // A new viewport can move everything, so single places no longer help; addDirty ignores
        // further ones until MarkDrawn.
        whole_ = true;
        dirty_.clear();
    }
    viewport_ = viewport;
    count_ = 0;
    // Kept as pointers to the caller's functions, which may be temporaries, so both are reset
    // before returning.
    step_ = step ? &step : nullptr;
    reach_ = reach ? &reach : nullptr;
    visit(world, *world.canvas(), Style{});
    if (count_ != items_.size()) {
        // What vanished leaves its place to be drawn again.
        for (std::size_t i = count_; i < items_.size(); ++i)
            addDirty(reaches_[i]);
        items_.resize(count_);
        reaches_.resize(count_);
        reachAsked_.resize(count_);
        changed_ = true;
    }
    step_ = nullptr;
    reach_ = nullptr;
    return changed_;
}

void DrawList::MarkDrawn() {
    dirty_.clear();
    whole_ = false;
}

void DrawList::addDirty(PixelRect r) {
    if (whole_)
        return;
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, viewport_.width),
         std::min(r.y1, viewport_.height)};
    if (r.empty())
        return;
    // Places that overlap or lie close together become one, so a moving
    // object's old and new place are usually one rectangle.
    for (std::size_t i = 0; i < dirty_.size();) {
        const PixelRect& q = dirty_[i];
        if (q.Contains(r))
            return;
        const PixelRect u = Union(q, r);
        // A 100x100 place moved sideways by 10 pixels merges, as 11000 is below 20000 plus the
        // slack. Two 10x10 places at 0,0 and 100,100 stay apart, as 12100 exceeds 200 plus 4096.
        if (u.area() <= q.area() + r.area() + kMergeSlack) {
            r = u;
            dirty_[i] = dirty_.back();
            dirty_.pop_back();
            // The grown rectangle may now reach places passed over before, so the search starts
            // again. Each merge removes one entry, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    if (dirty_.size() >= kMaxDirtyRects) {
        whole_ = true;
        dirty_.clear();
        return;
    }
    dirty_.push_back(r);
}

// One item is reused for all objects, so visit must set or clear each field that is compared; a
// leftover would make an unchanged item look different.
DrawItem& DrawList::next() {
    scratch_.hasImage = scratch_.hasSlider = scratch_.hasText = false;
    return scratch_;
}

// The style is a copy, so what an object changes reaches its own subtree but not its siblings.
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
        const Vec2 topLeft = v.ToPixels({b.x0, b.y1});
        const float x = topLeft.x, y = topLeft.y;
        const float w = (b.x1 - b.x0) * v.scale, h = (b.y1 - b.y0) * v.scale;
        const bool visible =
            x < static_cast<float>(v.width) && y < static_cast<float>(v.height) && x + w > 0 && y + h > 0;
        // An object outside the window gets no item, but its children are still visited, since
        // they may lie outside its box.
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
            // The fading stays on this item: style.alpha is left alone, so the label and the
            // children keep the group's opacity. At 0.5 a disabled button's picture gets 0.275.
            item.alpha = button && !button->Interactable() ? style.alpha * 0.55f : style.alpha;
            if (img) {
                item.hasImage = true;
                item.picture = img->picture;
                item.imageColor = img->color;
                item.cornerRadius = img->cornerRadius;
                const Animator* anim = n.GetComponent<Animator>();
                item.working = anim && anim->GetBool("Active");
                // The step function is asked before the slider and label are filled in, so it can
                // rely only on the box, opacity and picture fields.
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
            // A changed item's old and new place are to be drawn again.
            auto reachOf = [&] {
                return reach_ ? (*reach_)(item) : PixelsOf(item.x, item.y, item.w, item.h);
            };
            if (count_ == items_.size()) {
                items_.push_back(item);
                reaches_.push_back(reachOf());
                reachAsked_.push_back(reach_ != nullptr);
                addDirty(reaches_.back());
                changed_ = true;
            } else if (!(items_[count_] == item)) {
                // Items are matched by position, so one appearing or vanishing in the middle can
                // make the later ones compare as different too. The old reach has to be marked
                // before it is overwritten.
                addDirty(reaches_[count_]);
                items_[count_] = item;
                reaches_[count_] = reachOf();
                reachAsked_[count_] = reach_ != nullptr;
                addDirty(reaches_[count_]);
                changed_ = true;
            } else if (reach_ && !reachAsked_[count_]) {
                // Collected before without the backend's reach: unchanged, but
                // it may reach further than its box.
                addDirty(reaches_[count_]);
                reaches_[count_] = reachOf();
                reachAsked_[count_] = true;
                addDirty(reaches_[count_]);
            }
            ++count_;
        }
    } else if (button && button->pressed) {
        // A pressed button without a picture, slider or label of its own still darkens what it
        // holds.
        style.darken *= 0.80f;
    }
    for (const auto& child : n.children())
        visit(world, *child, style);
}

} // namespace akk
