/*
 * Pins down the numbers and bookkeeping of a machine record and of the sheet that creates such
 * records. The first tests work on the record alone: upgrade prices and levels, what the
 * constructors fill, worker slots, setters and the comparison by id and type. The later ones fill
 * a sheet with parallel value lists, let it turn them into maps keyed by machine type, and ask it
 * for a record. The maps have to exist before that request, built either by the first frame of a
 * World or by a direct BuildCatalogue call.
 */
#include "records/MaschineInfo.h"
#include "economy/MaschineInfoSheet.h"

#include "view/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace akk {
namespace {

// One kind of upgrade as data, so that a single loop can drive all four. The std::function members
// are filled with pointers to member functions, which makes the record the first argument of each
// call.
struct PriceRow {
    const char* name;
    std::function<void(MaschineInfo&)> upgrade;
    std::function<float(const MaschineInfo&)> price;
    std::function<std::int32_t(const MaschineInfo&)> level;
    std::vector<float> prices; // initial, then after each upgrade
};

// A price is the previous one times 1.3 with the fraction dropped, and the next step starts from
// that whole number. Degradation goes 50, 65, 84 (from 84.5), 109 (from 109.2), 141 (from 141.7).
// Flooring only at the end would give 142 for the fourth step, as 50 times 1.3 to the fourth power
// is about 142.8.
TEST(MaschineInfoPrices, RiseByTheFlooredThirtyPercent) {
    const std::vector<PriceRow> rows = {
        {"degradation",
         &MaschineInfo::UpgradeDegradation,
         &MaschineInfo::DegredationUpgradeCost,
         &MaschineInfo::DegredationUpgradeLevel,
         {50, 65, 84, 109, 141, 183, 237, 308, 400}},
        {"efficiency",
         &MaschineInfo::UpgradeEfficiency,
         &MaschineInfo::EfficiencyUpgradeCost,
         &MaschineInfo::EfficiencyUpgradeLevel,
         {70, 91, 118, 153, 198, 257, 334, 434, 564}},
        {"reliability",
         &MaschineInfo::UpgradeReliability,
         &MaschineInfo::ReliabilityUpgradeCost,
         &MaschineInfo::ReliabilityUpgradeLevel,
         {80, 104, 135, 175, 227, 295, 383, 497, 646}},
        {"time of use",
         &MaschineInfo::UpgradeTimeOfUse,
         &MaschineInfo::MaxTimeFirstUpgradeCost,
         &MaschineInfo::MaxTimeUpgradeLevel,
         {100, 130, 169, 219, 284, 369, 479, 622, 808}},
    };
    for (const PriceRow& row : rows) {
        // A fresh record per row keeps the upgrades of one kind out of the prices and levels read
        // for the next.
        MaschineInfo m;
        for (std::size_t step = 0; step < row.prices.size(); ++step) {
            // Price and level are read before the upgrade, so step 0 sees the initial price at
            // level 0 and step n the state after n upgrades.
            EXPECT_EQ(row.price(m), row.prices[step]) << row.name << " after " << step;
            EXPECT_EQ(row.level(m), static_cast<std::int32_t>(step)) << row.name;
            row.upgrade(m);
        }
    }
}

TEST(MaschineInfoPrices, OnlyTheUpgradedPriceMoves) {
    MaschineInfo m;
    m.UpgradeReliability();
    EXPECT_EQ(m.DegredationUpgradeCost(), 50.0f);
    EXPECT_EQ(m.EfficiencyUpgradeCost(), 70.0f);
    EXPECT_EQ(m.ReliabilityUpgradeCost(), 104.0f);
    EXPECT_EQ(m.MaxTimeFirstUpgradeCost(), 100.0f);
    // The sum covers the three kinds left alone; reliability is not in it, as its level has risen.
    EXPECT_EQ(m.DegredationUpgradeLevel() + m.EfficiencyUpgradeLevel() + m.MaxTimeUpgradeLevel(), 0);
}

TEST(MaschineInfo, EmptyConstructorHoldsInitialValues) {
    const MaschineInfo m;
    // The degradation state starts at 1, not 0; the fully constructed and the moved record further
    // down begin with the same value.
    EXPECT_EQ(m.CurrentDegredationState(), 1.0f);
    EXPECT_EQ(m.WorkerAmount(), 0.0f);
    EXPECT_EQ(m.MaschineType(), Maschine::Maschine1);
    EXPECT_EQ(m.ID(), 0);
    EXPECT_EQ(m.PanelIndex(), 0);
    EXPECT_EQ(m.SiblingIndex(), 0);
    EXPECT_FALSE(m.CoinActive());
    EXPECT_FALSE(m.IsWorkerActivated(1));
    EXPECT_FALSE(m.IsWorkerActivated(2));
    EXPECT_EQ(m.Efficiency(), 0.0f);
    EXPECT_EQ(m.DownTime(), 0.0f);
}

TEST(MaschineInfo, FullConstructorFillsNamesakesOnly) {
    // No two arguments are equal, so a swapped pair would show. The panel index 2 comes before the
    // sibling index 4, and the id 11 is last.
    const MaschineInfo m(0.5f, 40.0f, 70.0f, 300.0f, 12.0f, Maschine::Maschine3, 0.1f, 5.0f, 3.0f, 30.0f, 2,
                         4, 11);
    EXPECT_EQ(m.DegredationPerSecound(), 0.5f);
    EXPECT_EQ(m.Efficiency(), 40.0f);
    EXPECT_EQ(m.Reliability(), 70.0f);
    EXPECT_EQ(m.TimeOfUse(), 300.0f);
    EXPECT_EQ(m.DownTime(), 12.0f);
    EXPECT_EQ(m.MaschineType(), Maschine::Maschine3);
    EXPECT_EQ(m._DegedationUpgradeAmount, 0.1f);
    EXPECT_EQ(m._EfficiencyUpgradeAmount, 5.0f);
    EXPECT_EQ(m._ReliabilityUpgradeAmount, 3.0f);
    EXPECT_EQ(m._TimeOfUseUpgradeAmount, 30.0f);
    EXPECT_EQ(m.PanelIndex(), 2);
    EXPECT_EQ(m.SiblingIndex(), 4);
    EXPECT_EQ(m.ID(), 11);
    // No argument feeds these two: the state begins at 1 and the price at 70, whatever efficiency
    // was passed in.
    EXPECT_EQ(m.CurrentDegredationState(), 1.0f);
    EXPECT_EQ(m.EfficiencyUpgradeCost(), 70.0f);
}

// The amount counts calls, not filled slots: adding to slot 1 twice gives 2 workers while slot 2
// stays free.
TEST(MaschineInfo, WorkerSlots) {
    MaschineInfo twice;
    twice.AddWorker(1);
    twice.AddWorker(1);
    EXPECT_EQ(twice.WorkerAmount(), 2.0f);
    EXPECT_TRUE(twice.IsWorkerActivated(1));
    EXPECT_FALSE(twice.IsWorkerActivated(2));

    MaschineInfo zero;
    // Writing splits the indexes as reading does: 0 is not refused but fills slot 2, and the
    // worker is counted.
    zero.AddWorker(0);
    EXPECT_FALSE(zero.IsWorkerActivated(1));
    // Every index other than 1 reads slot 2.
    for (int index : {2, 0, -1, 7})
        EXPECT_TRUE(zero.IsWorkerActivated(index)) << index;
    EXPECT_EQ(zero.WorkerAmount(), 1.0f);
}

// An upgrade applies its step without a clamp. The degradation rate falls from 0.2 by 0.25 to
// -0.05, past zero, while the other three values grow by 5, 3 and 20.
TEST(MaschineInfo, UpgradesHaveNoLimits) {
    MaschineInfo m(0.2f, 88.0f, 94.0f, 100.0f, 5.0f, Maschine::Maschine2, 0.25f, 5.0f, 3.0f, 20.0f, 1, 1, 0);
    m.UpgradeDegradation();
    EXPECT_LT(m.DegredationPerSecound(), 0.0f);
    // The float subtraction need not hit the literal -0.05f exactly, so this one is compared with
    // a small tolerance; the sums below are whole numbers and match exactly.
    EXPECT_FLOAT_EQ(m.DegredationPerSecound(), -0.05f);
    m.UpgradeEfficiency();
    m.UpgradeReliability();
    m.UpgradeTimeOfUse();
    EXPECT_EQ(m.Efficiency(), 93.0f);
    EXPECT_EQ(m.Reliability(), 97.0f);
    EXPECT_EQ(m.TimeOfUse(), 120.0f);
}

TEST(MaschineInfo, SmallSetters) {
    MaschineInfo m;
    m.SetCoinActive();
    EXPECT_TRUE(m.CoinActive());
    m.SetCoinUnactive();
    EXPECT_FALSE(m.CoinActive());
    m.setNumberOfWorkers(2);
    EXPECT_EQ(m.WorkerAmount(), 2.0f);
    // Replaces the worker count instead of adding to it: the 2 set just before becomes 1.
    m.setImportantInfos(1, 42, Maschine::Maschine2);
    EXPECT_EQ(m.WorkerAmount(), 1.0f);
    EXPECT_EQ(m.ID(), 42);
    EXPECT_EQ(m.MaschineType(), Maschine::Maschine2);
}

// A move builds a second record from the first. The improved values carry over but the price
// ladder does not, so the next efficiency upgrade costs 70 again although the efficiency is
// already 45.
TEST(MaschineInfo, MovedMachineKeepsValuesWorkersAndIdButStartsUpgradesOver) {
    MaschineInfo old(0.3f, 40.0f, 70.0f, 200.0f, 8.0f, Maschine::Maschine2, 0.05f, 5.0f, 2.0f, 25.0f, 2, 3,
                     5);
    old.AddWorker(1);
    old.AddWorker(2);
    old.UpgradeEfficiency();
    old.UpgradeDegradation();
    old.UpgradeReliability();
    old.UpgradeTimeOfUse();
    // State and coin leave their initial values here; otherwise a plain copy of them would look
    // the same as the restart checked below.
    old._CurrentDegredationState = 0.4f;
    old.SetCoinActive();

    // The new place is panel 4, sibling 1, both unlike the old 2 and 3. The id is an argument of
    // its own, so it stays 5 only because the caller hands over the old one.
    const MaschineInfo moved(old, 4, 1, old.ID());
    EXPECT_EQ(moved.DegredationPerSecound(), old.DegredationPerSecound());
    // These are the upgraded values, not the starting ones: 40 + 5, then 70 + 2 and 200 + 25.
    EXPECT_EQ(moved.Efficiency(), 45.0f);
    EXPECT_EQ(moved.Reliability(), 72.0f);
    EXPECT_EQ(moved.TimeOfUse(), 225.0f);
    EXPECT_EQ(moved.DownTime(), 8.0f);
    EXPECT_EQ(moved._DegedationUpgradeAmount, 0.05f);
    EXPECT_EQ(moved._EfficiencyUpgradeAmount, 5.0f);
    EXPECT_EQ(moved._ReliabilityUpgradeAmount, 2.0f);
    EXPECT_EQ(moved._TimeOfUseUpgradeAmount, 25.0f);
    EXPECT_EQ(moved.MaschineType(), Maschine::Maschine2);
    EXPECT_EQ(moved.WorkerAmount(), 2.0f);
    EXPECT_TRUE(moved.IsWorkerActivated(1));
    EXPECT_TRUE(moved.IsWorkerActivated(2));
    EXPECT_EQ(moved.ID(), 5);
    EXPECT_EQ(moved.PanelIndex(), 4);
    EXPECT_EQ(moved.SiblingIndex(), 1);
    // Upgrade bookkeeping, degradation state and coin start over.
    EXPECT_EQ(moved.DegredationUpgradeLevel(), 0);
    EXPECT_EQ(moved.EfficiencyUpgradeLevel(), 0);
    EXPECT_EQ(moved.ReliabilityUpgradeLevel(), 0);
    EXPECT_EQ(moved.MaxTimeUpgradeLevel(), 0);
    EXPECT_EQ(moved.DegredationUpgradeCost(), 50.0f);
    EXPECT_EQ(moved.EfficiencyUpgradeCost(), 70.0f);
    EXPECT_EQ(moved.ReliabilityUpgradeCost(), 80.0f);
    EXPECT_EQ(moved.MaxTimeFirstUpgradeCost(), 100.0f);
    EXPECT_EQ(moved.CurrentDegredationState(), 1.0f);
    EXPECT_FALSE(moved.CoinActive());
}

// thisId and otherId go into the two records compared; previousId is the id asked for in the call.
struct CompareCase {
    int thisId, otherId, previousId;
    Maschine thisType, otherType;
    bool expected;
};

class CompareTo : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTo, NeedsThePreviousIdOnBothAndTheSameType) {
    const CompareCase c = GetParam();
    MaschineInfo a, b;
    // Both records get the same worker count, so only ids and types can decide the result.
    a.setImportantInfos(0, c.thisId, c.thisType);
    b.setImportantInfos(0, c.otherId, c.otherType);
    EXPECT_EQ(a.CompareTo(b, c.previousId), c.expected);
}

