// Picking machines up, moving them, and selling them back.
#include "floor/FloorFixture.h"

#include "floor/MaschinenElem.h"
#include "records/Aufgabe.h"
#include "records/MaschineInfo.h"

namespace akk::testing {
namespace {

// Picks placed machines up by a tap on their footprint, then puts them down again, moves them or
// sells them. A pick-up takes the machine out of the tables and frees its tiles, while its number,
// workers and performance values survive and pass to a new record at the next commit. A machine
// that is booked or still shows a coin is refused with one of the two messages below. Erasing
// refunds half the price of a picked-up machine, but an image that was not yet placed is simply
// dropped.
constexpr const char* kBooked =
    "Achtung, Sie haben einen laufenden Auftrag. Nach Beendigung kann die Maschine neu platziert werden.";
constexpr const char* kCoin = "Achtung, Sie haben einen Auftrag mit dieser Maschine abgeschlossen. Bitte "
                              "sammeln Sie das Geld ein, um die Maschine wieder umplatzieren zu können.";

class Removal : public BuildModeFixture {
protected:
    // The assertion ends this helper only, not the calling test, so after a failed placement the
    // test still runs on.
    void PlaceVia(std::int32_t k, Position c) {
        Choose(k);
        Hover(c.X(), c.Y());
        TapTile(c.X(), c.Y());
        ASSERT_TRUE(fm->BuildMaschineByPosition.ContainsKey(c)) << c.ToString();
    }
};

TEST_F(Removal, NearestMachineWinsAndTiesGoToTheEarlierOne) {
    // The two footprints touch, columns 0 to 4 and 5 to 9, so the taps on columns 4 and 5 lie on
    // either side of the border.
    PlaceVia(0, {2, 1});
    PlaceVia(1, {7, 1});
    TapTile(4, 1); // distances 2 and 3
    EXPECT_EQ(fm->_LastPosition, Position(2, 1));
    EXPECT_EQ(fm->_SelectedMaschine->name, "Maschine1Image(Clone)");
    fm->EraseMaschine();
    world.Frame(kDt);

    // Placed anew, this machine is now the later of the two, and the nearer one must still win.
    PlaceVia(0, {2, 1});
    TapTile(5, 1); // distances 3 and 2
    EXPECT_EQ(fm->_LastPosition, Position(7, 1));
    EXPECT_EQ(fm->_SelectedMaschine->name, "Maschine2Image(Clone)");
}

TEST_F(Removal, ATapOutsideTheFootprintDoesNothing) {
    PlaceVia(0, {7, 4});
    // The footprint covers columns 5 to 9 and rows 3 to 5, so column 4 lies just outside and (9,
    // 5) just inside.
    TapTile(4, 4); // three columns away
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->inEditMode);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(7, 4)));
    TapTile(9, 5); // a corner of the footprint
    EXPECT_TRUE(fm->inEditMode);
    EXPECT_FALSE(fm->BuildMaschineByPosition.ContainsKey(Position(7, 4)));
    // A centre at (0, 0) would need columns -2 and -1 and row -1.
    TapTile(0, 0); // while carried the tap only tries to put it down (blocked here)
    EXPECT_TRUE(fm->inEditMode);
}

