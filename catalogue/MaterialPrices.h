#pragma once
// The one table of material prices: what the store charges for a lot of 100
// units of each material. Contracts value a unit of material at the same
// price, so a contract pays back its materials and a margin on top.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace akk {

// Units in one lot of the store.
inline constexpr std::int32_t kMaterialLotUnits = 100;
// Price of one lot of Lithium, Graphit, Aluminium and Kunstoff (Mat order);
// a lot of m x 100 units costs m times this.
inline constexpr std::array<std::int32_t, 4> kMaterialLotPrice = {120, 80, 60, 20};

// How many lots one tap on a buy button takes, by position of the store's
// lot-size slider.
inline constexpr std::array<std::int32_t, 4> kLotSizeFactors = {1, 5, 10, 100};

// What the store shows for a lot size: its units, "500x".
inline std::string LotSizeLabel(std::size_t position) {
    return std::to_string(kLotSizeFactors[position] * kMaterialLotUnits) + "x";
}

} // namespace akk
