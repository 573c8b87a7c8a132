/*
 * Builds the sound objects and volume sliders of the factory, and the settings page of the menu.
 * The sliders go onto the options card, so that panel has to be built and stored in the manager
 * before BuildSoundAndVolume runs. The settings page is one card whose entries for all its views
 * exist from the start; the controller gets them as three groups of handles.
 */
#include "scene/ShellScenes.h"

#include "shell/Audio.h"
#include "shell/Scaler.h"

#include <string>

namespace akk {
namespace {

using namespace scenekit;

Slider& VolumeSlider(World& w, const std::string& name, Node* parent, const std::string& caption, Vec2 pos) {
    Label(w, name + "Caption", parent, caption, 34, {0.5f, 0.5f}, {300, 60}, {pos.x - 330, pos.y},
          TextAlign::Right);
    Node& n = Box(w, name, parent, {0.5f, 0.5f}, {480, 36}, pos);
    Slider& s = n.AddComponent<Slider>();
    // Above 0: the mixer takes the slider's decibel form.
    s.minValue = 0.0001f;
    // As an amplitude in decibels, 20 * log10(v), this range runs from -80 at 0.0001 to 0 at 1; a
    // value of 0 would have no finite level.
    s.maxValue = 1;
    s.interactable = true;
    // Set before the caller adds its listener, so this starting value does not reach SetVolume
    // through the slider.
    s.SetValue(1);
    return s;
}

} // namespace

void BuildSoundAndVolume(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    (void)parts;
    Node& sound = *w.Create("SoundManager", w.canvas());
    SoundManager& sm = sound.AddComponent<SoundManager>();
    sm._AudioSourceEffekts = &sound.AddComponent<AudioSource>();
    // The output's synthesized effects share the game's effect numbers.
    for (std::int32_t clip = kSoundMachinesStop; clip <= kSoundCoin; ++clip)
        sm._AudioClipsEffects.push_back(clip);

    // Lives on the manager's node, and the slider listeners below hold a reference to it, so it
    // must last as long as they can fire.
    SetVolume& volume = fm.node().AddComponent<SetVolume>();
    if (fm._OptionsPanelCG) {
        Node& card = CardOf(*fm._OptionsPanelCG);
        volume._MusicSlider = &VolumeSlider(w, "MusicSlider", &card, "Musik", {120, 40});
        volume._SoundEffectSlider = &VolumeSlider(w, "SoundEffectSlider", &card, "Effekte", {120, -40});
        volume._MusicSlider->AddListener([&volume](float v) { volume.SetLevelMusic(v); });
        volume._SoundEffectSlider->AddListener([&volume](float v) { volume.SetLevelSoundEffects(v); });
    }
}

SettingsController& BuildSettingsMenu(World& w, Node* canvas, PanelGroup& entrance) {
    Node& host = *w.Create("SettingsController", canvas);
    SettingsController& sc = host.AddComponent<SettingsController>();
    sc._EntrancepanelCG = &entrance;

    PanelGroup& panel = CardPanel(w, "SettingsPanel", canvas, "Einstellungen", {1000, 760});
    panel.Show(); // opened and closed by activation
    sc.SettingsPanel = panel.gameObject();
    Node& card = CardOf(panel);
    Node& list = Box(w, "Entries", &card, {0.5f, 0.5f}, {600, 480}, {0, -40});
    LayoutGroup& layout = list.AddComponent<LayoutGroup>();
    layout.spacing = 20;

    // A hidden entry stays an active object: alpha 0 makes it invisible, the cleared flags let
    // taps through, and ignoreLayout keeps it from leaving a gap between the shown ones. An empty
    // text means the caller puts a button inside instead.
    auto entry = [&](const std::string& name, const std::string& text, bool shown) -> Node& {
        Node& n = Box(w, name, &list, {0.5f, 1}, {560, 110});
        PanelGroup& g = n.AddComponent<PanelGroup>();
        LayoutElement& l = n.AddComponent<LayoutElement>();
        g.alpha = shown ? 1.0f : 0.0f;
        g.interactable = g.blocksRaycasts = shown;
        l.ignoreLayout = !shown;
        if (!text.empty())
            Label(w, "Text", &n, text, 40, {0.5f, 0.5f}, {540, 100});
        return n;
    };
    Node& audioEntry = entry("AudioEntry", "", true);
    Button& audioButton = MakeButton(w, "AudioButton", &audioEntry, "Audio", {0.5f, 0.5f}, {520, 100});
    audioButton.AddListener([&sc] { sc.OpenAudioSettings(); });
    Node& languageEntry = entry("LanguageEntry", "", true);
    Button& languageButton =
        MakeButton(w, "LanguageButton", &languageEntry, "Sprache", {0.5f, 0.5f}, {520, 100});
    languageButton.AddListener([&sc] { sc.OpenLanguageSettings(); });
    sc._MainSettingsElements = {audioEntry.handle(), languageEntry.handle()};

    sc._AudioSettingsElements = {entry("AudioHint", "Lautstärke im Spiel unter Optionen", false).handle()};
    sc._LanguagSettingsElements = {entry("LanguageChoice", "Deutsch", false).handle()};

    Button& back = MakeButton(w, "BackButton", &card, "Zurück", {0.5f, 0}, {360, 100}, {0, 80});
    back.AddListener([&sc] { sc.Back(); });
    // The group itself was left visible above, so this switch alone hides the page. PressBack
    // reads the same active flag to tell whether the page is open.
    panel.node().SetActive(false);
    return sc;
}

} // namespace akk
