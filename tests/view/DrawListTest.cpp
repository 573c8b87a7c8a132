// A frame draws only when something the player sees changed: the window's
// renderer is stood in for by one that draws from the same draw list and
// counts its draw calls.
#include "view/DrawList.h"

#include "floor/FloorFixture.h"
#include "persistence/FullGame.h"
#include "persistence/SaveSystem.h"
#include "support/FactoryFixture.h"
#include "view/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace akk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Draws as the window does, from the draw list and only when it changed;
// every image, slider and label drawn is one call.
struct CountingRenderer {
    DrawList list;
    // Scale, offset and size in pixels: at scale 1 a canvas of 1920 by 1080 fills the window
    // exactly. The resize case halves all of it.
    Viewport viewport{1, 0, 0, 1920, 1080};
    // Gives the animation step of an item. It stays empty except in the test of the working
    // picture.
    std::function<int(const DrawItem&)> step;
    int calls = 0;

    void Render(const World& world) {
        // Collect tells whether anything visible changed; if not, calls keeps the 0 set by Frame.
        if (!list.Collect(world, viewport, step))
            return;
        // An item can carry more than one part, so one with both an image and a text counts as two
        // calls.
        for (const DrawItem& item : list.items())
            calls += int{item.hasImage} + int{item.hasSlider} + int{item.hasText};
    }
    // One frame; the draw calls it made.
    int Frame(World& world, float dt = kDt) {
        calls = 0;
        // The drawing is passed in as a callback, so the list is collected inside the world's
        // frame and not after it.
        world.Frame(dt, [&] { Render(world); });
        return calls;
    }
    // Frames until no tween runs and a frame draws nothing; false if that
    // takes longer than half a minute.
    bool Settle(World& world) {
        for (int i = 0; i < 60 * 30; ++i)
            if (Frame(world) == 0 && world.tweenCount() == 0)
                return true;
        return false;
    }
};

Routine renameAfter(TextLabel& label, float seconds) {
    // The label is held by reference over the wait, so it must live until the routine goes on.
    // Here the same world owns the label and runs the routine.
    co_await Seconds(seconds);
    label.text = "Neu";
}

Routine restateAfter(TextLabel& label, float seconds) {
    co_await Seconds(seconds);
    label.text = label.text; // the same text again: nothing to see
}

// A small scene: a panel with a label, a button and a slider, and a hidden panel.
struct SmallScene {
    World world;
    CountingRenderer renderer;
    // These plain pointers refer to objects the world owns, so they hold only as long as the world
    // does and the objects are not destroyed.
    Node* panel;
    TextLabel* label;
    Button* button;
    Slider* slider;
    Node* hiddenBox;
    SmallScene() {
        panel = world.Create("Panel").get();
        panel->AddComponent<PanelGroup>();
        panel->AddComponent<Image>();
        Node* l = world.Create("Label", panel).get();
        label = &l->AddComponent<TextLabel>();
        label->text = "Alt";
        Node* b = world.Create("Button", panel).get();
        b->AddComponent<Image>();
        button = &b->AddComponent<Button>();
        Node* s = world.Create("Slider", panel).get();
        slider = &s->AddComponent<Slider>();
        slider->interactable = true;
        Node* hidden = world.Create("Hidden").get();
        // Hidden through its group and not deactivated, so the box inside stays active and only
        // the group's transparency keeps it from being drawn.
        hidden->AddComponent<PanelGroup>().Hide();
        hiddenBox = world.Create("Box", hidden).get();
        hiddenBox->AddComponent<Image>();
    }
};

