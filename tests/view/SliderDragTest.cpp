// A slider pressed follows the pointer along its bar until the pointer lifts,
// through the world's input as a finger or the mouse gives it.
#include "view/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace akk {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A bar from x 100 to 500 (y 100 to 120) with a knob on it, valued 0 to 10,
// standing at 5; beside it a plain picture that catches the pointer.
struct SliderScene {
    World world;
    Slider* slider = nullptr;
    SliderScene() {
        GameObject bar = world.Create("bar");
        bar->rect.anchorMin = bar->rect.anchorMax = {0, 0};
        bar->rect.anchoredPosition = {300, 110};
        bar->rect.sizeDelta = {400, 20};
        bar->AddComponent<Image>();
        slider = &bar->AddComponent<Slider>();
        slider->maxValue = 10;
        slider->interactable = true;
        slider->SetValue(5);
        GameObject knob = world.Create("knob", bar.get());
        knob->rect.sizeDelta = {30, 30};
        knob->AddComponent<Image>();
        GameObject beside = world.Create("beside");
        beside->rect.anchorMin = beside->rect.anchorMax = {0, 0};
        beside->rect.anchoredPosition = {300, 400};
        beside->rect.sizeDelta = {400, 200};
        beside->AddComponent<Image>();
    }
};

TEST(SliderDrag, PressMoveAndReleaseThroughTheWorld) {
    enum Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        Vec2 p;
        float value; // after the frame
    };
    struct Case {
        const char* what;
        bool interactable;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"a press sets it, a drag follows, beyond the ends it stays at them, a lift lets go",
         true,
         {{Down, {200, 110}, 2.5f},
          {Move, {450, 110}, 8.75f},
          {Move, {900, 300}, 10}, // far off the bar, past its right end
          {Move, {-50, 110}, 0},  // past its left end
          {Move, {300, 110}, 5},
          {Up, {300, 110}, 5},
          {Move, {450, 110}, 5}}},
        {"a press on its knob is a press on it", true, {{Down, {300, 110}, 5}, {Move, {400, 110}, 7.5f}}},
        {"a drag that starts off it leaves it",
         true,
         {{Down, {300, 400}, 5}, {Move, {200, 110}, 5}, {Move, {450, 110}, 5}, {Up, {450, 110}, 5}}},
        {"a press on nothing at all leaves it", true, {{Down, {1500, 900}, 5}, {Move, {200, 110}, 5}}},
        {"one the player may not move stays", false, {{Down, {200, 110}, 5}, {Move, {450, 110}, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SliderScene scene;
        scene.slider->interactable = c.interactable;
        for (const Step& s : c.steps) {
            if (s.kind == Down)
                scene.world.PointerDown(s.p);
            else if (s.kind == Move)
                scene.world.PointerMove(s.p);
            else
                scene.world.PointerUp(s.p);
            scene.world.Frame(kDt);
            EXPECT_FLOAT_EQ(scene.slider->value(), s.value) << "at " << s.p.x << " " << s.p.y;
        }
    }
}

TEST(SliderDrag, TheValueIsThereBeforeTheFramesUpdates) {
    SliderScene scene;
    // What the game reads in the frame of the tap is the value tapped.
    struct Reader : Component {
        const Slider* slider = nullptr;
        std::vector<float> seen;
        void Update(float) override { seen.push_back(slider->value()); }
    };
    Reader& reader = scene.world.Create("reader")->AddComponent<Reader>();
    reader.slider = scene.slider;
    scene.world.Frame(kDt);
    scene.world.Tap({400, 110});
    scene.world.Frame(kDt);
    EXPECT_EQ(reader.seen, (std::vector<float>{5, 7.5f}));
}

} // namespace
} // namespace akk
