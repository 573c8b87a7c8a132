#pragma once
// Scene 1, the factory: the controller with its companions and every panel,
// label, button and list it is configured with, laid out on the 1920 x 1080
// canvas. Headless tests build exactly this scene.
#include "controller/FaktoryManager.h"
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

    Button* navContracts = nullptr;
    Button* navRunningContracts = nullptr;
    Button* navBuild = nullptr;
    Button* navWorkers = nullptr;
    Button* navMaterials = nullptr;
    Button* navMES = nullptr;
    Button* navGlossary = nullptr;
    Button* optionsButton = nullptr;
    Button* notifyContinueButton = nullptr;
};

// Builds the factory scene into the world's canvas. The world's services
// (random source, audio, data directory, screen size) are used as they are
// set; start-up runs with the first frame.
FaktoryManager& BuildFactoryScene(World& world, FactorySceneParts* partsOut = nullptr);

} // namespace akk
