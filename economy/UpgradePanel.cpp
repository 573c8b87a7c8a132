// The machine view: opened by a tap on an overview machine, it shows that
// machine's indicators and filled worker slots and sells its technical
// upgrades.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "floor/MaschinenElem.h"
#include "records/MaschineInfo.h"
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
    const MaschineInfoPtr* found = MaschineInfoByObj.TryGet(MachineObj);
    // A tap on an object that is no placed machine (gone at the end of the
    // frame it was sold in) opens nothing rather than an empty view.
    if (!found || !*found) {
        world().services.log.Log("Machine view: the tapped object is no placed machine");
        return;
    }
    _OpenPanel = PanelTypes::UpgradePanel;
    const MaschineInfoPtr mInfo = *found;
    _SelectedMachineInfo = mInfo;
    _SelectedMaschineInfo = mInfo;
    SetCorrectUpgradeValues(mInfo);
    ActivatePanelGroup(_UpgradePanel);
    _Worker1Activated = false;
    _Worker2Activated = false;
    setMarker(_Worker1ActivatedButton, false);
    setMarker(_Worker2ActivatedButton, false);
    UpdateUpgradepanelTexts();
    // The title names the machine as its card in the hall does, and its type.
    const auto* elem = MachineObj->GetComponent<MaschinenElem>();
    const auto type = static_cast<std::size_t>(toInt(mInfo->MaschineType()));
    setText(_UpgradeTitleText,
            texts::kHallMachine + std::to_string(elem ? elem->hallNumber : 0) +
                (type < texts::kBuildMachineTitles.size()
                     ? texts::kMachineTitleJoin + std::string(texts::kBuildMachineTitles[type])
                     : ""));
    showTechnicalUpgrades();
}

void FaktoryManager::UpdateUpgradepanelTexts() {
    if (!_SelectedMachineInfo)
        return;
    if (_SelectedMachineInfo->IsWorkerActivated(1) && !_Worker1Activated) {
        _Worker1Activated = true;
        setMarker(_Worker1ActivatedButton, true);
    }
    if (_SelectedMachineInfo->IsWorkerActivated(2) && !_Worker2Activated) {
        _Worker2Activated = true;
        setMarker(_Worker2ActivatedButton, true);
    }
}

void FaktoryManager::buyTechnicalUpgrade(float price, void (MaschineInfo::*upgrade)()) {
    if (!_SelectedMachineInfo)
        return;
    if (!Spend(static_cast<std::int32_t>(price)))
        return;
    ((*_SelectedMachineInfo).*upgrade)();
    UpdateUpgradepanelTexts();
    showTechnicalUpgrades();
}

// Each technical upgrade shows what a tap takes (its price, whole, as it is
// paid) and the level the machine has reached in it, the first being 1.
void FaktoryManager::showTechnicalUpgrades() {
    if (!_SelectedMachineInfo)
        return;
    const MaschineInfo& m = *_SelectedMachineInfo;
    const std::pair<float, std::int32_t> upgrades[4] = {
        {m.DegredationUpgradeCost(), m.DegredationUpgradeLevel()},
        {m.EfficiencyUpgradeCost(), m.EfficiencyUpgradeLevel()},
        {m.ReliabilityUpgradeCost(), m.ReliabilityUpgradeLevel()},
        {m.MaxTimeFirstUpgradeCost(), m.MaxTimeUpgradeLevel()},
    };
    for (std::int32_t i = 0; i < 4 && i < _UpgradePriceTexts.Count(); ++i) {
        const auto [price, level] = upgrades[i];
        setText(_UpgradePriceTexts[i], std::to_string(static_cast<std::int32_t>(price)) + texts::kCurrency +
                                           texts::kUpgradeLevel + std::to_string(wrapAdd(level, 1)));
    }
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
    _OpenPanel = PanelTypes::None;
}

} // namespace akk
