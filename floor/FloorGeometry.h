#pragma once
// Small rules of the factory floor that need no controller: the machine
// footprint, the overview place a footprint maps to, the order in which free
// places are suggested, and how object names tell machine types apart.
#include "core/Position.h"

#include <cstdint>
#include <string>
#include <vector>

namespace akk {

// The floor is 20 columns by 12 rows.
inline constexpr std::int32_t kFloorColumns = 20;
inline constexpr std::int32_t kFloorRows = 12;

// Column group 1-4 of the overview for the lowest column of a footprint.
std::int32_t ColumnGroupForMinX(std::int32_t mX);
// Slot 1-4 of a column group for the lowest row of a footprint.
std::int32_t SlotForMinY(std::int32_t mY);

// Orders by falling row with a plain exchange sort; the order among equal rows
// is the one this sort leaves, which decides the suggested places.
void SortByFallingY(std::vector<Position>& w);

// Straight-line distance between two tiles, in single precision.
float TileDistance(Position one, Position two);

// Floor image and overview machine name the same type: both contain "2", or
// both "3", or the floor image "1" and the overview machine neither digit.
bool NamesPairUp(const std::string& floorImageName, const std::string& overviewName);

// The stricter test of a pick-up: the floor image's first 14 characters and the
// overview machine's first 16 name the same template pair.
bool NamesCorrespondExactly(const std::string& floorImageName, const std::string& overviewName);

} // namespace akk
