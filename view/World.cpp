/*
 * Keeps the scene tree under one canvas node and advances it frame by frame: queued input,
 * component starts and updates, timed routines, tweens, layout, drawing, end-of-frame routines,
 * then queued destruction and a requested scene change. Beside the tree stand flat lists of raw
 * component pointers, with registered_ deciding which of them still belong. Destruction takes
 * components out of registered_, filters the lists by it, and only then lets the nodes go. Inside
 * a frame, Destroy and LoadScene merely record the request, so the running phases keep valid
 * pointers.
 */
#include "view/World.h"

#include <algorithm>
#include <cmath>

namespace akk {

namespace {
std::shared_ptr<Node> makeCanvas(World& w, std::uint64_t id) {
    auto canvas = std::make_shared<Node>(w, id, "Canvas");
    canvas->rect.sizeDelta = {kCanvasWidth, kCanvasHeight};
    // Canvas coordinates: origin at the bottom-left corner, y up.
    canvas->rect.anchoredPosition = {kCanvasWidth / 2, kCanvasHeight / 2};
    return canvas;
}

// The object that pointer events on a hit object are meant for.
Node* handlerFor(Node* n) {
    for (; n; n = n->parent())
        for (const auto& c : n->components())
            if (c->HandlesPointer())
                return n;
    return nullptr;
}
} // namespace

World::World() {
    canvas_ = makeCanvas(*this, nextId_++);
}

World::~World() {
    // Routines go before the objects whose components they belong to.
    scheduler.StopAll();
    components_.clear();
    registered_.clear();
    unstarted_.clear();
    updating_.clear();
    layoutGroups_.clear();
}

// A null parent means the canvas. The parent's children_ holds the owning reference; the returned
// handle is weak and does not keep the object alive.
GameObject World::Create(const std::string& name, Node* parent) {
    auto node = std::make_shared<Node>(*this, nextId_++, name);
    Node* p = parent ? parent : canvas_.get();
    node->parent_ = p;
    p->children_.push_back(node);
    return node->handle();
}

GameObject World::Instantiate(const Template& t, Node* parent, std::optional<Vector3> worldPosition) {
    GameObject g = Create(t.name, parent);
    if (t.build)
        t.build(*g);
    // Name, active state and position are set after the builder has run, so they override whatever
    // it chose.
    g->name = t.name + "(Clone)";
    g->SetActive(true);
    if (worldPosition)
        g->setPosition(*worldPosition);
    return g;
}

void World::Destroy(GameObject obj) {
    Node* n = obj.get();
    if (!n || n->destroyRequested_ || n == canvas_.get())
        return;
    // The whole subtree is marked at once, so hit tests and tweens skip it for the rest of the
    // frame, but only its root is queued.
    std::function<void(Node&)> mark = [&](Node& x) {
        x.destroyRequested_ = true;
        for (auto& c : x.children_)
            mark(*c);
    };
    mark(*n);
    destroyQueue_.push_back(obj);
    if (!inFrame_)
        destroyQueued();
}

// A new component enters both unstarted_ and updating_; runUpdates passes over it in updating_
// until started_ is set.
void World::registerComponent(Component* c) {
    components_.push_back(c);
    registered_.insert(c);
    unstarted_.push_back(c);
    updating_.push_back(c);
    if (auto* g = dynamic_cast<LayoutGroup*>(c))
        layoutGroups_.push_back(g);
}

// Leaves the lists to dropUnregistered, which clears them in one pass.
void World::unregisterTree(Node& n) {
    for (const auto& c : n.components_) {
        // Routines stop while their owner still exists, so none can resume with a dead one.
        scheduler.StopAllOf(c.get());
        registered_.erase(c.get());
    }
    for (auto& child : n.children_)
        unregisterTree(*child);
}

void World::dropUnregistered() {
    auto gone = [this](const Component* c) { return !registered_.contains(c); };
    std::erase_if(components_, gone);
    std::erase_if(unstarted_, gone);
    std::erase_if(updating_, gone);
    std::erase_if(layoutGroups_, gone);
}

void World::destroyQueued() {
    // The queue is taken out first, so a Destroy made during the teardown does not change the list
    // being walked.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Every destroyed tree leaves the scene's lists first, while its objects
    // still exist, and then its objects go.
    bool any = false;
    for (GameObject& g : queue)
        if (Node* n = g.get()) {
            unregisterTree(*n);
            any = true;
        }
    if (!any)
        return;
    dropUnregistered();
    // Tweens of destroyed objects vanish without their done callback being called.
    std::erase_if(tweens_, [&](const Tween& t) { return !t.obj || t.obj->destroyRequested_; });
    // An object queued after one of its ancestors is already gone with it.
    for (GameObject& g : queue)
        if (Node* n = g.get(); n && n->parent_) {
            auto& s = n->parent_->children_;
            s.erase(std::remove_if(s.begin(), s.end(), [&](const auto& c) { return c.get() == n; }), s.end());
        }
}

// The start point is the object's position now, not at the first step. With an absent object it
// returns 0 and done is never called. Two tweens on one object both run, and the later one sets
// the position last.
std::uint64_t World::MoveTween(GameObject obj, Vector3 target, float seconds, std::function<void()> done) {
    if (!obj)
        return 0;
    const std::uint64_t id = nextTween_++;
    tweens_.push_back({id, obj, obj->position(), target, seconds, 0, std::move(done), false});
    return id;
}

// The done callback is dropped uncalled.
void World::CancelTween(std::uint64_t id) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

void World::runTweens(float dt) {
    // Arrival callbacks may start new tweens: visit only the ones present now.
    std::vector<std::uint64_t> finished;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        Node* node = t.obj.get();
        if (!node || node->destroyRequested_) {
            finished.push_back(t.id);
            continue;
        }
        t.elapsed += dt;
        // With a duration of 0.5 and steps of 0.2, k goes 0.4, 0.8, then 1 (capped from 1.2). A
        // duration of zero or less arrives on the first step and avoids the division.
        const float k = t.duration <= 0 ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
        node->setPosition({t.from.x + (t.to.x - t.from.x) * k, t.from.y + (t.to.y - t.from.y) * k,
                           t.from.z + (t.to.z - t.from.z) * k});
        if (k >= 1)
            finished.push_back(t.id);
    }
    for (std::uint64_t id : finished) {
        // Looked up again by id, because an earlier callback may have cancelled this tween or
        // added others and moved the vector's storage.
        auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
        if (it == tweens_.end())
            continue;
        // The callback is moved out and the entry erased before the call, since the callback may
        // itself change tweens_.
        auto done = std::move(it->done);
        const bool arrived = it->obj && !it->obj->destroyRequested_;
        tweens_.erase(it);
        if (done && arrived)
            done();
    }
}

