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

} // namespace akk