TEST_F(Removal, PickUpFreesEverythingAndShowsThePlaceholderAgain) {
    PlaceVia(0, {2, 10});
    PlaceVia(1, {12, 4});
    GameObject o = fm->Instantiated3DMaschines.at(Position(12, 4));
    TapTile(12, 4);
    EXPECT_TRUE(fm->_SelectionActiv);
    EXPECT_TRUE(fm->inEditMode);
    // Its 15 tiles are the last 15 free positions, column by column.
    const std::int32_t n = fm->_AllValidPositions->Count();
    ASSERT_EQ(n, 240 - 15);
    // Just the first machine's 15 tiles are still taken, so the returned ones fill indexes 210 to
    // 224 of 225.
    std::int32_t i = n - 15;
    for (const Position& p : FootprintOf({12, 4}))
        EXPECT_EQ((*fm->_AllValidPositions)[i++], p);
    // Centre (12, 4) has its corner at (10, 3): 10 / 5 + 1 = 3 and 3 / 3 + 1 = 2, so group 3, slot
    // 2, list index 1.
    EXPECT_TRUE(fm->_X3OverviewMaschineImages[1]->activeSelf());
    EXPECT_EQ(fm->_ActiveMachines.Count(), 1);
    EXPECT_EQ(fm->_WorkerAmountText->text, "1");
    EXPECT_FALSE(fm->Instantiated3DMaschines.ContainsKey(Position(12, 4)));
    EXPECT_FALSE(record().Instantiated3DMaschines->ContainsKey(Position(12, 4)));
    EXPECT_EQ(fm->_UsableMachines->Count(), 1);
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 15) << "the footprint is lit again";
    EXPECT_FALSE(o) << "the overview machine is gone after the frame";
    EXPECT_TRUE(record()._SelectionActiv);
}

TEST_F(Removal, PutBackOnItsOwnTileIsFreeAndKeepsIdentityValuesAndWorkers) {
    PlaceVia(2, {7, 7});
    MaschineInfoPtr before = RecordAt({7, 7});
    before->AddWorker(1);
    before->AddWorker(2);
    before->_Efficiency = 71;
    // Values unlike the starting ones of type 3 (60, 7, 70), so that a fresh set could not pass
    // for the kept one.
    fm->MaschineInfoToUpgrades->Set(before, PerformanceValues(75.0f, 3.0f, 88.0f));
    const std::int32_t id = before->ID();
    const std::int32_t money = fm->_CurrentMoneyAmount;

    TapTile(7, 7);
    EXPECT_EQ(fm->_SelectedMaschineID, id);
    // While the machine is carried its worker count waits here, and the old record's entry is gone
    // from the upgrade table.
    EXPECT_EQ(fm->_PreviousWorkerAmount, 2.0f);
    EXPECT_FALSE(fm->MaschineInfoToUpgrades->ContainsKey(before));
    TapTile(7, 7);
    EXPECT_FALSE(fm->inEditMode);
    MaschineInfoPtr after = RecordAt({7, 7});
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "a new record for the new overview machine";
    EXPECT_EQ(after->ID(), id);
    EXPECT_EQ(after->MaschineType(), Maschine::Maschine3);
    EXPECT_EQ(after->WorkerAmount(), 2.0f);
    EXPECT_EQ(after->Efficiency(), 71.0f);
    EXPECT_EQ(*fm->MaschineInfoToUpgrades->TryGet(after), PerformanceValues(75.0f, 3.0f, 88.0f));
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_EQ(fm->_CurrentWorkersAmount, 2);
    // Both worker figures are back at once.
    auto* elem = fm->Instantiated3DMaschines.at(Position(7, 7))->GetComponent<MaschinenElem>();
    EXPECT_EQ(elem->_Worker->alpha, 1.0f);
    EXPECT_EQ(elem->_Worker2->alpha, 1.0f);
    EXPECT_EQ(fm->BuildMaschineByPosition.at(Position(7, 7)), fm->Object2DByMachineInfo.at(after));
}

TEST_F(Removal, MovedMachineWithOneWorkerShowsTheSecondFigure) {
    PlaceVia(0, {2, 10});
    RecordAt({2, 10})->AddWorker(1);
    TapTile(2, 10);
    Hover(17, 1);
    TapTile(17, 1);
    auto* elem = fm->Instantiated3DMaschines.at(Position(17, 1))->GetComponent<MaschinenElem>();
    EXPECT_EQ(elem->_Worker2->alpha, 1.0f);
    EXPECT_EQ(elem->_Worker->alpha, 0.0f);
    // Corner (15, 0) gives 15 / 5 + 1 = 4 for the group and 0 / 3 + 1 = 1 for the slot.
    EXPECT_EQ(RecordAt({17, 1})->SiblingIndex(), 4);
    EXPECT_EQ(RecordAt({17, 1})->PanelIndex(), 1);
}

