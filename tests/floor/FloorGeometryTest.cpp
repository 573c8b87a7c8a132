/*
 * Checks the helpers that turn tile coordinates and object names into places and pairs, without
 * setting up a floor or controller. Coordinates go through a table of band limits, a sort by row
 * and a distance; names go through a loose and a strict comparison. The cases share no state, so
 * they can run in any order.
 */
#include "floor/FloorGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace akk {
namespace {

TEST(FloorGeometry, OverviewPlaceOfALowestCorner) {
    struct Row {
        std::int32_t m, group, slot;
    };
    // Bounds of every band, for columns and rows alike.
    const std::vector<Row> rows = {{0, 1, 1}, {2, 1, 1}, {3, 1, 2},  {4, 1, 2},  {5, 2, 2}, {6, 2, 3},
                                   {8, 2, 3}, {9, 2, 4}, {10, 3, 4}, {14, 3, 4}, {15, 4, 4}};
    // Groups change every five units (4 gives 1, 5 gives 2) and slots every three (5 gives 2, 6
    // gives 3), but from 9 on the slot stays at 4, even for 15.
    for (const Row& r : rows) {
        EXPECT_EQ(ColumnGroupForMinX(r.m), r.group) << r.m;
        EXPECT_EQ(SlotForMinY(r.m), r.slot) << r.m;
    }
}

TEST(FloorGeometry, ExchangeSortFixesTheOrderAmongEqualRows) {
    // The exchange sort is not stable: equal rows come out in the order its swaps leave.
    std::vector<Position> w = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    // A stable sort would leave (2, 1) ahead of (3, 1); here both pairs of equal rows come out
    // reversed, so swapping in std::stable_sort would fail this test.
    SortByFallingY(w);
    const std::vector<Position> expected = {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}};
    EXPECT_EQ(w, expected);
}

TEST(FloorGeometry, ExchangeSortOfTheWholeFloorFallsByRow) {
    std::vector<Position> w;
    for (std::int32_t y = 0; y < kFloorRows; ++y)
        for (std::int32_t x = 0; x < kFloorColumns; ++x)
            w.emplace_back(x, y);
    SortByFallingY(w);
    // Neighbours may be equal, since a row holds many tiles; the count below then shows that no
    // tile was lost.
    for (std::size_t i = 1; i < w.size(); ++i)
        EXPECT_GE(w[i - 1].Y(), w[i].Y());
    EXPECT_EQ(w.size(), 240u);
}

TEST(FloorGeometry, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(TileDistance({2, 1}, {4, 1}), 2.0f);
    EXPECT_FLOAT_EQ(TileDistance({4, 1}, {7, 1}), 3.0f);
    EXPECT_FLOAT_EQ(TileDistance({0, 0}, {3, 4}), 5.0f);
}

// The overview name of type 1 carries no digit, so the rows check both that it pairs with
// Maschine1Image and that it does not pair with type 3.
TEST(FloorGeometry, LooseNameTestOfTheCommit) {
    struct Row {
        const char* floor;
        const char* overview;
        bool pair;
    };
    const std::vector<Row> rows = {
        {"Maschine1Image(Clone)", "MaschineAnimated(Clone)", true},
        {"Maschine2Image(Clone)", "Maschine2Animated(Clone)", true},
        {"Maschine3Image(Clone)", "Maschine3Animated(Clone)", true},
        {"Maschine1Image(Clone)", "Maschine2Animated(Clone)", false},
        {"Maschine2Image(Clone)", "Maschine3Animated(Clone)", false},
        {"Maschine3Image(Clone)", "MaschineAnimated(Clone)", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(NamesPairUp(r.floor, r.overview), r.pair) << r.floor << " / " << r.overview;
}

TEST(FloorGeometry, StrictNameTestOfThePickUp) {
    EXPECT_TRUE(NamesCorrespondExactly("Maschine1Image(Clone)", "MaschineAnimated(Clone)"));
    EXPECT_TRUE(NamesCorrespondExactly("Maschine3Image(Clone)", "Maschine3Animated(Clone)"));
    EXPECT_FALSE(NamesCorrespondExactly("Maschine2Image(Clone)", "MaschineAnimated(Clone)"));
    EXPECT_FALSE(NamesCorrespondExactly("Maschine1Image", "MaschineAnim"));
}

} // namespace
} // namespace akk
