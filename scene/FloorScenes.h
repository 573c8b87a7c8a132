#pragma once
// The parts of the factory scene that the floor reads: build mode (tile floor,
// machine selection, erase and swap) and the factory overview with its sixteen
// machine places and overview-machine templates.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "view/World.h"

namespace akk {

// Tile floor of 20 x 12 tiles (laid out by creation order, row 0 at the top),
// the selection panel with one card per machine type, the erase button, the
// floor-image templates; the "Bauen" button becomes the swap button.
void BuildBuildMode(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// Four column groups of four placeholder places in the hall, the three
// overview-machine templates and the placed-machine count.
void BuildFactoryOverview(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// Names the game recognises machine types by.
inline constexpr const char* kFloorImageNames[3] = {"Maschine1Image", "Maschine2Image", "Maschine3Image"};
inline constexpr const char* kOverviewMachineNames[3] = {"MaschineAnimated", "Maschine2Animated",
                                                         "Maschine3Animated"};

} // namespace akk
