// The scenes by build index: the main menu opens the factory, and leaving the
// application writes the save file once more, but only for a started game.
#include "scene/MainMenu.h"
#include "controller/FaktoryManager.h"
#include "persistence/SaveSystem.h"
#include "scene/Scenes.h"

#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace akk {
namespace {

// The scenes as the game registers them, over the factory fixture's services.
class GameScenes : public testing::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        RegisterGameScenes(world);
    }
    Node* findButton(const std::string& label) const {
        for (Button* b : world.FindObjectsOfType<Button>())
            if (auto* t = b->node().GetComponentInChildren<TextLabel>(); t && t->text == label)
                return &b->node();
        return nullptr;
    }
};

TEST_F(GameScenes, MainMenuShowsTheTitleAndPlayOpensTheFactory) {
    world.LoadScene(kMainMenuSceneIndex);
    world.Frame(1.0f / 60);
    ASSERT_NE(world.FindObjectOfType<MainMenuManager>(), nullptr);
    bool titled = false;
    for (TextLabel* t : world.FindObjectsOfType<TextLabel>())
        titled = titled || t->text == "Akkuwerk";
    EXPECT_TRUE(titled);
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_EQ(world.FindObjectOfType<FaktoryManager>(), nullptr);

    // A real tap on the button's rectangle, through hit testing.
    Node* play = findButton("Spielen");
    ASSERT_NE(play, nullptr);
    const World::Box b = world.WorldRect(*play);
    EXPECT_GE(b.x1 - b.x0, 96.0f); // a touch target
    EXPECT_GE(b.y1 - b.y0, 96.0f);
    world.Tap({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
    world.Frame(1.0f / 60);

    EXPECT_EQ(world.currentScene(), kFactorySceneIndex);
    EXPECT_EQ(world.services.loadedScenes, (std::vector<int>{0, 1}));
    EXPECT_EQ(world.FindObjectOfType<MainMenuManager>(), nullptr);
    ASSERT_NE(world.FindObjectOfType<FaktoryManager>(), nullptr);
    world.Frame(1.0f / 60); // the factory starts a new game
    const auto* fm = world.FindObjectOfType<FaktoryManager>();
    EXPECT_EQ(fm->_CurrentMoneyAmount, fm->_StartingMoneyAmount);
}

TEST_F(GameScenes, LoadFactoryGoesThroughTheInstalledSceneLoader) {
    std::vector<int> asked;
    world.services.loadScene = [&](int index) { asked.push_back(index); };
    world.LoadScene(kMainMenuSceneIndex);
    world.FindObjectOfType<MainMenuManager>()->LoadFactory();
    EXPECT_EQ(asked, std::vector<int>{kFactorySceneIndex});
    EXPECT_EQ(world.currentScene(), kMainMenuSceneIndex);
}

TEST_F(GameScenes, LeavingAStartedGameWritesTheSaveAgain) {
    world.LoadScene(kFactorySceneIndex);
    world.Frame(0.0f);
    SaveSystem::WaitForWrites();
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    auto* fm = world.FindObjectOfType<FaktoryManager>();
    fm->ChangeCurrentMoney(-1234); // mirrored into the record, not yet written
    world.ApplicationLeaving();    // waits for the writer itself

    PlayerInfoPtr back = SaveSystem::LoadPlayer(dataDir);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->currentMoneyAmount, fm->_StartingMoneyAmount - 1234);
}

TEST_F(GameScenes, LeavingBeforeTheFactoryStartedLeavesAnOldSaveAlone) {
    {
        std::ofstream out(savePath(), std::ios::binary);
        out << "an older save";
    }
    world.LoadScene(kFactorySceneIndex); // built, but no frame has started it
    world.ApplicationLeaving();
    SaveSystem::WaitForWrites();
    std::ifstream in(savePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "an older save");
}

} // namespace
} // namespace akk