TEST(Drawing, AFrameWithoutChangeDrawsNothingAndEachVisibleChangeDraws) {
    struct Case {
        const char* what;
        std::function<void(SmallScene&)> change;
        // Counts frames in which anything was drawn, not draw calls. The 90 frames are 1.5
        // seconds, enough for the half-second routines and the longest tween to finish.
        int drawingFrames; // of the 90 frames after the change
    };
    const std::vector<Case> cases = {
        {"nothing", [](SmallScene&) {}, 0},
        {"a routine sets the same text again",
         [](SmallScene& s) { s.world.StartRoutine(restateAfter(*s.label, 0.5f)); }, 0},
        {"a change inside a transparent panel",
         [](SmallScene& s) {
             s.hiddenBox->GetComponent<Image>()->color = {1, 0, 0, 1};
         },
         0},
        {"a routine changes a text after half a second",
         [](SmallScene& s) { s.world.StartRoutine(renameAfter(*s.label, 0.5f)); }, 1},
        // A tween of 60.5 frames moves the object on each of 61 frames.
        {"a move tween",
         [](SmallScene& s) {
             // The half frame keeps the end clear of rounding: after 60 frames the tween is at 60
             // / 60.5 and just short, and the 61st frame completes it.
             s.world.MoveTween(s.label->gameObject(), {500, 400, 0}, 60.5f / 60);
         },
         61},
        {"a slider dragged to a new value", [](SmallScene& s) { s.slider->SetValue(0.4f); }, 1},
        {"a slider set to the value it has", [](SmallScene& s) { s.slider->SetValue(s.slider->value()); }, 0},
        {"a button pressed", [](SmallScene& s) { s.button->pressed = true; }, 1},
        {"a button no longer interactable", [](SmallScene& s) { s.button->interactable = false; }, 1},
        {"a panel fading", [](SmallScene& s) { s.panel->GetComponent<PanelGroup>()->alpha = 0.5f; }, 1},
        {"a hidden panel shown",
         [](SmallScene& s) { s.hiddenBox->parent()->GetComponent<PanelGroup>()->Show(); }, 1},
        {"an object deactivated", [](SmallScene& s) { s.label->node().SetActive(false); }, 1},
        {"an object put last among its siblings", [](SmallScene& s) { s.label->node().SetAsLastSibling(); },
         1},
        {"a scale",
         [](SmallScene& s) {
             s.panel->localScale = {1.1f, 1.1f, 1};
         },
         1},
        {"a window resized",
         [](SmallScene& s) {
             // Nothing in the scene itself changes here; a different viewport alone must cause one
             // drawing.
             s.renderer.viewport = {0.5f, 0, 0, 960, 540};
         },
         1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no change carries over into the next.
        SmallScene s;
        EXPECT_GT(s.renderer.Frame(s.world), 0) << "the first frame draws the scene";
        // Without this quiet frame, a drawing left over from the first one could be counted as the
        // effect of the change.
        EXPECT_EQ(s.renderer.Frame(s.world), 0) << "an unchanged second frame draws nothing";
        c.change(s);
        int drawing = 0;
        for (int i = 0; i < 90; ++i)
            drawing += s.renderer.Frame(s.world) > 0;
        EXPECT_EQ(drawing, c.drawingFrames) << c.what;
    }
}

TEST(Drawing, AWorkingPictureDrawsWhenItsAnimationStepChanges) {
    World world;
    Node* machine = world.Create("Machine").get();
    machine->AddComponent<Image>().picture = "machine";
    auto& anim = machine->AddComponent<Animator>();
    CountingRenderer renderer;
    // Four steps a second, as a backend with four pictures a cycle would draw them.
    renderer.step = [&world](const DrawItem&) { return static_cast<int>(world.time() * 4) % 4; };
    renderer.Frame(world);
    int drawing = 0;
    for (int i = 0; i < 60; ++i)
        drawing += renderer.Frame(world) > 0;
    // The step function has changed its value during this second too, so an animation step must
    // count only while the animator is active.
    EXPECT_EQ(drawing, 0) << "an idle machine";
    anim.SetBool("Active", true);
    drawing = 0;
    for (int i = 0; i < 60; ++i)
        drawing += renderer.Frame(world) > 0;
    // 60 frames cross four step changes, one every 15 frames, and switching the animation on draws
    // once more: 4 + 1 = 5.
    EXPECT_EQ(drawing, 5) << "the first frame of the animation and four steps within the second";
}

// The real factory scene, restored from a late-game save.
class LateGameDrawing : public testing::FactoryFixture {
protected:
    // Writes a full record into the data directory before the scene is built, so that start-up
    // finds it there as a normal save. With busy one contract is about to end; otherwise all of
    // them are paid out and no coins are left to move.
    void Restore(bool busy) {
        PlayerInfoPtr p = testing::MakeFullGame();
        if (busy) {
            // One contract ends at once: its coins come up and bob.
            AufgabePtr last = (*p->_ActiveContractsInfos)[p->_ActiveContractsInfos->Count() - 1];
            (*p->RunningContractInfoByContract)[last]->timeLeftTillFinish = 0.1f;
        } else {
            testing::PayOutEveryContract(*p);
        }
        SaveSystem::SaveAccountInformation(*p, dataDir);
        // The save must be completely on disk before start-up reads it.
        SaveSystem::WaitForWrites();
        Build();
        // Runs start-up in a frame without time and draws the first whole picture, so this does
        // not count in the tests.
        renderer.Frame(world, 0.0f);
    }
    CountingRenderer renderer;
};

TEST_F(LateGameDrawing, AnIdleHallDrawsNothingForMinutesAutosavesIncluded) {
    Restore(false);
    // The workers walk back to their machines, one after the other.
    for (int i = 0; i < 60 * 60; ++i)
        renderer.Frame(world);
    int drawing = 0;
    for (int i = 0; i < 60 * 60 * 2; ++i)
        drawing += renderer.Frame(world) > 0;
    EXPECT_EQ(drawing, 0);
    SaveSystem::WaitForWrites();
    EXPECT_TRUE(saveFileExists());
}

TEST_F(LateGameDrawing, BobbingCoinsDrawEveryFrame) {
    Restore(true);
    for (int i = 0; i < 30; ++i)
        renderer.Frame(world);
    // Makes sure that there is something moving before the frames are counted, or a result of 0
    // would say nothing about the coins.
    ASSERT_FALSE(fm->CoinsToRoutineDict.Count() == 0) << "the contract's coins bob";
    int drawing = 0;
    for (int i = 0; i < 60; ++i)
        drawing += renderer.Frame(world) > 0;
    // The coins move in every frame, so not one of the 60 may be skipped.
    EXPECT_EQ(drawing, 60);
}

// Boxes on the canvas for the tests of where a frame draws again.
struct Boxes {
    World world;
    DrawList list;
    Viewport viewport{1, 0, 0, 1920, 1080};
    // The position is the middle of the box: one of 1920 by 1080 at (960, 540) covers the whole
    // canvas. For a child it is still the place on the canvas, not relative to the parent.
    Node* Add(const char* name, float x, float y, float w, float h, Node* parent = nullptr) {
        Node* n = world.Create(name, parent).get();
        n->rect.sizeDelta = {w, h};
        n->setPosition({x, y, 0});
        n->AddComponent<Image>();
        return n;
    }
    void Frame() {
        // The result of Collect is not needed, as the list itself keeps the changed places until
        // MarkDrawn() is called.
        world.Frame(kDt, [&] { list.Collect(world, viewport); });
    }
    // The pixels of the object's item as last collected (empty when it is not drawn).
    PixelRect Place(const Node* n) const {
        for (const DrawItem& item : list.items())
            if (item.node == n)
                return PixelsOf(item.x, item.y, item.w, item.h);
        return {};
    }
};

// The order in which the list reports its places does not matter to the tests, so both sides are
// sorted by their edges before they are compared.
std::vector<PixelRect> sorted(std::vector<PixelRect> v) {
    std::sort(v.begin(), v.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.x0, a.y0, a.x1, a.y1) < std::tie(b.x0, b.y0, b.x1, b.y1);
    });
    return v;
}

