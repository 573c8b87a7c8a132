// MES software modules: unlocked by levels, bought once, each switching on a
// feature and keeping one level's events away.
#include "contracts/AuftragElem.h"
#include "core/ControllerHelpers.h"
#include "core/FaktoryManager.h"
#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"
#include "shell/Audio.h"
#include "view/World.h"

#include <array>
#include <string>

namespace akk {

using namespace controller;

namespace {
constexpr std::int32_t kModuleCount = 5;
constexpr std::int32_t kMaintenancePrice = 1000;

constexpr const char* kTooLittleMoney = "Sie haben nicht genug Geld, um dieses MES Modul zu kaufen. Bitte "
                                        "erfüllen Sie noch Aufträge, um mehr Geld einzusammeln!";
constexpr const char* kTooLittleMoneyLevelUp = "Sie haben nicht genug geld, um dieses MES Modul zu kaufen. "
                                               "Bitte erfüllen Sie noch Aufträge, um mehr Geld einzusammeln!";
constexpr const char* kBought = "gekauft";

constexpr const char* kOrderManagementNotice =
    "Mithilfe des MES Moduls Order Management haben wir nun eine höhere Transparenz und Flexibilität in der "
    "Produktion und können in Echtzeit die Dauer des aktuellen Auftrags abrufen.\n\nDadurch können zukünftig "
    "mögliche Terminverspätungen vermieden werden.";
constexpr const char* kMachineMonitoringNotice =
    "Mithilfe des MES Moduls Machine Monitoring haben wir eine höhere Transparenz und Flexibilität in der "
    "Produktion und können in Echtzeit Machinendaten abrufen. Zudem können nun einzelne Machinen "
    "transparenter optimiert werden.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
constexpr const char* kEquipmentManagementNotice =
    "Mithilfe des MES Moduls Equipment Management können Sie nun die Abnutzung des Werkzeugs überwachen und "
    "bei Bedarf das Werkzeug verbessern.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
constexpr const char* kProductionPlanningNotice =
    "Mithilfe des MES Moduls Production Planning, verkürzt sich die Produktionsdauer. Zudem können sie nun "
    "den Status der Verfügbarkeit der aktuellen Maschinen, Mitarbeiter und Rohstoffe einsehen.\n\nDiese "
    "Neuerungen finden Sie in der Auftragsübersicht.";
constexpr const char* kQualityManagementNotice =
    "Mithilfe des MES Moduls Quality Management können Sie nun den Ausschuss überwachen und bei Bedarf die "
    "Qualität verbessern.\n\nDiese Neuerungen finden Sie in der Maschinenansicht.";
constexpr const char* kMaintenanceNotice =
    "Die einmalige Wartung wurde durchgeführt\n\nSie können weiterhin zu "
    "einem späteren Zeitpunkt MES-Module in dem MES Software Bereich "
    "erwerben.";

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

void FaktoryManager::ActivateMESPanel() {
    dropCarriedMaschine();
    if (_OpenPanel == PanelTypes::MesPanel)
        return;
    ActivatePanelGroup(_MESPanelCG);
    DeaktivateOpenOtherPanels();
    _OpenPanel = PanelTypes::MesPanel;
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_OpenPanel = _OpenPanel;
    setAlpha(at(_ArrowsCGS, 3), 0);
}

void FaktoryManager::DeactivateMESPanel() {
    DeaktivatePanelGroup(_MESPanelCG);
    _OpenPanel = PanelTypes::None;
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_OpenPanel = _OpenPanel;
}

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

void FaktoryManager::UnlockMESModuleInstant(std::int32_t index) {
    if (index < 0 || index >= kModuleCount)
        return;
    hide(at(_MESLocks, index));
    show(at(_MESBuyButton, index));
}

void FaktoryManager::markMESButtonBought(std::int32_t index) {
    if (PanelGroup* b = at(_MESBuyButton, index)) {
        if (Image* img = b->node().GetComponent<Image>())
            img->color = _BoughtColorMES;
        b->blocksRaycasts = false;
    }
    if (TextLabel* t = at(_MESBuyButtonTexts, index))
        t->text = kBought;
}

bool FaktoryManager::buyMESModule(std::int32_t index, const char* tooLittleMoney) {
    if (index < 0 || index >= kModuleCount || index >= _MESModulePrices.Count())
        return false;
    const std::int32_t price = _MESModulePrices[index];
    if (_CurrentMoneyAmount < price) {
        ActivateErrorPanel(tooLittleMoney);
        return false;
    }
    ChangeCurrentMoney(-price);
    markMESButtonBought(index);
    return true;
}

void FaktoryManager::BuyMESModule(std::int32_t index) {
    if (!buyMESModule(index, kTooLittleMoney))
        return;
    applyMESEffect(index, true);
}

void FaktoryManager::BuyMESModule(TextLabel* name) {
    std::int32_t index = -1;
    for (std::int32_t i = 0; name && i < kModuleCount; ++i)
        if (name->text == texts::kMesModuleNames[static_cast<std::size_t>(i)])
            index = i;
    if (index < 0)
        return;
    if (!buyMESModule(index, kTooLittleMoneyLevelUp))
        return;
    if (Node* button = buyMESOnLevelUpButton.get()) {
        if (Image* img = button->GetComponentInChildren<Image>())
            img->color = _BoughtColorMES;
        if (PanelGroup* g = button->GetComponentInChildren<PanelGroup>())
            g->blocksRaycasts = false;
        if (TextLabel* t = button->GetComponentInChildren<TextLabel>())
            t->text = kBought;
    }
    applyMESEffect(index, true);
}

// Steps 4 to 6 of a purchase: the record learns of it, the flag stops the
// level's events, the module's feature switches on.
void FaktoryManager::applyMESEffect(std::int32_t index, bool withNotice) {
    PlayerInfo* rec = saveRecord(*this);
    if (withNotice && rec) {
        if (!rec->_BoughtMESModules)
            rec->_BoughtMESModules = makeList<std::int32_t>();
        rec->_BoughtMESModules->Add(index);
    }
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

void FaktoryManager::BuyMESModuleInstant(std::int32_t index) {
    if (index < 0 || index >= kModuleCount)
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
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_ContractAverageTimerActive = false;
    ActivateNotifyPanel(kOrderManagementNotice);
}

void FaktoryManager::BuyMachineMonitoringInstant() {
    setAlpha(at(_MachinePanels, 0), 0);
    setAlpha(at(_MachinePanels, 1), 1);
    show(at(_BuyPanelElements, 0));
}

void FaktoryManager::BuyMachineMonitoring() {
    BuyMachineMonitoringInstant();
    ActivateNotifyPanel(kMachineMonitoringNotice);
}

void FaktoryManager::BuyEquipmentManagementMSInstant() {
    setAlpha(at(_MachinePanels, 1), 0);
    setAlpha(at(_MachinePanels, 2), 1);
    show(at(_BuyPanelElements, 1));
}

void FaktoryManager::BuyEquipmentManagementMS() {
    BuyEquipmentManagementMSInstant();
    ActivateNotifyPanel(kEquipmentManagementNotice);
}

void FaktoryManager::BuyProductionPlanningMSInstant() {
    setAlpha(_RessourceInfoPanelCG, 1);
    for (auto [entryObject, elem] : AuftragElemByObj)
        if (elem)
            elem->ActivateRessourcesInfos();
    _ProductionPlaningBought = true;
    UpdateContractInfos();
}

void FaktoryManager::BuyProductionPlanningMS() {
    ActivateNotifyPanel(kProductionPlanningNotice);
    BuyProductionPlanningMSInstant();
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_ProductionPlaningBought = true;
}

void FaktoryManager::BuyQualityManagementMSInstant() {
    setAlpha(at(_MachinePanels, 2), 0);
    show(at(_BuyPanelElements, 2));
}

void FaktoryManager::BuyQualityManagementMS() {
    BuyQualityManagementMSInstant();
    ActivateNotifyPanel(kQualityManagementNotice);
}

void FaktoryManager::LockMESButtonPressed(std::int32_t index) {
    std::string name;
    switch (index) {
    case 2:
        name = "Order Management";
        break;
    case 3:
        name = "Maschine Monitoring";
        break;
    case 4:
        name = "Equipment Management";
        break;
    case 5:
        name = "Production Planning";
        break;
    case 6:
        name = "Quality Management";
        break;
    default:
        break;
    }
    ActivateErrorPanel("Das Softwaremodul " + name + " kann in Level " + std::to_string(index) +
                       " freigeschaltet werden!");
}

void FaktoryManager::DeaktivateDualPanel() {
    hide(_DualChoicePanel);
    _ContractTimerStoped = false;
    if (PlayerInfo* rec = saveRecord(*this))
        rec->_ContractTimerStoped = false;
}

void FaktoryManager::SwapTMESPanel() {
    DeaktivateDualPanel();
    ActivateMESPanel();
}

void FaktoryManager::WartungBezahlen() {
    if (_CurrentMoneyAmount < kMaintenancePrice)
        return;
    ChangeCurrentMoney(-kMaintenancePrice);
    DeaktivateDualPanel();
    ActivateNotifyPanel(kMaintenanceNotice);
}

} // namespace akk
