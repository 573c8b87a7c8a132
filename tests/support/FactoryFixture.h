#pragma once
// The real factory scene, headless: scripted random draws, a recording audio
// sink and URL opener, and a data directory of its own that is removed again.
// A test can close the game and start it again on the same data directory.
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "scene/FactoryScene.h"
#include "view/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace akk::testing {

class FactoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "akk-factory-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        ConnectServices();
    }
    void TearDown() override {
        SaveSystem::WaitForWrites();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Builds the scene; start-up runs with the first frame.
    FaktoryManager& Build() {
        fm = &BuildFactoryScene(world, &parts);
        return *fm;
    }
    // Builds the scene and runs start-up in a frame that adds no time.
    FaktoryManager& StartNewGame() {
        Build();
        world.Frame(0.0f);
        return *fm;
    }

    // The window closes (the game saves as it does then), and the game starts
    // again in a new world on the same data directory and runs its start-up.
    FaktoryManager& Restart() {
        fm->SIInstance->SavePlayerInformation();
        SaveSystem::WaitForWrites();
        // The old world goes entirely before the new one is built in its place.
        std::destroy_at(&world);
        std::construct_at(&world);
        ConnectServices();
        parts = {};
        return StartNewGame();
    }

    // Every message put away unread, those waiting their turn too: where a
    // test that is not about them starts from.
    void PutAwayMessages() {
        fm->waitingMessages.clear();
        for (PanelGroup* g : {fm->_NotifyPanel, fm->_LevelAufstiegPanel, fm->_ErrorPanel})
            g->Hide();
    }

    // The scene's record holder, also before start-up has found it.
    SaverInformation& saver() const { return *world.FindObjectOfType<SaverInformation>(); }
    PlayerInfo& record() const { return *saver().playerInfo; }
    std::string savePath() const { return dataDir + "/player.acc"; }
    bool saveFileExists() const {
        SaveSystem::WaitForWrites();
        return std::filesystem::exists(savePath());
    }

private:
    void ConnectServices() {
        world.services.random = &random;
        world.services.audio = &audio;
        world.services.urls = &urls;
        world.services.pages = {"https://datenschutz.test/", "https://impressum.test/",
                                "https://homepage.test/"};
        world.services.dataDirectory = dataDir;
    }

protected:
    World world;
    ScriptedRandom random;
    RecordingAudio audio;
    RecordingUrlOpener urls;
    std::string dataDir;
    FactorySceneParts parts;
    FaktoryManager* fm = nullptr;
};

} // namespace akk::testing