TEST(ChangedPlaces, AreTheOldAndNewPlacesOfWhatChangedAndNothingElse) {
    struct Case {
        const char* what;
        // Changes the scene; gives the places expected from the places before and after.
        std::function<std::vector<PixelRect>(Boxes&, Node* a, Node* b, Node* c)> change;
    };
    const std::vector<Case> cases = {
        {"nothing",
         [](Boxes& s, Node*, Node*, Node*) {
             s.Frame();
             return std::vector<PixelRect>{};
         }},
        {"a box moved far: its old place and its new one",
         [](Boxes& s, Node* a, Node*, Node*) {
             // The old place has to be read before the frame, because the list holds only the
             // items as last collected.
             const PixelRect before = s.Place(a);
             a->setPosition({1500, 900, 0});
             s.Frame();
             return std::vector<PixelRect>{before, s.Place(a)};
         }},
        {"a box moved a little: one place holding both",
         [](Boxes& s, Node* a, Node*, Node*) {
             const PixelRect before = s.Place(a);
             // The box is 100 wide and moves by 10, from 150..250 to 160..260. The two places
             // overlap and are reported as one, 150..260.
             a->setPosition({210, 200, 0});
             s.Frame();
             return std::vector<PixelRect>{Union(before, s.Place(a))};
         }},
        {"a box moved twice before the picture was drawn: each place it stood",
         [](Boxes& s, Node* a, Node*, Node*) {
             const PixelRect before = s.Place(a);
             a->setPosition({1000, 900, 0});
             // No MarkDrawn() comes between the two frames, so the second one adds to the places
             // of the first and does not replace them.
             s.Frame();
             const PixelRect between = s.Place(a);
             a->setPosition({1500, 900, 0});
             s.Frame();
             return std::vector<PixelRect>{before, between, s.Place(a)};
         }},
        {"a box recoloured",
         [](Boxes& s, Node*, Node* b, Node*) {
             b->GetComponent<Image>()->color = {1, 0, 0, 1};
             s.Frame();
             return std::vector<PixelRect>{s.Place(b)};
         }},
        {"a box hidden: the place it leaves",
         [](Boxes& s, Node*, Node*, Node* c) {
             // Once hidden, the box has no item any more and Place would give an empty rectangle.
             const PixelRect before = s.Place(c);
             c->SetActive(false);
             s.Frame();
             return std::vector<PixelRect>{before};
         }},
        {"a box shown",
         [](Boxes& s, Node*, Node*, Node*) {
             Node* d = s.Add("D", 1700, 200, 100, 100);
             s.Frame();
             return std::vector<PixelRect>{s.Place(d)};
         }},
        {"a box moved half out of the window: its place inside it",
         [](Boxes& s, Node*, Node* b, Node*) {
             const PixelRect before = s.Place(b);
             b->setPosition({1900, 540, 0});
             s.Frame();
             PixelRect after = s.Place(b);
             // The box now reaches from 1850 to 1950, but places are cut at the window's edge, so
             // only the part up to 1920 is expected.
             after.x1 = 1920;
             return std::vector<PixelRect>{before, after};
         }},
    };
    for (const Case& c : cases) {
        Boxes s;
        // The boxes stand far apart, so their places cannot run together unless a case moves them
        // there.
        Node* a = s.Add("A", 200, 200, 100, 100);
        Node* b = s.Add("B", 960, 540, 100, 100);
        Node* cc = s.Add("C", 1600, 540, 100, 100);
        s.Frame();
        EXPECT_TRUE(s.list.wholeDirty()) << "the first picture is drawn whole";
        // Tells the list that its picture is on the screen; from here on only what the case
        // changes is collected.
        s.list.MarkDrawn();
        const std::vector<PixelRect> expected = c.change(s, a, b, cc);
        EXPECT_FALSE(s.list.wholeDirty()) << c.what;
        EXPECT_EQ(sorted(s.list.dirty()), sorted(expected)) << c.what;
    }
}

