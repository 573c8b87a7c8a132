// The settings menu's three pages over the entrance or level-selection page,
// and the main menu's settings button.
#include "shell/Settings.h"
#include "scene/MainMenu.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

// Drives SettingsController over a small hand-built tree: two pages that can lie underneath, a
// settings panel, and one element list for each settings page. The controller's settingsState
// picks the page, 0 for main, 1 for audio and 2 for language. Back goes from audio or language to
// main, and from main it closes the panel and shows the page underneath again. The tests call
// these steps in order and read back opacity, input and layout flags. The last test runs the same
// path through the built main menu and its button.
class SettingsPages : public ::testing::Test {
protected:
    void SetUp() override {
        Node* root = world.canvas();
        entrance = &world.Create("Entrance", root)->AddComponent<PanelGroup>();
        levels = &world.Create("Levels", root)->AddComponent<PanelGroup>();
        sc = &world.Create("Settings", root)->AddComponent<SettingsController>();
        sc->_EntrancepanelCG = entrance;
        sc->_LevelSelectionPanelCG = levels;
        panel = world.Create("SettingsPanel", root);
        // Starts closed, so a later active panel is the work of OpenSettingsPanel.
        panel->SetActive(false);
        sc->SettingsPanel = panel;
        // Starts with the main page showing and the other two hidden, as the controller would
        // leave them in state 0.
        sc->_MainSettingsElements = {element("Main1", true), element("Main2", true)};
        sc->_AudioSettingsElements = {element("Audio", false)};
        sc->_LanguagSettingsElements = {element("Language", false)};
    }
    GameObject element(const std::string& name, bool shown) {
        GameObject o = world.Create(name, panel.get());
        PanelGroup& g = o->AddComponent<PanelGroup>();
        g.alpha = shown ? 1.0f : 0.0f;
        g.interactable = g.blocksRaycasts = shown;
        // A hidden element stays active in the tree, so it must be left out of the layout or it
        // would keep its space on the page.
        o->AddComponent<LayoutElement>().ignoreLayout = !shown;
        return o;
    }
    // Opacity, input and layout all agree for every element of a list.
    static bool shown(const std::vector<GameObject>& elements, bool expected) {
        for (const GameObject& o : elements) {
            const PanelGroup& g = *o->GetComponent<PanelGroup>();
            const bool isShown = g.alpha == 1 && g.interactable && g.blocksRaycasts &&
                                 !o->GetComponent<LayoutElement>()->ignoreLayout;
            const bool isHidden = g.alpha == 0 && !g.interactable && !g.blocksRaycasts &&
                                  o->GetComponent<LayoutElement>()->ignoreLayout;
            // Shown and hidden are separate full conditions, not opposites. An element that is
            // transparent but still blocks input meets neither, so the result is false whichever
            // state was expected.
            if (expected ? !isShown : !isHidden)
                return false;
        }
        // An empty list also ends here, so the lists need at least one element for a check to mean
        // anything.
        return true;
    }
    static bool groupShown(const PanelGroup& g) { return g.alpha == 1 && g.interactable && g.blocksRaycasts; }
    // Stricter than the negation of groupShown: a half-switched group fails both.
    static bool groupHidden(const PanelGroup& g) {
        return g.alpha == 0 && !g.interactable && !g.blocksRaycasts;
    }

    World world;
    PanelGroup* entrance = nullptr;
    PanelGroup* levels = nullptr;
    SettingsController* sc = nullptr;
    GameObject panel;
};

TEST_F(SettingsPages, OpeningHidesTheEntranceAndBackWalksDownToIt) {
    sc->OpenSettingsPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(groupHidden(*entrance));
    EXPECT_TRUE(groupShown(*levels)) << "only the page underneath is hidden";

    sc->OpenAudioSettings();
    EXPECT_EQ(sc->settingsState, 1);
    EXPECT_TRUE(shown(sc->_MainSettingsElements, false));
    EXPECT_TRUE(shown(sc->_AudioSettingsElements, true));

    // The first Back only leaves the audio page and the panel stays open; the second one closes
    // it.
    sc->Back();
    EXPECT_EQ(sc->settingsState, 0);
    EXPECT_TRUE(shown(sc->_MainSettingsElements, true));
    EXPECT_TRUE(shown(sc->_AudioSettingsElements, false));
    EXPECT_TRUE(panel->activeSelf());

    sc->Back();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(groupShown(*entrance));
}

TEST_F(SettingsPages, LanguagePageAndBack) {
    sc->OpenSettingsPanel();
    sc->OpenLanguageSettings();
    EXPECT_EQ(sc->settingsState, 2);
    EXPECT_TRUE(shown(sc->_MainSettingsElements, false));
    EXPECT_TRUE(shown(sc->_LanguagSettingsElements, true));
    // Opening one subpage must not bring up the other.
    EXPECT_TRUE(shown(sc->_AudioSettingsElements, false));
    sc->Back();
    EXPECT_EQ(sc->settingsState, 0);
    EXPECT_TRUE(shown(sc->_MainSettingsElements, true));
    EXPECT_TRUE(shown(sc->_LanguagSettingsElements, false));
}

TEST_F(SettingsPages, TheLevelSelectionIsThePageUnderneathWhenTheEntranceIsNot) {
    // Only selects which page counts as underneath. It does not hide the entrance, which is still
    // shown after the panel opens.
    sc->EntranceActiv(false);
    sc->OpenSettingsPanel();
    EXPECT_TRUE(groupHidden(*levels));
    EXPECT_TRUE(groupShown(*entrance));
    sc->Back();
    EXPECT_TRUE(groupShown(*levels));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsPages, ReopeningKeepsTheLastPageState) {
    sc->OpenSettingsPanel();
    sc->OpenAudioSettings();
    // Opened again without going Back, so state 1 and the audio page must survive the second call.
    sc->OpenSettingsPanel();
    EXPECT_EQ(sc->settingsState, 1);
    EXPECT_TRUE(shown(sc->_AudioSettingsElements, true));
}

TEST_F(SettingsPages, AnUnknownStateDoesNothing) {
    sc->OpenSettingsPanel();
    // A value that belongs to no page: Back neither closes the panel nor resets the state to 0.
    sc->settingsState = 5;
    sc->Back();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(groupHidden(*entrance));
    EXPECT_EQ(sc->settingsState, 5);
}

TEST(MainMenuSettings, TheButtonOpensTheMenuAndPlayLoadsSceneOne) {
    World world;
    MainMenuParts parts;
    MainMenuManager& menu = BuildMainMenuScene(world, &parts);
    // Only notes the index and switches no scene, so menu and parts stay valid after LoadFactory.
    world.services.loadScene = [&world](int i) { world.services.loadedScenes.push_back(i); };
    world.Frame(0.0f);
    ASSERT_NE(parts.settings, nullptr);
    // Goes through the button itself, so its connection to the settings controller is tested as
    // well.
    world.TapObject(parts.settingsButton->gameObject());
    EXPECT_TRUE(parts.settings->SettingsPanel->activeSelf());
    EXPECT_FALSE(parts.entrance->shown());
    parts.settings->Back();
    EXPECT_TRUE(parts.entrance->shown());
    menu.LoadFactory();
    // Exactly one load, of scene 1; opening and closing the settings must not request any.
    EXPECT_EQ(world.services.loadedScenes, std::vector<int>{1});
}

} // namespace
} // namespace akk
