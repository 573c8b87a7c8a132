// The machine view: opened by a tap on an overview machine, it shows that
// machine's indicators and filled worker slots and sells its technical
// upgrades.
#include "core/ControllerHelpers.h"
#include "core/FaktoryManager.h"
#include "core/GameTexts.h"
#include "economy/MaschineInfo.h"
#include "view/World.h"

namespace akk {

using namespace controller;

namespace {

// The slot marker is the object two levels above the marker button.
Node* slotMarker(Button* button) {
    if (!button)
        return nullptr;
    Node* parent = button->node().parent();
    return parent ? parent->parent() : nullptr;
}

void setMarker(Button* button, bool shown) {
    if (Node* marker = slotMarker(button))
        marker->SetActive(shown);
}

} // namespace

void FaktoryManager::ActivateUpgradePanel(GameObject MachineObj) {
    PlayerInfo* rec = saveRecord(*this);
    const MaschineInfoPtr* found = MaschineInfoByObj.TryGet(MachineObj);
    // A tap on an object that is no placed machine (gone at the end of the
    // frame it was sold in) opens nothing rather than an empty view.
    if (!found || !*found) {
        world().services.log.Log("Machine view: the tapped object is no placed machine");
        return;
    }
    setOpenPanel(*this, PanelTypes::UpgradePanel);
    const MaschineInfoPtr mInfo = *found;
    _SelectedMachineInfo = mInfo;
    _SelectedMaschineInfo = mInfo;
    SetCorrectUpgradeValues(mInfo);
    ActivatePanelGroup(_UpgradePanel);
    _Worker1Activated = false;
    _Worker2Activated = false;
    if (rec) {
        rec->_SelectedMachineInfo = _SelectedMachineInfo;
        rec->_Worker1Activated = false;
        rec->_Worker2Activated = false;
    }
    setMarker(_Worker1ActivatedButton, false);
    setMarker(_Worker2ActivatedButton, false);
    UpdateUpgradepanelTexts();
}

void FaktoryManager::UpdateUpgradepanelTexts() {
    if (!_SelectedMachineInfo)
        return;
    PlayerInfo* rec = saveRecord(*this);
    if (_SelectedMachineInfo->IsWorkerActivated(1) && !_Worker1Activated) {
        _Worker1Activated = true;
        if (rec)
            rec->_Worker1Activated = true;
        setMarker(_Worker1ActivatedButton, true);
    }
    if (_SelectedMachineInfo->IsWorkerActivated(2) && !_Worker2Activated) {
        _Worker2Activated = true;
        if (rec)
            rec->_Worker2Activated = true;
        setMarker(_Worker2ActivatedButton, true);
    }
}

void FaktoryManager::buyTechnicalUpgrade(float price, void (MaschineInfo::*upgrade)()) {
    if (!_SelectedMachineInfo)
        return;
    if (price > static_cast<float>(_CurrentMoneyAmount)) {
        RefuseForMoney(static_cast<std::int32_t>(price));
        return;
    }
    ((*_SelectedMachineInfo).*upgrade)();
    UpdateUpgradepanelTexts();
    ChangeCurrentMoney(-static_cast<std::int32_t>(price));
    UpdateMoneyText();
}

void FaktoryManager::UpgradeDegredation() {
    if (_SelectedMachineInfo)
        buyTechnicalUpgrade(_SelectedMachineInfo->DegredationUpgradeCost(),
                            &MaschineInfo::UpgradeDegradation);
}

void FaktoryManager::UpgradeEfficiency() {
    if (_SelectedMachineInfo)
        buyTechnicalUpgrade(_SelectedMachineInfo->EfficiencyUpgradeCost(), &MaschineInfo::UpgradeEfficiency);
}

void FaktoryManager::UpgradeReliability() {
    if (_SelectedMachineInfo)
        buyTechnicalUpgrade(_SelectedMachineInfo->ReliabilityUpgradeCost(),
                            &MaschineInfo::UpgradeReliability);
}

void FaktoryManager::UpgradeMaxTimeUse() {
    if (_SelectedMachineInfo)
        buyTechnicalUpgrade(_SelectedMachineInfo->MaxTimeFirstUpgradeCost(), &MaschineInfo::UpgradeTimeOfUse);
}

void FaktoryManager::DeaktivateUpgradePanel() {
    // Hiring from the view counts like hiring from the workers panel.
    materialsStepAfterHiring();
    DeaktivatePanelGroup(_UpgradePanel);
    setOpenPanel(*this, PanelTypes::None);
}

} // namespace akk
