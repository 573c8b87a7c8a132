#include "economy/WorkerRunning.h"

#include "view/World.h"

#include <cmath>

namespace akk {

namespace {
void setActive(const GameObject& g, bool active) {
    if (Node* n = g.get())
        n->SetActive(active);
}
} // namespace

void WorkerAnimation::PlayAnimation() {
    // One cycle per figure: a second start would make two cycles fight over the pictures.
    if (routine_)
        world().StopRoutine(routine_);
    routine_ = world().StartRoutine(cycle(), this);
}

void WorkerAnimation::StopAnimation() {
    animating = false;
    if (routine_) {
        world().StopRoutine(routine_);
        routine_ = {};
    }
    for (const GameObject& frame : frames)
        setActive(frame, false);
}

Routine WorkerAnimation::cycle() {
    animating = true;
    std::int32_t i = 0;
    while (animating) {
        const std::int32_t n = frames.Count();
        if (n == 0)
            co_return;
        setActive(frames[i], true);
        // The previous picture goes; with a single picture it is this one and stays.
        const std::int32_t previous = i == 0 ? n - 1 : i - 1;
        if (previous != i)
            setActive(frames[previous], false);
        ++i;
        co_await Seconds(animationSpeed);
        if (!animating)
            co_return;
        if (i >= frames.Count())
            i = 0;
    }
}

void WorkerRunning::Start() {
    if (setUp_)
        return;
    setUp_ = true;
    workersReversed = List<GameObject>();
    for (std::int32_t i = workers.Count() - 1; i >= 0; --i)
        workersReversed.Add(workers[i]);
    // The entrance sits at the same share of the hall whatever the window's
    // size: the hall is laid out on the canvas and scaled with it.
    startingPosition = {kCanvasWidth * kStartShareX, kCanvasHeight * kStartShareY, 0};
    for (const GameObject& figure : workers)
        if (Node* n = figure.get())
            n->setPosition(startingPosition);
}

void WorkerRunning::Animate(Vector3 goalPosition, PanelGroup* toAlphaOne) {
    if (!toAlphaOne || !toAlphaOne->node().activeInHierarchy())
        return;
    Start(); // a hire in the scene's first frame comes before this component's start
    GameObject figure;
    for (const GameObject& candidate : workersReversed)
        if (Node* n = candidate.get(); n && !n->activeInHierarchy()) {
            figure = candidate;
            break;
        }
    if (!figure) {
        // Every figure is under way: the worker takes their place at once
        // rather than never showing up.
        toAlphaOne->alpha = 1;
        return;
    }
    figure->SetActive(true);
    if (auto* cycle = figure->GetComponent<WorkerAnimation>())
        cycle->PlayAnimation();
    const float dx = goalPosition.x - startingPosition.x;
    const float dy = goalPosition.y - startingPosition.y;
    const float dz = goalPosition.z - startingPosition.z;
    const float seconds = std::sqrt(dx * dx + dy * dy + dz * dz) / kSpeed;
    const std::uint64_t tween = world().MoveTween(figure, goalPosition, seconds);
    std::erase_if(walks_, [this](const Walk& w) { return !world().scheduler.Running(w.routine); });
    walks_.push_back(
        {world().StartRoutine(walk(figure, seconds, tween, toAlphaOne->gameObject(), toAlphaOne), this),
         tween});
}

Routine WorkerRunning::walk(GameObject figure, float seconds, std::uint64_t tween, GameObject target,
                            PanelGroup* toAlphaOne) {
    co_await Seconds(seconds);
    // The tween would otherwise take its last step after this, away from the entrance.
    world().CancelTween(tween);
    // The machine may have been sold meanwhile; its figure is then gone.
    if (target)
        toAlphaOne->alpha = 1;
    if (Node* n = figure.get())
        putAway(*n);
}

void WorkerRunning::putAway(Node& figure) {
    figure.SetActive(false);
    if (auto* cycle = figure.GetComponent<WorkerAnimation>())
        cycle->StopAnimation();
    figure.setPosition(startingPosition);
}

void WorkerRunning::StopAllWorkers() {
    // The walks end with their figures: a walk left running would later put
    // away a figure that has meanwhile been sent on a new walk.
    for (const Walk& w : walks_) {
        world().StopRoutine(w.routine);
        world().CancelTween(w.tween);
    }
    walks_.clear();
    for (const GameObject& figure : workers)
        if (Node* n = figure.get())
            putAway(*n);
}

} // namespace akk
