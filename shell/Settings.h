#pragma once
// The settings menu over the main menu: a main page with an audio and a
// language page below it; Back is the only way down a level.
#include "view/Components.h"
#include "view/World.h"

#include <cstdint>
#include <vector>

namespace akk {

class SettingsController : public Component {
public:
    std::vector<GameObject> _MainSettingsElements;
    std::vector<GameObject> _AudioSettingsElements;
    std::vector<GameObject> _LanguagSettingsElements;
    PanelGroup* _LevelSelectionPanelCG = nullptr;
    PanelGroup* _EntrancepanelCG = nullptr;
    GameObject SettingsPanel;
    GameObject MainMenuSelectionPanel;
    std::int32_t settingsState = 0; // 0 main page, 1 audio page, 2 language page

    bool EntranceActiv() const { return _EntranceActiv; }
    void EntranceActiv(bool value) { _EntranceActiv = value; }

    void OpenSettingsPanel();
    void OpenAudioSettings();
    void OpenLanguageSettings();
    void Back();

    // Hidden entries take no space in the layout.
    static void ShowElements(const std::vector<GameObject>& elements);
    static void HideElements(const std::vector<GameObject>& elements);

private:
    PanelGroup* pageUnderneath() const { return _EntranceActiv ? _EntrancepanelCG : _LevelSelectionPanelCG; }
    bool _EntranceActiv = true;
};

// The volume sliders of the settings menu's audio page. They act on the same
// two values as the options panel of the factory: the mixer at once, and the
// saved game's volumes when the menu is left. Without a saved game the mixer
// alone keeps them, and a new game starts from the mixer's values.
class MenuVolumes : public Component {
public:
    Slider* _MusicSlider = nullptr;
    Slider* _SoundEffectSlider = nullptr;

    // The saved volumes (else the mixer's) on the sliders and in the mixer.
    void Start() override;
    void SetMusic(float sliderValue);
    void SetSoundEffects(float sliderValue);
    // Writes volumes changed here into the save file, when there is one.
    void Keep();
    void OnApplicationLeaving() override { Keep(); }

    // The slider value of a mixer setting in decibels.
    static float FromDecibels(float db);

private:
    bool changed_ = false;
    bool applying_ = false;
};

} // namespace akk
