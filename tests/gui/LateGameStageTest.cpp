// The busy late game that the window's layout scripts open: sixteen machines,
// six running contracts and a seventh that finishes a few seconds after the
// start (its notice then shows), every module bought, coins waiting. The test
// restores it headless; with AKK_LATE_GAME_DIR set it also leaves the save
// there for the window tests.
#include "persistence/FullGame.h"
#include "persistence/SaveFile.h"
#include "records/RunningContractInfo.h"
#include "support/FactoryFixture.h"
#include "support/Visible.h"

#include <cstdlib>
#include <fstream>

namespace akk::testing {
namespace {

PlayerInfoPtr LateGame() {
    PlayerInfoPtr p = MakeFullGame();
    p->_OpenPanel = PanelTypes::None;
    p->_MaschineBuildActive = false;
    p->_ContractAverageTimerActive = false; // Order Management is bought
    p->_ProductionPlaningBought = true;
    FinishIntroduction(*p);
    p->_MoneyToCollect = 12000;
    // Floor images stand where a tap on their centre tile puts them: at the
    // tile's top-left corner (the floor's left edge 560, top 900, tiles 56).
    for (auto [info, panel] : *p->MachinepanelInfoByMachineInfo) {
        panel->xPosition = 560.0f + 56.0f * static_cast<float>(panel->position.X());
        panel->yPosition = 900.0f - 56.0f * static_cast<float>(panel->position.Y());
        panel->zPosition = 0;
    }
    // The seventh contract: due in three seconds, on machines of the first row.
    auto last = std::make_shared<Aufgabe>(Produkt::Smartphone, LeistungsSpektrum::Mittel, 250, 4, 1.0f,
                                          900.0f, 6400.0f);
    for (int k = 0; k < 3; ++k) {
        last->_NeededMachines->Add({static_cast<Maschine>(k), Position(2 + 5 * k, 1)});
        last->_NeededAmountMachines->Add(1);
    }
    p->_ActiveContractsInfos->Add(last);
    p->MachinesInUseByContract->Add(last, last->_NeededMachines);
    p->WorkersInUseByContract->Add(last, 4);
    auto running = std::make_shared<RunningContractInfo>();
    running->timeSinceContractStart = 57;
    running->timeLeftTillFinish = 3;
    running->auftragProzent = 95;
    running->auftragBeschreibung = "250x Akkus für Smartphone";
    p->RunningContractInfoByContract->Add(last, running);
    p->activeContracts = 7;
    return p;
}

class LateGameStage : public FactoryFixture {};

TEST_F(LateGameStage, RestoresAsABusyFactory) {
    const std::vector<std::uint8_t> bytes = EncodePlayer(*LateGame());
    auto write = [&](const std::string& path) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    };
    ASSERT_TRUE(write(savePath()));
    if (const char* dir = std::getenv("AKK_LATE_GAME_DIR")) {
        ASSERT_TRUE(write(std::string(dir) + "/player.acc"));
    }

    StartNewGame();
    EXPECT_EQ(fm->_ActiveContractsInfos->Count(), 7);
    EXPECT_EQ(fm->ContractTimeElemByContract.Count(), 7);
    EXPECT_EQ(fm->Instantiated3DMaschines.Count(), 16);
    for (int m = 0; m < 5; ++m)
        EXPECT_TRUE((*fm->MESProductBought)[m]) << m;
    EXPECT_TRUE(SeenByPlayer(&fm->_TimerCG->node()));
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 16);
    for (auto [centre, floorImage] : fm->BuildMaschineByPosition) {
        const Vector3 at = floorImage->position(), tile = fm->TileObjByPosition.at(centre)->position();
        EXPECT_FLOAT_EQ(at.x, tile.x) << centre.ToString();
        EXPECT_FLOAT_EQ(at.y, tile.y) << centre.ToString();
    }
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    // Three seconds on, the seventh contract is done and says so; six still run.
    for (int i = 0; i < 200; ++i)
        world.Frame(1.0f / 60);
    EXPECT_EQ(fm->_ActiveContractsInfos->Count(), 6);
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, "Auftrag wurde erfolgreich abgeschlossen.");
}

} // namespace
} // namespace akk::testing
