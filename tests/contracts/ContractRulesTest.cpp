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
    a.produkt = static_cast<Produkt>(9);
    EXPECT_EQ(BeschreibungsText(a), "400x Akkus für ");
    EXPECT_EQ(EinkommensText(a), "4000 VELK$");
}

TEST(ContractRules, EveryProductHasItsOwnName) {
    std::set<std::string> seen;
    for (std::int32_t i = 0; i < 9; ++i) {
        const std::string name = ProduktName(static_cast<Produkt>(i));
        EXPECT_FALSE(name.empty()) << i;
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
        ScriptedRandom rnd({1, 0});
        const List<std::int32_t> with = MachinesNeededFor(workers, rnd);
        const List<std::int32_t> without = MachinesNeededFor(workers, rnd);
        EXPECT_EQ(with[2], 1);
        EXPECT_EQ(without[2], 0);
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
    const std::vector<Row> rows = {
        {100, 50, 1000, 0, 33, 660},        // 66 rounds down to no hundred at all
        {900, 562, 6750, 500, 370, 4455},   // 594 -> 500
        {1500, 1000, 9999, 900, 660, 6599}, // 990 -> 900
    };
    for (const Row& r : rows) {
        Aufgabe a(Produkt::Smartphone, LeistungsSpektrum::Niedrig, r.anzahl, 3, 2, r.erfahrung, r.einkommen);
        ScriptedRandom rnd({0});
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

} // namespace
} // namespace akk
