#include "scene/MainMenu.h"

#include "core/GameTexts.h"
#include "scene/SceneKit.h"
#include "scene/ShellScenes.h"
#include "shell/Scaler.h"
#include "shell/Settings.h"

#include <array>
#include <string>

namespace akk {

void OpenFactory(World& world) {
    if (world.services.loadScene)
        world.services.loadScene(kFactorySceneIndex);
    else
        world.LoadScene(kFactorySceneIndex);
}

void MainMenuManager::LoadFactory() {
    // Volumes changed in the settings reach the saved game before it loads.
    if (auto* volumes = world().FindObjectOfType<MenuVolumes>())
        volumes->Keep();
    OpenFactory(world());
}

MainMenuManager& BuildMainMenuScene(World& w, MainMenuParts* partsOut) {
    using namespace scenekit;
    MainMenuParts parts;
    Node* canvas = w.canvas();

    Node& backdrop = Fill(w, "Backdrop", canvas);
    Paint(backdrop, kPalette.bar, "menu_backdrop").raycastTarget = false;

    Node& manager = *w.Create("MainMenuManager", canvas);
    MainMenuManager& menu = manager.AddComponent<MainMenuManager>();

    // The entrance page; the settings menu will hide it while it is open.
    Node& entrance = Fill(w, "EntrancePanel", canvas);
    parts.entrance = &entrance.AddComponent<PanelGroup>();

    // Three working machines along the hall floor, as a promise of what is to come.
    for (int k = 0; k < 3; ++k) {
        Node& m = Box(w, "Deko" + std::to_string(k + 1), &entrance, {0.5f, 0}, {300, 210},
                      {static_cast<float>(k - 1) * 380, 40});
        const std::array<Color, 3> colors = {Color{0.27f, 0.52f, 0.78f, 1}, Color{0.33f, 0.66f, 0.45f, 1},
                                             Color{0.85f, 0.52f, 0.22f, 1}};
        Paint(m, colors[static_cast<std::size_t>(k)], "machine" + std::to_string(k + 1) + "_animated", 16)
            .raycastTarget = false;
        m.AddComponent<Animator>().SetBool("Active", true);
    }

    Node& logo = Box(w, "Logo", &entrance, {0.5f, 1}, {180, 180}, {0, -60});
    Paint(logo, kPalette.accent, "logo").raycastTarget = false;
    parts.title = &Label(w, "Title", &entrance, texts::kMenuTitle, 150, {0.5f, 1}, {1200, 190}, {0, -230});
    parts.title->bold = true;
    parts.title->color = kPalette.textLight;
    TextLabel& subtitle =
        Label(w, "Subtitle", &entrance, texts::kMenuSubtitle, 46, {0.5f, 1}, {1400, 80}, {0, -420});
    subtitle.color = {0.80f, 0.84f, 0.90f, 1};

    parts.playButton = &MakeButton(w, "PlayButton", &entrance, texts::kMenuPlay, {0.5f, 0.5f}, {460, 140},
                                   {0, -40}, kPalette.accent);
    parts.playButton->node().GetChild(0)->GetComponent<TextLabel>()->fontSize = 60;
    parts.playButton->AddListener([&menu] { menu.LoadFactory(); });

    SettingsController& settings = BuildSettingsMenu(w, canvas, *parts.entrance);
    parts.settings = &settings;
    parts.settingsButton = &MakeButton(w, "SettingsButton", &entrance, texts::kMenuSettings, {0.5f, 0.5f},
                                       {460, 110}, {0, -190});
    parts.settingsButton->AddListener([&settings] { settings.OpenSettingsPanel(); });

    // The window already fits the whole canvas to the screen with bars at the
    // sides, so no object is fitted a second time: the lists stay empty here.
    manager.AddComponent<Scaler>();

    if (partsOut)
        *partsOut = parts;
    return menu;
}

} // namespace akk
