#pragma once
// Turns SDL's mouse and finger events into the scene's pointer and touch input.
#include <SDL.h>

#include <map>
#include <utility>

#include "view/World.h"

namespace akk {

class SceneRenderer;

class InputMapper {
public:
    InputMapper(SDL_Window* window, const SceneRenderer& scene) : window_(window), scene_(scene) {}

    // Feeds one event's pointer or finger input into the world; other events
    // are left alone.
    void Handle(const SDL_Event& e, World& world);
    // Publishes the fingers down now, with how far each moved since the last
    // frame, as the world's touch state.
    void PublishTouches(World& world);

private:
    // A volume slider follows the pointer held on it: its value is where the
    // pointer stands along the bar.
    struct SliderDrag {
        GameObject held;
        void Press(World& world, Vec2 p);
        void Move(World& world, Vec2 p) const;
        void Release() { held = {}; }
    };

    void pointerDown(World& world, Vec2 p);
    void pointerMove(World& world, Vec2 p);
    void pointerUp(World& world, Vec2 p);
    void finger(const SDL_TouchFingerEvent& f, Uint32 type, World& world);

    SDL_Window* window_;
    const SceneRenderer& scene_;
    SliderDrag sliderDrag_;
    // Fingers down now: where they are and where they were last frame.
    std::map<SDL_FingerID, std::pair<Vec2, Vec2>> fingers_;
    // The first finger down is also the pointer that taps buttons and tiles.
    bool hasPrimary_ = false;
    SDL_FingerID primaryFinger_ = 0;
};

} // namespace akk
