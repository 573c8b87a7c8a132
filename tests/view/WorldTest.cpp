/*
 * Drives small worlds with hand-picked frame times and checks what happens and in which order.
 * Typical tests build nodes and components, queue input, tweens, routines or destruction, call
 * Frame, then compare a shared log, a counter or a handle. Together they fix the order inside a
 * frame: pointer events come before Start and Update, rendering follows Update, and end-of-frame
 * routines follow rendering. Objects destroyed and scenes loaded during a frame change over at its
 * end, but outside a frame at once.
 */
#include "view/World.h"
#include "core/Dictionary.h"

#include <gtest/gtest.h>

#include <functional>

namespace akk {
namespace {

// Logs its Start, Update and pointer callbacks under a tag, so that components and routines
// writing to the same log can be compared as one sequence. The log must be set before the first
// frame or pointer event, because the callbacks write through it.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    bool handles = true;
    void Start() override { log->push_back(tag + ":start"); }
    void Update(float) override { log->push_back(tag + ":update"); }
    void OnPointerEnter() override { log->push_back(tag + ":enter"); }
    void OnPointerDown() override { log->push_back(tag + ":down"); }
    void OnPointerUp() override { log->push_back(tag + ":up"); }
    bool HandlesPointer() const override { return handles; }
};

// Passes through a next-frame, an end-of-frame and a timed wait, logging a number before the first
// and after each. The tag is taken by value so that the coroutine keeps its own copy across waits;
// the log is a reference and must outlive the routine.
Routine steps(std::vector<std::string>& log, std::string tag) {
    log.push_back(tag + "0");
    co_await NextFrame{};
    log.push_back(tag + "1");
    co_await EndOfFrame{};
    log.push_back(tag + "2");
    co_await Seconds{1.0f};
    log.push_back(tag + "3");
}

TEST(Routines, RunToFirstWaitAtOnceAndResumeInPhaseOrder) {
    World w;
    std::vector<std::string> log;
    auto& r = w.Create("r")->AddComponent<Recorder>();
    r.log = &log;
    r.tag = "c";
    w.StartRoutine(steps(log, "a"));
    w.StartRoutine(steps(log, "b"));
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    log.clear();
    w.Frame(0.5f);
    // Updates come first, then next-frame waits in start order, then end of frame.
    EXPECT_EQ(log, (std::vector<std::string>{"c:start", "c:update", "a1", "b1", "a2", "b2"}));
    log.clear();
    w.Frame(0.5f); // 0.5 s after the wait began: not yet
    EXPECT_EQ(log, std::vector<std::string>{"c:update"});
    log.clear();
    // The one-second wait began at the end of the first frame. The second frame brought 0.5 s and
    // this one completes 1.0 s, so reaching the exact time is enough.
    w.Frame(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:update", "a3", "b3"}));
    EXPECT_EQ(w.scheduler.count(), 0u);
}

TEST(Routines, EndOfFrameWaitFromUpdateResumesInTheSameFrame) {
    World w;
    std::vector<std::string> log;
    struct Starter : Component {
        std::vector<std::string>* log;
        bool once = false;
        // Being static, the coroutine holds no pointer to the component, just the reference to the
        // log.
        static Routine body(std::vector<std::string>& l) {
            co_await EndOfFrame{};
            l.push_back("eof");
        }
        void Update(float) override {
            // The routine runs up to its wait inside StartRoutine and logs nothing yet, so
            // "update" is still the first entry.
            if (!once)
                world().StartRoutine(body(*log), this);
            once = true;
            log->push_back("update");
        }
    };
    w.Create("s")->AddComponent<Starter>().log = &log;
    bool rendered = false;
    w.Frame(0.016f, [&] {
        rendered = true;
        log.push_back("render");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"update", "render", "eof"}));
}

TEST(Routines, StoppedRoutineNeverResumesAndOwnerDestructionStopsIt) {
    World w;
    std::vector<std::string> log;
    RoutineHandle h = w.StartRoutine(steps(log, "a"));
    EXPECT_TRUE(w.scheduler.Running(h));
    w.StopRoutine(h);
    EXPECT_FALSE(w.scheduler.Running(h));
    GameObject owner = w.Create("owner");
    auto& comp = owner->AddComponent<Recorder>();
    comp.log = &log;
    comp.tag = "o";
    w.StartRoutine(steps(log, "b"), &comp);
    w.Destroy(owner); // outside a frame: at once
    // Both routines logged their first entry when started; from here on, an entry could come only
    // from a resumption or from the destroyed component.
    log.clear();
    // Enough time to pass every wait in steps: a routine still running would log 1 and 2 in the
    // first frame and 3 in the second.
    for (int i = 0; i < 4; ++i)
        w.Frame(1.0f);
    EXPECT_TRUE(log.empty());
}

// Takes a pointer to the handle because the body runs to its first wait before StartRoutine has
// returned the handle. The caller's variable is filled by the time the next frame resumes the
// routine and reads it.
Routine stopsItself(World& w, RoutineHandle* self, int& after) {
    co_await NextFrame{};
    w.StopRoutine(*self);
    ++after; // the current resumption finishes; it is never resumed again
    co_await NextFrame{};
    ++after;
}

TEST(Routines, ARoutineMayStopItself) {
    World w;
    int after = 0;
    RoutineHandle h;
    h = w.StartRoutine(stopsItself(w, &h, after));
    w.Frame(0.1f);
    w.Frame(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(w.scheduler.count(), 0u);
}

TEST(Objects, DestroyedObjectLivesUntilTheFrameEnds) {
    World w;
    GameObject parent = w.Create("parent");
    GameObject child = w.Create("child", parent.get());
    // Keyed by handle, to show what becomes of an entry whose object dies.
    Dictionary<GameObject, int> table;
    table.Add(child, 1);
    struct Killer : Component {
        GameObject target;
        bool seenAfterDestroy = false;
        void Update(float) override {
            world().Destroy(target);
            // Right after Destroy the handle still reads as present and the parent still has its
            // child; nothing is taken apart in the middle of the updates.
            seenAfterDestroy = static_cast<bool>(target) && target->childCount() == 1;
        }
    };
    auto& killer = w.Create("k")->AddComponent<Killer>();
    killer.target = parent;
    bool aliveAtRender = false;
    w.Frame(0.016f, [&] { aliveAtRender = static_cast<bool>(child); });
    EXPECT_TRUE(killer.seenAfterDestroy);
    EXPECT_TRUE(aliveAtRender);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(child == nullptr);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_FALSE(table.Keys()[0]); // the key reads absent, the entry stays
    // Lookup still finds the entry through a handle that now compares equal to null, so a dead key
    // can be looked up and is not confused with a missing one.
    EXPECT_TRUE(table.ContainsKey(child));
}

TEST(Objects, HierarchySiblingsClonesAndPositions) {
    World w;
    GameObject a = w.Create("a");
    GameObject b = w.Create("b", a.get());
    GameObject c = w.Create("c", a.get());
    EXPECT_EQ(a->GetChild(1), c.get());
    EXPECT_EQ(a->GetChild(2), nullptr);
    // Moving c to the front shifts b from index 0 to 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    a->SetActive(false);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());

    Template t{"Machine", [](Node& n) { n.rect.sizeDelta = {40, 20}; }};
    // The position is given in world space: the copy lands on (100, 200) although its parent sits
    // at the canvas centre.
    GameObject copy = w.Instantiate(t, c.get(), Vector3{100, 200, 0});
    EXPECT_EQ(copy->name, "Machine(Clone)");
    EXPECT_EQ(copy->position(), (Vector3{100, 200, 0}));
    c->localScale = {2, 2, 1};
    EXPECT_EQ(copy->lossyScale(), (Vector3{2, 2, 1}));
    a->rect.anchoredPosition = {10, 0};
    // The copy was placed 100 - 960 = -860 from its parent's centre. Scale 2 doubles that to
    // -1720, and moving a by 10 puts the parent at 970, so x is 970 - 1720 = -750, the same as the
    // expected sum.
    EXPECT_FLOAT_EQ(copy->position().x, 100 + 10 + (100 - 960) * 1.0f);
}

// Activity in the hierarchy is remembered between questions: every change of
// an object's own flag or of its parent must reach everything below it.
TEST(Objects, HierarchyActivityFollowsEveryChange) {
    World w;
    GameObject a = w.Create("a");
    GameObject b = w.Create("b", a.get());
    GameObject c = w.Create("c", b.get());
    GameObject off = w.Create("off");
    off->SetActive(false);
    struct Counter : Component {
        int starts = 0, updates = 0;
        void Start() override { ++starts; }
        void Update(float) override { ++updates; }
    };
    // Has no Update, to check that such a component is still started, and just once.
    struct StartOnly : Component {
        int starts = 0;
        void Start() override { ++starts; }
    };
    auto& counter = c->AddComponent<Counter>();
    auto& startOnly = c->AddComponent<StartOnly>();
    // The steps build on each other: each change applies to the state left by the one before, so
    // their order matters. cActive is the expected activity of c after the change.
    const struct Step {
        const char* what;
        std::function<void()> change;
        bool cActive;
    } steps[] = {
        {"as made", [] {}, true},
        {"grandparent off", [&] { a->SetActive(false); }, false},
        {"grandparent on", [&] { a->SetActive(true); }, true},
        {"moved under an inactive object", [&] { c->SetParent(off.get()); }, false},
        {"moved back", [&] { c->SetParent(b.get()); }, true},
        {"itself off", [&] { c->SetActive(false); }, false},
        {"parent off as well", [&] { b->SetActive(false); }, false},
        {"itself on, parent still off", [&] { c->SetActive(true); }, false},
        {"parent on", [&] { b->SetActive(true); }, true},
        {"the inactive object becomes its grandparent", [&] { b->SetParent(off.get()); }, false},
        {"that object on", [&] { off->SetActive(true); }, true},
    };
    int activeFrames = 0;
    for (const Step& step : steps) {
        // Asked before the change, so the answer is remembered when it comes.
        static_cast<void>(c->activeInHierarchy());
        step.change();
        EXPECT_EQ(c->activeInHierarchy(), step.cActive) << step.what;
        EXPECT_EQ(counter.isActiveAndEnabled(), step.cActive) << step.what;
        w.Frame(0.1f);
        // Adds one for a frame in which c is active, so a single update too many or too few shows
        // up at the step that caused it.
        activeFrames += step.cActive;
        EXPECT_EQ(counter.updates, activeFrames) << step.what;
    }
    // Going inactive and active again does not repeat Start.
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(startOnly.starts, 1);
}

// An object and its parent both destroyed in one frame: both go at its end, with their components.
TEST(Objects, DestroyingAChildAndThenItsParentInOneFrame) {
    World w;
    GameObject parent = w.Create("parent");
    GameObject child = w.Create("child", parent.get());
    child->AddComponent<Image>();
    parent->AddComponent<Image>();
    w.Create("other")->AddComponent<Image>();
    struct Killer : Component {
        GameObject first, second;
        void Update(float) override {
            world().Destroy(first);
            world().Destroy(second);
        }
    };
    auto& killer = w.Create("k")->AddComponent<Killer>();
    killer.first = child;
    killer.second = parent;
    w.Frame(0.1f);
    EXPECT_FALSE(child);
    EXPECT_FALSE(parent);
    // Only the image on "other" is left, and the canvas keeps "other" and "k" as children.
    EXPECT_EQ(w.FindObjectsOfType<Image>().size(), 1u);
    EXPECT_EQ(w.canvas()->childCount(), 2);
}

TEST(Objects, AnchoredPositionOfATopRightElement) {
    World w;
    GameObject star = w.Create("star");
    star->rect.anchorMin = star->rect.anchorMax = {1, 1};
    star->rect.anchoredPosition = {-155, -100};
    // The anchor (1, 1) is the canvas's top right corner, (1920, 1080), and the offset counts from
    // there.
    EXPECT_EQ(star->position(), (Vector3{1920 - 155, 1080 - 100, 0}));
    star->setLocalPosition({0, 0, 0});
    // Local zero is the canvas centre, (960, 540), which lies (-960, -540) from the top right
    // anchor.
    EXPECT_EQ(star->rect.anchoredPosition, (Vec2{-960, -540}));
}

TEST(Input, PressDeliversEnterThenDownAndReleaseClicks) {
    World w;
    std::vector<std::string> log;
    GameObject tile = w.Create("tile");
    tile->rect.anchoredPosition = {100, 100};
    tile->rect.sizeDelta = {50, 50};
    tile->rect.anchorMin = tile->rect.anchorMax = {0, 0};
    auto& r = tile->AddComponent<Recorder>();
    r.log = &log;
    r.tag = "t";
    w.Tap({110, 105});
    w.Frame(0.016f);
    // The input comes before the component's own Start, so pointer handlers must not rely on Start
    // having run.
    EXPECT_EQ(log, (std::vector<std::string>{"t:enter", "t:down", "t:up", "t:start", "t:update"}));
    log.clear();
    w.PointerMove({300, 300}); // off the tile
    w.PointerMove({101, 101}); // back on: enter again
    w.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"t:enter", "t:update"}));
}