TEST_F(Removal, PickUpByAnotherTileLightsTheFootprintAroundThatTile) {
    PlaceVia(0, {2, 10});
    PlaceVia(1, {7, 10});
    TapTile(8, 11); // a corner of the second machine
    EXPECT_TRUE(fm->inEditMode);
    // Around (8, 11) the footprint reaches row 12 and columns 6-10 only partly exist.
    EXPECT_FALSE(fm->_PositionsBuildable);
    // Rows 10 and 11 remain with five columns each, which makes 10 lit tiles.
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 10);
    TapTile(8, 11);
    EXPECT_TRUE(fm->inEditMode) << "a blocked footprint keeps the machine carried";
    // Back on the old centre the footprint fits, because the pick-up has freed the machine's own
    // tiles.
    Hover(7, 10);
    EXPECT_TRUE(fm->_PositionsBuildable);
    TapTile(7, 10);
    EXPECT_FALSE(fm->inEditMode);
}

TEST_F(Removal, MachineBookedToARunningContractStays) {
    PlaceVia(1, {12, 7});
    auto contract = std::make_shared<Aufgabe>();
    auto booked = makeList<PlacedMachine>();
    booked->Add({Maschine::Maschine2, {12, 7}});
    // A booked machine stands in the contract's list and not in the usable one. Both changes are
    // made by hand here and undone in the same way below.
    fm->_UsableMachines->Remove({Maschine::Maschine2, {12, 7}});
    fm->MachinesInUseByContract->Add(contract, booked);
    TapTile(12, 7);
    EXPECT_TRUE(ErrorShown(kBooked));
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->inEditMode);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(12, 7)));

    // Once the contract has ended the machine can be moved.
    fm->MachinesInUseByContract->Remove(contract);
    fm->_UsableMachines->Add({Maschine::Maschine2, {12, 7}});
    TapTile(12, 7);
    EXPECT_TRUE(fm->inEditMode);
}

TEST_F(Removal, MachineWithAnUncollectedCoinStays) {
    PlaceVia(0, {12, 7});
    GameObject o = fm->Instantiated3DMaschines.at(Position(12, 7));
    // Child 4 of the overview machine is its coin; full alpha means that it waits to be collected.
    o->GetChild(4)->GetComponent<PanelGroup>()->alpha = 1;
    TapTile(12, 7);
    EXPECT_TRUE(ErrorShown(kCoin));
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(12, 7)));
    o->GetChild(4)->GetComponent<PanelGroup>()->alpha = 0.5f; // fading out: no longer counts
    TapTile(12, 7);
    EXPECT_TRUE(fm->inEditMode);
}

TEST_F(Removal, ErasingAPickedUpMachineRefundsHalfItsPrice) {
    struct Row {
        std::int32_t price, refund;
    };
    // Whole-number division rounds the refund down: 999 / 2 = 499. Each pass ends with an empty
    // floor, so the next can use the same place.
    for (const Row r : {Row{1500, 750}, Row{999, 499}}) {
        SetPrice(0, r.price);
        PlaceVia(0, {2, 10});
        // Read after the purchase, so the difference is the refund alone.
        const std::int32_t money = fm->_CurrentMoneyAmount;
        TapTile(2, 10);
        Click(EraseButton());
        EXPECT_EQ(fm->_CurrentMoneyAmount, money + r.refund) << r.price;
        EXPECT_FALSE(fm->_SelectionActiv);
        EXPECT_FALSE(fm->inEditMode);
        EXPECT_FALSE(fm->_SelectedMaschine);
        EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 0);
        EXPECT_EQ(fm->_AllValidPositions->Count(), 240);
        EXPECT_TRUE(FloorInvariantHolds(*fm));
    }
}

