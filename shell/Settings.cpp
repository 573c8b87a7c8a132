/*
 * Runs the settings pages and their volume sliders. SettingsController swaps element lists and
 * records the current page in settingsState, which Back uses to find its way. MenuVolumes brings
 * the volumes to sliders and mixer in Start, notes the player's changes in changed_, and has Keep
 * write them to an existing save.
 */
#include "shell/Settings.h"

#include "persistence/SaveSystem.h"
#include "shell/Audio.h"

#include <cmath>

namespace akk {
namespace {

void setShown(PanelGroup& g, bool shown) {
    g.alpha = shown ? 1.0f : 0.0f;
    g.interactable = shown;
    g.blocksRaycasts = shown;
}

// An entry may carry a PanelGroup, a LayoutElement, both or neither; empty handles are skipped.
void setElements(const std::vector<GameObject>& elements, bool shown) {
    for (const GameObject& obj : elements) {
        Node* n = obj.get();
        if (!n)
            continue;
        if (auto* g = n->GetComponent<PanelGroup>())
            setShown(*g, shown);
        if (auto* l = n->GetComponent<LayoutElement>())
            l->ignoreLayout = !shown;
    }
}

} // namespace

void SettingsController::ShowElements(const std::vector<GameObject>& elements) {
    setElements(elements, true);
}

void SettingsController::HideElements(const std::vector<GameObject>& elements) {
    setElements(elements, false);
}

void SettingsController::OpenSettingsPanel() {
    if (Node* panel = SettingsPanel.get())
        panel->SetActive(true);
    // Back picks the page to restore by the same flag, so EntranceActiv must keep its value while
    // the panel is open.
    if (PanelGroup* under = pageUnderneath())
        setShown(*under, false);
}

void SettingsController::OpenAudioSettings() {
    HideElements(_MainSettingsElements);
    ShowElements(_AudioSettingsElements);
    settingsState = 1;
}

void SettingsController::OpenLanguageSettings() {
    HideElements(_MainSettingsElements);
    ShowElements(_LanguagSettingsElements);
    settingsState = 2;
}

void SettingsController::Back() {
    switch (settingsState) {
    case 2:
        HideElements(_LanguagSettingsElements);
        ShowElements(_MainSettingsElements);
        settingsState = 0;
        break;
    case 1:
        HideElements(_AudioSettingsElements);
        ShowElements(_MainSettingsElements);
        settingsState = 0;
        break;
    // Only the main page closes the panel, so leaving the audio page altogether takes two calls.
    case 0:
        if (Node* panel = SettingsPanel.get())
            panel->SetActive(false);
        if (PanelGroup* under = pageUnderneath())
            setShown(*under, true);
        break;
    default:
        break;
    }
}

// Inverse of SetVolume::ToDecibels above its floor: -20 gives 0.1, while -80 gives 0.0001 and not
// quite 0.
float MenuVolumes::FromDecibels(float db) {
    return std::pow(10.0f, db / 20.0f);
}

void MenuVolumes::Start() {
    Services& s = world().services;
    // Full volume stands when there is neither a loaded save nor an audio service.
    float music = 1, effects = 1;
    const LoadOutcome saved = SaveSystem::Load(s.dataDirectory);
    if (saved.status == LoadOutcome::Status::Loaded) {
        music = saved.player->_MusicVolume;
        effects = saved.player->_SoundEffectVolume;
    } else if (s.audio) {
        music = FromDecibels(s.audio->GetMixerDecibels("MusicVolume"));
        effects = FromDecibels(s.audio->GetMixerDecibels("SoundEffectVolume"));
    }
    // While this is set, SetMusic and SetSoundEffects do not count as changes by the player, so
    // merely opening the menu leaves the save file alone.
    applying_ = true;
    if (_MusicSlider)
        _MusicSlider->SetValue(music);
    if (_SoundEffectSlider)
        _SoundEffectSlider->SetValue(effects);
    applying_ = false;
    if (s.audio) {
        s.audio->SetMixerDecibels("MusicVolume", SetVolume::ToDecibels(music));
        s.audio->SetMixerDecibels("SoundEffectVolume", SetVolume::ToDecibels(effects));
    }
}

void MenuVolumes::SetMusic(float v) {
    if (AudioOutput* audio = world().services.audio)
        audio->SetMixerDecibels("MusicVolume", SetVolume::ToDecibels(v));
    changed_ = changed_ || !applying_;
}

void MenuVolumes::SetSoundEffects(float v) {
    if (AudioOutput* audio = world().services.audio)
        audio->SetMixerDecibels("SoundEffectVolume", SetVolume::ToDecibels(v));
    changed_ = changed_ || !applying_;
}

void MenuVolumes::Keep() {
    if (!changed_)
        return;
    // Cleared before the load, so without a usable save the same change is not tried again.
    changed_ = false;
    const std::string& dir = world().services.dataDirectory;
    // The record is read afresh so that only the two volumes differ from what is on disk.
    LoadOutcome saved = SaveSystem::Load(dir);
    if (saved.status != LoadOutcome::Status::Loaded)
        return;
    if (_MusicSlider)
        saved.player->_MusicVolume = _MusicSlider->value();
    if (_SoundEffectSlider)
        saved.player->_SoundEffectVolume = _SoundEffectSlider->value();
    SaveSystem::SaveAccountInformation(*saved.player, dir);
}

} // namespace akk