TEST(Input, APressStaysAClickOnlyWhileItStaysATap) {
    World w;
    int clicks = 0;
    GameObject big = w.Create("big");
    big->rect.sizeDelta = {1920, 1080};
    auto& button = big->AddComponent<Button>();
    button.AddListener([&] { ++clicks; });
    const float slop = World::kTapSlop;
    struct Case {
        const char* what;
        std::function<void()> gesture;
        bool clicks;
    };
    const Vec2 at{960, 540};
    const std::vector<Case> cases = {
        {"a move within the slop",
         [&] {
             w.PointerMove({at.x + slop - 1, at.y});
         },
         true},
        {"a move beyond it and back",
         [&] {
             w.PointerMove({at.x, at.y - slop - 1});
             w.PointerMove(at);
         },
         false},
        {"a second touch",
         [&] {
             // Touches and pan are set as state that the next frame reads, unlike the moves above,
             // which are pointer calls.
             w.touch.touches = {{1, at, {}}, {2, {at.x + 300, at.y}, {}}};
         },
         false},
        {"a pan drag",
         [&] {
             w.touch.panDrag = {4, 0};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        w.PointerDown(at);
        w.Frame(0.016f);
        EXPECT_TRUE(button.pressed);
        c.gesture();
        w.Frame(0.016f);
        // The gesture is cleared before the release, so a press it cancelled has to stay cancelled
        // and not revive.
        w.touch = {};
        EXPECT_EQ(button.pressed, c.clicks) << "a press that became a gesture no longer shows pressed";
        w.PointerUp(at);
        w.Frame(0.016f);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_FALSE(button.pressed);
    }
    // A release far from its press, with no move reported between them.
    clicks = 0;
    w.PointerDown(at);
    w.PointerUp({at.x + 200, at.y});
    w.Frame(0.016f);
    EXPECT_EQ(clicks, 0);
}

TEST(Input, HiddenPanelGroupLetsTapsThroughAndDisabledGroupBlocksClicks) {
    World w;
    int clicks = 0;
    GameObject below = w.Create("below");
    below->rect.sizeDelta = {1920, 1080};
    auto& button = below->AddComponent<Button>();
    button.AddListener([&] { ++clicks; });
    GameObject panel = w.Create("panel");
    panel->rect.sizeDelta = {1920, 1080};
    panel->AddComponent<Image>();
    auto& group = panel->AddComponent<PanelGroup>();

    w.Tap({960, 540});
    w.Frame(0.016f);
    EXPECT_EQ(clicks, 0); // the shown panel catches the tap
    group.Hide();
    w.Tap({960, 540});
    w.Frame(0.016f);
    EXPECT_EQ(clicks, 1);

    // This group sits on the button's own node, which counts just as a group on a parent would.
    auto& outer = below->AddComponent<PanelGroup>();
    outer.interactable = false;
    w.TapObject(below);
    EXPECT_EQ(clicks, 1);
}

TEST(Tweens, MoveOverTimeThenCallBack) {
    World w;
    GameObject g = w.Create("worker");
    g->setPosition({0, 0, 0});
    bool arrived = false;
    w.MoveTween(g, {100, 0, 0}, 1.0f, [&] { arrived = true; });
    w.Frame(0.25f);
    EXPECT_FLOAT_EQ(g->position().x, 25);
    EXPECT_FALSE(arrived);
    // Total time is now 1.25 s for a 1 s tween: the position stops at the target instead of
    // running on to 125, and the callback comes in the same frame.
    w.Frame(1.0f);
    EXPECT_FLOAT_EQ(g->position().x, 100);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(w.tweenCount(), 0u);
}

TEST(Scenes, LoadingDuringAFrameReplacesTheSceneAtItsEnd) {
    World w;
    w.RegisterScene(0, [](World& world) { world.Create("menu"); });
    w.RegisterScene(1, [](World& world) { world.Create("factory"); });
    w.LoadScene(0);
    ASSERT_NE(w.canvas()->Find("menu"), nullptr);
    GameObject menuButton = w.canvas()->Find("menu")->handle();
    menuButton->AddComponent<Button>().AddListener([&] { w.LoadScene(1); });
    struct Tapper : Component {
        GameObject target;
        // The tap reaches the button's listener during Update, so LoadScene is called in the
        // middle of a frame.
        void Update(float) override { world().TapObject(target); }
    };
    w.Create("tapper")->AddComponent<Tapper>().target = menuButton;
    w.Frame(0.016f);
    EXPECT_EQ(w.currentScene(), 1);
    // The old scene's objects are gone, so handles kept from it read as absent.
    EXPECT_FALSE(menuButton);
    EXPECT_NE(w.canvas()->Find("factory"), nullptr);
    EXPECT_EQ(w.services.loadedScenes, (std::vector<int>{0, 1}));
}

TEST(Slider, ValueIsClampedAndChangesNotify) {
    World w;
    auto& s = w.Create("s")->AddComponent<Slider>();
    s.maxValue = 10;
    std::vector<float> seen;
    s.AddListener([&](float v) { seen.push_back(v); });
    s.SetValue(12);
    s.SetValue(12);
    s.SetValue(-3);
    s.SetMaxValue(0);
    // 12 is cut to 10 and notifies; the second 12 also becomes 10, which is no change. -3 is
    // raised to 0 and notifies, and lowering the maximum to 0 leaves the value as it is.
    EXPECT_EQ(seen, (std::vector<float>{10, 0}));
    EXPECT_EQ(s.value(), 0);
}

} // namespace
} // namespace akk