TEST_F(Removal, ErasedMachineTakesItsWorkersAlong) {
    PlaceVia(0, {2, 10});
    PlaceVia(1, {7, 10});
    RecordAt({2, 10})->AddWorker(1);
    RecordAt({2, 10})->AddWorker(2);
    // Sets the totals to three workers, two of whom belong to the machine to be erased. That must
    // leave 3 - 2 = 1, and since the remaining machine has room for two, one place stays open.
    fm->_CurrentWorkersAmount.setWithoutRecord(3);
    fm->_WorkersSlider->SetValue(3);
    fm->_ArbeiterAnzahl.setWithoutRecord(3);
    TapTile(2, 10);
    Click(EraseButton());
    EXPECT_EQ(fm->_CurrentWorkersAmount, 1);
    EXPECT_EQ(record()._CurrentWorkersAmount, 1);
    EXPECT_EQ(fm->_WorkersSlider->value(), 1.0f);
    EXPECT_EQ(fm->_WorkersSlider->maxValue, 2.0f);
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, "Aktuell: 1");
    EXPECT_EQ(fm->_WorkersTotalAmountTextOffen->text, "Offene Kapazität: 1");
    EXPECT_EQ(fm->_ArbeiterAnzahl, 3) << "hired workers stay hired";
}

TEST_F(Removal, ErasingANewImageChangesNothing) {
    PlaceVia(0, {2, 10});
    const std::int32_t money = fm->_CurrentMoneyAmount;
    // Already less the 15 tiles of the placed machine. A new image holds no tiles, so dropping it
    // must not raise the number.
    const std::int32_t free = fm->_AllValidPositions->Count();
    Choose(1);
    Click(EraseButton());
    EXPECT_FALSE(fm->_SelectedMaschine);
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_EQ(fm->_AllValidPositions->Count(), free);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 1);
    EXPECT_EQ(fm->_ActiveMachines.Count(), 1);
    EXPECT_TRUE(FloorInvariantHolds(*fm));
    // With nothing carried the button does nothing at all.
    Click(EraseButton());
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
}

TEST_F(Removal, OpeningTheBoardSellsAPickedUpMachine) {
    SetPrice(2, 3000);
    PlaceVia(2, {2, 10});
    const std::int32_t money = fm->_CurrentMoneyAmount;
    TapTile(2, 10);
    Click(parts.navContracts);
    // Opening the board acts like the erase button here: half of 3000 comes back.
    EXPECT_EQ(fm->_CurrentMoneyAmount, money + 1500);
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->_MaschineBuildActive) << "the board closed build mode";
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::ContractPanel);
    EXPECT_TRUE(FloorInvariantHolds(*fm));
}

TEST_F(Removal, DiscardedImageLeavesAnEntryTheNextCommitClearsAndRepairs) {
    // A choice discarded by the erase button leaves its table entry behind
    // (its image reads absent only after the frame).
    Choose(0);
    Click(EraseButton());
    ASSERT_EQ(fm->Objects2Dto3D.Count(), 1);
    // The commit meets the leftover entry, whose image is gone by now, logs it, removes it and
    // files the new pair instead.
    PlaceAt(1, {2, 10});
    const GameObject f = fm->BuildMaschineByPosition.at(Position(2, 10));
    const GameObject o = fm->Instantiated3DMaschines.at(Position(2, 10));
    EXPECT_TRUE(world.services.log.Contains("obj2d3d de SelectedMaschine is null"));
    EXPECT_TRUE(world.services.log.Contains("Solved it with obj2d3d"));
    EXPECT_EQ(fm->Objects2Dto3D.at(f), o);
    EXPECT_EQ(fm->Objects2Dto3D.Count(), 1);
    // The repaired pair behaves as any other: pick-up and put back.
    TapTile(2, 10);
    // This log line would mean that the pick-up found no record for the image.
    EXPECT_FALSE(world.services.log.Contains("mInfo is null.....2"));
    TapTile(2, 10);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(2, 10)));
}

} // namespace
} // namespace akk::testing
