#pragma once
// The machine view: the three indicator sections with their improvement
// buttons, the two worker slots, the technical upgrades and the hints of the
// MES modules that reveal the sections.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "view/World.h"

namespace akk {

// Builds the machine view's card into the panels and binds its buttons.
void BuildUpgradePanel(World& world, FaktoryManager& fm, FactorySceneParts& parts);

} // namespace akk
