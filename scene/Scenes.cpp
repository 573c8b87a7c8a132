/*
 * Ties each scene index to a callback that builds the scene and then adds its hook components. The
 * hooks and the back key keep no pointers into a scene: they look up the saver, controller or
 * audio output when called, and do nothing where it is absent.
 */
#include "scene/Scenes.h"

#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "scene/FactoryScene.h"
#include "scene/MainMenu.h"
#include "shell/Settings.h"

namespace akk {

void SaveOnLeave::OnApplicationLeaving() {
    if (!started)
        return;
    if (SaverInformation* saver = world().FindObjectOfType<SaverInformation>()) {
        saver->SavePlayerInformation();
        // Waits until the save is on disk, since the process may end as soon as this handler
        // returns.
        SaveSystem::WaitForWrites();
    }
}

void MusicLoop::Start() {
    if (AudioOutput* audio = world().services.audio)
        audio->PlayMusic(true);
}

void PressBack(World& world) {
    if (auto* fm = world.FindObjectOfType<FaktoryManager>()) {
        fm->CloseTopPanel();
    } else if (auto* settings = world.FindObjectOfType<SettingsController>()) {
        if (Node* panel = settings->SettingsPanel.get(); panel && panel->activeSelf())
            settings->Back();
    }
}

void RegisterGameScenes(World& world) {
    world.RegisterScene(kMainMenuSceneIndex, [](World& w) {
        BuildMainMenuScene(w);
        w.Create("Music", w.canvas())->AddComponent<MusicLoop>();
    });
    world.RegisterScene(kFactorySceneIndex, [](World& w) {
        BuildFactoryScene(w);
        // Made after the controller, so it starts after the controller's start-up.
        Node& hooks = *w.Create("SceneHooks", w.canvas());
        hooks.AddComponent<SaveOnLeave>();
        hooks.AddComponent<MusicLoop>();
    });
}

} // namespace akk
