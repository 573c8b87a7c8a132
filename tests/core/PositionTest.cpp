/*
 * Pins down how grid places and offsets hash, print, compare and calculate, and which numbers and
 * names stand behind some enums. The expected values are written out as literals where possible,
 * so a changed hash formula, text format or enum order shows up here. Arithmetic is expected to
 * wrap in 32 bits at the ends of the int range. The tests share no state and need no order.
 */
#include "core/Position.h"
#include "core/Enums.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_map>

namespace akk {
namespace {

// The hash is (551 + x) * 29 + y, so (3, 7) gives 554 * 29 + 7 = 16073. Both (1, 0) and (0, 29)
// give 16008: equal hashes do not mean equal positions.
TEST(Position, HashTextAndVectorForms) {
    struct Case {
        Position p;
        std::int32_t hash;
        const char* text;
    };
    for (const Case& c : {Case{{0, 0}, 15979, "Position(0, 0)"}, Case{{3, 7}, 16073, "Position(3, 7)"},
                          Case{{-1, 0}, 15950, "Position(-1, 0)"}, Case{{10, 11}, 16280, "Position(10, 11)"},
                          Case{{1, 0}, 16008, "Position(1, 0)"}, Case{{0, 29}, 16008, "Position(0, 29)"}}) {
        EXPECT_EQ(c.p.GetHashCode(), c.hash) << c.text;
        EXPECT_EQ(c.p.ToString(), c.text);
    }
    EXPECT_EQ(Position(19, 11).ToVector3(), (Vector3{19.0f, 11.0f, 0.0f}));
    // The hash wraps in 32 bits instead of overflowing.
    EXPECT_EQ(Position(INT_MAX, 0).GetHashCode(), wrapAdd(wrapMul(wrapAdd(551, INT_MAX), 29), 0));
}

TEST(Position, EqualityIsByValueAndOnlyAgainstItsOwnType) {
    const Position a(4, 5), b(4, 5);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    // The same two numbers in the other type do not count as equal, whichever side asks.
    EXPECT_FALSE(a.Equals(Offset(4, 5)));
    EXPECT_FALSE(Offset(4, 5).Equals(a));
    EXPECT_FALSE(Position(1, 0) == Position(0, 29));

    // Finding a's entry through b needs the hash and == to agree for equal values.
    std::unordered_map<Position, int> table{{a, 1}};
    EXPECT_EQ(table.at(b), 1);
}

TEST(Offset, ArithmeticWrapsAndFormats) {
    const Offset o(2, -1);
    EXPECT_EQ(o.ToString(), "Offset(2, -1)");
    EXPECT_EQ(o.GetHashCode(), 31 * 2 - 1 + 16337);
    // INT_MIN has no positive counterpart in 32 bits, so negating it wraps back to INT_MIN.
    EXPECT_EQ(-Offset(INT_MIN, 3), Offset(INT_MIN, -3));
    EXPECT_EQ(+o, o);
    EXPECT_EQ(o * 3, Offset(6, -3));
    EXPECT_EQ(3 * o, Offset(6, -3));
    EXPECT_EQ(o + Offset(1, 1), Offset(3, 0));
    EXPECT_EQ(o - Offset(1, 1), Offset(1, -2));
    EXPECT_EQ(Offset(INT_MAX, 0) + Offset(1, 0), Offset(INT_MIN, 0));
    EXPECT_EQ(Position(5, 5) + o, Position(7, 4));
    EXPECT_EQ(Position(5, 5) - o, Position(3, 6));
}

TEST(Enums, NumbersAndNames) {
    EXPECT_EQ(toInt(PanelTypes::None), 6);
    EXPECT_EQ(toInt(PanelTypes::UpgradePanel), 7);
    EXPECT_EQ(ToString(PanelTypes::None), "None");
    EXPECT_EQ(ToString(Produkt::ElektrischeZahnbürste), "ElektrischeZahnbürste");
    EXPECT_EQ(ToString(Maschine::Maschine3), "Maschine3");
    // A value without a name prints as its number.
    EXPECT_EQ(ToString(static_cast<Mat>(9)), "9");
    EXPECT_EQ(toInt(Produkt::ElektroAuto), 8);
    EXPECT_EQ(toInt(LeistungsSpektrum::Hoch), 2);
}

} // namespace
} // namespace akk
