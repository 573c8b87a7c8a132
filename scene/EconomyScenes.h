#pragma once
// The parts of the factory scene that the store and the workforce read: the
// store panel's materials, lot-size choice and buy buttons, the workers
// panel's buttons, and the walking figures of the hall.
#include "core/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "view/World.h"

namespace akk {

// Fills the store card, binds the workers panel's buttons and the
// "Mitarbeiter" and "Rohstoffe" buttons, and puts the walking figures at the
// hall's entrance. Runs after the panels' cards exist.
void BuildStoreAndWorkforce(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// Number of walking figures: walks under way at the same time.
inline constexpr int kWalkingFigures = 12;

} // namespace akk
