/*
 * Builds a large, fixed PlayerInfo in memory, with values that come from constants and loop
 * counters, so two calls give equal records. MakeFullGame() places the machines first and then the
 * contracts, which find their machines again by recomputing the tile positions. The other two
 * functions change a record in place: one marks the introduction as done, the other empties what
 * belongs to running contracts. They touch different fields, so they can be applied alone or
 * together, in either order.
 */
#pragma once
// A save of a full factory, as late play produces it: 16 machines on the
// floor, 6 running contracts, every table filled, records shared between the
// tables as the controller shares them, empty lists sharing their type's
// empty array.
#include "records/PlayerInfo.h"

#include <string>

namespace akk::testing {

inline PlayerInfoPtr MakeFullGame() {
    auto p = std::make_shared<PlayerInfo>();
    p->levelIndex = 6;
    p->currentMoneyAmount = 184211;
    p->arbeiterAnzahl = 7;
    p->finishedContracts = 31;
    p->activeContracts = 6;
    p->_CurrentWorkersAmount = 31;
    p->_MusicVolume = 0.8f;
    p->_SoundEffectVolume = 0.45f;
    p->_OpenPanel = PanelTypes::FactoryPanel;

    // Every tile was free once; placing 16 machines took all of them again.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
            p->_AllValidPositions->Add(Position(x, y));
    // Sixteen blocks of 5 by 3 tiles in a 4 by 4 grid cover the 20 by 12 floor exactly, 240 tiles
    // in all. Machine 5 has its centre at (7, 4) and takes x 5 to 9 and y 3 to 5. A changed step
    // or block size would leave tiles free or reach past the edge.
    for (int i = 0; i < 16; ++i) {
        const int cx = 2 + 5 * (i % 4), cy = 1 + 3 * (i / 4);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                p->_AllValidPositions->Remove(Position(cx + dx, cy + dy));

        const auto type = static_cast<Maschine>(i % 3);
        auto info = std::make_shared<MaschineInfo>(0.002f + 0.0005f * (i % 3), 60.0f - 5 * (i % 3),
                                                   70.0f - 5 * (i % 3), 1200.0f - 200 * (i % 3), 15.5f, type,
                                                   0.0002f, 5.0f, 3.0f, 100.0f, 1 + i / 4, 1 + i % 4, i);
        // Amount and flags must tell the same story: an even machine has 1 worker and only the
        // first flag, an odd one has 2 and both flags.
        info->_WorkerAmount = static_cast<float>(1 + i % 2);
        info->_Worker1Activated = true;
        info->_Worker2Activated = i % 2 == 1;
        info->_EfficiencyUpgradeLevel = i % 4;
        const Position centre(cx, cy);
        // The same info object goes into machineInfos, into both tables keyed by it and, for
        // machine 5, into the selection. A copy in one of these places would lose the sharing this
        // record is meant to have.
        p->machineInfos->Add(std::make_shared<ActivMachineInfo>(centre, info));
        auto panel = std::make_shared<MachineFactoryPanelInfo>();
        // Panels stand in the same 4 by 4 order as the machines, 3.2 apart across and 1.92 down:
        // machine 5 gets x = -1.6 and y = 0.96.
        panel->xPosition = -4.8f + 3.2f * static_cast<float>(i % 4);
        panel->yPosition = 2.88f - 1.92f * static_cast<float>(i / 4);
        panel->zPosition = -0.01f;
        panel->selectedMachine = type;
        panel->position = centre;
        p->MachinepanelInfoByMachineInfo->Add(info, panel);
        p->Instantiated3DMaschines->Add(centre, static_cast<std::int32_t>(type));
        p->MaschineInfoToUpgrades->Add(info, PerformanceValues(60.0f, 7.0f, 70.0f));
        if (i == 5)
            p->_SelectedMachineInfo = info;
    }

    static const char* kProducts[] = {"Smartphone", "Notebook",   "E-Bike",
                                      "E-Scooter",  "Hybridauto", "Solarbatterie"};
    for (int c = 0; c < 6; ++c) {
        auto a = std::make_shared<Aufgabe>(static_cast<Produkt>(c + 1), static_cast<LeistungsSpektrum>(c % 3),
                                           400 * (c + 1), 8, 9.333333f + static_cast<float>(c),
                                           7087.0f + 13 * c, 56700.0f + 100 * c);
        for (int k = 0; k < 3; ++k) {
            // Contract c takes the machines from 3c on, counted round at 16: contract 4 gets 12,
            // 13 and 14, contract 5 gets 15, 0 and 1. The position repeats the centre formula of
            // the machine loop above, and the two must change together.
            const int m = (c * 3 + k) % 16;
            a->_NeededMachines->Add({static_cast<Maschine>(k), Position(2 + 5 * (m % 4), 1 + 3 * (m / 4))});
            a->_NeededAmountMachines->Add(1);
        }
        p->_ActiveContractsInfos->Add(a);
        // The table holds the contract's own list, not a copy, and the contract is the key of this
        // and the other three tables.
        p->MachinesInUseByContract->Add(a, a->_NeededMachines);
        p->WorkersInUseByContract->Add(a, 8);
        auto running = std::make_shared<RunningContractInfo>();
        // The clocks differ for each contract: for c = 2 about 60 have passed and 460 are left,
        // shown as hour 7 and minute 24.
        running->timeSinceContractStart = 19.999866f * static_cast<float>(c + 1);
        running->timeLeftTillFinish = 540.0049f - 40.0f * static_cast<float>(c);
        running->hourLeftTillFinish = static_cast<float>(9 - c);
        running->minuteLeftTillFinish = static_cast<float>(12 * c);
        running->auftragProzent = 5 * c;
        running->auftragBeschreibung = std::to_string(400 * (c + 1)) + "x Akkus für " + kProducts[c];
        p->RunningContractInfoByContract->Add(a, running);
        p->numberOfCoinsPerAuftrag->Add(a, 3);
        if (c == 2)
            p->_CurrentSelectedContract = a;
    }
    for (int o = 0; o < 6; ++o) {
        auto offer = std::make_shared<Aufgabe>(static_cast<Produkt>(o), LeistungsSpektrum::Hoch,
                                               1000 + 100 * o, 8, 20.0f, 10000.0f, 80000.0f);
        // Only the amounts are filled. The offer's list of needed machines stays empty.
        offer->_NeededAmountMachines->Add(1);
        offer->_NeededAmountMachines->Add(1);
        offer->_NeededAmountMachines->Add(1);
        p->_PossibleContracts->Add(offer);
    }
    for (int m = 0; m < 5; ++m) {
        p->_UnlockedMESModules->Add(m);
        p->_BoughtMESModules->Add(m);
        p->_BoughtMESModulesBool->Add(true);
    }
    // Every machine is booked: the list of usable machines is new and empty,
    // and shares its empty array with the offers' lists of needed machines.
    p->_UsableMachines = makeList<PlacedMachine>();
    for (int level = 1; level <= 5; ++level) {
        auto texts = makeList<std::string>();
        auto flags = makeList<bool>();
        // Texts and flags run in parallel, and only the first event of a level is marked: level 2
        // gets 2.0, 2.1 and 2.2 with true, false, false.
        for (int e = 0; e < 3; ++e) {
            texts->Add("Ereignis " + std::to_string(level) + "." + std::to_string(e) +
                       ": Eine Maschinenstörung führt zu Ausschuss.\nDies kostet 500 VELK$.");
            flags->Add(e == 0);
        }
        p->EreignissePerLevel->Add(level, texts);
        p->EreignissePerLevelActivated->Add(level, flags);
    }
    for (int r = 0; r < 3; ++r)
        p->RechercheListActivated->Add(true);
    return p;
}

// A game long past the guided introduction: every first-time step done, so
// no introduction arrow or notice comes back.
inline void FinishIntroduction(PlayerInfo& p) {
    // The names do not tell which value means done: _FirstContract, _FirstTimerPanel and
    // _FirstDetailsArrow are finished at false, the other flags here at true. The index 1 is where
    // the two opening notices leave it.
    p._FirstContractFinished = true;
    p._FirstContract = false;
    p._FirstTimerPanel = false;
    p._FirstDetailsArrow = false;
    p._NotifyContractPanelArrowActivated = true;
    p.arrowForSmartFactoryActivated = true;
    p._CurrentNotifyIndex = 1;
    p._ContractExplanationActivated = true;
    p._FirstMachineExplenation = true;
    p._FirstMachineInfoDone = true;
    p._FirstMachinePurchase = true;
    p._FirstWorkerPurchase = true;
    p._WorkerNotificationgiven = true;
    p._FirstMaterialPurchase = true;
    p._SecondContractNoticeActive = true;
    p._FirstContractAccepted = true;
}

// The same factory with every contract paid out: no clock runs, no machine
// works, no coin waits.
inline void PayOutEveryContract(PlayerInfo& p) {
    // The list, the four tables keyed by contract, the count and the selection go together, so
    // that nothing still refers to a contract that is gone. Machines, offers and finishedContracts
    // stay as they were.
    p._ActiveContractsInfos->Clear();
    p.MachinesInUseByContract->Clear();
    p.WorkersInUseByContract->Clear();
    p.RunningContractInfoByContract->Clear();
    p.numberOfCoinsPerAuftrag->Clear();
    p.activeContracts = 0;
    p._CurrentSelectedContract = nullptr;
}

} // namespace akk::testing