TEST(ChangedPlaces, TooManyOrANewViewportMeanTheWholeWindow) {
    Boxes s;
    std::vector<Node*> boxes;
    // Makes one box more than places are kept apart. Twelve go in a row, each 50 wide and 150 from
    // the next, so the gaps of 100 keep their places from being joined.
    for (std::size_t i = 0; i <= DrawList::kMaxDirtyRects; ++i)
        boxes.push_back(s.Add("Box", 100 + 150.0f * static_cast<float>(i % 12),
                              200 + 400.0f * static_cast<float>(i / 12), 50, 50));
    s.Frame();
    s.list.MarkDrawn();
    for (std::size_t i = 0; i < DrawList::kMaxDirtyRects; ++i)
        boxes[i]->GetComponent<Image>()->color = {0, 1, 0, 1};
    s.Frame();
    EXPECT_FALSE(s.list.wholeDirty()) << "as many places as are kept apart";
    EXPECT_EQ(s.list.dirty().size(), DrawList::kMaxDirtyRects);
    // Nothing was marked as drawn since the last frame, so this one place comes on top of a list
    // that is already full.
    boxes.back()->GetComponent<Image>()->color = {0, 1, 0, 1};
    s.Frame();
    EXPECT_TRUE(s.list.wholeDirty()) << "one more";
    s.list.MarkDrawn();
    s.viewport = {0.5f, 0, 0, 960, 540};
    s.Frame();
    EXPECT_TRUE(s.list.wholeDirty()) << "a resized window";
}

