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

#include <functional>

namespace akk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Draws as the window does, from the draw list and only when it changed;
// every image, slider and label drawn is one call.
struct CountingRenderer {
    DrawList list;
    Viewport viewport{1, 0, 0, 1920, 1080};
    std::function<int(const DrawItem&)> step;
    int calls = 0;

    void Render(const World& world) {
        if (!list.Collect(world, viewport, step))
            return;
        for (const DrawItem& item : list.items())
            calls += int{item.hasImage} + int{item.hasSlider} + int{item.hasText};
    }
    // One frame; the draw calls it made.
    int Frame(World& world, float dt = kDt) {
        calls = 0;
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
        hidden->AddComponent<PanelGroup>().Hide();
        hiddenBox = world.Create("Box", hidden).get();
        hiddenBox->AddComponent<Image>();
    }
};

TEST(Drawing, AFrameWithoutChangeDrawsNothingAndEachVisibleChangeDraws) {
    struct Case {
        const char* what;
        std::function<void(SmallScene&)> change;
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
             s.renderer.viewport = {0.5f, 0, 0, 960, 540};
         },
         1},
    };
    for (const Case& c : cases) {
        SmallScene s;
        EXPECT_GT(s.renderer.Frame(s.world), 0) << "the first frame draws the scene";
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
    EXPECT_EQ(drawing, 0) << "an idle machine";
    anim.SetBool("Active", true);
    drawing = 0;
    for (int i = 0; i < 60; ++i)
        drawing += renderer.Frame(world) > 0;
    EXPECT_EQ(drawing, 5) << "the first frame of the animation and four steps within the second";
}

// The real factory scene, restored from a late-game save.
class LateGameDrawing : public testing::FactoryFixture {
protected:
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
        SaveSystem::WaitForWrites();
        Build();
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
    ASSERT_FALSE(fm->CoinsToRoutineDict.Count() == 0) << "the contract's coins bob";
    int drawing = 0;
    for (int i = 0; i < 60; ++i)
        drawing += renderer.Frame(world) > 0;
    EXPECT_EQ(drawing, 60);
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
    ASSERT_TRUE(renderer.Settle(world));
    world.PointerMove(centre);
    EXPECT_GT(renderer.Frame(world), 0) << "the carried machine and the tiles it would cover light up";
    EXPECT_EQ(renderer.Frame(world), 0);
    world.PointerMove({centre.x + 1, centre.y});
    EXPECT_EQ(renderer.Frame(world), 0) << "a move within the same tile changes nothing";
}

} // namespace
} // namespace akk
