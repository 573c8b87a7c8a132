// Writes the saves the window benchmark starts from:
//   akkuwerk-late-save busy DIR   a late-game factory: 16 machines, 6 running contracts, coins to come
//   akkuwerk-late-save idle DIR   the same factory with nothing running: a hall at rest
#include "persistence/SaveSystem.h"
#include "tests/persistence/FullGame.h"

#include <cstring>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "busy") != 0 && std::strcmp(argv[1], "idle") != 0)) {
        std::cerr << "usage: akkuwerk-late-save busy|idle DIR\n";
        return 2;
    }
    akk::PlayerInfoPtr p = akk::testing::MakeFullGame();
    akk::testing::FinishIntroduction(*p);
    // One contract ends two seconds in: its coins then bob above its machines.
    const akk::AufgabePtr last = (*p->_ActiveContractsInfos)[p->_ActiveContractsInfos->Count() - 1];
    (*p->RunningContractInfoByContract)[last]->timeLeftTillFinish = 2.0f;
    if (std::strcmp(argv[1], "idle") == 0) {
        akk::testing::PayOutEveryContract(*p);
    }
    std::filesystem::create_directories(argv[2]);
    akk::SaveSystem::SaveAccountInformation(*p, argv[2]);
    akk::SaveSystem::WaitForWrites();
    return 0;
}