// A backend that keeps its picture, as a grid of what covers each pixel: it
// draws the places that changed again, each from the bottom up with every
// item reaching into it. Its picture must always be the one a whole redraw gives.
struct KeptPicture {
    // One cell stands for one pixel of a window at scale 0.1, which keeps the comparison in each
    // frame small.
    static constexpr int kW = 192, kH = 108; // a tenth of the canvas
    std::vector<std::uint64_t> kept = std::vector<std::uint64_t>(kW * kH, 0);
    // The picture to compare with: painted on an empty grid in one go, without anything kept from
    // earlier frames.
    std::vector<std::uint64_t> Whole(const DrawList& list) const {
        std::vector<std::uint64_t> px(kW * kH, 0);
        paint(list, px, {0, 0, kW, kH});
        return px;
    }
    void Update(DrawList& list) {
        if (list.wholeDirty())
            paint(list, kept, {0, 0, kW, kH});
        else
            for (const PixelRect& d : list.dirty())
                paint(list, kept, d);
        // Must come last, because it ends the collection of the places that were just painted.
        list.MarkDrawn();
    }
    static void paint(const DrawList& list, std::vector<std::uint64_t>& px, PixelRect clip) {
        // The place is emptied first. Where an object has gone there may be no item left to paint
        // over it, and its old ink would stay.
        for (int y = clip.y0; y < clip.y1; ++y)
            for (int x = clip.x0; x < clip.x1; ++x)
                px[static_cast<std::size_t>(y * kW + x)] = 0;
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            const DrawItem& item = list.items()[i];
            // Uses the list's own reach, so a reach that is too small would leave an item out of a
            // changed place and show up as a difference from the whole redraw.
            if (!list.reach(i).Intersects(clip))
                continue;
            // What the item looks like: which object, in which colour.
            const std::uint64_t ink = (reinterpret_cast<std::uintptr_t>(item.node) << 8) ^
                                      static_cast<std::uint64_t>(item.imageColor.r * 255) ^
                                      (static_cast<std::uint64_t>(item.alpha * 255) << 4);
            const PixelRect r = PixelsOf(item.x, item.y, item.w, item.h);
            // Painting stays inside both the item and the place, and later items overwrite earlier
            // ones as they do on the screen.
            for (int y = std::max(r.y0, clip.y0); y < std::min(r.y1, clip.y1); ++y)
                for (int x = std::max(r.x0, clip.x0); x < std::min(r.x1, clip.x1); ++x)
                    px[static_cast<std::size_t>(y * kW + x)] = ink;
        }
    }
};

