#pragma once
// The one table of material prices: what the store charges for a lot of 100
// units of each material. Contracts value a unit of material at the same
// price, so a contract pays back its materials and a margin on top.
#include <array>
#include <cstdint>

namespace akk {

// Units in one lot of the store.
inline constexpr std::int32_t kMaterialLotUnits = 100;
// Price of one lot of Lithium, Graphit, Aluminium and Kunstoff (Mat order);
// a lot of m x 100 units costs m times this.
inline constexpr std::array<std::int32_t, 4> kMaterialLotPrice = {120, 80, 60, 20};

} // namespace akk
