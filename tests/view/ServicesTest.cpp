/*
 * Checks number texts with a chosen decimal mark, and two random sources: one that replays a
 * script and records its draws, and one that is seeded.
 */
#include "view/Services.h"
#include "view/NumberFormat.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

TEST(NumberFormat, WholeOneDecimalAndFloatTexts) {
    NumberFormat f{','};
    struct Case {
        double v;
        const char* whole;
        const char* one;
    };
    // Halves round away from zero, so 2.5 gives "3" and -2.5 gives "-3". A whole text that rounds
    // to zero carries no minus sign: -0.2 gives "0".
    for (const Case& c :
         {Case{2.5, "3", "2,5"}, Case{-2.5, "-3", "-2,5"}, Case{0.04, "0", "0,0"},
          Case{99.95, "100", "100,0"}, Case{-0.2, "0", "-0,2"}, Case{1234.56, "1235", "1234,6"}}) {
        EXPECT_EQ(f.Whole(c.v), c.whole) << c.v;
        EXPECT_EQ(f.OneDecimal(c.v), c.one) << c.v;
    }
    struct FloatCase {
        float v;
        const char* text;
    };
    // At most seven significant digits are kept: 12345678 becomes "1,234568E+07", while 1000000
    // and 0.0001 still print without an exponent.
    for (const FloatCase& c :
         {FloatCase{60.0f, "60"}, FloatCase{0.05f, "0,05"}, FloatCase{9.333333f, "9,333333"},
          FloatCase{1.0f / 3.0f, "0,3333333"}, FloatCase{12345678.0f, "1,234568E+07"},
          FloatCase{0.0001f, "0,0001"}, FloatCase{0.000001f, "1E-06"}, FloatCase{-7.5f, "-7,5"},
          FloatCase{1000000.0f, "1000000"}})
        EXPECT_EQ(f.Float(c.v), c.text);
    EXPECT_EQ(NumberFormat{'.'}.OneDecimal(7.25), "7.3");
}

TEST(ScriptedRandom, TakesScriptedValuesInOrderAndRecordsRanges) {
    ScriptedRandom r({5, 99, -4});
    EXPECT_EQ(r.Range(0, 10), 5);
    EXPECT_EQ(r.Range(0, 10), 9); // clamped into the half-open range
    // The scripted -4 lies below this range, so it is raised to the lower bound.
    EXPECT_EQ(r.Range(-1, 3), -1);
    const std::int32_t v = r.Range(2, 4); // script exhausted: still in range
    EXPECT_TRUE(v == 2 || v == 3);
    ASSERT_EQ(r.Draws().size(), 4u);
    EXPECT_EQ(r.Draws()[1].max, 10);
    SeededRandom s(1);
    for (int i = 0; i < 100; ++i) {
        const std::int32_t x = s.Range(-1, 2);
        EXPECT_TRUE(x >= -1 && x < 2);
    }
}

} // namespace
} // namespace akk
