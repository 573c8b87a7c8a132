#pragma once
// Scene 0, the main menu: the entrance page with the game's title and the
// "Spielen" button that opens the factory.
#include "view/World.h"

namespace akk {
class SettingsController;
}

namespace akk {

inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr int kFactorySceneIndex = 1;

// Builds the factory scene (anew, if it is the one shown) through the
// window's scene switch, or at once where there is none; its start-up reads
// the save.
void OpenFactory(World& world);

class MainMenuManager : public Component {
public:
    // Opens the factory scene (build index 1).
    void LoadFactory();
};

struct MainMenuParts {
    PanelGroup* entrance = nullptr; // the entrance page
    Button* playButton = nullptr;
    TextLabel* title = nullptr;
    Button* settingsButton = nullptr;
    SettingsController* settings = nullptr;
};

MainMenuManager& BuildMainMenuScene(World& world, MainMenuParts* partsOut = nullptr);

} // namespace akk
