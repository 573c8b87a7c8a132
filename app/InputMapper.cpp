/*
 * Turns SDL events into canvas points and hands them on by two routes. Pointer presses, moves and
 * releases reach the world at once, while finger positions, wheel notches and pan movement gather
 * here until PublishTouches copies them into the world's touch state. That call also sets the
 * starting point for the next frame's movement, so it belongs once in each frame, after the
 * frame's events.
 */
#include "app/InputMapper.h"

namespace akk {

void InputMapper::Handle(const SDL_Event& e, World& world, const Viewport& view) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        // SDL also reports touches as made-up mouse events under this id. The finger events
        // already cover them, so without the check one tap would press twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            const Vec2 p = view.ToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            world.PointerMove(p);
            if (panning_) {
                // Sums the steps of one frame: from x 10 to 13 and then 18 gives 3 + 5 = 8.
                panDrag_ = {panDrag_.x + p.x - panLast_.x, panDrag_.y + p.y - panLast_.y};
                panLast_ = p;
            }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) {
            const Vec2 p = view.ToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    world.PointerDown(p);
                else
                    world.PointerUp(p);
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                panning_ = e.type == SDL_MOUSEBUTTONDOWN;
                // The drag is measured from the press; otherwise its first step would jump from
                // where an earlier drag ended.
                panLast_ = p;
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Wheel(world,
                  view.ToCanvas({static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}),
                  e.wheel.preciseY * flip);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, e.type, world, view);
        break;
    default:
        break;
    }
}

void InputMapper::finger(const SDL_TouchFingerEvent& f, Uint32 type, World& world, const Viewport& view) {
    // SDL gives finger places as fractions of the window, so they become window points first.
    const Vec2 p = view.ToCanvas(view.WindowPoint({f.x, f.y}));
    const auto id = static_cast<std::int64_t>(f.fingerId);
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(f.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) {
        // A touchpad: where its fingers rest is not a place on the screen,
        // only how far apart they are counts.
        if (type == SDL_FINGERDOWN)
            padFingers_[id] = {p, p};
        else if (type == SDL_FINGERMOTION) {
            if (auto it = padFingers_.find(id); it != padFingers_.end())
                it->second.first = p;
        } else
            padFingers_.erase(id);
        return;
    }
    if (type == SDL_FINGERDOWN)
        FingerDown(world, id, p);
    else if (type == SDL_FINGERMOTION)
        FingerMove(world, id, p);
    else
        FingerUp(world, id, p);
}

void InputMapper::FingerDown(World& world, std::int64_t finger, Vec2 p) {
    fingers_[finger] = {p, p};
    // Later fingers never take over the pointer, even when the first one lifts; the next finger to
    // land does.
    if (!hasPrimary_) {
        hasPrimary_ = true;
        primaryFinger_ = finger;
        world.PointerDown(p);
    }
}

void InputMapper::FingerMove(World& world, std::int64_t finger, Vec2 p) {
    // Only the current place changes; the old one waits for PublishTouches, so several moves in a
    // frame add up.
    if (auto it = fingers_.find(finger); it != fingers_.end())
        it->second.first = p;
    if (hasPrimary_ && primaryFinger_ == finger)
        world.PointerMove(p);
}

void InputMapper::FingerUp(World& world, std::int64_t finger, Vec2 p) {
    fingers_.erase(finger);
    if (hasPrimary_ && primaryFinger_ == finger) {
        world.PointerUp(p);
        hasPrimary_ = false;
    }
}

void InputMapper::Wheel(World&, Vec2 p, float notches) {
    wheelNotches_ += notches;
    wheelPoint_ = p;
}

void InputMapper::PublishTouches(World& world) {
    world.touch.touches.clear();
    auto publish = [&world](std::map<std::int64_t, std::pair<Vec2, Vec2>>& fingers) {
        for (auto& [id, pos] : fingers) {
            Touch t;
            t.fingerId = static_cast<std::int32_t>(id);
            t.position = pos.first;
            t.deltaPosition = {pos.first.x - pos.second.x, pos.first.y - pos.second.y};
            // A finger that went from x 10 to 19 reports 9 now, and 0 next frame if it rests.
            pos.second = pos.first;
            world.touch.touches.push_back(t);
        }
    };
    publish(fingers_);
    // A lone pad finger still has its old place brought forward, so its solo travel does not count
    // as movement once a second one lands.
    if (padFingers_.size() >= 2)
        publish(padFingers_);
    else
        for (auto& [id, pos] : padFingers_)
            pos.second = pos.first;
    world.touch.wheelNotches = wheelNotches_;
    world.touch.wheelPoint = wheelPoint_;
    world.touch.panDrag = panDrag_;
    wheelNotches_ = 0;
    panDrag_ = {};
}

} // namespace akk
