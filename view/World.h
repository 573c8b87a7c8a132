#pragma once
// One running game: the loaded scene's objects, the frame loop with its fixed
// phase order, routines, move tweens, pointer and touch input, and services.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "view/Components.h"
#include "view/Object.h"
#include "view/Routine.h"
#include "view/Services.h"
#include "view/Viewport.h"

namespace akk {

struct Touch {
    std::int32_t fingerId = 0;
    Vec2 position;      // canvas coordinates
    Vec2 deltaPosition; // movement since the last frame
};

// Multi-touch state of the current frame.
struct TouchState {
    std::vector<Touch> touches;
    // Mouse and touchpad, this frame: wheel notches (positive away from the
    // player) at a point, and the movement of a right- or middle-button drag.
    float wheelNotches = 0;
    Vec2 wheelPoint;
    Vec2 panDrag;
    std::int32_t touchCount() const { return static_cast<std::int32_t>(touches.size()); }
    const Touch& GetTouch(std::int32_t i) const { return touches[static_cast<std::size_t>(i)]; }
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Services services;
    TouchState touch;
    Scheduler scheduler;

    // --- objects ---
    // A new object under a parent (or at the top of the scene).
    GameObject Create(const std::string& name, Node* parent = nullptr);
    // A copy of a template, named NAME(Clone), under a parent, optionally at a world position.
    GameObject Instantiate(const Template& t, Node* parent,
                           std::optional<Vector3> worldPosition = std::nullopt);
    // Takes effect at the end of the frame: until then the object, its children
    // and its table entries still exist.
    void Destroy(GameObject obj);
    Node* canvas() const { return canvas_.get(); } // root of the scene's UI
    const std::vector<Component*>& allComponents() const { return components_; }
    // Whether a component is still in the scene: it leaves when its object's
    // destruction takes effect.
    bool Contains(const Component* c) const { return c && registered_.contains(c); }

    template <class T> T* FindObjectOfType() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c))
                out.push_back(t);
        return out;
    }

    // --- routines and tweens ---
    RoutineHandle StartRoutine(Routine r, const Component* owner = nullptr) {
        return scheduler.Start(std::move(r), owner);
    }
    void StopRoutine(RoutineHandle h) { scheduler.Stop(h); }
    // Moves an object's world position to a target over a time; the callback runs on arrival.
    std::uint64_t MoveTween(GameObject obj, Vector3 target, float seconds, std::function<void()> done = {});
    void CancelTween(std::uint64_t id);
    std::size_t tweenCount() const { return tweens_.size(); }

    // --- frame loop ---
    // One frame with one frame time for all: input, updates, timed routines,
    // tweens, rendering (the callback), end-of-frame routines, destruction.
    void Frame(float dt, const std::function<void()>& render = {});
    float deltaTime() const { return dt_; }
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frame_; }
    // The window closes or the app goes to the background: every started,
    // active component hears of it once (the backend calls this, outside a frame).
    void ApplicationLeaving();

    // --- pointer input (canvas coordinates, y up) ---
    // Queued and delivered in the input phase of the next frame. A press is a
    // click only while it stays a tap: once the pointer travels farther than
    // kTapSlop from where it went down, or a second touch or a pan drag joins
    // it, its release reaches nothing. An interactable slider pressed follows
    // the pointer along its bar until the release, however far it travels.
    static constexpr float kTapSlop = 20;
    void PointerMove(Vec2 p);
    void PointerDown(Vec2 p);
    void PointerUp(Vec2 p);
    void Tap(Vec2 p) {
        PointerDown(p);
        PointerUp(p);
    }
    // Immediate delivery to a known object, as a tap on it would (tests, scripts):
    // pointer-enter, press, release.
    void TapObject(GameObject obj);
    void EnterObject(GameObject obj);
    // The topmost object at a point that accepts input, or nothing.
    Node* HitTest(Vec2 p) const;
    // The button whose handlers run now (the tap being answered), or nothing:
    // what those handlers change happened at that button.
    const Node* tappedButton() const { return tappedButton_; }

    // --- layout ---
    void ApplyLayout(); // runs every layout group, parents first
    struct Box {
        float x0, y0, x1, y1;
        bool operator==(const Box&) const = default;
    };
    Box WorldRect(const Node& n) const; // canvas-space rectangle (scaled)

    // --- scenes ---
    void RegisterScene(int buildIndex, std::function<void(World&)> build);
    // Replaces the scene at the end of the current frame (now, outside a frame).
    void LoadScene(int buildIndex);
    int currentScene() const { return currentScene_; }

private:
    friend class Node;
    friend class Button;
    const Node* tappedButton_ = nullptr;
    void registerComponent(Component* c);
    void deliverInput();
    void runUpdates(float dt);
    void runTweens(float dt);
    void destroyQueued();
    void unregisterTree(Node& n);
    void dropUnregistered();
    void clearScene();
    void buildScene(int index);
    bool inFrame_ = false;

    struct PointerEvent {
        enum Kind { Move, Down, Up } kind;
        Vec2 p;
    };
    std::vector<PointerEvent> pointerEvents_;
    void cancelPress();
    void dragSlider(const PointerEvent& e);
    GameObject hovered_;
    GameObject pressed_;
    Vec2 pressedAt_;
    GameObject heldSlider_; // the slider the pointer went down on, until it lifts

    struct Tween {
        std::uint64_t id;
        GameObject obj;
        Vector3 from, to;
        float duration, elapsed;
        std::function<void()> done;
        bool started;
    };
    std::vector<Tween> tweens_;
    std::uint64_t nextTween_ = 1;

    std::shared_ptr<Node> canvas_;
    std::vector<Component*> components_;
    std::unordered_set<const Component*> registered_; // the same components, for quick lookups
    std::vector<Component*> unstarted_;               // in the order they came, to start when active
    std::vector<Component*> updating_;                // those with an update of their own (or not yet known)
    std::vector<LayoutGroup*> layoutGroups_;          // arranged before every render
    std::vector<GameObject> destroyQueue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    double time_ = 0;
    float dt_ = 0;

    std::map<int, std::function<void(World&)>> scenes_;
    int currentScene_ = -1;
    int pendingScene_ = -1;
};

} // namespace akk
