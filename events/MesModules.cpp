// MES software modules: unlocked by levels, bought once, each switching on a
// feature and keeping one level's events away.
#include "contracts/AuftragElem.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <array>
#include <string>

namespace akk {

using namespace controller;

namespace {

// A null result stands for both a bad index and an empty entry. The helpers below accept null, so
// a panel missing from the scene configuration skips its step instead of stopping a purchase
// halfway.
template <typename T> T* at(List<T*>& list, std::int32_t i) {
    return i >= 0 && i < list.Count() ? list[i] : nullptr;
}
void setAlpha(PanelGroup* g, float alpha) {
    if (g)
        g->alpha = alpha;
}
void show(PanelGroup* g) {
    if (g)
        g->Show();
}
void hide(PanelGroup* g) {
    if (g)
        g->Hide();
}
} // namespace

// A carried machine is dropped even when the panel is already open; everything after the check,
// including putting out arrow 3, happens only on a real opening.
void FaktoryManager::ActivateMESPanel() {
    dropCarriedMachine();
    if (_OpenPanel == PanelTypes::MesPanel)
        return;
    ActivatePanelGroup(_MESPanelCG);
    DeaktivateOpenOtherPanels();
    _OpenPanel = PanelTypes::MesPanel;
    setAlpha(at(_ArrowsCGS, 3), 0);
}

void FaktoryManager::DeactivateMESPanel() {
    DeaktivatePanelGroup(_MESPanelCG);
    _OpenPanel = PanelTypes::None;
}

// Index 0 unlocks without a sound, 1 to 4 with it, and anything above 4 plays the sound and stops
// there, before the locks or the record are touched.
void FaktoryManager::UnlockMESModule(std::int32_t index) {
    if (index > 0) {
        playEffect(kSoundModuleUnlocked);
        if (index > 4)
            return;
    }
    if (index < 0)
        return;
    hide(at(_MESLocks, index));
    show(at(_MESBuyButton, index));
    if (PlayerInfo* rec = saveRecord(*this)) {
        if (!rec->_UnlockedMESModules)
            rec->_UnlockedMESModules = makeList<std::int32_t>();
        rec->_UnlockedMESModules->Add(index);
    }
}

// The same change on screen without sound or record entry, so replaying an unlock the record
// already holds does not add it a second time.
void FaktoryManager::UnlockMESModuleInstant(std::int32_t index) {
    if (index < 0 || index >= balance::kMESModuleCount)
        return;
    hide(at(_MESLocks, index));
    show(at(_MESBuyButton, index));
}

void FaktoryManager::markMESButtonBought(std::int32_t index) {
    if (PanelGroup* b = at(_MESBuyButton, index)) {
        if (Image* img = b->node().GetComponent<Image>())
            img->color = _BoughtColorMES;
        // Repeat purchases are held off here, at the button: buyMESModule does not ask
        // MESProductBought before it takes the money.
        b->blocksRaycasts = false;
    }
    if (TextLabel* t = at(_MESBuyButtonTexts, index))
        t->text = texts::kBought;
}

// Both ways of buying pay here. The index is checked against the module count and the price list
// before Spend, so no money goes for a module without a price. On false nothing has been marked,
// and the caller must not apply the effect.
bool FaktoryManager::buyMESModule(std::int32_t index, const char* tooLittleMoney) {
    if (index < 0 || index >= balance::kMESModuleCount || index >= _MESModulePrices.Count())
        return false;
    if (!Spend(_MESModulePrices[index], nullptr, tooLittleMoney))
        return false;
    markMESButtonBought(index);
    return true;
}

void FaktoryManager::BuyMESModule(std::int32_t index) {
    if (!buyMESModule(index, texts::kTooLittleMoney))
        return;
    applyMESEffect(index, true);
}

void FaktoryManager::BuyMESModule(TextLabel* name) {
    // The level-up view passes only its label, so the module is found by comparing the shown text
    // with kMesModuleNames. The texts must match exactly; a null label or an unknown name leaves
    // -1 and nothing is bought.
    std::int32_t index = -1;
    for (std::int32_t i = 0; name && i < balance::kMESModuleCount; ++i)
        if (name->text == texts::kMesModuleNames[static_cast<std::size_t>(i)])
            index = i;
    if (index < 0)
        return;
    if (!buyMESModule(index, texts::kTooLittleMoneyLevelUp))
        return;
    // This button is separate from the one in the MES panel, which buyMESModule has already
    // marked, so it gets the same bought look here.
    if (Node* button = buyMESOnLevelUpButton.get()) {
        if (Image* img = button->GetComponentInChildren<Image>())
            img->color = _BoughtColorMES;
        if (PanelGroup* g = button->GetComponentInChildren<PanelGroup>())
            g->blocksRaycasts = false;
        if (TextLabel* t = button->GetComponentInChildren<TextLabel>())
            t->text = texts::kBought;
    }
    applyMESEffect(index, true);
}

// Steps 4 to 6 of a purchase: the record learns of it, the flag stops the
// level's events, the module's feature switches on.
void FaktoryManager::applyMESEffect(std::int32_t index, bool withNotice) {
    PlayerInfo* rec = saveRecord(*this);
    // Only a real purchase adds to the record. Without notice the module is just being switched on
    // again, and another entry would duplicate it.
    if (withNotice && rec) {
        if (!rec->_BoughtMESModules)
            rec->_BoughtMESModules = makeList<std::int32_t>();
        rec->_BoughtMESModules->Add(index);
    }
    // This is the flag mesBought reads: index 1, for example, makes tryEvent refuse the events of
    // level 2. It is set before the switch, so the feature code already runs with the module
    // counted as bought.
    if (MESProductBought && index < MESProductBought->Count())
        MESProductBought->Set(index, true);
    switch (index) {
    case 0:
        withNotice ? BuyOrderManagementMS() : BuyOrderManagementMSInstant();
        break;
    case 1:
        withNotice ? BuyMachineMonitoring() : BuyMachineMonitoringInstant();
        break;
    case 2:
        withNotice ? BuyEquipmentManagementMS() : BuyEquipmentManagementMSInstant();
        break;
    case 3:
        if (withNotice) {
            BuyProductionPlanningMS();
            UpdateContractInfos();
        } else {
            BuyProductionPlanningMSInstant();
        }
        break;
    case 4:
        withNotice ? BuyQualityManagementMS() : BuyQualityManagementMSInstant();
        break;
    default:
        break;
    }
    if (withNotice && rec)
        rec->_BoughtMESModulesBool = MESProductBought;
}

// Switches a module on without payment, notice or record entry. The range check matters because
// applyMESEffect tests only the upper bound before it sets the flag.
void FaktoryManager::BuyMESModuleInstant(std::int32_t index) {
    if (index < 0 || index >= balance::kMESModuleCount)
        return;
    markMESButtonBought(index);
    applyMESEffect(index, false);
}

void FaktoryManager::BuyOrderManagementMSInstant() {
    if (_TimerCG)
        _TimerCG->node().SetActive(true);
    if (Node* average = _ContractAverageTimer.get())
        average->SetActive(false);
}

void FaktoryManager::BuyOrderManagementMS() {
    BuyOrderManagementMSInstant();
    _ContractAverageTimerActive = false;
    ActivateNotifyPanel(texts::kOrderManagementNotice);
}

// The machine panels form a chain: this module replaces panel 0 with 1, equipment management
// replaces 1 with 2, and quality management takes 2 away. Each step touches only its own panels,
// so the result depends on the order: 1 then 2 leaves panel 2 alone, while 2 then 1 leaves both at
// alpha 1.
void FaktoryManager::BuyMachineMonitoringInstant() {
    setAlpha(at(_MachinePanels, 0), 0);
    setAlpha(at(_MachinePanels, 1), 1);
    show(at(_BuyPanelElements, 0));
}

void FaktoryManager::BuyMachineMonitoring() {
    BuyMachineMonitoringInstant();
    ActivateNotifyPanel(texts::kMachineMonitoringNotice);
}

void FaktoryManager::BuyEquipmentManagementMSInstant() {
    setAlpha(at(_MachinePanels, 1), 0);
    setAlpha(at(_MachinePanels, 2), 1);
    show(at(_BuyPanelElements, 1));
}

void FaktoryManager::BuyEquipmentManagementMS() {
    BuyEquipmentManagementMSInstant();
    ActivateNotifyPanel(texts::kEquipmentManagementNotice);
}

void FaktoryManager::BuyProductionPlanningMSInstant() {
    setAlpha(_RessourceInfoPanelCG, 1);
    // Entries that already exist get their resource display here, one by one.
    for (auto [entryObject, elem] : AuftragElemByObj)
        if (elem)
            elem->ActivateRessourcesInfos();
    // Set before the refresh, so that UpdateContractInfos runs with the flag already true.
    _ProductionPlaningBought = true;
    UpdateContractInfos();
}

void FaktoryManager::BuyProductionPlanningMS() {
    ActivateNotifyPanel(texts::kProductionPlanningNotice);
    BuyProductionPlanningMSInstant();
}

void FaktoryManager::BuyQualityManagementMSInstant() {
    setAlpha(at(_MachinePanels, 2), 0);
    show(at(_BuyPanelElements, 2));
}

void FaktoryManager::BuyQualityManagementMS() {
    BuyQualityManagementMSInstant();
    ActivateNotifyPanel(texts::kQualityManagementNotice);
}

// The locked module buttons carry the level that unlocks them, 2 to 6.
void FaktoryManager::LockMESButtonPressed(std::int32_t index) {
    const auto& names = texts::kMesLockedModuleNames;
    // The level is shifted by two to reach the table: level 4 reads names[2]. A level outside the
    // table leaves the name out, but the message still appears with its number.
    const std::string name = index >= 2 && index - 2 < static_cast<std::int32_t>(names.size())
                                 ? names[static_cast<std::size_t>(index - 2)]
                                 : "";
    ActivateErrorPanel(texts::kMesModuleLocked[0] + name + texts::kMesModuleLocked[1] +
                       std::to_string(index) + texts::kMesModuleLocked[2]);
}

// Both answers to the choice pass through here, so the contract timer's stop flag is cleared
// whichever one the player takes. The panel is hidden before the next message is asked for.
void FaktoryManager::DeaktivateDualPanel() {
    hide(_DualChoicePanel);
    _ContractTimerStoped = false;
    showNextMessage();
}

void FaktoryManager::SwapTMESPanel() {
    DeaktivateDualPanel();
    ActivateMESPanel();
}

void FaktoryManager::WartungBezahlen() {
    // A refused payment leaves the choice open and the timer flag set, so the player can still
    // take the other answer, the MES panel.
    if (!Spend(balance::kMaintenancePrice))
        return;
    DeaktivateDualPanel();
    ActivateNotifyPanel(texts::kMaintenanceNotice);
}

} // namespace akk
