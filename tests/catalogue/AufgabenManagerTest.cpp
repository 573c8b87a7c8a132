/*
 * Drives the contract generator with scripted draws and checks each stage of an offer: the base
 * amount from the material cost, the random variation, then income, time and experience. Most
 * tests share a fixture with a small hand-made product sheet, so expected values can be worked out
 * on paper. A contract takes three draws in a fixed order, and the scripts must push them in that
 * order. The last two tests build a scene instead and check that the generator finds its sheet and
 * random source there.
 */
#include "catalogue/AufgabenManager.h"

#include "view/World.h"

#include <gtest/gtest.h>

#include <set>

namespace akk {
namespace {

// Prices 10, 5, 8, 2 and needs 2, 3, 1, 4: a material cost of 51 per unit.
class Generator : public ::testing::Test {
protected:
    // The generator stands outside a scene here, so its sheet and random source are handed over
    // directly.
    void SetUp() override {
        List<ProduktCost> costs;
        // The first three products have equal needs and so equal amounts at a given level. Only
        // product and class tell their offers apart, which the duplicate test relies on.
        costs.Add({Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 2, 3, 1, 4});
        costs.Add({Produkt::Smartphone, LeistungsSpektrum::Mittel, 2, 3, 1, 4});
        costs.Add({Produkt::Notebook, LeistungsSpektrum::Niedrig, 2, 3, 1, 4});
        // The remaining six products need one unit of each material, which costs 10 + 5 + 8 + 2 =
        // 25.
        for (int p = 3; p < 9; ++p)
            costs.Add({static_cast<Produkt>(p), LeistungsSpektrum::Hoch, 1, 1, 1, 1});
        sheet.Configure(
            std::move(costs),
            {{Mat::Lithium, 10.0f}, {Mat::Graphit, 5.0f}, {Mat::Aluminium, 8.0f}, {Mat::Kunstoff, 2.0f}});
        gen.PSInstance = &sheet;
        // Upper bound of the percentage draw and itself not drawn, so scripted percentages run
        // from -1 to 59.
        gen._randomContractPercentage = 60;
        gen.UseRandom(&rnd);
    }
    // Draw values for one contract: product, sign (0 takes off, 1 adds), percentage.
    void script(int produkt, int sign, int percent) {
        rnd.Push(produkt);
        rnd.Push(sign);
        rnd.Push(percent);
    }

