/*
 * Pins down details of the two containers that callers can observe: enumeration order and bucket
 * counts of Dictionary, capacity, version and leftover slots of List. Freed dictionary slots are
 * refilled last freed first, so after a removal the order is no longer that of insertion. Shared
 * pointers used as keys match by object and not by content, and List treats plain values and
 * references differently when it drops an element.
 */
#include "core/Dictionary.h"
#include "core/List.h"
#include "core/Position.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

template <class K, class V> std::vector<K> keysOf(const Dictionary<K, V>& d) {
    return d.Keys();
}

TEST(Dictionary, EnumeratesInInsertionOrderAndReusesTheLastFreedSlot) {
    Dictionary<std::int32_t, std::int32_t> d;
    for (std::int32_t k : {10, 20, 30, 40, 50})
        d.Add(k, k * 2);
    d.Remove(20);
    d.Remove(40);
    d.Add(60, 0); // takes 40's slot (freed last)
    d.Add(70, 0); // then 20's slot
    d.Add(80, 0); // no free slot left: the end
    EXPECT_EQ(keysOf(d), (std::vector<std::int32_t>{10, 70, 30, 60, 50, 80}));
    EXPECT_EQ(d.Count(), 6);
    EXPECT_EQ(d.at(30), 60);
    // A second Add for a present key is refused and leaves the stored value alone.
    EXPECT_FALSE(d.Add(30, 1));
    EXPECT_EQ(d.at(30), 60);
}

TEST(Dictionary, BucketCountGrowsThroughDotNetPrimes) {
    Dictionary<std::int32_t, bool> d;
    EXPECT_EQ(d.HashSize(), 0);
    std::vector<std::int32_t> seen;
    // The table grows when it is full, so entry 198 overflows 197 buckets and brings 431; 200
    // entries are enough to see it.
    for (std::int32_t i = 0; i < 200; ++i) {
        d.Add(i, true);
        if (seen.empty() || seen.back() != d.HashSize())
            seen.push_back(d.HashSize());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 7, 17, 37, 89, 197, 431}));
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.HashSize(), 431);
    d.Add(5, false);
    EXPECT_EQ(keysOf(d), std::vector<std::int32_t>{5});
}

TEST(Dictionary, SharedKeysCompareByIdentity) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    Dictionary<std::shared_ptr<int>, int> d;
    d.Add(a, 1);
    d.Add(b, 2);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.at(b), 2);
    EXPECT_EQ(d.First()->first, a);
}

TEST(Dictionary, PositionsWithEqualHashesStayApart) {
    Dictionary<Position, int> d;
    d.Add(Position(1, 0), 1);
    d.Add(Position(0, 29), 2);
    // Lookup has to compare the positions themselves, and removing one must leave the other
    // reachable.
    EXPECT_EQ(d.at(Position(1, 0)), 1);
    EXPECT_EQ(d.at(Position(0, 29)), 2);
    EXPECT_TRUE(d.Remove(Position(0, 29)));
    EXPECT_FALSE(d.ContainsKey(Position(0, 29)));
    EXPECT_TRUE(d.ContainsKey(Position(1, 0)));
}

TEST(List, CapacityDoublesFromFourAndVersionCountsChanges) {
    List<std::int32_t> l;
    EXPECT_EQ(l.Capacity(), 0);
    l.Add(1);
    EXPECT_EQ(l.Capacity(), 4);
    for (int i = 0; i < 4; ++i)
        l.Add(i);
    EXPECT_EQ(l.Capacity(), 8);
    EXPECT_EQ(l.Version(), 5);
    l.Set(0, 7);
    EXPECT_EQ(l.Version(), 6);
}

TEST(List, ValueSlotsKeepStaleValuesReferenceSlotsAreCleared) {
    List<Position> positions;
    for (int i = 0; i < 3; ++i)
        positions.Add(Position(i, i));
    // The two later elements move down one place and the last slot keeps its copy, so RawAt(2),
    // beyond Count(), still reads (2, 2).
    positions.RemoveAt(0);
    EXPECT_EQ(positions.Count(), 2);
    EXPECT_EQ(positions.RawAt(2), Position(2, 2)); // left behind, as the save file shows
    positions.Clear();
    EXPECT_EQ(positions.RawAt(0), Position(1, 1));

    List<std::shared_ptr<int>> refs;
    refs.Add(std::make_shared<int>(1));
    refs.Add(std::make_shared<int>(2));
    // The freed slot is emptied, since a pointer left there would keep its object alive.
    refs.RemoveAt(0);
    EXPECT_EQ(refs.RawAt(1), nullptr);
    EXPECT_EQ(*refs[0], 2);
}

TEST(List, BoolsAreRealElements) {
    List<bool> flags{true, false, true};
    // Writing through the index has to reach the stored element; std::vector<bool> would do this
    // through a proxy object.
    flags[1] = true;
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 3);
}

} // namespace
} // namespace akk