TEST(ChangedPlaces, DrawingOnlyThemKeepsThePictureAWholeRedrawGives) {
    Boxes s;
    s.viewport = {0.1f, 0, 0, KeptPicture::kW, KeptPicture::kH};
    // Added first and thus painted first, below everything else.
    s.Add("Backdrop", 960, 540, 1920, 1080);
    Node* under = s.Add("Under", 500, 500, 300, 300);
    Node* over = s.Add("Over", 600, 550, 300, 200); // covers part of "Under"
    Node* panel = s.Add("Panel", 1400, 300, 600, 400);
    Node* inPanel = s.Add("InPanel", 0, 0, 100, 100, panel);
    inPanel->setPosition({1400, 300, 0});
    Node* walker = s.Add("Walker", 100, 100, 80, 120);
    KeptPicture picture;
    s.Frame();
    picture.Update(s.list);
    // 1.5 seconds are 90 of the 120 frames and the panel's second is 60, so the moves overlap with
    // most of the changes below and the last frames come to rest.
    s.world.MoveTween(walker->handle(), {1800, 900, 0}, 1.5f); // crosses everything
    s.world.MoveTween(panel->handle(), {300, 800, 0}, 1.0f);   // takes its content along
    int places = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 20)
            under->GetComponent<Image>()->color = {0.5f, 0, 0, 1}; // partly covered
        if (frame == 40)
            over->SetActive(false); // uncovers it
        if (frame == 70)
            over->SetActive(true);
        // The walker's and the panel's moves are over by now; fading the group has to repaint the
        // panel together with the box inside it.
        if (frame == 90)
            panel->AddComponent<PanelGroup>().alpha = 0.5f;
        s.Frame();
        // Counted before Update, which marks the places as drawn. A list that asked for the whole
        // picture each time would pass the comparison too, so the sum must end above 0.
        places += s.list.wholeDirty() ? 0 : static_cast<int>(s.list.dirty().size());
        picture.Update(s.list);
        // Checked after every frame, so the first wrong pixel is reported with the frame it
        // appeared in.
        ASSERT_EQ(picture.kept, picture.Whole(s.list)) << "frame " << frame;
    }
    EXPECT_GT(places, 0) << "the frames drew places, not the whole picture";
}

class HoverDrawing : public testing::FloorFixture {};

TEST_F(HoverDrawing, APointerOverTheFloorDrawsAndAStillPointerDoesNot) {
    EnterBuildMode();
    Choose(0);
    const World::Box b = world.WorldRect(*Tile(10, 6));
    const Vec2 centre{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    // The introduction's notices are read until the floor is in reach.
    for (int i = 0; i < 10 && world.HitTest(centre) != Tile(10, 6).get(); ++i)
        Click(parts.notifyContinueButton);
    ASSERT_EQ(world.HitTest(centre), Tile(10, 6).get());
    CountingRenderer renderer;
    // The renderer is new and would draw the whole scene at first, and closing the notices may
    // leave tweens running. Both must be over before the pointer's effect can be counted.
    ASSERT_TRUE(renderer.Settle(world));
    world.PointerMove(centre);
    EXPECT_GT(renderer.Frame(world), 0) << "the carried machine and the tiles it would cover light up";
    EXPECT_EQ(renderer.Frame(world), 0);
    // One pixel to the right of the middle is still on tile (10, 6), so the same tiles stay lit.
    world.PointerMove({centre.x + 1, centre.y});
    EXPECT_EQ(renderer.Frame(world), 0) << "a move within the same tile changes nothing";
}

} // namespace
} // namespace akk
