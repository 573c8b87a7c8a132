/*
 * Checks that the game's real prices, contract sizes and machine values fit together. The fixture
 * fills a product sheet and a contract generator from the balance functions and gives the
 * generator a scripted random source, so a test can choose the product and the variation of a
 * contract. Material needs are turned into store costs, which then feed the checks on a new
 * player's start and on what contracts earn. The machine sheet is checked apart, without the
 * fixture.
 */
#include "controller/FaktoryManager.h"
#include "scene/BalanceSheets.h"

#include <gtest/gtest.h>

#include <array>

namespace akk {
namespace {

// The price of the materials for a contract when they can be bought only in whole lots: each
// material is rounded up on its own. If a lot held 10 units, 11 units would cost two lots and 0
// units nothing.
int storeCost(const ProduktCost& need, int anzahl) {
    const std::array<int, 4> units = {need.lithium * anzahl, need.graphit * anzahl, need.aluminium * anzahl,
                                      need.kunstoff * anzahl};
    int total = 0;
    for (std::size_t i = 0; i < 4; ++i)
        total += (units[i] + balance::kMaterialLotUnits - 1) / balance::kMaterialLotUnits *
                 balance::kMaterialLotPrice[i];
    return total;
}

class RealCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        balance::ConfigureProduktSheet(sheet);
        balance::ConfigureAufgabenManager(gen);
        gen.PSInstance = &sheet;
        gen.UseRandom(&rnd);
    }
    // The three values are pushed in the order the generator draws them: product, sign,
    // percentage. Another order of draws in GetContract would turn the product into a sign, so
    // callers check the result.
    AufgabePtr contract(int level, int produkt, int sign, int percent) {
        rnd.Push(produkt);
        rnd.Push(sign);
        rnd.Push(percent);
        return gen.GetContract(level);
    }
    ProduktSheet sheet;
    AufgabenManager gen;
    ScriptedRandom rnd;
};

TEST_F(RealCatalogue, NineProductsOnceEachAndFourPricesInOrder) {
    const List<ProduktCost> costs = balance::ProduktCosts();
    ASSERT_EQ(costs.Count(), 9);
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(toInt(costs[p].produkt), p);
    const auto& prices = sheet.GetMaterialInformations();
    ASSERT_EQ(prices.Count(), 4);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(toInt(prices[m].material), m);
        EXPECT_GT(prices[m].cost, 0.0f);
    }
}

TEST_F(RealCatalogue, LargerProductsAreOrderedInSmallerNumbers) {
    const std::array<int, 9> expected = {900, 600, 300, 200, 200, 100, 100, 100, 100};
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(gen.CalculateChangedAmount(static_cast<Produkt>(p)), expected[static_cast<std::size_t>(p)])
            << "product " << p;
}

TEST_F(RealCatalogue, NewPlayerAffordsMachinesWorkersAndAnyFirstContract) {
    int machines = 0;
    for (int price : balance::MaschineCosts())
        machines += price;
    ASSERT_EQ(balance::MaschineCosts().Count(), 3);
    int worst = 0;
    // Goes through both signs and the percentages from -1 up to one below the limit, and keeps the
    // dearest total of machines, workers and material lots.
    for (int sign : {0, 1})
        for (int percent = -1; percent < balance::kRandomContractPercentage; ++percent) {
            const AufgabePtr first = contract(1, 0, sign, percent);
            ASSERT_EQ(first->mitarbeiterBedarf, 3);
            const int total = machines + first->mitarbeiterBedarf * balance::kWorkerPrice +
                              storeCost(sheet.GetProduktCost(first->produkt), first->anzahl);
            worst = std::max(worst, total);
        }
    // At least a fifth of the starting money is left after the dearest start.
    EXPECT_LE(worst, balance::kStartingMoneyAmount * 4 / 5) << "worst start costs " << worst;
}

TEST_F(RealCatalogue, EveryContractPaysMoreThanItsMaterials) {
    for (int level = 1; level <= 12; ++level)
        for (int p = 0; p < std::min(level, 9); ++p)
            for (int sign : {0, 1})
                for (int percent : {-1, balance::kRandomContractPercentage - 1}) {
                    const AufgabePtr a = contract(level, p, sign, percent);
                    ASSERT_EQ(toInt(a->produkt), p);
                    const int cost = storeCost(sheet.GetProduktCost(a->produkt), a->anzahl);
                    EXPECT_GT(a->einkommen, 1.5f * static_cast<float>(cost))
                        << "level " << level << " product " << p << " amount " << a->anzahl;
                    EXPECT_GE(a->ausführungsZeit, 1.0f);
                    EXPECT_GT(a->erfahrung, 0.0f);
                }
}

TEST(RealMachineSheet, EveryTypeConfiguredOnceWithAllValues) {
    MaschineInfoSheet sheet;
    balance::ConfigureMaschineInfoSheet(sheet);
    sheet.BuildCatalogue();
    EXPECT_TRUE(sheet.Faults().empty());
    ASSERT_EQ(sheet.StartEfficiencyPerMaschine.Count(), 3);
    for (Maschine type : {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3}) {
        const MaschineInfoPtr m = sheet.GetMaschineInfoContainer(type, 1, 1, 0);
        EXPECT_GT(m->DegredationPerSecound(), 0.0f);
        EXPECT_GT(m->Efficiency(), 0.0f);
        EXPECT_GT(m->Reliability(), 0.0f);
        EXPECT_GT(m->TimeOfUse(), 0.0f);
        EXPECT_GT(m->_EfficiencyUpgradeAmount, 0.0f);
        EXPECT_EQ(m->DownTime(), balance::kDownTime);
        // One degradation step never takes a new machine's rate below zero.
        EXPECT_LT(m->_DegedationUpgradeAmount, m->DegredationPerSecound());
    }
    // Asked a second time because the lookups in the loop could have added faults after the
    // catalogue was built.
    EXPECT_TRUE(sheet.Faults().empty());
}

} // namespace
} // namespace akk
