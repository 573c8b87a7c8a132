#pragma once
// The sound effect source and volume sliders of the factory, the settings
// menu of the main menu, and the scaling of both scenes' bars.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "shell/Settings.h"
#include "view/World.h"

namespace akk {

// The effect source with the game's seven clips, the volume component on the
// controller's object and its two sliders in the options panel. Runs after
// the options panel exists.
void BuildSoundAndVolume(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The zoom of the factory hall, with the twelve panels that stop it and the
// debug readout (shown only with the debug overlay). Runs after every panel exists.
void BuildZoom(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The settings menu over the entrance page: main, audio and language pages.
SettingsController& BuildSettingsMenu(World& world, Node* canvas, PanelGroup& entrance);

} // namespace akk
