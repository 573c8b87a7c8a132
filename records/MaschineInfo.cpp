/*
 * Builds machine records and applies the changes of a placed machine: workers, upgrades and a new
 * identity. Every upgrade follows one path: a technical value moves by the step stored in the
 * record, NextUpgradeCost raises that upgrade's price, and the level goes up by one. The price is
 * already the next one when the call returns, so a caller that charges for the upgrade has to read
 * it first.
 */
#include "records/MaschineInfo.h"

#include <cmath>

namespace akk {

// Most parameters are neighbouring floats in another order than the fields, so swapped arguments
// still compile; check each call against this list.
MaschineInfo::MaschineInfo(float degredationPerSecound, float efficiency, float reliability, float timeOfUse,
                           float downTime, Maschine maschineType, float degredationUpgradeAmount,
                           float efficiencyUpgradeAmount, float reliabiltyUpgradeAmount,
                           float timeOfUseUpgradeAmount, std::int32_t panelIndex, std::int32_t siblingIndex,
                           std::int32_t id)
    : _DegredationPerSecound(degredationPerSecound), _DegedationUpgradeAmount(degredationUpgradeAmount),
      _Efficiency(efficiency), _EfficiencyUpgradeAmount(efficiencyUpgradeAmount), _Reliability(reliability),
      _ReliabilityUpgradeAmount(reliabiltyUpgradeAmount), _TimeOfUse(timeOfUse),
      _TimeOfUseUpgradeAmount(timeOfUseUpgradeAmount), _DownTime(downTime), _MaschineType(maschineType),
      _SiblingIndex(siblingIndex), _PanelIndex(panelIndex), _ID(id) {}

// Members not listed here fall back to their defaults in the class, so a new field that should
// survive a move has to be added by hand.
MaschineInfo::MaschineInfo(const MaschineInfo& previousPlacedInfo, std::int32_t newPanelIndex,
                           std::int32_t newSiblingIndex, std::int32_t id)
    : _DegredationPerSecound(previousPlacedInfo._DegredationPerSecound),
      _DegedationUpgradeAmount(previousPlacedInfo._DegedationUpgradeAmount),
      _Efficiency(previousPlacedInfo._Efficiency),
      _EfficiencyUpgradeAmount(previousPlacedInfo._EfficiencyUpgradeAmount),
      _Reliability(previousPlacedInfo._Reliability),
      _ReliabilityUpgradeAmount(previousPlacedInfo._ReliabilityUpgradeAmount),
      _TimeOfUse(previousPlacedInfo._TimeOfUse),
      _TimeOfUseUpgradeAmount(previousPlacedInfo._TimeOfUseUpgradeAmount),
      _DownTime(previousPlacedInfo._DownTime), _Worker1Activated(previousPlacedInfo._Worker1Activated),
      _Worker2Activated(previousPlacedInfo._Worker2Activated),
      _WorkerAmount(previousPlacedInfo._WorkerAmount), _MaschineType(previousPlacedInfo._MaschineType),
      _SiblingIndex(newSiblingIndex), _PanelIndex(newPanelIndex), _ID(id) {}

bool MaschineInfo::IsWorkerActivated(std::int32_t index) const {
    return index == 1 ? _Worker1Activated : _Worker2Activated;
}

void MaschineInfo::AddWorker(std::int32_t index) {
    if (index == 1)
        _Worker1Activated = true;
    else
        _Worker2Activated = true;
    // The count is kept apart from the two flags, so a second call for a taken slot would still
    // raise it.
    _WorkerAmount += 1.0f;
}

float MaschineInfo::NextUpgradeCost(float price) {
    // The share is taken in single precision and floored, so prices stay whole.
    const float share = price * balance::kUpgradePriceRise;
    // Only the share is rounded: at a rise of 0.25, a price of 250 gives 62.5, floored to 62, so
    // 312. A share below 1 leaves the price as it was.
    return price + static_cast<float>(static_cast<std::int32_t>(std::floor(share)));
}

void MaschineInfo::UpgradeDegradation() {
    // The step is subtracted because a lower value is the improvement here, unlike in the other
    // three upgrades.
    _DegredationPerSecound -= _DegedationUpgradeAmount;
    _DegredationUpgradeCost = NextUpgradeCost(_DegredationUpgradeCost);
    ++_DegredationUpgradeLevel;
}

void MaschineInfo::UpgradeEfficiency() {
    _Efficiency += _EfficiencyUpgradeAmount;
    _EfficiencyUpgradeCost = NextUpgradeCost(_EfficiencyUpgradeCost);
    ++_EfficiencyUpgradeLevel;
}

void MaschineInfo::UpgradeReliability() {
    _Reliability += _ReliabilityUpgradeAmount;
    _ReliabilityUpgradeCost = NextUpgradeCost(_ReliabilityUpgradeCost);
    ++_ReliabilityUpgradeLevel;
}

// The price and level of this upgrade are the fields with MaxTime in their names.
void MaschineInfo::UpgradeTimeOfUse() {
    _TimeOfUse += _TimeOfUseUpgradeAmount;
    _MaxTimeFirstUpgradeCost = NextUpgradeCost(_MaxTimeFirstUpgradeCost);
    ++_MaxTimeUpgradeLevel;
}

// Leaves both worker flags alone, so the count set here need not match them.
void MaschineInfo::setImportantInfos(float workerAmount, std::int32_t id, Maschine maschineType) {
    _WorkerAmount = workerAmount;
    _ID = id;
    _MaschineType = maschineType;
}

// Both records must carry previousID and share a type; two records with ID 4 do not match for
// previousID 3. Place and technical values play no part.
bool MaschineInfo::CompareTo(const MaschineInfo& mInfo, std::int32_t previousID) const {
    return previousID == _ID && previousID == mInfo._ID && _MaschineType == mInfo._MaschineType;
}

} // namespace akk