void World::Frame(float dt, const std::function<void()>& render) {
    inFrame_ = true;
    ++frame_;
    dt_ = dt;
    time_ += dt;
    scheduler.BeginFrame(frame_, time_);
    deliverInput();          // 1
    runUpdates(dt);          // 2
    scheduler.ResumeTimed(); // 3
    runTweens(dt);           // 4
    // Layout follows updates, timed routines and tweens, so drawing sees their changes already
    // arranged.
    ApplyLayout();           // 5
    if (render)
        render();
    scheduler.ResumeEndOfFrame(); // 6
    destroyQueued();              // 7
    inFrame_ = false;
    // A negative index means no request; of several made in one frame, the last wins. The scene is
    // built with inFrame_ already false, so a Destroy in its builder takes effect at once.
    if (pendingScene_ >= 0) {
        const int next = pendingScene_;
        pendingScene_ = -1;
        clearScene();
        buildScene(next);
    }
}

void World::runUpdates(float dt) {
    // Components added during this phase start and update from the next frame
    // on. Destruction inside a frame waits for its end, so every component
    // visited here stays alive while the phase runs.
    // Both lists keep the order the components came in.
    const std::size_t toStart = unstarted_.size();
    const std::size_t toUpdate = updating_.size();
    bool started = false;
    // Goes by index because Start may add components and make the vector reallocate.
    for (std::size_t i = 0; i < toStart; ++i) {
        Component* c = unstarted_[i];
        // An inactive or disabled component stays in unstarted_ and is tried again each frame.
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            started = true;
            c->Start();
        }
    }
    if (started)
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    bool idle = false;
    for (std::size_t i = 0; i < toUpdate; ++i) {
        Component* c = updating_[i];
        // A component started just above gets its first Update in this same frame.
        if (c->started_ && c->isActiveAndEnabled()) {
            c->Update(dt);
            // The base Update clears updates_, so an override that calls it is dropped from the
            // list as well.
            idle = idle || !c->updates_;
        }
    }
    if (idle)
        std::erase_if(updating_, [](const Component* c) { return !c->updates_; });
}