    ProduktSheet sheet;
    AufgabenManager gen;
    ScriptedRandom rnd;
};

// The base amount is 25000 divided by the material cost of one unit, cut to a full hundred. The
// exact 1000 guards against a result that slips to 900 at the boundary.
TEST_F(Generator, ChangedAmountRoundsDownToHundreds) {
    // x = 25000 / 51 = 490.196...
    EXPECT_EQ(gen.CalculateChangedAmount(Produkt::ElektrischeZahnbürste), 400);
    // x = 25000 / 25 = 1000 exactly stays 1000.
    EXPECT_EQ(gen.CalculateChangedAmount(Produkt::RasenRoboter), 1000);
}

TEST_F(Generator, ChangedAmountWithoutMaterialCostIsZeroNotADivisionByZero) {
    ProduktSheet empty;
    empty.Configure(
        {}, {{Mat::Lithium, 10.0f}, {Mat::Graphit, 5.0f}, {Mat::Aluminium, 8.0f}, {Mat::Kunstoff, 2.0f}});
    gen.PSInstance = &empty;
    // An empty sheet answers with an all-zero record, so the material cost is 0 and the division
    // has to be skipped.
    EXPECT_EQ(gen.CalculateChangedAmount(Produkt::Notebook), 0);
    // Both draws are taken even for an amount of 0, so both are scripted. The result is then
    // lifted to the minimum of 100.
    rnd.Push(1);
    rnd.Push(50);
    EXPECT_EQ(gen.GetAmountRandomized(0.0f), 100);
}

// One row: the amount before variation, the two scripted draws and the amount expected after
// rounding.
struct AmountCase {
    float amount;
    int sign;
    int percent;
    int expected;
};

class AmountRandomized : public Generator, public ::testing::WithParamInterface<AmountCase> {};

// The percentage is rounded to a tenth, the variation to a whole number, and the sum or difference
// is cut to a full hundred. For 800 and 15 the tenth is 0.2 and the variation 160, so 960 gives
// 900 and 640 gives 600.
TEST_P(AmountRandomized, VariesByTenthsAndRoundsToHundreds) {
    const AmountCase c = GetParam();
    rnd.Push(c.sign);
    rnd.Push(c.percent);
    EXPECT_EQ(gen.GetAmountRandomized(c.amount), c.expected)
        << "amount " << c.amount << " sign " << c.sign << " percent " << c.percent;
    // The bounds are checked along with the result: the upper one is exclusive, so the sign is 0
    // or 1 and the percentage starts at -1.
    ASSERT_EQ(rnd.Draws().size(), 2u);
    EXPECT_EQ(rnd.Draws()[0].min, 0);
    EXPECT_EQ(rnd.Draws()[0].max, 2);
    EXPECT_EQ(rnd.Draws()[1].min, -1);
    EXPECT_EQ(rnd.Draws()[1].max, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmountRandomized,
    ::testing::Values(
        // The level-2 example: 800 with a draw of 15 varies by 160.
        AmountCase{800, 1, 15, 900}, AmountCase{800, 0, 15, 600},
        // Percent ties go to the even tenth: 5 -> 0, 25 -> 0.2, 35 -> 0.4, 45 -> 0.4, 55 -> 0.6.
        AmountCase{800, 1, 5, 800}, AmountCase{800, 1, 25, 900}, AmountCase{1000, 1, 35, 1400},
        AmountCase{1000, 1, 45, 1400}, AmountCase{1000, 1, 55, 1600},
        // Just off the ties: 6 -> 0.1, 14 -> 0.1, 26 -> 0.3, -1 -> 0.
        AmountCase{1000, 1, 6, 1100}, AmountCase{1000, 1, 14, 1100}, AmountCase{1000, 0, 26, 700},
        AmountCase{1000, 0, -1, 1000},
        // The variation itself ties: 54.5 goes to 54, so 545 + 54 stays below 600.
        AmountCase{545, 1, 10, 500}, AmountCase{545, 0, 10, 400},
        // Below 200 everything comes out as 100, never less.
        AmountCase{200, 0, 15, 100}, AmountCase{199, 1, -1, 100}, AmountCase{100, 0, 50, 100},
        AmountCase{0, 1, 50, 100}, AmountCase{250, 1, 0, 200}));

// The value is the unit's material cost times the amount times 1.5, so 51 * 900 * 1.5 = 68850.
TEST_F(Generator, IncomeValueIsMaterialValuePlusHalf) {
    EXPECT_EQ(gen.GetEinkommensValue(Produkt::ElektrischeZahnbürste, 900), 68850);
    EXPECT_EQ(gen.GetEinkommensValue(Produkt::ElektrischeZahnbürste, 600), 45900);
    // 25 * 1 * 1.5 = 37.5 ties to the even 38, 25 * 3 * 1.5 = 112.5 to 112.
    EXPECT_EQ(gen.GetEinkommensValue(Produkt::RasenRoboter, 1), 38);
    // The pair 38 and 112 tells rounding to even from rounding up, which would give 113, and from
    // cutting, which would give 37.
    EXPECT_EQ(gen.GetEinkommensValue(Produkt::RasenRoboter, 3), 112);
}

// An income with the hours and the experience that must follow from it.
struct IncomeCase {
    float einkommen;
    float hours;
    float experience;
};

class TimeAndExperience : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(TimeAndExperience, FollowFromIncome) {
    const IncomeCase c = GetParam();
    EXPECT_EQ(AufgabenManager::CalculateTime(c.einkommen), c.hours) << c.einkommen;
    EXPECT_EQ(AufgabenManager::CalculateExperience(c.einkommen), c.experience) << c.einkommen;
}

// Hours are the income divided by 4000 and cut, but at least 1; experience is the income divided
// by 8 and cut, with no minimum. So 103275 gives 25 (from 25.8) and 12909 (from 12909.4), while 7
// gives 1 hour and no experience. The pair 7999 and 8000 sits on either side of a step.
INSTANTIATE_TEST_SUITE_P(Table, TimeAndExperience,
                         ::testing::Values(IncomeCase{103275, 25, 12909}, IncomeCase{68850, 17, 8606},
                                           IncomeCase{7999, 1, 999}, IncomeCase{8000, 2, 1000},
                                           IncomeCase{4000, 1, 500}, IncomeCase{7, 1, 0},
                                           IncomeCase{0, 1, 0}));

TEST_F(Generator, WorkedExampleAtLevelTwo) {
    // The base of 400 is doubled at level 2, and the draw of 15 adds 160: 960 is cut to 900. The
    // value of 900 units is 68850, and the contract pays half as much again, 103275.
    script(0, 1, 15);
    const AufgabePtr up = gen.GetContract(2);
    EXPECT_EQ(up->produkt, Produkt::ElektrischeZahnbürste);
    EXPECT_EQ(up->leistungsSpektrum, LeistungsSpektrum::Niedrig);
    EXPECT_EQ(up->anzahl, 900);
    EXPECT_EQ(up->einkommen, 103275.0f);
    EXPECT_EQ(up->ausführungsZeit, 25.0f);
    EXPECT_EQ(up->erfahrung, 12909.0f);
    EXPECT_EQ(up->mitarbeiterBedarf, 4);
    EXPECT_EQ(up->_NeededMachines->Count(), 0);
    EXPECT_EQ(up->_NeededAmountMachines->Count(), 0);

    // The same draw with the other sign gives 800 - 160 = 640, cut to 600, and an income of 45900
    // * 1.5 = 68850.
    script(0, 0, 15);
    const AufgabePtr down = gen.GetContract(2);
    EXPECT_EQ(down->anzahl, 600);
    EXPECT_EQ(down->einkommen, 68850.0f);
    EXPECT_EQ(down->ausführungsZeit, 17.0f);
    EXPECT_EQ(down->erfahrung, 8606.0f);
}

// Scripts and seeded runs depend on this order. Drawing the sign before the product would turn
// every scripted contract into another one.
TEST_F(Generator, DrawOrderIsProductSignPercentage) {
    script(1, 1, 15);
    gen.GetContract(2);
    ASSERT_EQ(rnd.Draws().size(), 3u);
    EXPECT_EQ(rnd.Draws()[0].min, 0);
    EXPECT_EQ(rnd.Draws()[0].max, 2); // the product
    EXPECT_EQ(rnd.Draws()[1].max, 2); // the sign
    EXPECT_EQ(rnd.Draws()[2].min, -1);
    EXPECT_EQ(rnd.Draws()[2].max, 60); // the percentage
}

// For one level: how many products can be drawn, counted from product 0, and how many workers a
// contract asks for.
struct LevelCase {
    int level;
    int productBound;
    int workers;
};

class Levels : public Generator, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(Levels, ProductRangeAndWorkers) {
    const LevelCase c = GetParam();
    // A fixed seed makes the 400 draws repeatable. With at most nine products that is ample for
    // each to turn up.
    SeededRandom seeded(99);
    gen.UseRandom(&seeded);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const AufgabePtr a = gen.GetContract(c.level);
        seen.insert(toInt(a->produkt));
        EXPECT_EQ(a->mitarbeiterBedarf, c.workers);
        EXPECT_GE(a->anzahl, 100);
        EXPECT_EQ(a->anzahl % 100, 0);
        EXPECT_GT(a->einkommen, 0.0f);
        EXPECT_GE(a->ausführungsZeit, 1.0f);
    }
    // Every product of the range shows up, none beyond it.
    EXPECT_EQ(static_cast<int>(seen.size()), c.productBound);
    // With as many distinct products as the bound and the highest at bound - 1, the set has no
    // gaps.
    EXPECT_EQ(*seen.rbegin(), c.productBound - 1);
}

// Workers are the level plus 2 without a cap, while the products stop at nine. Level 25 therefore
// still draws from nine products but asks for 27 workers.
INSTANTIATE_TEST_SUITE_P(Table, Levels,
                         ::testing::Values(LevelCase{1, 1, 3}, LevelCase{2, 2, 4}, LevelCase{5, 5, 7},
                                           LevelCase{9, 9, 11}, LevelCase{10, 9, 12}, LevelCase{25, 9, 27}));

// Reads the bound passed to the first draw instead of sampling, so an index past the last product
// is caught even if it would seldom be drawn.
TEST_F(Generator, ProductDrawStaysWithinTheNineProductsFromLevelTen) {
    for (int level : {9, 10, 11, 40}) {
        ScriptedRandom r;
        gen.UseRandom(&r);
        gen.GetContract(level);
        ASSERT_FALSE(r.Draws().empty());
        EXPECT_EQ(r.Draws()[0].max, 9) << "level " << level;
    }
}

TEST_F(Generator, ListHasSameContractComparesSizeClassAndAmountOnly) {
    List<AufgabePtr> list;
    // An empty list holds no match, not even for an empty contract.
    EXPECT_FALSE(AufgabenManager::ListHasSameContract(Aufgabe(), list));
    list.Add(std::make_shared<Aufgabe>(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 900, 4,
                                       25.0f, 12909.0f, 103275.0f));
    // Time, experience and income differ here as well, and the offer still counts as the same.
    const Aufgabe otherProduct(Produkt::Smartphone, LeistungsSpektrum::Niedrig, 900, 4, 1.0f, 2.0f, 3.0f);
    const Aufgabe otherClass(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Mittel, 900, 4, 25.0f,
                             12909.0f, 103275.0f);
    const Aufgabe otherAmount(Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 600, 4, 25.0f,
                              12909.0f, 103275.0f);
    EXPECT_TRUE(AufgabenManager::ListHasSameContract(otherProduct, list));
    EXPECT_FALSE(AufgabenManager::ListHasSameContract(otherClass, list));
    EXPECT_FALSE(AufgabenManager::ListHasSameContract(otherAmount, list));
}

// A level and the number of contracts drawn for it, which is also the board's size as long as no
// offer repeats.
struct BoardCase {
    int level;
    int drawn;
};

class BoardSize : public Generator, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardSize, DrawsLevelPlusThreeAtMostSix) {
    const BoardCase c = GetParam();
    // Product 0 with variations whose amounts never repeat at these levels:
    // +0, +30 %, +50 %, -10 %, -50 %, -60 %.
    const int draws[6][2] = {{1, 0}, {1, 30}, {1, 50}, {0, 10}, {0, 50}, {0, 59}};
    // All six are scripted whatever the level; a low level leaves the rest unused. At level 1 the
    // base of 400 gives 400, 500, 600 and 300, four different offers.
    for (const auto& d : draws)
        script(0, d[0], d[1]);
    const ListPtr<AufgabePtr> board = gen.GetContracts(c.level);
    EXPECT_EQ(board->Count(), c.drawn);
    // Counts the draws as well as the board, three per contract, so a contract drawn and then
    // dropped would show up.
    EXPECT_EQ(static_cast<int>(rnd.Draws().size()), 3 * c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Table, BoardSize,
                         ::testing::Values(BoardCase{1, 4}, BoardCase{2, 5}, BoardCase{3, 6},
                                           BoardCase{7, 6}));

// The base at level 3 is 1200 and the draw of 15 varies it by 240, giving 1440 or 960, cut to 1400
// or 900. A board can therefore come out smaller than the number of contracts drawn for it.
TEST_F(Generator, DuplicateOffersAreDroppedNotReplaced) {
    // Level 3, six draws; products 0 and 2 are Niedrig, product 1 is Mittel.
    script(0, 1, 15); // 1400 Niedrig
    script(2, 1, 15); // 1400 Niedrig, another product: the same offer
    script(0, 0, 15); // 900 Niedrig
    script(0, 0, 15); // the same again
    script(1, 1, 15); // 1400 but Mittel: a different offer
    script(1, 1, 15); // the same again
    const ListPtr<AufgabePtr> board = gen.GetContracts(3);
    ASSERT_EQ(board->Count(), 3);
    // The earlier of two equal offers stays: product 0 came before product 2 with the same class
    // and amount.
    EXPECT_EQ((*board)[0]->produkt, Produkt::ElektrischeZahnbürste);
    EXPECT_EQ((*board)[0]->anzahl, 1400);
    EXPECT_EQ((*board)[1]->produkt, Produkt::ElektrischeZahnbürste);
    EXPECT_EQ((*board)[1]->anzahl, 900);
    EXPECT_EQ((*board)[2]->produkt, Produkt::Smartphone);
    EXPECT_EQ((*board)[2]->anzahl, 1400);
    // Six contracts of three draws each: no further draw replaces the three that were dropped.
    EXPECT_EQ(rnd.Draws().size(), 18u);
}

TEST_F(Generator, EveryBoardIsANewList) {
    // Only the first contract is scripted, since the test compares addresses and not values.
    script(0, 1, 15);
    const auto first = gen.GetContracts(1);
    const auto second = gen.GetContracts(1);
    EXPECT_NE(first, second);
    EXPECT_NE((*first)[0], (*second)[0]);
}

TEST(GeneratorInScene, FindsTheProductSheetBeforeItsOwnStart) {
    World world;
    ScriptedRandom rnd({0, 1, 15});
    // The generator gets its random source from the world's services here; the three recorded
    // draws at the end prove that it used this one.
    world.services.random = &rnd;
    GameObject holder = world.Create("Manager");
    auto& sheet = holder->AddComponent<ProduktSheet>();
    sheet.Configure(
        {{Produkt::ElektrischeZahnbürste, LeistungsSpektrum::Niedrig, 2, 3, 1, 4}},
        {{Mat::Lithium, 10.0f}, {Mat::Graphit, 5.0f}, {Mat::Aluminium, 8.0f}, {Mat::Kunstoff, 2.0f}});
    auto& gen = holder->AddComponent<AufgabenManager>();
    gen._randomContractPercentage = 20;
    // No frame has run, so no component has started yet.
    const AufgabePtr a = gen.GetContract(2);
    // The first request has to look up the sheet by itself, because other components may ask for
    // contracts before the generator has started.
    EXPECT_EQ(gen.PSInstance, &sheet);
    EXPECT_EQ(a->anzahl, 900);
    EXPECT_EQ(rnd.Draws().size(), 3u);
}

TEST(GeneratorInScene, StartTakesTheSheetOnItsOwnObject) {
    World world;
    GameObject holder = world.Create("Manager");
    auto& sheet = holder->AddComponent<ProduktSheet>();
    auto& gen = holder->AddComponent<AufgabenManager>();
    // One frame is enough to run the start of both components, and no contract is requested that
    // could trigger the lookup instead.
    world.Frame(0.016f);
    EXPECT_EQ(gen.PSInstance, &sheet);
}

} // namespace
} // namespace akk
