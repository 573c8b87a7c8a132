/*
 * Builds the factory's sound objects and the main menu's settings menu as trees of nodes, and ties
 * their sliders and buttons to the components that act on them. In the factory, the volumes are
 * read from the mixer, copied to the player's record and put in the sliders before the handlers
 * are attached. In the menu the controller is made first, because the page builders hand it the
 * rows they make; the pages share one list, and at the start the first page's rows are shown.
 */
#include "scene/ShellScenes.h"

#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "shell/Audio.h"
#include "shell/Scaler.h"

#include <string>

namespace akk {
namespace {

using namespace scenekit;

const Color kTrack{0.80f, 0.83f, 0.87f, 1};

// The caption is placed so that its right edge ends 30 left of the bar. With the default widths
// and pos.x 120 its centre is 120 - 240 - 30 - 150 = -300, so it spans -450 to -150 and the bar
// begins at -120.
Slider& VolumeSlider(World& w, const std::string& name, Node* parent, const std::string& caption, Vec2 pos,
                     float width = 480, float captionWidth = 300) {
    Label(w, name + "Caption", parent, caption, 34, {0.5f, 0.5f}, {captionWidth, 60},
          {pos.x - width / 2 - 30 - captionWidth / 2, pos.y}, TextAlign::Right);
    Node& n = Box(w, name, parent, {0.5f, 0.5f}, {width, 36}, pos);
    // The bar's empty part; the slider draws its filled part over it.
    Paint(n, kTrack, "slider", 18);
    Slider& s = n.AddComponent<Slider>();
    // Above 0: the mixer takes the slider's decibel form.
    s.minValue = 0.0001f;
    // ToDecibels turns 1 into 0 dB and the lower end 0.0001 into 20 * -4 = -80, which equals
    // kSilentDecibels.
    s.maxValue = 1;
    s.interactable = true;
    s.SetValue(1);
    return s;
}

} // namespace

// Without an audio output both volumes stay at 1. Without an options panel the slider pointers
// stay null, but the volumes still reach the record.
void BuildSoundAndVolume(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    (void)parts;
    Node& sound = *w.Create("SoundManager", w.canvas());
    // The clip list is filled upwards from 0, so an effect's number is also its index, which is
    // how PlayClipEffekt looks it up.
    SoundManager& sm = sound.AddComponent<SoundManager>();
    sm._AudioSourceEffekts = &sound.AddComponent<AudioSource>();
    // The output's synthesized effects share the game's effect numbers.
    for (std::int32_t clip = kSoundMachinesStop; clip <= kSoundCoin; ++clip)
        sm._AudioClipsEffects.push_back(clip);

    // Has to sit on the controller's node, because SetVolume::Start looks for the FaktoryManager
    // there; elsewhere slider moves would reach the mixer but not the record.
    SetVolume& volume = fm.node().AddComponent<SetVolume>();
    // A new game keeps the volumes chosen in the main menu: they are in the
    // mixer. A saved game puts its own back when it is restored.
    float music = 1, effects = 1;
    if (AudioOutput* audio = w.services.audio) {
        music = MenuVolumes::FromDecibels(audio->GetMixerDecibels(volume.MusicMixer));
        effects = MenuVolumes::FromDecibels(audio->GetMixerDecibels(volume.SoundEffectMixer));
    }
    if (auto* saver = w.FindObjectOfType<SaverInformation>()) {
        saver->playerInfo->_MusicVolume = music;
        saver->playerInfo->_SoundEffectVolume = effects;
    }
    if (fm._OptionsPanelCG) {
        Node& card = CardOf(*fm._OptionsPanelCG);
        volume._MusicSlider = &VolumeSlider(w, "MusicSlider", &card, texts::kSettingsMusic, {120, 40});
        volume._SoundEffectSlider =
            &VolumeSlider(w, "SoundEffectSlider", &card, texts::kSettingsEffects, {120, -40});
        // The values go in before the handlers are attached, so filling the sliders writes nothing
        // back to the mixer or the record.
        volume._MusicSlider->SetValue(music);
        volume._SoundEffectSlider->SetValue(effects);
        volume._MusicSlider->AddListener([&volume](float v) { volume.SetLevelMusic(v); });
        volume._SoundEffectSlider->AddListener([&volume](float v) { volume.SetLevelSoundEffects(v); });
    }
}

namespace {

// A row of the settings list; a row not shown takes no place in it.
Node& SettingsRow(World& w, Node& list, const std::string& name, bool shown) {
    Node& n = Box(w, name, &list, {0.5f, 1}, {560, 110});
    PanelGroup& g = n.AddComponent<PanelGroup>();
    LayoutElement& l = n.AddComponent<LayoutElement>();
    // A hidden row stays active in the tree: it is transparent, takes no input and is skipped by
    // the layout. Showing it means changing these settings together.
    g.alpha = shown ? 1.0f : 0.0f;
    g.interactable = g.blocksRaycasts = shown;
    l.ignoreLayout = !shown;
    return n;
}

// The first page: a button to each of the other two.
void BuildSettingsChoices(World& w, SettingsController& sc, Node& list) {
    Node& audioEntry = SettingsRow(w, list, "AudioEntry", true);
    Button& audioButton =
        MakeButton(w, "AudioButton", &audioEntry, texts::kSettingsAudio, {0.5f, 0.5f}, {520, 100});
    audioButton.AddListener([&sc] { sc.OpenAudioSettings(); });
    Node& languageEntry = SettingsRow(w, list, "LanguageEntry", true);
    Button& languageButton =
        MakeButton(w, "LanguageButton", &languageEntry, texts::kSettingsLanguage, {0.5f, 0.5f}, {520, 100});
    languageButton.AddListener([&sc] { sc.OpenLanguageSettings(); });
    // The controller gets the rows rather than the buttons, as the PanelGroup and LayoutElement
    // that hide a row sit on the row's own node.
    sc._MainSettingsElements = {audioEntry.handle(), languageEntry.handle()};
}

// The audio page: the same two volumes as the options panel in the game.
void BuildAudioSettings(World& w, SettingsController& sc, Node& list) {
    MenuVolumes& volumes = sc.node().AddComponent<MenuVolumes>();
    Node& musicEntry = SettingsRow(w, list, "MusicEntry", false);
    // The smaller widths fit the 560 wide row: the caption's centre is 90 - 170 - 30 - 85 = -195,
    // so it starts at the row's left edge, -280, and the bar ends at 260, before the right edge at
    // 280.
    volumes._MusicSlider =
        &VolumeSlider(w, "MusicSlider", &musicEntry, texts::kSettingsMusic, {90, 0}, 340, 170);
    Node& effectsEntry = SettingsRow(w, list, "SoundEffectEntry", false);
    volumes._SoundEffectSlider =
        &VolumeSlider(w, "SoundEffectSlider", &effectsEntry, texts::kSettingsEffects, {90, 0}, 340, 170);
    volumes._MusicSlider->AddListener([&volumes](float v) { volumes.SetMusic(v); });
    volumes._SoundEffectSlider->AddListener([&volumes](float v) { volumes.SetSoundEffects(v); });
    sc._AudioSettingsElements = {musicEntry.handle(), effectsEntry.handle()};
}

// The language page: the one language there is, shown as chosen.
void BuildLanguageSettings(World& w, SettingsController& sc, Node& list) {
    Node& language = SettingsRow(w, list, "LanguageChoice", false);
    Node& chosen = Box(w, "Chosen", &language, {0.5f, 0.5f}, {520, 100});
    Paint(chosen, kPalette.button, "", 18).raycastTarget = false;
    Paint(Box(w, "Frame", &chosen, {0.5f, 0.5f}, {532, 112}), kPalette.accent, "outline", 22).raycastTarget =
        false;
    Paint(Box(w, "Check", &chosen, {0, 0.5f}, {60, 60}, {24, 0}), kPalette.textLight, "check").raycastTarget =
        false;
    TextLabel& name = Label(w, "Text", &chosen, texts::kSettingsGerman, 40, {0.5f, 0.5f}, {360, 90});
    name.bold = true;
    name.color = kPalette.textLight;
    sc._LanguagSettingsElements = {language.handle()};
}

} // namespace

SettingsController& BuildSettingsMenu(World& w, Node* canvas, PanelGroup& entrance) {
    Node& host = *w.Create("SettingsController", canvas);
    SettingsController& sc = host.AddComponent<SettingsController>();
    sc._EntrancepanelCG = &entrance;

    PanelGroup& panel = CardPanel(w, "SettingsPanel", canvas, texts::kSettingsTitle, {1000, 760});
    panel.Show(); // opened and closed by activation
    sc.SettingsPanel = panel.gameObject();
    Node& card = CardOf(panel);
    Node& list = Box(w, "Entries", &card, {0.5f, 0.5f}, {600, 480}, {0, -40});
    LayoutGroup& layout = list.AddComponent<LayoutGroup>();
    layout.spacing = 20;
    BuildSettingsChoices(w, sc, list);
    BuildAudioSettings(w, sc, list);
    BuildLanguageSettings(w, sc, list);

    Button& back = MakeButton(w, "BackButton", &card, texts::kSettingsBack, {0.5f, 0}, {360, 100}, {0, 80});
    back.AddListener([&sc] { sc.Back(); });
    // Deactivated once the pages are built. The group itself was already shown above, so
    // activating the node is enough to make the menu appear.
    panel.node().SetActive(false);
    return sc;
}

} // namespace akk
