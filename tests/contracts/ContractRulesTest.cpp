/*
 * These tests exercise the contract rules as plain function calls, with no scene or frames
 * involved. Offers are built by hand, passed through the text, machine-need, first-look and
 * run-time functions, and compared with fixed numbers. Where a rule depends on chance, a
 * ScriptedRandom supplies the listed values and keeps a log of the draws, so a test can fix the
 * outcome and also check how often the rule asked.
 */
#include "contracts/ContractRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace akk {
namespace {

TEST(ContractRules, DescriptionNamesTheProduct) {
    Aufgabe a(Produkt::Smartphone, LeistungsSpektrum::Niedrig, 400, 3, 1, 50, 4000);
    EXPECT_EQ(BeschreibungsText(a), "400x Akkus für Smartphone");
    a.produkt = Produkt::ElektrischeZahnbürste;
    EXPECT_EQ(BeschreibungsText(a), "400x Akkus für elektronische Zahnbürste");
    // Value 9 lies one past the last product, so the name comes back empty and the text simply
    // stops after "für ".
    a.produkt = static_cast<Produkt>(9);
    EXPECT_EQ(BeschreibungsText(a), "400x Akkus für ");
    EXPECT_EQ(EinkommensText(a), "4000 VELK$");
}

TEST(ContractRules, EveryProductHasItsOwnName) {
    std::set<std::string> seen;
    // The bound 9 is written out here: products 0 to 8 must each have a non-empty name, and a
    // newly added product needs this bound and the out-of-range checks below moved along.
    for (std::int32_t i = 0; i < 9; ++i) {
        const std::string name = ProduktName(static_cast<Produkt>(i));
        EXPECT_FALSE(name.empty()) << i;
        // insert() reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(seen.insert(name).second) << name << " named twice";
    }
    EXPECT_EQ(ProduktName(Produkt::ElektroAuto), "Elektroauto");
    EXPECT_EQ(ProduktName(static_cast<Produkt>(-1)), "");
    EXPECT_EQ(ProduktName(static_cast<Produkt>(9)), "");
}

TEST(ContractRules, MachinesPerWorkerNeed) {
    struct Row {
        std::int32_t workers;
        std::vector<std::int32_t> machines;
    };
    // The three needs in a row add up to half the workers, rounded up: 7 workers give 2 + 1 + 1 =
    // 4, and 13 give 3 + 2 + 2 = 7.
    const std::vector<Row> rows = {
        {5, {1, 1, 1}},  {6, {1, 1, 1}},  {7, {2, 1, 1}},  {8, {2, 1, 1}},  {9, {2, 2, 1}},
        {10, {2, 2, 1}}, {11, {2, 2, 2}}, {12, {2, 2, 2}}, {13, {3, 2, 2}}, {14, {3, 2, 2}},
    };
    for (const Row& r : rows) {
        ScriptedRandom rnd;
        const List<std::int32_t> got = MachinesNeededFor(r.workers, rnd);
        ASSERT_EQ(got.Count(), 3);
        EXPECT_EQ((std::vector<std::int32_t>{got[0], got[1], got[2]}), r.machines) << r.workers;
        EXPECT_TRUE(rnd.Draws().empty()) << "no draw above four workers";
    }
}

TEST(ContractRules, SmallContractsDrawTheThirdMachine) {
    for (std::int32_t workers : {3, 4}) {
        // One scripted value serves each call: 1 asks for the third machine, 0 leaves it out.
        ScriptedRandom rnd({1, 0});
        const List<std::int32_t> with = MachinesNeededFor(workers, rnd);
        const List<std::int32_t> without = MachinesNeededFor(workers, rnd);
        EXPECT_EQ(with[2], 1);
        EXPECT_EQ(without[2], 0);
        // Both calls together need 4 machines of the first two types; the sum leaves open how they
        // are split.
        EXPECT_EQ(with[0] + with[1] + without[0] + without[1], 4);
        ASSERT_EQ(rnd.Draws().size(), 2u);
        EXPECT_EQ(rnd.Draws()[0].min, 0);
        EXPECT_EQ(rnd.Draws()[0].max, 2);
    }
}

TEST(ContractRules, FirstLookShrinksOffersWithoutThirdMachineOnce) {
    struct Row {
        std::int32_t anzahl;
        float erfahrung, einkommen;
        std::int32_t anzahlAfter;
        float erfahrungAfter, einkommenAfter;
    };
    // A drawn 0 cuts the offer to 66 %, and the amount then drops to a full hundred. In the second
    // row 562 becomes 370.92 and is kept as 370, while 6750 becomes 4455.
    const std::vector<Row> rows = {
        {100, 50, 1000, 0, 33, 660},        // 66 rounds down to no hundred at all
        {900, 562, 6750, 500, 370, 4455},   // 594 -> 500
        {1500, 1000, 9999, 900, 660, 6599}, // 990 -> 900
    };
    for (const Row& r : rows) {
        Aufgabe a(Produkt::Smartphone, LeistungsSpektrum::Niedrig, r.anzahl, 3, 2, r.erfahrung, r.einkommen);
        ScriptedRandom rnd({0});
        // True means that the machine needs were settled by this call, not that the offer shrank:
        // the test below gets true for an unchanged offer as well.
        EXPECT_TRUE(ApplyFirstLook(a, rnd));
        EXPECT_EQ(a.anzahl, r.anzahlAfter);
        EXPECT_EQ(a.erfahrung, r.erfahrungAfter);
        EXPECT_EQ(a.einkommen, r.einkommenAfter);
        EXPECT_EQ(a.ausführungsZeit, 2.0f);
        EXPECT_EQ(a.mitarbeiterBedarf, 3);
        // A second look changes nothing and draws nothing.
        EXPECT_FALSE(ApplyFirstLook(a, rnd));
        EXPECT_EQ(a.anzahl, r.anzahlAfter);
        EXPECT_EQ(rnd.Draws().size(), 1u);
    }
}

TEST(ContractRules, FirstLookKeepsOffersThatNeedTheThirdMachine) {
    Aufgabe a(Produkt::Notebook, LeistungsSpektrum::Mittel, 300, 3, 2, 100, 2000);
    ScriptedRandom rnd({1});
    EXPECT_TRUE(ApplyFirstLook(a, rnd));
    EXPECT_EQ(a.anzahl, 300);
    EXPECT_EQ(a.einkommen, 2000.0f);
    ASSERT_EQ(a._NeededAmountMachines->Count(), 3);
    EXPECT_EQ((*a._NeededAmountMachines)[2], 1);
}

// A game hour runs 40 s; the booked machines' mean values against a new
// machine's shorten it by 1 % a point of efficiency, 5 % a point of scrap less
// and 1 % for 7/6 points of availability.
TEST(ContractRules, RunSecondsFollowTheMachinesMeanValues) {
    // With no machines the plain 40 s an hour apply, so 3 hours give 120 s. At the limits, 30
    // points of efficiency and 6 of scrap take off 30 % each and 30 points of availability about
    // 25.7 %, which leaves about 5.7 s.
    struct Case {
        const char* what;
        float hours;
        std::vector<PerformanceValues> machines;
        float seconds;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no machines",                3,   {},                                        120},
        {"new machines",               1.5, {kNewMachineValues, kNewMachineValues},    60},
        {"efficiency +10",             1,   {{70, 7, 70}},                             36},
        {"scrap 7 to 5",               1,   {{60, 5, 70}},                             36},
        {"availability +7/6 x 10",     1,   {{60, 7, 81.666666f}},                     36},
        {"the mean of the machines",   1,   {{80, 7, 70}, {60, 7, 70}, {40, 7, 70}},   40},
        {"all three at their limits",  1,   {{90, 1, 100}},                            40 * (1 - 0.3f - 0.3f - 30 / 116.66666f)},
        {"worse than new lengthens",   1,   {{50, 7, 70}},                             44},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(RunSeconds(c.hours, c.machines), c.seconds, 1e-3f) << c.what;
}

} // namespace
} // namespace akk