// Only the first row matches. The others each break one condition: the id asked for, the other
// record's id, the record's own id, and the type.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareTo,
    ::testing::Values(CompareCase{3, 3, 3, Maschine::Maschine1, Maschine::Maschine1, true},
                      // Identical records, but the id asked for is neither record's.
                      CompareCase{3, 3, 4, Maschine::Maschine1, Maschine::Maschine1, false},
                      CompareCase{3, 4, 3, Maschine::Maschine2, Maschine::Maschine2, false},
                      CompareCase{4, 3, 3, Maschine::Maschine2, Maschine::Maschine2, false},
                      CompareCase{3, 3, 3, Maschine::Maschine1, Maschine::Maschine3, false}));

// A sheet with three types listed out of order, so positions and types differ.
void configure(MaschineInfoSheet& sheet) {
    // The lists are parallel: an entry belongs to the type at the same position. Maschine1 stands
    // second, so it starts with 0.01, 40, 70 and 480 and has the upgrade steps 0.001, 5, 2 and 60.
    sheet._MaschineTypes = {Maschine::Maschine2, Maschine::Maschine1, Maschine::Maschine3};
    sheet._DegredationsPerSeconds = {0.02f, 0.01f, 0.03f};
    sheet._Efficiencys = {55.0f, 40.0f, 50.0f};
    sheet._Reliabilitys = {65.0f, 70.0f, 60.0f};
    sheet._MaximumUseTimes = {420.0f, 480.0f, 360.0f};
    sheet._DecreasePerUpgradeDegredation = {0.002f, 0.001f, 0.003f};
    sheet._IncreasePerUpgradeEfficiency = {4.0f, 5.0f, 6.0f};
    sheet._IncreasePerUpgradeReliability = {3.0f, 2.0f, 4.0f};
    sheet._IncreasePerUpgradeMaximumUseTime = {50.0f, 60.0f, 40.0f};
    // A single value for all types, so it has no list and no map.
    sheet._DownTime = 30.0f;
}

