// The settings menu's audio page holds the same two volumes as the options
// panel of the game; its language page shows the one language as chosen.
#include "controller/FaktoryManager.h"
#include "persistence/SaveSystem.h"
#include "scene/MainMenu.h"
#include "scene/Scenes.h"
#include "shell/Audio.h"
#include "shell/Settings.h"

#include "support/FactoryFixture.h"
#include "support/Visible.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace akk {
namespace {

// The scenes as the game registers them, over the factory fixture's services.
class MenuVolumesTest : public testing::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        RegisterGameScenes(world);
    }
    void OpenMenu() {
        world.LoadScene(kMainMenuSceneIndex);
        world.Frame(1.0f / 60);
        volumes = world.FindObjectOfType<MenuVolumes>();
        settings = world.FindObjectOfType<SettingsController>();
        ASSERT_NE(volumes, nullptr);
    }
    // "Spielen", and the factory's start-up.
    FaktoryManager& Play() {
        world.FindObjectOfType<MainMenuManager>()->LoadFactory();
        world.Frame(1.0f / 60);
        world.Frame(0.0f);
        return *world.FindObjectOfType<FaktoryManager>();
    }
    static void ExpectNear(float a, float b) { EXPECT_NEAR(a, b, 1e-4f); }

    MenuVolumes* volumes = nullptr;
    SettingsController* settings = nullptr;
};

TEST_F(MenuVolumesTest, TheAudioPageChangesTheSavedGamesVolumes) {
    // A saved game with its own volumes.
    PlayerInfo saved;
    saved._MusicVolume = 0.1f;
    saved._SoundEffectVolume = 0.5f;
    SaveSystem::SaveAccountInformation(saved, dataDir);
    SaveSystem::WaitForWrites();

    OpenMenu();
    ExpectNear(volumes->_MusicSlider->value(), 0.1f);
    ExpectNear(volumes->_SoundEffectSlider->value(), 0.5f);
    ExpectNear(audio.GetMixerDecibels("MusicVolume"), -20.0f); // the menu's music already follows it

    settings->OpenSettingsPanel();
    EXPECT_FALSE(testing::ShownInTree(volumes->_MusicSlider->node()));
    settings->OpenAudioSettings();
    world.Frame(1.0f / 60);
    EXPECT_TRUE(testing::ShownInTree(volumes->_MusicSlider->node()));
    EXPECT_TRUE(testing::ShownInTree(volumes->_SoundEffectSlider->node()));
    volumes->_MusicSlider->SetValue(0.01f);
    ExpectNear(audio.GetMixerDecibels("MusicVolume"), -40.0f);
    settings->Back();
    EXPECT_FALSE(testing::ShownInTree(volumes->_MusicSlider->node()));

    // The game's options panel shows what the menu set, and the file keeps it.
    FaktoryManager& fm = Play();
    ExpectNear(fm.SETVInstance->_MusicSlider->value(), 0.01f);
    ExpectNear(fm.SETVInstance->_SoundEffectSlider->value(), 0.5f);
    ExpectNear(audio.GetMixerDecibels("MusicVolume"), -40.0f);
    PlayerInfoPtr back = SaveSystem::LoadPlayer(dataDir);
    ASSERT_NE(back, nullptr);
    ExpectNear(back->_MusicVolume, 0.01f);
}

TEST_F(MenuVolumesTest, WithoutASavedGameANewGameStartsFromTheMenusVolumes) {
    OpenMenu();
    ExpectNear(volumes->_MusicSlider->value(), 1.0f);
    volumes->_SoundEffectSlider->SetValue(0.1f);
    FaktoryManager& fm = Play();
    ExpectNear(fm.SETVInstance->_SoundEffectSlider->value(), 0.1f);
    ExpectNear(fm.SETVInstance->_MusicSlider->value(), 1.0f);
    ExpectNear(audio.GetMixerDecibels("SoundEffectVolume"), -20.0f);
    SaveSystem::WaitForWrites();
    PlayerInfoPtr back = SaveSystem::LoadPlayer(dataDir);
    ASSERT_NE(back, nullptr);
    ExpectNear(back->_SoundEffectVolume, 0.1f);
}

TEST_F(MenuVolumesTest, TheMusicSliderFollowsAFingerDraggedOnIt) {
    OpenMenu();
    settings->OpenSettingsPanel();
    settings->OpenAudioSettings();
    world.Frame(1.0f / 60);
    const World::Box bar = world.WorldRect(volumes->_MusicSlider->node());
    const float y = (bar.y0 + bar.y1) / 2, middle = (bar.x0 + bar.x1) / 2;
    auto step = [&](void (World::*input)(Vec2), float x) {
        (world.*input)({x, y});
        world.Frame(1.0f / 60);
        return audio.GetMixerDecibels("MusicVolume");
    };
    // A finger that goes down beside the bar and slides onto it moves nothing.
    ExpectNear(step(&World::PointerDown, bar.x1 + 60), 0);
    ExpectNear(step(&World::PointerMove, middle), 0);
    ExpectNear(step(&World::PointerUp, middle), 0);
    // Down on it, the music takes the place pressed and follows the finger
    // to the quietest end and past it; after the lift a move leaves it there.
    EXPECT_NEAR(step(&World::PointerDown, middle), -6.02f, 0.01f);
    ExpectNear(step(&World::PointerMove, bar.x0 - 300), -80);
    ExpectNear(step(&World::PointerUp, bar.x0 - 300), -80);
    ExpectNear(step(&World::PointerMove, middle), -80);
    ExpectNear(volumes->_MusicSlider->value(), 0.0001f);
}

TEST_F(MenuVolumesTest, TheLanguagePageShowsGermanAsChosen) {
    OpenMenu();
    settings->OpenSettingsPanel();
    settings->OpenLanguageSettings();
    Node* choice = settings->_LanguagSettingsElements.front().get();
    ASSERT_NE(choice, nullptr);
    const auto* label = choice->GetComponentInChildren<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Deutsch");
    EXPECT_TRUE(testing::ShownInTree(label->node()));
    EXPECT_TRUE(testing::ShownInTree(*choice->Find("Chosen")->Find("Check")));
}

} // namespace
} // namespace akk
