#pragma once
// The game's scenes by build index, and the scene-side hooks the window needs.
#include "view/World.h"

namespace akk {

// Scene 0 the main menu, scene 1 the factory.
void RegisterGameScenes(World& world);

// Esc: closes what lies on top as the player sees it, the message or panel
// on top in the factory, the settings page in the main menu, as its own
// button would. Called when the key is pressed, between frames: what the
// last frame showed is what it acts on, and a message that the next frame
// brings up is not closed unseen.
void PressBack(World& world);

// Writes the save file once more when the window closes or the app goes to
// the background, so the last second of play is not lost. Only after the
// factory has started: before that the record holds no game yet and would
// overwrite a real save with an empty one.
class SaveOnLeave : public Component {
public:
    void Start() override { started = true; }
    void OnApplicationLeaving() override;
    bool started = false;
};

// Starts the music loop when a scene starts (it keeps playing across scenes).
class MusicLoop : public Component {
public:
    void Start() override;
};

} // namespace akk
