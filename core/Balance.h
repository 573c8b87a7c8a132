#pragma once
// The game's balance: every price, amount and time that tunes the game, in one
// place. A new player can afford one machine of each type, three workers and
// the materials of the largest first contract, and still has money left. The
// scene hands the tables to its sheets and the contract generator; the rules
// read the rest directly. What stays with the rules it is part of: what each
// unforeseen event costs or delays and when it strikes (the event catalogue),
// how a contract's size, income, duration and experience follow from the level
// and the materials (the contract generator), how much more experience each
// further level takes (the levels), and the values a fresh save record holds
// before a game fills it (the record).
#include "core/Enums.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace akk {

// Material need of one unit of a product.
struct ProduktCost {
    Produkt produkt = Produkt::ElektrischeZahnbürste;
    LeistungsSpektrum leistungsSpektrum = LeistungsSpektrum::Niedrig;
    std::int32_t lithium = 0;
    std::int32_t graphit = 0;
    std::int32_t aluminium = 0;
    std::int32_t kunstoff = 0;
    bool operator==(const ProduktCost&) const = default;
};

} // namespace akk

namespace akk::balance {

// --- money ---

// Money of a new game, and of the game after a progress reset.
inline constexpr std::int32_t kStartingMoneyAmount = 15000;
inline constexpr std::int32_t kResetMoney = 50000;

// --- raw materials ---

// Units in one lot of the store.
inline constexpr std::int32_t kMaterialLotUnits = 100;
// Price of one lot of Lithium, Graphit, Aluminium and Kunstoff (Mat order);
// a lot of m x 100 units costs m times this. Contracts value a unit of
// material at a hundredth of it, so a contract pays back its materials and a
// margin on top.
inline constexpr std::array<std::int32_t, 4> kMaterialLotPrice = {120, 80, 60, 20};
// How many lots one tap on a buy button takes, by position of the store's
// lot-size slider.
inline constexpr std::array<std::int32_t, 4> kLotSizeFactors = {1, 5, 10, 100};

// What the store shows for a lot size: its units, "500x".
inline std::string LotSizeLabel(std::size_t position) {
    return std::to_string(kLotSizeFactors[position] * kMaterialLotUnits) + "x";
}

// --- products and contracts ---

// Per-unit needs and size class of the nine products, in Produkt order.
// Larger products need more of everything per battery, so they are ordered
// in smaller numbers; each lies well inside its band of hundreds.
inline constexpr std::array<ProduktCost, 9> kProductNeeds = {{
    {Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 1, 1, 1, 2}, // 900 per level
    {Produkt::Smartphone, LeistungsSpektrum::Niedrig, 2, 1, 1, 3},            // 600
    {Produkt::Notebook, LeistungsSpektrum::Mittel, 3, 2, 2, 4},               // 300
    {Produkt::RasenRoboter, LeistungsSpektrum::Mittel, 3, 3, 4, 6},           // 200
    {Produkt::E_Bike, LeistungsSpektrum::Hoch, 5, 4, 4, 6},                   // 200
    {Produkt::E_Scooter, LeistungsSpektrum::Hoch, 6, 4, 5, 6},                // 100
    {Produkt::HybridAuto, LeistungsSpektrum::Hoch, 8, 5, 6, 10},              // 100
    {Produkt::SolarBatterie, LeistungsSpektrum::Hoch, 9, 6, 8, 12},           // 100
    {Produkt::ElektroAuto, LeistungsSpektrum::Hoch, 10, 8, 8, 14},            // 100
}};
// Contract amounts vary by up to 20 % either way (draws -1 to 20).
inline constexpr std::int32_t kRandomContractPercentage = 21;
// A contract runs its game hours at this many seconds each, sped up by this factor.
inline constexpr float kSecondsPerGameHour = 60.0f;
inline constexpr float kRunSpeed = 1.5f;
// Points of each performance value (averaged over the booked machines, from
// a new machine's values) that shorten a run by one whole (100 %).
inline constexpr float kEfficiencyPointsPerRun = 100.0f;
inline constexpr float kScrapPointsPerRun = 20.0f;
inline constexpr float kAvailabilityPointsPerRun = 116.66666f;
// The customer complaint at the end of a run.
inline constexpr std::int32_t kComplaintPenalty = 4000;
// Experience the first level up takes (each further level takes more, by the
// levels' own rule).
inline constexpr std::int32_t kFirstLevelExperience = 4000;

// --- machines ---

// Purchase price per machine type, in Maschine order.
inline constexpr std::array<std::int32_t, 3> kMachinePrices = {2000, 2500, 3000};
// A machine picked up and sold back returns its price divided by this, rounded down.
inline constexpr std::int32_t kSellBackDivisor = 2;
// The machine types' technical values, in Maschine order: type 1 is the
// sturdy all-rounder, type 3 the demanding special machine.
inline constexpr std::array<float, 3> kDegradationPerSecond = {0.010f, 0.012f, 0.015f};
inline constexpr std::array<float, 3> kEfficiency = {60.0f, 55.0f, 50.0f};
inline constexpr std::array<float, 3> kReliability = {80.0f, 75.0f, 70.0f};
inline constexpr std::array<float, 3> kMaximumUseTime = {480.0f, 420.0f, 360.0f};
// What one technical upgrade changes, per machine type.
inline constexpr std::array<float, 3> kDegradationUpgradeStep = {0.001f, 0.0012f, 0.0015f};
inline constexpr std::array<float, 3> kEfficiencyUpgradeStep = {4.0f, 5.0f, 5.0f};
inline constexpr std::array<float, 3> kReliabilityUpgradeStep = {3.0f, 3.0f, 4.0f};
inline constexpr std::array<float, 3> kMaximumUseTimeUpgradeStep = {60.0f, 60.0f, 45.0f};
// Down time of every machine type.
inline constexpr float kDownTime = 20.0f;
// The first price of each technical upgrade of a machine (degradation,
// efficiency, reliability, maximum use time); each purchase raises its price
// by this share of it, rounded down.
inline constexpr float kFirstDegradationUpgradePrice = 50.0f;
inline constexpr float kFirstEfficiencyUpgradePrice = 70.0f;
inline constexpr float kFirstReliabilityUpgradePrice = 80.0f;
inline constexpr float kFirstMaxTimeUpgradePrice = 100.0f;
inline constexpr float kUpgradePriceRise = 0.3f;

// --- workers ---

// Price of one worker.
inline constexpr std::int32_t kWorkerPrice = 200;

// --- performance indicators ---

// Efficiency, scrap and availability of a newly placed machine, in percent.
inline constexpr float kNewMachineEfficiency = 60.0f;
inline constexpr float kNewMachineScrap = 7.0f;
inline constexpr float kNewMachineAvailability = 70.0f;
// Price of one indicator step, and how far the steps go.
inline constexpr std::int32_t kIndicatorStepPrice = 100;
inline constexpr float kEfficiencyLimit = 90;
inline constexpr float kScrapLimit = 1;
inline constexpr float kAvailabilityLimit = 95;

// --- MES software ---

// Price per module: Order Management, Machine Monitoring, Equipment
// Management, Production Planning, Quality Management.
inline constexpr std::int32_t kMESModuleCount = 5;
inline constexpr std::array<std::int32_t, kMESModuleCount> kMESModulePrices = {2500, 3000, 4000, 5000, 6000};
// The one-time maintenance offered instead of the MES software.
inline constexpr std::int32_t kMaintenancePrice = 1000;

} // namespace akk::balance
