#pragma once
// Workers walking into the hall: a fixed pool of walking figures that carry a
// new worker from the hall's entrance to their machine, and the walk cycle
// each figure plays while it is on its way.
#include "core/List.h"
#include "core/Position.h"
#include "view/Components.h"
#include "view/Object.h"
#include "view/Routine.h"

#include <cstdint>
#include <vector>

namespace akk {

// The walk cycle of one walking figure: its pictures shown one after the other.
class WorkerAnimation : public Component {
public:
    List<GameObject> frames;       // pictures of the cycle, in order (scene configuration)
    float animationSpeed = 0.125f; // seconds per picture
    bool animating = false;

    // Starts the cycle; the walk calls it whenever it activates the figure.
    void PlayAnimation();
    // Ends the cycle and hides every picture; runs whenever the figure is deactivated.
    void StopAnimation();

private:
    Routine cycle();
    RoutineHandle routine_;
};

// The one walking-figure controller of the scene.
class WorkerRunning : public Component {
public:
    WorkerRunning* Instance() { return this; }

    List<GameObject> workers;         // the walking figures (scene configuration)
    List<GameObject> workersReversed; // the same, last first: the pool walks draw from
    Vector3 startingPosition{0, 0, 0};

    // Set-up at scene start: the pool, and every figure at the entrance.
    void Start() override;
    // Walks a free figure from the entrance to the goal, then shows the
    // worker at the machine. Nothing happens when the worker's object is not
    // active in the scene.
    void Animate(Vector3 goalPosition, PanelGroup* toAlphaOne);
    // Puts every walking figure away at once.
    void StopAllWorkers();

    // Walking speed in position units per second.
    static constexpr float kSpeed = 100.0f;
    // The entrance, as a share of the hall's width and height.
    static constexpr float kStartShareX = 0.6596f;
    static constexpr float kStartShareY = 0.64861f;

private:
    Routine walk(GameObject figure, float seconds, std::uint64_t tween, GameObject target,
                 PanelGroup* toAlphaOne);
    void putAway(Node& figure);
    struct Walk {
        RoutineHandle routine;
        std::uint64_t tween = 0;
    };
    std::vector<Walk> walks_;
    bool setUp_ = false;
};

} // namespace akk
