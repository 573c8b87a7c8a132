#pragma once
// The MES software panel: one entry per module with its lock, price and buy
// button; the buy button of the level-up panel; the choice between a one-time
// maintenance and the MES software.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "view/World.h"

namespace akk {

// Builds the MES card and binds the "MES Software" button. Runs after the
// level-up panel exists.
void BuildMesPanel(World& world, FaktoryManager& fm, FactorySceneParts& parts);

} // namespace akk
