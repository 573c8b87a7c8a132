#pragma once
// The parts of the factory scene that the store and the workforce read: the
// store panel's materials, lot-size choice and buy buttons, the workers
// panel's buttons, and the walking figures of the hall.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "view/World.h"

#include <array>

namespace akk {

// Fills the store card, binds the workers panel's buttons and the
// "Mitarbeiter" and "Rohstoffe" buttons, and puts the walking figures at the
// hall's entrance. Runs after the panels' cards exist.
void BuildStoreAndWorkforce(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The pictures of the four materials, Lithium, Graphit, Aluminium, Kunstoff,
// each in its own colour: in the store, the contract details and the stock strip.
struct MaterialPicture {
    const char* picture;
    Color color;
};
inline constexpr std::array<MaterialPicture, 4> kMaterialPictures = {{
    {"mat_lithium", {0.72f, 0.78f, 0.86f, 1}},
    {"mat_graphit", {0.30f, 0.32f, 0.36f, 1}},
    {"mat_aluminium", {0.80f, 0.82f, 0.84f, 1}},
    {"mat_kunstoff", {0.36f, 0.62f, 0.82f, 1}},
}};

// Number of walking figures: walks under way at the same time.
inline constexpr int kWalkingFigures = 12;

} // namespace akk
