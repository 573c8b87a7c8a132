/*
 * Checks lookups in the product sheet: a product's record comes back as a copy, while the material
 * list is handed out as the sheet's own. The fixture holds two Smartphone entries and leaves most
 * products out, which covers the duplicate and the missing case.
 */
#include "catalogue/ProduktSheet.h"

#include <gtest/gtest.h>

namespace akk {
namespace {

// Shortens the records in the tables below; the four numbers are lithium, graphite, aluminium and
// plastic.
ProduktCost cost(Produkt p, LeistungsSpektrum s, int li, int gr, int al, int ku) {
    return ProduktCost{p, s, li, gr, al, ku};
}

class ProduktSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet.Configure(
            {cost(Produkt::Smartphone, LeistungsSpektrum::Mittel, 2, 3, 1, 4),
             cost(Produkt::Notebook, LeistungsSpektrum::Hoch, 5, 5, 5, 5),
             // A second Smartphone entry: never seen, the first one wins.
             cost(Produkt::Smartphone, LeistungsSpektrum::Hoch, 9, 9, 9, 9)},
            {{Mat::Lithium, 10.0f}, {Mat::Graphit, 5.0f}, {Mat::Aluminium, 8.0f}, {Mat::Kunstoff, 2.0f}});
    }
    ProduktSheet sheet;
};

TEST_F(ProduktSheetTest, FirstEntryForAProductWins) {
    EXPECT_EQ(sheet.GetProduktCost(Produkt::Smartphone),
              cost(Produkt::Smartphone, LeistungsSpektrum::Mittel, 2, 3, 1, 4));
    EXPECT_EQ(sheet.GetProduktCost(Produkt::Notebook),
              cost(Produkt::Notebook, LeistungsSpektrum::Hoch, 5, 5, 5, 5));
}

TEST_F(ProduktSheetTest, MissingProductGivesAllZeroRecord) {
    const ProduktCost none = sheet.GetProduktCost(Produkt::ElektroAuto);
    // Zero is also the value of a real product, so the product field alone does not tell a caller
    // that the lookup failed.
    EXPECT_EQ(toInt(none.produkt), 0);
    EXPECT_EQ(none.leistungsSpektrum, LeistungsSpektrum::Niedrig);
    EXPECT_EQ(none.lithium, 0);
    EXPECT_EQ(none.graphit, 0);
    EXPECT_EQ(none.aluminium, 0);
    EXPECT_EQ(none.kunstoff, 0);
}

TEST_F(ProduktSheetTest, ReturnedRecordIsACopy) {
    ProduktCost c = sheet.GetProduktCost(Produkt::Notebook);
    c.lithium = 99;
    c.leistungsSpektrum = LeistungsSpektrum::Niedrig;
    // Changing the returned record must not reach the sheet, or one caller could alter the needs
    // of later contracts.
    EXPECT_NE(c, sheet.GetProduktCost(Produkt::Notebook));
    EXPECT_EQ(sheet.GetProduktCost(Produkt::Notebook).lithium, 5);
    EXPECT_EQ(sheet.GetProduktCost(Produkt::Notebook).leistungsSpektrum, LeistungsSpektrum::Hoch);
}

TEST_F(ProduktSheetTest, MaterialListIsTheSheetsOwnInOrder) {
    const List<MaterialInformation>& a = sheet.GetMaterialInformations();
    // Equal addresses show that no new list is made per call.
    EXPECT_EQ(&a, &sheet.GetMaterialInformations());
    ASSERT_EQ(a.Count(), 4);
    EXPECT_EQ(a[0].cost, 10.0f);
    EXPECT_EQ(a[1].cost, 5.0f);
    EXPECT_EQ(a[2].cost, 8.0f);
    EXPECT_EQ(a[3].cost, 2.0f);
}

} // namespace
} // namespace akk
