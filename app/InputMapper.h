#pragma once
// Turns SDL's mouse and finger events into the scene's pointer and touch input.
#include <SDL.h>

#include <map>
#include <utility>

#include "app/Script.h"
#include "view/Viewport.h"
#include "view/World.h"

namespace akk {

// Fingers on the screen touch the scene, the first of them also as the
// pointer. Fingers on a touchpad only pinch: they count once two are down and
// never act as the pointer, which the touchpad already moves. The mouse wheel
// and a right- or middle-button drag reach the scene as wheel notches and a
// pan movement. A slider follows the pointer held on it (the world does that).
class InputMapper : public GestureInput {
public:
    // The same input in canvas coordinates, for scripted gestures.
    void FingerDown(World& world, std::int64_t finger, Vec2 p) override;
    void FingerMove(World& world, std::int64_t finger, Vec2 p) override;
    void FingerUp(World& world, std::int64_t finger, Vec2 p) override;
    void Wheel(World& world, Vec2 p, float notches) override;

    // Feeds one event's pointer or finger input into the world, placed on
    // the canvas by the viewport; other events are left alone.
    void Handle(const SDL_Event& e, World& world, const Viewport& view);
    // Publishes the fingers down now, with how far each moved since the last
    // frame, and this frame's wheel notches and pan movement, as the world's
    // touch state.
    void PublishTouches(World& world);

private:
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, World& world, const Viewport& view);

    // Fingers down now: where they are and where they were last frame.
    std::map<std::int64_t, std::pair<Vec2, Vec2>> fingers_;
    std::map<std::int64_t, std::pair<Vec2, Vec2>> padFingers_;
    // The first finger down is also the pointer that taps buttons and tiles.
    bool hasPrimary_ = false;
    std::int64_t primaryFinger_ = 0;
    // Mouse: wheel notches since the last frame at the pointer, and a pan drag.
    float wheelNotches_ = 0;
    Vec2 wheelPoint_;
    bool panning_ = false;
    Vec2 panLast_;
    Vec2 panDrag_;
};

} // namespace akk