void World::ApplicationLeaving() {
    const std::vector<Component*> listeners = components_;
    for (Component* c : listeners)
        if (c->started_ && c->isActiveAndEnabled())
            c->OnApplicationLeaving();
}

// --- input ---

void World::PointerMove(Vec2 p) {
    // Events wait here, in the order received, until the next frame's deliverInput.
    pointerEvents_.push_back({PointerEvent::Move, p});
}
void World::PointerDown(Vec2 p) {
    pointerEvents_.push_back({PointerEvent::Down, p});
}
void World::PointerUp(Vec2 p) {
    pointerEvents_.push_back({PointerEvent::Up, p});
}

void World::EnterObject(GameObject obj) {
    if (!obj)
        return;
    hovered_ = obj;
    for (const auto& c : obj->components())
        c->OnPointerEnter();
}

// Runs enter, down and up at once, without a hit test and without touching the event queue or
// pressed_.
void World::TapObject(GameObject obj) {
    EnterObject(obj);
    if (!obj)
        return;
    for (const auto& c : obj->components())
        c->OnPointerDown();
    if (!obj)
        return;
    for (const auto& c : obj->components())
        c->OnPointerUp();
}

// With pressed_ empty, a later release matches no object and OnPointerUp is not delivered.
void World::cancelPress() {
    if (Node* n = pressed_.get())
        if (auto* b = n->GetComponent<Button>())
            b->pressed = false;
    pressed_ = {};
}

// The slider taken on a press stays held until the release, so moves keep setting it even when the
// pointer has left the bar. The press itself sets the value too; the release leaves it as it is.
void World::dragSlider(const PointerEvent& e) {
    if (e.kind == PointerEvent::Up) {
        heldSlider_ = {};
        return;
    }
    if (e.kind == PointerEvent::Down) {
        heldSlider_ = {};
        for (Node* n = HitTest(e.p); n; n = n->parent())
            if (auto* s = n->GetComponent<Slider>(); s && s->interactable) {
                heldSlider_ = n->handle();
                break;
            }
    }
    // Its value is where the pointer stands along the bar, the ends beyond it.
    Node* n = heldSlider_.get();
    Slider* s = n ? n->GetComponent<Slider>() : nullptr;
    if (!s || !s->interactable)
        return;
    const Box box = WorldRect(*n);
    if (box.x1 <= box.x0)
        return;
    // On a bar from x 100 to 300, a pointer at 250 gives t = 0.75, which is 7.5 on a slider from 0
    // to 10.
    const float t = std::clamp((e.p.x - box.x0) / (box.x1 - box.x0), 0.0f, 1.0f);
    s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
}

void World::deliverInput() {
    // Events that handlers add meanwhile wait for the next frame.
    auto events = std::move(pointerEvents_);
    pointerEvents_.clear();
    // Two fingers pinching or a pan drag make the held press a gesture.
    const bool gesture = touch.touchCount() >= 2 || touch.panDrag.x != 0 || touch.panDrag.y != 0;
    if (gesture)
        cancelPress();
    for (const PointerEvent& e : events) {
        // The slider first: its handlers may change what lies under the pointer.
        dragSlider(e);
        Node* target = handlerFor(HitTest(e.p));
        GameObject t = target ? target->handle() : GameObject();
        if ((e.kind == PointerEvent::Move || e.kind == PointerEvent::Down) && t && !(t == hovered_))
            EnterObject(t);
        // After a move or release over nothing, coming back to the same object counts as entering
        // it again.
        if (!t) {
            if (e.kind != PointerEvent::Down)
                hovered_ = {};
        }
        if (e.kind == PointerEvent::Down) {
            pressed_ = t;
            pressedAt_ = e.p;
            if (t) {
                if (auto* b = t->GetComponent<Button>())
                    b->pressed = true;
                for (const auto& c : t->components())
                    c->OnPointerDown();
            }
            // During a gesture the press is still delivered as OnPointerDown, but it can no longer
            // end in OnPointerUp.
            if (gesture)
                cancelPress();
        } else {
            // Straying further than kTapSlop ends the press for good; moving back does not restore
            // it.
            if (std::hypot(e.p.x - pressedAt_.x, e.p.y - pressedAt_.y) > kTapSlop)
                cancelPress();
            if (e.kind == PointerEvent::Move)
                continue;
            // Copied before cancelPress clears it. The release counts only on the object that was
            // pressed, and t is tested first because two empty handles compare equal.
            GameObject was = pressed_;
            cancelPress();
            if (t && t == was)
                for (const auto& c : t->components())
                    c->OnPointerUp();
        }
    }
}