TEST(MaschineInfoSheet, BuildsItsMapsAtStartInListOrder) {
    World world;
    auto& sheet = world.Create("Manager")->AddComponent<MaschineInfoSheet>();
    configure(sheet);
    // Filling the lists builds nothing yet; the maps appear when the first frame starts the
    // component.
    EXPECT_EQ(sheet.StartEfficiencyPerMaschine.Count(), 0);
    world.Frame(0.016f);
    EXPECT_EQ(sheet.Instance(), &sheet);
    // The keys must keep this order; sorting them by type would put Maschine1 first.
    const std::vector<Maschine> order = {Maschine::Maschine2, Maschine::Maschine1, Maschine::Maschine3};
    for (const Dictionary<Maschine, float>* map :
         {&sheet.StartDegredationPerMaschine, &sheet.StartEfficiencyPerMaschine,
          &sheet.StartReliabilityPerMaschine, &sheet.StartMaximumUseTimePerMaschine,
          &sheet.UpgradeAmountDegredationPerMaschine, &sheet.UpgradeAmountEfficiencyPerMaschine,
          &sheet.UpgradeAmountReliabilityPerMaschine, &sheet.UpgradeAmountMaximumUseTimePerMaschine})
        EXPECT_EQ(map->Keys(), order);
    // Maschine1 is second in the list, so it gets 40 and not the leading 55.
    EXPECT_EQ(sheet.StartEfficiencyPerMaschine.at(Maschine::Maschine1), 40.0f);
    EXPECT_EQ(sheet.UpgradeAmountMaximumUseTimePerMaschine.at(Maschine::Maschine3), 40.0f);
    EXPECT_TRUE(sheet.Faults().empty());
}

