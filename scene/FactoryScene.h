#pragma once
// Scene 1, the factory: the controller with its companions and every panel,
// label, button and list it is configured with, laid out on the 1920 x 1080
// canvas. Headless tests build exactly this scene.
#include "core/FaktoryManager.h"
#include "scene/Palette.h"
#include "view/World.h"

#include <string>

namespace akk {

// The layers of the scene, bottom to top, and the buttons other scene parts
// bind their operations to.
struct FactorySceneParts {
    Node* gameCanvas = nullptr; // the zoomable hall: overview and build-mode floor
    Node* hall = nullptr;       // factory overview
    Node* buildFloor = nullptr; // the tile floor of build mode
    Node* buildMode = nullptr;  // tile floor and machine selection
    Node* topBar = nullptr;
    Node* navBar = nullptr;
    Node* panels = nullptr;   // the full-size panels, one shown at a time
    Node* messages = nullptr; // notice and error panel, above the panels
    Node* arrows = nullptr;   // tutorial arrows, above everything; they never take a tap

    Button* navAuftraege = nullptr;
    Button* navAktiveAuftraege = nullptr;
    Button* navBauen = nullptr;
    Button* navMitarbeiter = nullptr;
    Button* navRohstoffe = nullptr;
    Button* navMES = nullptr;
    Button* navGlossar = nullptr;
    Button* optionsButton = nullptr;
    Button* notifyContinueButton = nullptr;
};

// Addresses behind the options panel's link buttons.
inline constexpr const char* kPrivacyPolicyAddress = "https://akkuwerk.example/datenschutz";
inline constexpr const char* kImprintAddress = "https://akkuwerk.example/impressum";
inline constexpr const char* kHomepageAddress = "https://akkuwerk.example/";

// Builds the factory scene into the world's canvas. The world's services
// (random source, audio, data directory, screen size) are used as they are
// set; start-up runs with the first frame.
FaktoryManager& BuildFactoryScene(World& world, FactorySceneParts* partsOut = nullptr);

// Small builders shared by the scene files.
namespace scenekit {

// A rectangle anchored at one point of its parent (anchor = pivot).
Node& Box(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 size, Vec2 pos = {0, 0});
// A rectangle filling its parent, inset by a margin.
Node& Fill(World& w, const std::string& name, Node* parent, float margin = 0);
Image& Paint(Node& n, Color color, const std::string& picture = "", float cornerRadius = 0);
TextLabel& Label(World& w, const std::string& name, Node* parent, const std::string& text, float fontSize,
                 Vec2 anchor, Vec2 size, Vec2 pos = {0, 0}, TextAlign align = TextAlign::Center);
// A button whose child 0 is its text label.
Button& MakeButton(World& w, const std::string& name, Node* parent, const std::string& text, Vec2 anchor,
                   Vec2 size, Vec2 pos = {0, 0}, Color color = kPalette.button);
// A hidden full-size panel: a dimmed backdrop (the panel group) holding a
// titled card; returns the group, the card is its child 0.
PanelGroup& CardPanel(World& w, const std::string& name, Node* parent, const std::string& title,
                      Vec2 size = {1500, 760});
Node& CardOf(PanelGroup& panel);
// A tutorial arrow pointing down, its tip at a point given like a box's
// position (so on a button's top edge, `kArrowOverlap` into it): only its
// opacity is ever switched, and it never takes a tap.
inline constexpr float kArrowOverlap = 4;
PanelGroup& ArrowOnto(World& w, const std::string& name, Node* parent, Vec2 anchor, Vec2 tip);
// A close button in a card's top-right corner.
Button& CloseButton(World& w, Node& card);
} // namespace scenekit

} // namespace akk
