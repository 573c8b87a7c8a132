#pragma once
// The parts of the factory scene that running contracts read: the
// running-contracts panel with its entry template, the remaining-time labels
// in the top bar, the accept button of the detail view and the level-up
// panel's button.
#include "core/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "view/World.h"

namespace akk {

// Runs after the contract board, the top bar and the level-up panel exist.
void BuildRunningContracts(World& world, FaktoryManager& fm, FactorySceneParts& parts);

} // namespace akk
