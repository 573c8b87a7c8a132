// The factory hall under the fingers, headless, in the real scene: two
// fingers zoom it within its bounds, one finger moves it within the screen,
// lifting them starts one glide, and nothing happens while a panel covers
// the hall. The mouse wheel and a drag do the same for a mouse; a tap on a
// zoomed tile places on that tile. A pinch or a pan over a machine is no tap
// on it.
#include "shell/ZoomScript.h"
#include "floor/FloorFixture.h"
#include "support/Visible.h"

#include <cmath>
#include <functional>
#include <map>

namespace akk::testing {
namespace {

class Zoom : public FloorFixture {
protected:
    // Starts each test with no cover over the hall; the final check makes that a precondition,
    // because with canZoom() false every gesture test below would see a still hall for the wrong
    // reason.
    void SetUp() override {
        FloorFixture::SetUp();
        PutAwayMessages(); // the welcome notice and what waits behind it
        zoom = world.FindObjectOfType<ZoomScript>();
        ASSERT_NE(zoom, nullptr);
        ASSERT_TRUE(zoom->canZoom());
    }
    Node& hall() const { return *zoom->gameCanvas; }
    // Reads x only; ScaleStaysWithinOneAndFourWithZeroDepth checks that y follows and that z stays
    // 0.
    float scale() const { return hall().localScale.x; }
    Vector3 position() const { return hall().position(); }

    // One frame with these fingers down: position and movement since the last frame.
    void Fingers(std::vector<std::pair<Vec2, Vec2>> fingers) {
        // Ids are given by order in the list, so the same finger keeps its id over successive
        // calls.
        world.touch.touches.clear();
        std::int32_t id = 0;
        for (auto [at, moved] : fingers)
            world.touch.touches.push_back({id++, at, moved});
        world.Frame(kDt);
        // Cleared again after the frame, so that a following Lift() really is a frame without
        // fingers, which is what starts a glide.
        world.touch.touches.clear();
    }
    // Two fingers about the middle of the screen moving apart (or together) by a distance.
    void Pinch(float change, Vec2 centre = {960, 540}) {
        // The fingers stood 400 apart a frame ago and now stand 400 + change apart, half of the
        // change made by each. With change 20 they go from 400 to 420 and report movements of -10
        // and +10.
        const float d = 200;
        Fingers({{{centre.x - d - change / 2, centre.y}, {-change / 2, 0}},
                 {{centre.x + d + change / 2, centre.y}, {change / 2, 0}}});
    }
    // The finger is always reported at the same place; only its movement differs between calls.
    void Pan(Vec2 by) { Fingers({{{800, 500}, by}}); }
    void Lift(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Frame(kDt);
    }
    // Sets the scale without a gesture, so lastDelta stays as it was and no glide follows. The
    // clamp is needed because a position allowed at a larger scale can lie out of bounds at a
    // smaller one. Otherwise the hall stays where the previous step left it; tests that need it
    // centred place it themselves.
    void ZoomTo(float s) {
        hall().localScale = {s, s, 0};
        hall().setPosition(zoom->ClampPositionInsideScreen(position()));
    }

