/*
 * Stateless functions turn tile coordinates and object names into answers for the floor code. A
 * footprint's lowest column and row each map to a number from 1 to 4, which together name one
 * overview place: column 7 and row 3 give group 2, slot 2. Values beyond the last threshold fall
 * into 4, and negative ones into 1.
 */
#include "floor/FloorGeometry.h"

#include <cmath>
#include <utility>

namespace akk {

std::int32_t ColumnGroupForMinX(std::int32_t mX) {
    if (mX <= 4)
        return 1;
    if (mX <= 9)
        return 2;
    if (mX <= 14)
        return 3;
    return 4;
}

std::int32_t SlotForMinY(std::int32_t mY) {
    if (mY <= 2)
        return 1;
    if (mY <= 5)
        return 2;
    if (mY <= 8)
        return 3;
    return 4;
}

void SortByFallingY(std::vector<Position>& w) {
    const std::size_t n = w.size();
    // The bound is written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty
    // list.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (w[i].Y() < w[j].Y())
                std::swap(w[i], w[j]);
}

float TileDistance(Position one, Position two) {
    const float dx = static_cast<float>(two.X() - one.X());
    const float dy = static_cast<float>(two.Y() - one.Y());
    return std::sqrt(dx * dx + dy * dy);
}

namespace {
bool has(const std::string& s, char c) {
    return s.find(c) != std::string::npos;
}
} // namespace

bool NamesPairUp(const std::string& f, const std::string& o) {
    if (has(f, '2') && has(o, '2'))
        return true;
    if (has(f, '3') && has(o, '3'))
        return true;
    return has(f, '1') && !has(o, '2') && !has(o, '3');
}

bool NamesCorrespondExactly(const std::string& f, const std::string& o) {
    if (f.size() < 14 || o.size() < 16)
        return false;
    const std::string a = f.substr(0, 14);
    const std::string b = o.substr(0, 16);
    return (a == "Maschine1Image" && b == "MaschineAnimated") ||
           (a == "Maschine2Image" && b == "Maschine2Animate") ||
           (a == "Maschine3Image" && b == "Maschine3Animate");
}

} // namespace akk
