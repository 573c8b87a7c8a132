// Which overview machines work for a contract: matched by type and count, in
// placement order, and the coins they show when they stop.
#include "contracts/ContractsFixture.h"
#include "shell/Audio.h"

namespace akk::testing {
namespace {

// Starts overview machines for a booking and stops them again, then reads the working state, the
// sounds and the coin tables. ActivateMachineAnimators takes a list of needed machines, while
// DeaktivateMachineAnimators takes the contract itself, because the coins are filed under it. The
// sound log also holds what the set-up played, so it is cleared before the step whose sounds are
// checked.
class MachineAnimation : public ContractsFixture {
protected:
    static AufgabePtr Booking(std::vector<PlacedMachine> machines) {
        auto c = std::make_shared<Aufgabe>();
        for (const PlacedMachine& m : machines)
            c->_NeededMachines->Add(m);
        return c;
    }
};

TEST_F(MachineAnimation, NoOverviewMachineNoSoundNoChange) {
    audio.played.clear();
    // Nothing was placed, so the booked machine has no overview counterpart. The stop must then
    // add no entry for the contract, not even a count of zero.
    AufgabePtr c = Booking({{Maschine::Maschine1, {2, 10}}});
    fm->ActivateMachineAnimators(*c->_NeededMachines);
    fm->DeaktivateMachineAnimators(c);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_EQ(fm->numberOfCoinsPerAuftrag->Count(), 0);
}

TEST_F(MachineAnimation, FirstIdleMachinesOfEachTypeStartInPlacementOrder) {
    PlaceMachines({0, 2, 0, 0}); // M1, M3, M1', M1''
    audio.played.clear();
    // The booked positions are not the centres of the placed machines, so type and number decide.
    // In placement order the two bookings of type 1 take machines 0 and 2, the one of type 3 takes
    // machine 1, and machine 3 stays idle because no booking is left.
    const List<PlacedMachine> booked{
        {Maschine::Maschine1, {0, 0}}, {Maschine::Maschine1, {0, 1}}, {Maschine::Maschine3, {0, 2}}};
    fm->ActivateMachineAnimators(booked);
    EXPECT_TRUE(Working(Centre(0)));
    EXPECT_TRUE(Working(Centre(1)));
    EXPECT_TRUE(Working(Centre(2)));
    EXPECT_FALSE(Working(Centre(3)));
    EXPECT_EQ(audio.played, std::vector<std::int32_t>{kSoundMachinesStart});
}

TEST_F(MachineAnimation, TypeComesFromTheFirstSixteenLettersOfTheName) {
    struct Case {
        const char* name;
        Maschine type;
    };
    // The names are already cut to sixteen letters: Maschine2Animated(Clone) becomes
    // Maschine2Animate, while type 1 has no digit in its name. A name that matches no template,
    // such as Platz1, counts as type 1.
    for (const Case& k :
         {Case{"MaschineAnimated", Maschine::Maschine1}, Case{"Maschine2Animate", Maschine::Maschine2},
          Case{"Maschine3Animate", Maschine::Maschine3}, Case{"Platz1", Maschine::Maschine1}})
        EXPECT_EQ(fm->getAnimatorMaschine(k.name), k.type) << k.name;
    const List<PlacedMachine> onlyTwo{{Maschine::Maschine2, {0, 0}}, {Maschine::None, {-1, -1}}};
    EXPECT_TRUE(fm->ShouldObjectBeAnimated(onlyTwo, "Maschine2Animate"));
    EXPECT_FALSE(fm->ShouldObjectBeAnimated(onlyTwo, "MaschineAnimated"));
    EXPECT_FALSE(fm->ShouldObjectBeAnimated(onlyTwo, "Maschine3Animate"));
}

TEST_F(MachineAnimation, TheFirstWorkingMachineStopsForWhicheverContractEnds) {
    PlaceMachines({0, 0});
    AufgabePtr first = Booking({{Maschine::Maschine1, Centre(0)}});
    AufgabePtr second = Booking({{Maschine::Maschine1, Centre(1)}});
    fm->ActivateMachineAnimators(*first->_NeededMachines);
    fm->ActivateMachineAnimators(*second->_NeededMachines);
    ASSERT_TRUE(Working(Centre(0)));
    ASSERT_TRUE(Working(Centre(1)));
    audio.played.clear();
    // The contract that ends booked Centre(1), yet the machine at Centre(0) stops, since the
    // search goes by type in placement order. The coin therefore belongs to machine 0 but is filed
    // under the second contract.
    fm->DeaktivateMachineAnimators(second);
    EXPECT_FALSE(Working(Centre(0)));
    EXPECT_TRUE(Working(Centre(1))) << "keeps working for the first contract";
    EXPECT_EQ(audio.played.front(), kSoundMachinesStop);
    ASSERT_TRUE(fm->coinsByAuftrag.ContainsKey(second));
    EXPECT_EQ(fm->coinsByAuftrag.at(second)[0], CoinAt(Centre(0)));
    EXPECT_EQ(*fm->numberOfCoinsPerAuftrag->TryGet(second), 1);
    EXPECT_FALSE(fm->numberOfCoinsPerAuftrag->ContainsKey(first));
}

TEST_F(MachineAnimation, ACoinStillListedForAnEarlierContractMovesToTheNewOne) {
    PlaceMachines({0, 1});
    AufgabePtr earlier = Booking({{Maschine::Maschine1, Centre(0)}, {Maschine::Maschine2, Centre(1)}});
    fm->ActivateMachineAnimators(*earlier->_NeededMachines);
    // Leaves two uncollected coins, one per machine, filed under the earlier contract.
    fm->DeaktivateMachineAnimators(earlier);
    ASSERT_EQ(fm->coinsByAuftrag.at(earlier).Count(), 2);
    ASSERT_EQ(*fm->numberOfCoinsPerAuftrag->TryGet(earlier), 2);

    AufgabePtr later = Booking({{Maschine::Maschine1, Centre(0)}});
    fm->ActivateMachineAnimators(*later->_NeededMachines);
    fm->DeaktivateMachineAnimators(later);
    // Just the coin at Centre(0) is needed again, but the one at Centre(1) loses its listing along
    // with it.
    EXPECT_FALSE(fm->coinsByAuftrag.ContainsKey(earlier)) << "the earlier contract's whole entry goes";
    ASSERT_TRUE(fm->coinsByAuftrag.ContainsKey(later));
    EXPECT_EQ(fm->coinsByAuftrag.at(later)[0], CoinAt(Centre(0)));
    EXPECT_EQ(*fm->numberOfCoinsPerAuftrag->TryGet(earlier), 2) << "its saved count stays";
    EXPECT_EQ(record().numberOfCoinsPerAuftrag, fm->numberOfCoinsPerAuftrag);
}

TEST_F(MachineAnimation, MoreBookedThanIdleStartsWhatThereIs) {
    PlaceMachines({2});
    const List<PlacedMachine> booked{{Maschine::Maschine3, {0, 0}}, {Maschine::Maschine3, {0, 1}}};
    fm->ActivateMachineAnimators(booked);
    EXPECT_TRUE(Working(Centre(0)));
    AufgabePtr c = Booking({{Maschine::Maschine3, {0, 0}}, {Maschine::Maschine3, {0, 1}}});
    fm->DeaktivateMachineAnimators(c);
    EXPECT_FALSE(Working(Centre(0)));
    EXPECT_EQ(*fm->numberOfCoinsPerAuftrag->TryGet(c), 1) << "one coin per machine actually stopped";
}

} // namespace
} // namespace akk::testing
