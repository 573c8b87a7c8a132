/*
 * Pins down how a contract record is filled, told apart and stored: by its full and its empty
 * form, by pointer identity when it keys a table, and by what its machine list does with a removed
 * entry. Each test builds its own records, so nothing is shared and the order of the tests does
 * not matter.
 */
#include "records/Aufgabe.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace akk {
namespace {

TEST(Aufgabe, FullFormStoresValuesWithEmptyLists) {
    const Aufgabe a(Produkt::Notebook, LeistungsSpektrum::Hoch, 900, 4, 25.0f, 12909.0f, 103275.0f);
    EXPECT_EQ(a.produkt, Produkt::Notebook);
    EXPECT_EQ(a.leistungsSpektrum, LeistungsSpektrum::Hoch);
    EXPECT_EQ(a.anzahl, 900);
    EXPECT_EQ(a.mitarbeiterBedarf, 4);
    EXPECT_EQ(a.ausführungsZeit, 25.0f);
    EXPECT_EQ(a.erfahrung, 12909.0f);
    EXPECT_EQ(a.einkommen, 103275.0f);
    // Asserted, not just expected, because the next two lines dereference both lists.
    ASSERT_TRUE(a._NeededMachines && a._NeededAmountMachines);
    EXPECT_EQ(a._NeededMachines->Count(), 0);
    EXPECT_EQ(a._NeededAmountMachines->Count(), 0);
}

TEST(Aufgabe, EmptyFormIsAllZeroWithOwnLists) {
    const Aufgabe a, b;
    EXPECT_EQ(toInt(a.produkt), 0);
    EXPECT_EQ(toInt(a.leistungsSpektrum), 0);
    EXPECT_EQ(a.anzahl, 0);
    EXPECT_EQ(a.mitarbeiterBedarf, 0);
    EXPECT_EQ(a.ausführungsZeit, 0.0f);
    EXPECT_EQ(a.erfahrung, 0.0f);
    EXPECT_EQ(a.einkommen, 0.0f);
    // Every contract has lists of its own, never one shared by default.
    EXPECT_NE(a._NeededMachines, b._NeededMachines);
    EXPECT_NE(a._NeededAmountMachines, b._NeededAmountMachines);
}

TEST(Aufgabe, TablesFindContractsByIdentityNotContent) {
    auto a =
        std::make_shared<Aufgabe>(Produkt::Smartphone, LeistungsSpektrum::Mittel, 500, 3, 1.0f, 2.0f, 3.0f);
    auto twin =
        std::make_shared<Aufgabe>(Produkt::Smartphone, LeistungsSpektrum::Mittel, 500, 3, 1.0f, 2.0f, 3.0f);
    std::unordered_map<AufgabePtr, int> workers;
    workers[a] = 3;
    // The key is the pointer, so a second object with equal fields finds nothing.
    EXPECT_EQ(workers.count(twin), 0u);
    EXPECT_EQ(workers.at(a), 3);
}

TEST(Aufgabe, BookedMachineListKeepsVacatedSlotForTheSaveFile) {
    // The booked machines are plain values: a removed entry stays in the
    // unused part of the array, which the save file writes out.
    Aufgabe a;
    a._NeededMachines->Add({Maschine::Maschine1, Position(2, 1)});
    a._NeededMachines->Add({Maschine::Maschine3, Position(7, 4)});
    a._NeededMachines->RemoveAt(1);
    EXPECT_EQ(a._NeededMachines->Count(), 1);
    // After the removal only index 0 is in use. RawAt reads past Count() and must still find
    // Maschine3 at index 1.
    EXPECT_EQ(a._NeededMachines->RawAt(1), PlacedMachine(Maschine::Maschine3, Position(7, 4)));
}

} // namespace
} // namespace akk