TEST(MaschineInfoSheet, NewRecordTakesTheTypesValuesAndTheCrossedPlace) {
    MaschineInfoSheet sheet;
    configure(sheet);
    // This sheet lives outside a World, so no frame will start it and the maps have to be built by
    // hand before a record is requested.
    sheet.BuildCatalogue();
    // The place is passed as sibling 3, then panel 2, the reverse of the record's own
    // constructors, which take the panel first.
    const MaschineInfoPtr m = sheet.GetMaschineInfoContainer(Maschine::Maschine1, 3, 2, 7);
    EXPECT_EQ(m->SiblingIndex(), 3);
    EXPECT_EQ(m->PanelIndex(), 2);
    EXPECT_EQ(m->ID(), 7);
    EXPECT_EQ(m->MaschineType(), Maschine::Maschine1);
    EXPECT_EQ(m->DegredationPerSecound(), 0.01f);
    EXPECT_EQ(m->Reliability(), 70.0f);
    EXPECT_EQ(m->TimeOfUse(), 480.0f);
    EXPECT_EQ(m->DownTime(), 30.0f);
    EXPECT_EQ(m->_DegedationUpgradeAmount, 0.001f);
    EXPECT_EQ(m->_ReliabilityUpgradeAmount, 2.0f);
    EXPECT_EQ(m->_TimeOfUseUpgradeAmount, 60.0f);
    EXPECT_EQ(m->WorkerAmount(), 0.0f);
    EXPECT_FALSE(m->CoinActive());

    // Efficiency 40 with a step of 5: two upgrades give 50 at level 2 for 118.
    EXPECT_EQ(m->Efficiency(), 40.0f);
    EXPECT_EQ(m->_EfficiencyUpgradeAmount, 5.0f);
    EXPECT_EQ(m->EfficiencyUpgradeLevel(), 0);
    EXPECT_EQ(m->EfficiencyUpgradeCost(), 70.0f);
    m->UpgradeEfficiency();
    m->UpgradeEfficiency();
    EXPECT_EQ(m->Efficiency(), 50.0f);
    EXPECT_EQ(m->EfficiencyUpgradeLevel(), 2);
    // Two steps up the ladder: 70 to 91, then 118.3 cut to 118.
    EXPECT_EQ(m->EfficiencyUpgradeCost(), 118.0f);

    // Every call makes a record of its own.
    EXPECT_NE(sheet.GetMaschineInfoContainer(Maschine::Maschine1, 3, 2, 7), m);
}