    ZoomScript* zoom = nullptr;
};

TEST_F(Zoom, StartSetsSixtyFramesAndTheReadoutIsHiddenInPlay) {
    EXPECT_EQ(world.services.targetFrameRate, 60);
    ASSERT_NE(zoom->DebugText, nullptr);
    world.Frame(kDt);
    // The text is written even while the readout is hidden. The leading digit is lastDelta, 0 here
    // as there has been no gesture yet.
    EXPECT_EQ(zoom->DebugText->text, "0True");
    EXPECT_FALSE(SeenByPlayer(&zoom->DebugText->node()));
    zoom->ShowDebugReadout(true);
    EXPECT_TRUE(SeenByPlayer(&zoom->DebugText->node()));
    Pinch(10);
    EXPECT_EQ(zoom->DebugText->text, "Last delta: 0\n(1.00, 1.00, 1.00)") << "the scale before the step";
    Pan({3, 4});
    // The readout runs one gesture behind: the pan's frame still shows the 1 of the pinch before
    // it, and the 2 of the pan appears only in the empty frame that follows.
    EXPECT_EQ(zoom->DebugText->text.rfind("Last delta: 1\npos: (", 0), 0u) << zoom->DebugText->text;
    Lift();
    EXPECT_EQ(zoom->DebugText->text, "2True\n entered FadePan()");
    zoom->ShowDebugReadout(false);
    EXPECT_FALSE(SeenByPlayer(&zoom->DebugText->node()));
}

TEST_F(Zoom, AnyPanelShownOrTheHallHiddenStopsEveryGesture) {
    std::vector<PanelGroup*> covers = {zoom->AuftragsPanel_CG,
                                       zoom->MaschinenSteureung_CG,
                                       zoom->Auftragszeitubersicht_CG,
                                       zoom->Auftragsubersicht_CG,
                                       zoom->Store_CG,
                                       zoom->MES_CG,
                                       zoom->ErrorPanel_CG,
                                       zoom->NotifyPanel_CG,
                                       zoom->OptionsPanel_CG,
                                       zoom->LevelAufstiegPanel_CG,
                                       zoom->WartungPanel_CG,
                                       zoom->MitarbeiterPanel_CG};
    PanelGroup* own = hall().GetComponent<PanelGroup>();
    // The hall's own group works the other way round from the covers: it has to be fully opaque
    // for gestures to count, while a cover has to be fully transparent.
    covers.push_back(own);
    for (PanelGroup* g : covers) {
        ASSERT_NE(g, nullptr);
        SCOPED_TRACE(g->node().name);
        // At scale 2 the hall has room to zoom both ways and to move. At scale 1 the clamp would
        // hold it at the centre and hide a pan that got through.
        ZoomTo(2);
        const Vector3 at = position();
        // Pretends a pinch has just ended, so the empty frames below would start a glide if the
        // cover did not prevent it.
        zoom->lastDelta = 1;
        const float before = g->alpha;
        // The smallest departures count: 0.01 on a cover or 0.99 on the hall is enough to stop
        // everything.
        g->alpha = g == own ? 0.99f : 0.01f;
        EXPECT_FALSE(zoom->canZoom());
        const std::size_t routines = world.scheduler.count();
        Pinch(30);
        Pan({-40, 25});
        world.touch.wheelNotches = 2;
        world.touch.wheelPoint = {300, 300};
        world.touch.panDrag = {50, 50};
        Lift(3);
        EXPECT_EQ(scale(), 2.0f);
        EXPECT_EQ(position(), at);
        EXPECT_EQ(zoom->lastDelta, 1) << "no glide started";
        EXPECT_EQ(world.scheduler.count(), routines);
        // Both are put back so that the next round tests its own group alone.
        g->alpha = before;
        zoom->lastDelta = 0;
    }
}

// Not only the twelve named covers: every panel and message card the scene
// has, found by walking its layers, holds the hall still while it shows
// (the glossary too, whose wheel once zoomed the hall behind it).
TEST_F(Zoom, EveryPanelAndMessageOfTheSceneHoldsTheHallStill) {
    // Only direct children of the two layers are looked at. The readout is left out because it has
    // a panel group too but is no cover.
    std::vector<PanelGroup*> panels;
    for (Node* layer : {parts.panels, parts.messages})
        for (std::int32_t i = 0; i < layer->childCount(); ++i)
            if (auto* g = layer->GetChild(i)->GetComponent<PanelGroup>();
                g && &g->node() != &zoom->DebugText->node())
                panels.push_back(g);
    // More than the twelve groups named in the test above, so the walk has to have found at least
    // one that is not in that list.
    ASSERT_GE(panels.size(), 13u);
    EXPECT_NE(std::find(panels.begin(), panels.end(), fm->_GlossarPanelCG), panels.end());
    for (PanelGroup* g : panels) {
        SCOPED_TRACE(g->node().name);
        // The panel must start hidden, otherwise the stillness below could not be put down to
        // showing it.
        ASSERT_FALSE(g->shown());
        ZoomTo(2);
        const Vector3 at = position();
        InFrame([g] { g->Show(); });
        EXPECT_FALSE(zoom->canZoom());
        // Wheel and drag come in frames of their own here, so neither can mask the other.
        world.touch.wheelNotches = 3;
        world.touch.wheelPoint = {700, 400};
        world.Frame(kDt);
        world.touch.panDrag = {80, -60};
        world.Frame(kDt);
        Pinch(40);
        Pan({30, 30});
        Lift(3);
        EXPECT_EQ(scale(), 2.0f);
        EXPECT_EQ(position(), at);
        InFrame([g] { g->Hide(); });
    }
    // With all of them gone the wheel zooms again.
    world.touch.wheelNotches = 2;
    // A notch is worth a quarter of scale: two of them take 2 to 2.5.
    world.touch.wheelPoint = {960, 540};
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(scale(), 2.5f);
}

TEST_F(Zoom, TinyPinchChangesNothingAndKeepsTheLastGesture) {
    // A 2 marks an earlier pan; a pinch that counted would overwrite it with 1.
    zoom->lastDelta = 2;
    const Vector3 at = position();
    Pinch(0.008f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_EQ(position(), at);
    EXPECT_EQ(zoom->lastDelta, 2);
    // Once past the threshold, the step does not depend on how far the fingers moved: 0.05 here
    // and 20 in other tests both add 0.05 to the scale.
    Pinch(0.05f);
    EXPECT_FLOAT_EQ(scale(), 1.05f);
    EXPECT_EQ(zoom->lastDelta, 1);
}

TEST_F(Zoom, ScaleStaysWithinOneAndFourWithZeroDepth) {
    struct Case {
        float from, change, expected;
        // The direction is recorded even where the limit leaves the scale unchanged, as in the
        // first two rows. In the third, 3.98 + 0.05 would be 4.03 and is cut to 4.
        std::int32_t gesture;
    };
    for (const Case& c :
         {Case{1, -20, 1, -1}, Case{4, 20, 4, 1}, Case{3.98f, 20, 4, 1}, Case{2, -20, 1.95f, -1}}) {
        SCOPED_TRACE(c.from);
        ZoomTo(c.from);
        Pinch(c.change);
        EXPECT_FLOAT_EQ(scale(), c.expected);
        EXPECT_FLOAT_EQ(hall().localScale.y, c.expected);
        EXPECT_EQ(hall().localScale.z, 0.0f);
        EXPECT_EQ(zoom->lastDelta, c.gesture);
        // Rows two and three both expect 1, so without the reset the third could pass on the value
        // left by the second.
        zoom->lastDelta = 0;
    }
}

TEST_F(Zoom, AtScaleOneTheHallCannotMoveAndAtTwoItStopsAtTheScreenEdge) {
    // At scale s the hall's centre may lie between 1920 - 960s and 960s across, and between 1080 -
    // 540s and 540s up. For s = 1 both ranges shrink to the single point (960, 540); for s = 2
    // they are 0 to 1920 and 0 to 1080.
    const Vector3 centre{960, 540, 0};
    EXPECT_EQ(position(), centre);
    Pan({120, -80});
    EXPECT_EQ(position(), centre);
    // The clamp also drops the depth: the 7 comes back as 0.
    EXPECT_EQ(zoom->ClampPositionInsideScreen({5000, -5000, 7}), centre);

    ZoomTo(2);
    // A pan moves the hall one to one, not multiplied by the scale: 960 + 400 and 540 + 300.
    Pan({400, 300});
    EXPECT_EQ(position(), (Vector3{1360, 840, 0}));
    Pan({5000, 5000});
    EXPECT_EQ(position(), (Vector3{1920, 1080, 0})) << "the left and bottom edges reach the screen's";
    const World::Box box = world.WorldRect(hall());
    EXPECT_FLOAT_EQ(box.x0, 0);
    EXPECT_FLOAT_EQ(box.y0, 0);
    Pan({-9000, -9000});
    EXPECT_EQ(position(), (Vector3{0, 0, 0}));
}

TEST_F(Zoom, APanGlidesOnOnlyTowardsTheUpperRight) {
    struct Case {
        Vec2 by;
        bool glides;
    };
    // One positive component is enough for a glide, even when the other is negative; with none
    // above zero the hall stays where the finger left it.
    for (const Case& c : {Case{{-6, -6}, false}, Case{{-6, 0}, false}, Case{{0, -6}, false},
                          Case{{6, -6}, true}, Case{{-6, 6}, true}, Case{{6, 6}, true}}) {
        SCOPED_TRACE(::testing::Message() << c.by.x << "," << c.by.y);
        ZoomTo(3);
        // At scale 3 the centre has ample room on every side, so the clamp cannot be what stops a
        // glide.
        hall().setPosition({960, 540, 0});
        Pan(c.by);
        const Vector3 afterPan = position();
        EXPECT_EQ(zoom->lastDelta, 2);
        Lift();
        // The gesture is used up by the first empty frame whether or not the hall then moves.
        EXPECT_EQ(zoom->lastDelta, 0);
        Lift(30);
        EXPECT_EQ(!(position() == afterPan), c.glides);
    }
}

TEST_F(Zoom, LiftingAfterAPinchStartsOneGlideOnly) {
    Pinch(20);
    ASSERT_FLOAT_EQ(scale(), 1.05f);
    const std::size_t routines = world.scheduler.count();
    Lift();
    EXPECT_EQ(zoom->lastDelta, 0);
    EXPECT_EQ(world.scheduler.count(), routines + 1);
    Lift();
    EXPECT_EQ(world.scheduler.count(), routines + 1) << "the next empty frame starts nothing";
    Lift(200);
    // One glide, step by step as it runs: the step shrinks by dt * 5 a frame
    // and the scale moves by dt of it; a second glide would add as much again.
    float expected = 1.05f, current = zoom->speed;
    // 202 steps for the 1 + 1 + 200 empty frames above: the glide takes its first step in the
    // frame that starts it.
    for (int frame = 0; frame < 202; ++frame) {
        const float e = current;
        current = e + e * kDt * -5.0f;
        // An interpolation by kDt from the scale towards scale + e. Shortened to e * kDt it could
        // round differently in float, and the comparison below is a tight one.
        expected = std::clamp(expected + (expected + e - expected) * kDt, 1.0f, 4.0f);
    }
    EXPECT_FLOAT_EQ(scale(), expected);
    // Each step is the last one times (1 - 5 * kDt), so the steps add up to speed * kDt / (5 *
    // kDt), a fifth of speed: 0.05 / 5 = 0.01 on top of 1.05, whatever the frame time.
    EXPECT_NEAR(scale(), 1.06f, 0.001f) << "a glide adds a fifth of a step";

    // Zooming out glides the other way.
    ZoomTo(2);
    Pinch(-20);
    Lift(60);
    // The pinch itself ends at 1.95, so anything below that came from the glide.
    EXPECT_LT(scale(), 1.95f);
}

TEST_F(Zoom, ThreeFingersDoNothing) {
    ZoomTo(2);
    const Vector3 at = position();
    // The first two fingers alone would be a pinch and the third alone a pan; neither may be
    // picked out of the three.
    Fingers({{{100, 100}, {30, 0}}, {{500, 100}, {-30, 0}}, {{900, 300}, {10, 10}}});
    EXPECT_EQ(scale(), 2.0f);
    EXPECT_EQ(position(), at);
    EXPECT_EQ(zoom->lastDelta, 0);
}

TEST_F(Zoom, TheWheelZoomsAroundThePointerAndADragMovesTheHall) {
    // The point under the pointer stays there.
    Node& tile = *Tile(15, 3);
    // From scale 1, zooming in about a point on the screen leaves the hall covering the whole
    // screen, so the clamp does not shift the tile and the comparison can be close.
    const Vector3 tileBefore = tile.position();
    world.touch.wheelPoint = {tileBefore.x, tileBefore.y};
    world.touch.wheelNotches = 4;
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    EXPECT_NEAR(tile.position().x, tileBefore.x, 0.01f);
    EXPECT_NEAR(tile.position().y, tileBefore.y, 0.01f);
    EXPECT_EQ(world.touch.wheelNotches, 0.0f) << "used once";
    // A second frame without new input, to show that the notches are not applied again.
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(scale(), 2.0f);

    world.touch.wheelNotches = 100;
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(scale(), 4.0f);
    world.touch.wheelNotches = -100;
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(position(), (Vector3{960, 540, 0})) << "back at scale 1 the hall is centred";

    ZoomTo(2);
    world.touch.panDrag = {-100, 50};
    world.Frame(kDt);
    // 960 - 100 and 540 + 50, starting from the centre reached above.
    EXPECT_EQ(position(), (Vector3{860, 590, 0}));
    world.touch.panDrag = {-5000, 0};
    world.Frame(kDt);
    EXPECT_EQ(position().x, 0.0f);
    EXPECT_EQ(zoom->lastDelta, 0) << "a mouse drag has no glide";
}

TEST_F(Zoom, ATapOnAZoomedTilePlacesOnThatTileAndTheSaveKeepsItsRestingPlace) {
    EnterBuildMode();
    EXPECT_FALSE(zoom->canZoom()) << "the introduction's notice on build mode";
    // Each click can bring up the next waiting notice, so this goes on until none is left; any one
    // of them would block the zoom.
    while (fm->_NotifyPanel->shown()) // "Weiter" also leads through the opening notices
        Click(parts.notifyContinueButton);
    ASSERT_TRUE(zoom->canZoom());
    Choose(1);
    const Position target(12, 6);
    const Vector3 resting = Tile(target.X(), target.Y())->position();
    // Zoomed in on the spot, with the hall moved.
    world.touch.wheelPoint = {resting.x + 37, resting.y - 21};
    // Zooming about a point beside the tile's position is what makes the tile move: its offset of
    // (-37, 21) from the pointer grows 2.5 times to (-92.5, 52.5), so it ends up (-55.5, 31.5)
    // from its resting place.
    world.touch.wheelNotches = 6;
    world.Frame(kDt);
    ASSERT_FLOAT_EQ(scale(), 2.5f);
    // These must lie outside the hall in the tree, or they would inherit its scale of 2.5.
    for (const Node* unscaled :
         {&fm->_MaschineSelectionPanel->node(), parts.topBar, parts.navBar, parts.panels})
        EXPECT_EQ(unscaled->lossyScale(), (Vector3{1, 1, 1})) << unscaled->name << " stays as it is";
    const Vector3 onScreen = Tile(target.X(), target.Y())->position();
    ASSERT_FALSE(onScreen == resting);
    // The middle of the tile, where a finger would touch it.
    const World::Box box = world.WorldRect(*Tile(target.X(), target.Y()));
    const Vec2 p{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    EXPECT_EQ(world.HitTest(p), Tile(target.X(), target.Y()).get());
    world.PointerMove(p);
    world.Tap(p);
    world.Frame(kDt);
    ASSERT_TRUE(fm->BuildMaschineByPosition.ContainsKey(target));
    EXPECT_TRUE(FloorInvariantHolds(*fm));
    ASSERT_EQ(fm->MachinepanelInfoByMachineInfo->Count(), 1);
    MachineFactoryPanelInfoPtr panel;
    // The count was checked to be 1, so the loop yields just that entry.
    for (auto [record, info] : *fm->MachinepanelInfoByMachineInfo)
        panel = info;
    // The stored position has to have the hall's scale and shift taken out again; storing the
    // position on the screen would be off by the 55.5 and 31.5 units above.
    EXPECT_NEAR(panel->xPosition, resting.x, 0.01f) << "kept as it stands with the hall unzoomed";
    EXPECT_NEAR(panel->yPosition, resting.y, 0.01f);
}

// Fingers as the window feeds them: every finger is a touch, the first one
// down is also the pointer; the touches of a frame are published before it.
class FingerFeed {
public:
    explicit FingerFeed(World& w) : world_(w) {}
    void Down(int id, Vec2 p) {
        // Each finger holds where it is now and where it was at the last frame. Both start equal,
        // so a new finger reports no movement in its first frame.
        fingers_[id] = {p, p};
        // Only a finger that lands while there is no pointer becomes one. If the pointer finger
        // lifts first, a finger still down does not take over.
        if (!primary_) {
            primary_ = id;
            world_.PointerDown(p);
        }
    }
    void Move(int id, Vec2 p) {
        // The finger must be down already; at() throws for an unknown id.
        fingers_.at(id).first = p;
        if (primary_ == id)
            world_.PointerMove(p);
    }
    void Up(int id, Vec2 p) {
        // Gone from the map at once, so the next Frame() publishes no touch for it.
        fingers_.erase(id);
        if (primary_ == id) {
            world_.PointerUp(p);
            primary_.reset();
        }
    }
    void Frame() {
        // Unlike Fingers(), the list is not cleared after the frame. Each gesture therefore ends
        // with a frame after the last lift, which leaves it empty for any plain world.Frame() that
        // follows.
        world_.touch.touches.clear();
        for (auto& [id, at] : fingers_) {
            world_.touch.touches.push_back(
                {id, at.first, {at.first.x - at.second.x, at.first.y - at.second.y}});
            // Movement is measured from frame to frame, so several Move() calls between two frames
            // add up to one.
            at.second = at.first;
        }
        world_.Frame(1.0f / 60.0f);
    }

    // Gestures about a point, a frame per step, ending with the lift and one more frame.
    void Tap(Vec2 p, Vec2 jitter = {0, 0}) {
        Down(1, p);
        Frame();
        Move(1, {p.x + jitter.x, p.y + jitter.y});
        Frame();
        Up(1, {p.x + jitter.x, p.y + jitter.y});
        Frame();
    }
    void Pinch(Vec2 centre, float from, float to) {
        const int steps = 10;
        // Eleven frames: one that puts both fingers down at the starting distance and ten that
        // move them. From 40 to 140, the distance grows by 10 a frame, 5 for each finger.
        for (int k = 0; k <= steps; ++k) {
            const float half = (from + (to - from) * static_cast<float>(k) / steps) / 2;
            const Vec2 left{centre.x - half, centre.y}, right{centre.x + half, centre.y};
            if (k == 0) {
                Down(1, left);
                Down(2, right);
            } else {
                Move(1, left);
                Move(2, right);
            }
            Frame();
        }
        // Finger 1 came down first and is the pointer, so its lift is the one that could be taken
        // for a tap.
        Up(1, {centre.x - to / 2, centre.y});
        Up(2, {centre.x + to / 2, centre.y});
        Frame();
    }
    void Drag(Vec2 from, Vec2 by) {
        const int steps = 10;
        Down(1, from);
        Frame();
        Vec2 p = from;
        for (int k = 1; k <= steps; ++k) {
            // Worked out from the start each time instead of added up, so the last step does not
            // gather rounding errors.
            p = {from.x + by.x * static_cast<float>(k) / steps,
                 from.y + by.y * static_cast<float>(k) / steps};
            Move(1, p);
            Frame();
        }
        Up(1, p);
        Frame();
    }

private:
    World& world_;
    // Ordered by id, so touches are published in the same order in every frame.
    std::map<int, std::pair<Vec2, Vec2>> fingers_;
    std::optional<int> primary_;
};

class ZoomOverMachine : public Zoom {
protected:
    void SetUp() override {
        // A fatal check failing in there ends only that function, and this set-up would carry on
        // after it.
        Zoom::SetUp();
        SetMoney(1000000);
        // Set-up ends still in build mode with the machine placed; tests about the normal view
        // call LeaveBuildMode() first.
        EnterBuildMode();
        while (fm->_NotifyPanel->shown())
            Click(parts.notifyContinueButton);
        PlaceAt(0, Position(7, 7));
        machine = RecordAt(Position(7, 7));
        ASSERT_NE(machine, nullptr);
    }
    void LeaveBuildMode() {
        Click(parts.navBuild);
        while (fm->_NotifyPanel->shown())
            Click(parts.notifyContinueButton);
        ASSERT_FALSE(fm->_MaschineBuildActive);
        ASSERT_TRUE(zoom->canZoom());
    }
    // The middle of an object as it stands on the screen now.
    Vec2 Middle(const Node& n) const {
        const World::Box b = world.WorldRect(n);
        return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    }
    Node& OverviewMachine() const { return *fm->ObjectByMachineInfo.at(machine); }

    FingerFeed fingers{world};
    MaschineInfoPtr machine;
};

TEST_F(ZoomOverMachine, OnlyATapOpensAMachineNotAPinchOrAPanOverIt) {
    LeaveBuildMode();
    struct Case {
        const char* gesture;
        std::function<void(FingerFeed&, Vec2)> run;
        bool opens;
    };
    // In the pinch from 60 to 60 no finger moves at all, so movement alone cannot be what tells a
    // pinch from a tap; the second finger has to count.
    const std::vector<Case> cases = {
        {"tap", [](FingerFeed& f, Vec2 p) { f.Tap(p); }, true},
        {"tap that wobbles within the slop",
         [](FingerFeed& f, Vec2 p) {
             f.Tap(p, {6, -5});
         },
         true},
        {"pinch spreading over the machine", [](FingerFeed& f, Vec2 p) { f.Pinch(p, 40, 140); }, false},
        {"pinch closing over the machine", [](FingerFeed& f, Vec2 p) { f.Pinch(p, 140, 40); }, false},
        {"pinch whose fingers barely move", [](FingerFeed& f, Vec2 p) { f.Pinch(p, 60, 60); }, false},
        {"one finger moving the hall",
         [](FingerFeed& f, Vec2 p) {
             f.Drag(p, {60, 40});
         },
         false},
        {"one finger moving back to where it began",
         [](FingerFeed& f, Vec2 p) {
             f.Drag(p, {50, 0});
             // Starts where the first drag let go and takes the finger back, so neither drag may
             // count as a tap although together they end at the first point.
             f.Drag({p.x + 50, p.y}, {-50, 0});
         },
         false},
        {"tap after a pinch",
         [](FingerFeed& f, Vec2 p) {
             f.Pinch(p, 60, 120);
             // The pinch must leave nothing behind that would swallow the next tap.
             f.Tap(p);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        ZoomTo(2);
        // ZoomTo() keeps the position the previous case left, so the hall is centred again before
        // the machine's place is read.
        hall().setPosition({960, 540, 0});
        const Vec2 p = Middle(OverviewMachine());
        ASSERT_EQ(world.HitTest(p), &OverviewMachine()) << "the finger lands on the machine";
        c.run(fingers, p);
        EXPECT_EQ(fm->_UpgradePanel->shown(), c.opens);
        EXPECT_EQ(fm->_OpenPanel == PanelTypes::UpgradePanel, c.opens);
        InFrame([this] { fm->DeaktivateOpenOtherPanels(); });
        // A glide still running would move the hall while the next case is aiming at the machine.
        Lift(120); // any glide dies down
        ASSERT_FALSE(fm->_UpgradePanel->shown());
    }
}

TEST_F(ZoomOverMachine, AMouseClickOpensAMachineAndADragWithTheOtherButtonDoesNot) {
    LeaveBuildMode();
    ZoomTo(2);
    const Vec2 p = Middle(OverviewMachine());
    // The left button held while the right one drags the hall.
    world.PointerDown(p);
    world.Frame(kDt);
    world.touch.panDrag = {30, 20};
    world.Frame(kDt);
    world.touch.panDrag = {};
    // The drag has carried the machine along by (30, 20), so the button is released over the
    // machine's new place: press and release both hit it, and still it must not open.
    world.PointerUp(Middle(OverviewMachine()));
    world.Frame(kDt);
    EXPECT_FALSE(fm->_UpgradePanel->shown());
    world.Tap(Middle(OverviewMachine()));
    world.Frame(kDt);
    EXPECT_TRUE(fm->_UpgradePanel->shown());
}

TEST_F(ZoomOverMachine, InBuildModeOnlyATapPicksAPlacedMachineUp) {
    ZoomTo(2);
    hall().setPosition({960, 540, 0});
    const Vec2 p = Middle(*Tile(7, 7));
    // In build mode the pointer hits the tile under the machine, where the normal view hits the
    // machine's own object.
    ASSERT_EQ(world.HitTest(p), Tile(7, 7).get());
    fingers.Pinch(p, 50, 150);
    EXPECT_FALSE(fm->_SelectionActiv) << "a pinch over the machine";
    // The pinch still did its work as a zoom; it was only kept from being a tap.
    EXPECT_GT(scale(), 2.0f);
    Lift(120);
    fingers.Drag(Middle(*Tile(7, 7)), {-50, 30});
    EXPECT_FALSE(fm->_SelectionActiv) << "a pan over the machine";
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(7, 7)));
    // The drag had an upward part, which is enough for a glide, so the hall has to settle before
    // the tile's place is read for the tap.
    Lift(120);
    fingers.Tap(Middle(*Tile(7, 7)));
    EXPECT_TRUE(fm->_SelectionActiv) << "a tap picks it up";
    EXPECT_TRUE(fm->inEditMode);
    EXPECT_TRUE(FloorInvariantHolds(*fm));
}

} // namespace
} // namespace akk::testing
