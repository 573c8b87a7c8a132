#include "app/InputMapper.h"

#include <algorithm>

#include "app/Renderer.h"

namespace akk {

void InputMapper::SliderDrag::Press(World& world, Vec2 p) {
    held = {};
    for (Node* n = world.HitTest(p); n; n = n->parent())
        if (auto* s = n->GetComponent<Slider>(); s && s->interactable) {
            held = n->handle();
            break;
        }
    Move(world, p);
}

void InputMapper::SliderDrag::Move(World& world, Vec2 p) const {
    Node* n = held.get();
    Slider* s = n ? n->GetComponent<Slider>() : nullptr;
    if (!s || !s->interactable)
        return;
    const World::Box box = world.WorldRect(*n);
    if (box.x1 <= box.x0)
        return;
    const float t = std::clamp((p.x - box.x0) / (box.x1 - box.x0), 0.0f, 1.0f);
    s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

void InputMapper::pointerDown(World& world, Vec2 p) {
    world.PointerDown(p);
    sliderDrag_.Press(world, p);
}

void InputMapper::pointerMove(World& world, Vec2 p) {
    world.PointerMove(p);
    sliderDrag_.Move(world, p);
}

void InputMapper::pointerUp(World& world, Vec2 p) {
    world.PointerUp(p);
    sliderDrag_.Release();
}

void InputMapper::Handle(const SDL_Event& e, World& world) {
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            pointerMove(world,
                        scene_.ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            const Vec2 p = scene_.ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(world, p);
            else
                pointerUp(world, p);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger, e.type, world);
        break;
    default:
        break;
    }
}

void InputMapper::finger(const SDL_TouchFingerEvent& f, Uint32 type, World& world) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 p = scene_.ToCanvas(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
    const SDL_FingerID id = f.fingerId;
    const bool primary = hasPrimary_ && primaryFinger_ == id;
    if (type == SDL_FINGERDOWN) {
        fingers_[id] = {p, p};
        if (!hasPrimary_) {
            hasPrimary_ = true;
            primaryFinger_ = id;
            pointerDown(world, p);
        }
    } else if (type == SDL_FINGERMOTION) {
        if (auto it = fingers_.find(id); it != fingers_.end())
            it->second.first = p;
        if (primary)
            pointerMove(world, p);
    } else {
        fingers_.erase(id);
        if (primary) {
            pointerUp(world, p);
            hasPrimary_ = false;
        }
    }
}

void InputMapper::PublishTouches(World& world) {
    world.touch.touches.clear();
    for (auto& [id, pos] : fingers_) {
        Touch t;
        t.fingerId = static_cast<std::int32_t>(id);
        t.position = pos.first;
        t.deltaPosition = {pos.first.x - pos.second.x, pos.first.y - pos.second.y};
        pos.second = pos.first;
        world.touch.touches.push_back(t);
    }
}

} // namespace akk
