#pragma once
// A game, and the same game started again from its data directory.
#include "contracts/ContractsFixture.h"
#include "persistence/SaveSystem.h"

#include <memory>

namespace akk::testing {

class RestartFixture : public ContractsFixture {
protected:
    // The same game started again in a second world on the same data
    // directory, the first one kept beside it (unlike the factory fixture's
    // Restart, which replaces the world).
    FaktoryManager& StartSecondWorld() {
        SaveSystem::WaitForWrites();
        world2 = std::make_unique<World>();
        world2->services.random = &random;
        world2->services.audio = &audio2;
        world2->services.urls = &urls;
        world2->services.dataDirectory = dataDir;
        fm2 = &BuildFactoryScene(*world2, &parts2);
        world2->Frame(0.0f);
        return *fm2;
    }
    void TearDown() override {
        world2.reset();
        ContractsFixture::TearDown();
    }

    RecordingAudio audio2;
    FactorySceneParts parts2;
    std::unique_ptr<World> world2;
    FaktoryManager* fm2 = nullptr;
};

} // namespace akk::testing
