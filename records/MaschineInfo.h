#pragma once
// The record of one placed machine: type, overview place, identity number,
// workers, coin flag and the technical values with their upgrades. Records are
// identity objects held through shared pointers; tables key them by pointer.
#include "core/Balance.h"
#include "core/Enums.h"

#include <cstdint>
#include <memory>

namespace akk {

// The three performance values of one machine, in percent. The save file
// stores them as a three-item value tuple in this order.
struct PerformanceValues {
    constexpr PerformanceValues() = default;
    constexpr PerformanceValues(float efficiency, float scrap, float availability)
        : efficiency(efficiency), scrap(scrap), availability(availability) {}

    float efficiency = 0.0f;
    float scrap = 0.0f;
    float availability = 0.0f;

    bool operator==(const PerformanceValues&) const = default;
};
// What a newly placed machine starts with.
inline constexpr PerformanceValues kNewMachineValues{
    balance::kNewMachineEfficiency, balance::kNewMachineScrap, balance::kNewMachineAvailability};

class MaschineInfo {
public:
    // Initial values only (a placeholder selection uses this).
    MaschineInfo() = default;
    MaschineInfo(float degredationPerSecound, float efficiency, float reliability, float timeOfUse,
                 float downTime, Maschine maschineType, float degredationUpgradeAmount,
                 float efficiencyUpgradeAmount, float reliabiltyUpgradeAmount, float timeOfUseUpgradeAmount,
                 std::int32_t panelIndex, std::int32_t siblingIndex, std::int32_t id);
    // A machine put down again after a move: keeps its technical values,
    // workers and type, takes the new place and id; upgrade levels, prices,
    // degradation state and the coin start over.
    MaschineInfo(const MaschineInfo& previousPlacedInfo, std::int32_t newPanelIndex,
                 std::int32_t newSiblingIndex, std::int32_t id);

    // No plain copies: a copy would be a different machine to every table.
    MaschineInfo(const MaschineInfo&) = delete;
    MaschineInfo& operator=(const MaschineInfo&) = delete;

    std::int32_t PanelIndex() const { return _PanelIndex; }
    std::int32_t SiblingIndex() const { return _SiblingIndex; }
    std::int32_t ID() const { return _ID; }
    bool CoinActive() const { return _CoinActive; }
    float DegredationUpgradeCost() const { return _DegredationUpgradeCost; }
    float EfficiencyUpgradeCost() const { return _EfficiencyUpgradeCost; }
    float ReliabilityUpgradeCost() const { return _ReliabilityUpgradeCost; }
    float MaxTimeFirstUpgradeCost() const { return _MaxTimeFirstUpgradeCost; }
    std::int32_t DegredationUpgradeLevel() const { return _DegredationUpgradeLevel; }
    std::int32_t EfficiencyUpgradeLevel() const { return _EfficiencyUpgradeLevel; }
    std::int32_t ReliabilityUpgradeLevel() const { return _ReliabilityUpgradeLevel; }
    std::int32_t MaxTimeUpgradeLevel() const { return _MaxTimeUpgradeLevel; }
    float DegredationPerSecound() const { return _DegredationPerSecound; }
    float Efficiency() const { return _Efficiency; }
    float Reliability() const { return _Reliability; }
    float TimeOfUse() const { return _TimeOfUse; }
    float DownTime() const { return _DownTime; }
    float WorkerAmount() const { return _WorkerAmount; }
    float CurrentDegredationState() const { return _CurrentDegredationState; }
    Maschine MaschineType() const { return _MaschineType; }

    // Slot 1 for index 1; any other index means slot 2.
    bool IsWorkerActivated(std::int32_t index) const;
    // Callers make sure the slot is free and the machine not full.
    void AddWorker(std::int32_t index);

    // No limits here: the upgrade panel decides what may be bought.
    void UpgradeDegradation();
    void UpgradeEfficiency();
    void UpgradeReliability();
    void UpgradeTimeOfUse();

    void SetCoinActive() { _CoinActive = true; }
    void SetCoinUnactive() { _CoinActive = false; }
    void setNumberOfWorkers(float number) { _WorkerAmount = number; }
    void setImportantInfos(float workerAmount, std::int32_t id, Maschine maschineType);
    bool CompareTo(const MaschineInfo& mInfo, std::int32_t previousID) const;

    // The next price of an upgrade: the price plus its rise (the balance's share of it), rounded down.
    static float NextUpgradeCost(float price);

    // Fields in the order the save file stores them (member names are stored too).
    float _DegredationPerSecound = 0.0f;
    float _DegedationUpgradeAmount = 0.0f;
    float _Efficiency = 0.0f;
    float _EfficiencyUpgradeAmount = 0.0f;
    float _Reliability = 0.0f;
    float _ReliabilityUpgradeAmount = 0.0f;
    float _TimeOfUse = 0.0f;
    float _TimeOfUseUpgradeAmount = 0.0f;
    float _DownTime = 0.0f;
    bool _Worker1Activated = false;
    bool _Worker2Activated = false;
    float _CurrentDegredationState = 1.0f;
    float _WorkerAmount = 0.0f;
    std::int32_t _DegredationUpgradeLevel = 0;
    std::int32_t _EfficiencyUpgradeLevel = 0;
    std::int32_t _ReliabilityUpgradeLevel = 0;
    std::int32_t _MaxTimeUpgradeLevel = 0;
    float _DegredationUpgradeCost = balance::kFirstDegradationUpgradePrice;
    float _EfficiencyUpgradeCost = balance::kFirstEfficiencyUpgradePrice;
    float _ReliabilityUpgradeCost = balance::kFirstReliabilityUpgradePrice;
    float _MaxTimeFirstUpgradeCost = balance::kFirstMaxTimeUpgradePrice;
    Maschine _MaschineType = Maschine::Maschine1;
    std::int32_t _SiblingIndex = 0;
    std::int32_t _PanelIndex = 0;
    std::int32_t _ID = 0;
    bool _CoinActive = false;
};

using MaschineInfoPtr = std::shared_ptr<MaschineInfo>;

} // namespace akk