TEST(MaschineInfoSheet, UnconfiguredTypeIsLoggedNotACrash) {
    World world;
    auto& sheet = world.Create("Manager")->AddComponent<MaschineInfoSheet>();
    // The same type twice, with only two of the value lists filled, gives both kinds of
    // configuration fault in one start.
    sheet._MaschineTypes = {Maschine::Maschine1, Maschine::Maschine1};
    sheet._DegredationsPerSeconds = {0.5f, 0.7f};
    sheet._Efficiencys = {40.0f, 41.0f};
    world.Frame(0.016f);
    // The duplicate and the missing value lists are configuration faults.
    EXPECT_TRUE(world.services.log.Contains("configured twice"));
    EXPECT_TRUE(world.services.log.Contains("_Reliabilitys has no entry 0"));
    // The first of the two entries wins: 40 is kept and 41 is dropped.
    EXPECT_EQ(sheet.StartEfficiencyPerMaschine.at(Maschine::Maschine1), 40.0f);

    // Maschine3 is not in the sheet, yet a usable record comes back: it carries the requested
    // type, its efficiency falls back to 0, and the log names the missing value.
    const MaschineInfoPtr m = sheet.GetMaschineInfoContainer(Maschine::Maschine3, 1, 1, 0);
    EXPECT_EQ(m->Efficiency(), 0.0f);
    EXPECT_EQ(m->MaschineType(), Maschine::Maschine3);
    EXPECT_TRUE(world.services.log.Contains("no start efficiency for machine type Maschine3"));
}

} // namespace
} // namespace akk
