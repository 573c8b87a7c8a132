// Putting a saved game back at start-up: every saved value, the machines on
// the floor and in the overview, running contracts on their clocks, workers
// walking back, waiting coins. The loaded record's collections and records
// are taken over as they are (never copied), so the controller and the record
// share them again and the tables still find their keys. An unreadable save
// is kept aside (and the player told) before the new game's first save could
// replace it.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "floor/MaschinenElem.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "records/ActivMachineInfo.h"
#include "records/MachineFactoryPanelInfo.h"
#include "records/RunningContractInfo.h"
#include "shell/Audio.h"
#include "view/NumberFormat.h"
#include "view/World.h"

#include <cmath>
#include <string>

namespace akk {
using controller::setText;
namespace {

// A record read from an old or foreign file may leave a collection out; the
// controller then gets a fresh one that the record holds as well, so the two
// stay shared.
template <typename P> P& present(P& fromRecord) {
    if (!fromRecord)
        fromRecord = std::make_shared<typename P::element_type>();
    return fromRecord;
}

} // namespace

std::string FaktoryManager::ScrapPercentText(float scrap) {
    const NumberFormat& f = GameNumberFormat();
    const bool whole = std::floor(scrap) == scrap;
    return (whole ? f.Whole(scrap) : f.OneDecimal(scrap)) + "%";
}

void FaktoryManager::LoadPlayerData() {
    const LoadOutcome outcome = SaveSystem::Load(world().services.dataDirectory);
    if (const auto notice = SaveSystem::TakeDamagedNotice())
        ActivateErrorPanel(*notice);
    // A save the game may not open (or not put aside) is left as it is.
    if (!outcome.notice.empty()) {
        SIInstance->saveOutOfReach = true;
        ActivateSaveOutOfReachPanel(outcome.notice);
    }
    // No save (or an unreadable one): a new game, nothing changes.
    if (outcome.status != LoadOutcome::Status::Loaded || !outcome.player)
        return;
    const PlayerInfoPtr loaded = outcome.player;
    PlayerInfo& R = *loaded;

    // Every saved value. The game always starts in the factory view with no
    // panel open and outside build mode, so those two are put to what is
    // shown, in the record too (see their declarations).
    savedValues.restoreFrom(R);
    refreshLevelSliderAtStart();

    // The percent texts of the improvement panel.
    const NumberFormat& format = GameNumberFormat();
    setText(_IncreaseAccesabilityText, format.Whole(_CurrentAcessability) + "%");
    setText(_IncreaseAusschussText, ScrapPercentText(_CurrentAusschuss));
    setText(_IncreaseEfficiencyText, format.Whole(_CurrentEfficiency) + "%");

    // The shared collections, as the record's own objects.
    forEachSharedCollection([&R](auto& mine, auto field, OnReset) { mine = present(R.*field); });
    present(R.Instantiated3DMaschines);
    present(R._UnlockedMESModules);
    present(R._BoughtMESModules);

    // Provisional overview entries: one per saved centre, standing for the
    // saved machine type until the machines below are put there. The
    // overview reads the type of an empty entry from the holder's record,
    // which is still the fresh one here, so it is shown the saved table.
    Instantiated3DMaschines = Dictionary<Position, GameObject>();
    for (auto [centre, type] : *R.Instantiated3DMaschines) {
        (void)type;
        Instantiated3DMaschines.Add(centre, GameObject());
    }
    SIInstance->playerInfo->Instantiated3DMaschines = R.Instantiated3DMaschines;

    // Machines: floor image, then overview machine, in the table's order.
    for (std::int32_t i = 0; i < MachinepanelInfoByMachineInfo->Count(); ++i) {
        const std::vector<MaschineInfoPtr> keys = MachinepanelInfoByMachineInfo->Keys();
        if (i >= static_cast<std::int32_t>(keys.size()))
            break;
        const MaschineInfoPtr m = keys[static_cast<std::size_t>(i)];
        const MachineFactoryPanelInfoPtr p = MachinepanelInfoByMachineInfo->at(m);
        if (!m || !p) {
            world().services.log.Log("Saved machine without record or placement left out");
            continue;
        }
        InstantiateMachineFactoryPanel(p);
        BuildMaschineInOverviewInstant(m->SiblingIndex(), m->PanelIndex(), m);
    }

    // Running contracts continue where their clocks stood.
    if (RunningContractInfoByContract->Count() > 0) {
        for (auto [contract, progress] : *RunningContractInfoByContract) {
            if (!contract)
                continue;
            if (const ListPtr<PlacedMachine>* used = MachinesInUseByContract->TryGet(contract); used && *used)
                ActivateMachineAnimators(**used);
            InstantiateTimeElem(contract, progress ? progress->auftragProzent : 0);
            world().StartRoutine(AcivateContractInstant(contract, progress), this);
        }
    } else {
        RunningContractInfoByContract = makeDictionary<AufgabePtr, RunningContractInfoPtr>();
    }

    // Workers walk back; coins of finished contracts reappear.
    for (auto [m, overview] : ObjectByMachineInfo) {
        if (!m || !overview)
            continue;
        auto* elem = overview->GetComponent<MaschinenElem>();
        if (m->WorkerAmount() == 1)
            world().StartRoutine(Instantiate1Worker(elem), this);
        else if (m->WorkerAmount() == 2)
            world().StartRoutine(Instantiate2Workers(elem), this);
        if (!m->CoinActive())
            continue;
        Position p(0, 0);
        for (const ActivMachineInfoPtr& a : *ActivMachineInfosList)
            if (a && a->machineInfo == m) {
                p = a->machinePosition;
                break;
            }
        AufgabePtr owner;
        for (auto [contract, coins] : *numberOfCoinsPerAuftrag) {
            (void)coins;
            if (!contract || !contract->_NeededMachines)
                continue;
            for (const PlacedMachine& needed : *contract->_NeededMachines)
                if (needed.centre == p)
                    owner = contract;
        }
        if (Node* coin = overview->GetChild(4); coin && owner)
            ActivateCoin(coin->handle(), owner);
    }

    // MES modules, unlocked ones before bought ones, each in saved order.
    for (std::int32_t index : *R._UnlockedMESModules)
        UnlockMESModuleInstant(index);
    for (std::int32_t index : *R._BoughtMESModules)
        BuyMESModuleInstant(index);

    // From here on the loaded record is the live one.
    SIInstance->playerInfo = loaded;
    SIInstance->notLoaded = false;

    // The money and stock texts show the loaded amounts.
    UpdateMoneyText();
    UpdateRessourceTexts();
    UpdateContractInfos();

    // Volumes.
    applySavedVolumes(R._MusicVolume, R._SoundEffectVolume);

    // Level display.
    const std::string level = std::to_string(_LevelIndex);
    setText(_LevelText, level);
    setText(_OptionsMenuLevelText, level);
    setText(_LevelAufstiegText, level);
    setText(_PointsSliderLeftText, std::to_string(_SliderExperienceLeft));
    setText(_PointsSliderRightText, std::to_string(_SliderExperienceRight));

    // The bought flags. A record from before the modules were saved has
    // fewer than five; the rest count as not bought, in the shared list itself.
    MESProductBought = present(R._BoughtMESModulesBool);
    while (MESProductBought->Count() < 5)
        MESProductBought->Add(false);
}

// The sliders and the mixer follow the saved volumes; the record already has them.
void FaktoryManager::applySavedVolumes(float music, float effects) {
    if (!SETVInstance)
        return;
    SETVInstance->SetLevelMusicInstant(music);
    SETVInstance->SetLevelSoundEffectsInstant(effects);
}

} // namespace akk