// A 200 x 100 object at scale 1 with a centred pivot at (960, 540) gives the box 860, 490, 1060,
// 590.
World::Box World::WorldRect(const Node& n) const {
    const Vector3 p = n.position();
    const Vector3 s = n.lossyScale();
    const Vec2 size = n.rectSize();
    const float w = size.x * s.x, h = size.y * s.y;
    const float x0 = p.x - n.rect.pivot.x * w, y0 = p.y - n.rect.pivot.y * h;
    return {x0, y0, x0 + w, y0 + h};
}

Node* World::HitTest(Vec2 p) const {
    std::function<Node*(Node&)> visit = [&](Node& n) -> Node* {
        // Checking activeSelf is enough, since the walk starts at the canvas and an inactive
        // ancestor has already cut off its subtree.
        if (!n.activeSelf() || n.destroyRequested_)
            return nullptr;
        if (const auto* g = n.GetComponent<PanelGroup>(); g && !g->blocksRaycasts)
            return nullptr;
        // Later siblings are asked before earlier ones, and children before their parent. A child
        // can be hit outside its parent's rectangle.
        for (auto it = n.children_.rbegin(); it != n.children_.rend(); ++it)
            if (Node* hit = visit(**it))
                return hit;
        const bool catches = std::any_of(n.components_.begin(), n.components_.end(),
                                         [](const auto& c) { return c->enabled && c->CatchesPointer(); });
        if (!catches)
            return nullptr;
        const Box b = WorldRect(n);
        // The upper edges are excluded, so two rectangles sharing an edge never both claim a point
        // on it.
        return (p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1) ? &n : nullptr;
    };
    return visit(*canvas_);
}

void World::ApplyLayout() {
    // Groups are listed in creation order, so an enclosing group (made first)
    // arranges before the groups inside it.
    for (LayoutGroup* g : layoutGroups_)
        if (g->node().activeInHierarchy())
            g->Arrange();
}

// --- scenes ---

void World::RegisterScene(int buildIndex, std::function<void(World&)> build) {
    // Registering an index again replaces its builder.
    scenes_[buildIndex] = std::move(build);
}

void World::LoadScene(int buildIndex) {
    services.loadedScenes.push_back(buildIndex);
    if (inFrame_) {
        pendingScene_ = buildIndex;
        return;
    }
    clearScene();
    buildScene(buildIndex);
}

void World::clearScene() {
    // Stops routines through the components that own them; those started without an owner are not
    // addressed here.
    unregisterTree(*canvas_);
    dropUnregistered();
    tweens_.clear();
    destroyQueue_.clear();
    pointerEvents_.clear();
    hovered_ = pressed_ = heldSlider_ = {};
    touch.touches.clear();
    // The fresh id keeps handles to the old canvas from comparing equal to the new one.
    canvas_ = makeCanvas(*this, nextId_++);
}

void World::buildScene(int index) {
    // Set before the builder runs, so the builder can already rely on it. An unregistered index is
    // kept as well, with an empty canvas.
    currentScene_ = index;
    if (auto it = scenes_.find(index); it != scenes_.end())
        it->second(*this);
    else
        services.log.Log("Scene " + std::to_string(index) + " is not registered");
}

} // namespace akk
