// Choosing machines and putting them down on the real floor.
#include "floor/FloorFixture.h"

#include "records/MaschineInfo.h"
#include "scene/Feedback.h"

#include <algorithm>

namespace akk::testing {
namespace {

// Puts machines down on a floor of 20 by 12 tiles, where a machine covers five columns by three
// rows around its centre. Choosing a type creates a carried image on the first suggested place,
// hovering moves it and lights its footprint, and a tap commits it if the footprint is free and
// the money suffices. The tests follow this path and then compare free positions, usable machines,
// lit tiles and money, in places with the save record beside them. SetUp enters build mode first,
// because the choices are made there.
class Placement : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        EnterBuildMode();
    }
    // Needs a chosen machine, as it looks up the tile that the carried image was put on.
    Position SelectedTile() { return fm->PositionByTileObj.at(fm->_SelectedTyle); }
};

TEST_F(Placement, SixteenSuggestedPlacesThenNoRoomIsLeft) {
    SetMoney(1000000);
    // The suggestions run along a row from left to right, then on to the row three lower: number 5
    // is (7, 7). Steps of five columns and three rows pack sixteen footprints without gaps.
    std::vector<Position> expected;
    for (std::int32_t y : {10, 7, 4, 1})
        for (std::int32_t x : {2, 7, 12, 17})
            expected.emplace_back(x, y);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto k = static_cast<std::int32_t>(i % 3);
        Choose(k);
        ASSERT_TRUE(fm->_SelectionActiv) << i;
        const Position c = SelectedTile();
        EXPECT_EQ(c, expected[i]) << "suggestion " << i;
        // The carried image stands on the suggested tile, its footprint lit as free.
        EXPECT_EQ(fm->_SelectedMaschine->position(), Tile(c.X(), c.Y())->position());
        EXPECT_TRUE(fm->_PositionsBuildable);
        EXPECT_EQ(fm->_HighlightedTiles.Count(), 15);
        TapTile(c.X(), c.Y());
        ASSERT_TRUE(fm->BuildMaschineByPosition.ContainsKey(c));
        // The newest machine is the last entry, and the enumerator's value equals the choice
        // index, which is why the cast works.
        EXPECT_EQ((*fm->_UsableMachines)[fm->_UsableMachines->Count() - 1],
                  PlacedMachine(static_cast<Maschine>(k), c));
    }
    // 16 machines times 15 tiles use up the 240 positions.
    EXPECT_EQ(fm->_AllValidPositions->Count(), 0);
    EXPECT_EQ(fm->_ActiveMachines.Count(), 16);
    EXPECT_EQ(fm->_WorkerAmountText->text, "16");

    // Read after the sixteen purchases, so the refused choice is compared on its own.
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Choose(1);
    EXPECT_TRUE(ErrorShown("Derzeit haben Sie keinen Platz für eine weitere Maschine!"));
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->_SelectedMaschine);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_TRUE(FloorInvariantHolds(*fm));
}

TEST_F(Placement, FirstChoiceLightsTheBottomLeftFootprint) {
    Choose(0);
    EXPECT_EQ(SelectedTile(), Position(2, 10));
    for (std::int32_t x = 0; x <= 4; ++x)
        for (std::int32_t y = 9; y <= 11; ++y)
            EXPECT_EQ(TileColor(x, y), fm->_HighlightedColor) << x << "," << y;
    EXPECT_EQ(TileColor(5, 10), fm->_BaseColorTiles);
    EXPECT_EQ(fm->_SelectedMaschine->name, "Maschine1Image(Clone)");
    EXPECT_EQ(fm->_SelectedMaschine->parent(), &fm->_FactoryFloorCG->node());
    EXPECT_TRUE(record()._SelectionActiv);
}

TEST_F(Placement, FootprintOverTheEdgeIsBlocked) {
    Choose(0);
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Hover(1, 5);
    EXPECT_FALSE(fm->_PositionsBuildable);
    EXPECT_FALSE(record()._PositionsBuildable);
    // Columns 0 to 3 in rows 4 to 6 remain, 4 times 3 tiles.
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 12); // column -1 does not exist
    for (const GameObject& t : fm->_HighlightedTiles)
        EXPECT_EQ(t->GetComponent<Image>()->color, fm->_NotBuildableColor);
    // The footprint lit before is back to the tile colour.
    EXPECT_EQ(TileColor(4, 10), fm->_BaseColorTiles);
    TapTile(1, 5);
    EXPECT_TRUE(fm->_SelectionActiv);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 0);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_EQ(fm->_AllValidPositions->Count(), 240);
}

TEST_F(Placement, FootprintOverlappingAMachineLightsOnlyItsFreeTiles) {
    PlaceAt(0, {2, 10});
    Choose(1);
    Hover(5, 10); // columns 3-7; 3 and 4 belong to the machine
    EXPECT_FALSE(fm->_PositionsBuildable);
    // Columns 5 to 7 in three rows. The machine's own tiles keep the floor colour even though they
    // are what blocks the footprint.
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 9);
    for (std::int32_t y = 9; y <= 11; ++y) {
        EXPECT_EQ(TileColor(4, y), fm->_BaseColorTiles);
        for (std::int32_t x = 5; x <= 7; ++x)
            EXPECT_EQ(TileColor(x, y), fm->_NotBuildableColor);
    }
    TapTile(5, 10);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 1);
    EXPECT_TRUE(fm->_SelectionActiv);
}

TEST_F(Placement, PriceIsPaidOnlyWithEnoughMoney) {
    SetPrice(0, 1000);
    // One short of the price, to meet the limit from below; the message names the shortfall, 1000
    // - 999 = 1.
    SetMoney(999);
    Choose(0);
    TapTile(2, 10);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 0);
    EXPECT_TRUE(fm->_SelectionActiv);
    EXPECT_TRUE(ErrorShown("Das kostet 1000 VELK$.\nDafür fehlen 1 VELK$."));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 999);
    // The blinking is read after a frame has passed, like the money label further down.
    world.Frame(kDt);
    EXPECT_TRUE(world.FindObjectOfType<MoneyFeedback>()->flashing()) << "the money counter blinks";
    InFrame([this] { fm->DisableErrorPanel(); });

    // The exact price is enough. The image is still carried after the refused tap, so no second
    // choice is needed.
    SetMoney(1000);
    TapTile(2, 10);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(2, 10)));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 0);
    EXPECT_EQ(record().currentMoneyAmount, 0);
    world.Frame(kDt);
    EXPECT_EQ(fm->_MoneyText->text, "0 VELK$");
}

TEST_F(Placement, PlacedMachineLeavesAllTablesConsistent) {
    PlaceAt(2, {12, 7});
    const Position c(12, 7);
    for (const Position& p : FootprintOf(c))
        EXPECT_FALSE(fm->_AllValidPositions->Contains(p)) << p.ToString();
    // 240 tiles less the 15 of the footprint.
    EXPECT_EQ(fm->_AllValidPositions->Count(), 225);
    EXPECT_EQ((*fm->_UsableMachines)[0], PlacedMachine(Maschine::Maschine3, c));
    EXPECT_TRUE(world.services.log.Contains("MaschineType: Maschine3, real one: Maschine3"));
    MaschineInfoPtr r = RecordAt(c);
    ASSERT_TRUE(r);
    EXPECT_EQ(fm->_SelectedMachineInfo, r);
    EXPECT_EQ(fm->_SelectedMaschineInfo, r);
    EXPECT_EQ(*fm->MaschineInfoToUpgrades->TryGet(r), PerformanceValues(60.0f, 7.0f, 70.0f));
    EXPECT_FALSE(fm->_SelectedMaschine);
    // -1 means that no placed machine is being moved; during a move this holds the machine's
    // identity number.
    EXPECT_EQ(fm->_SelectedMaschineID, -1);
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(record()._SelectionActiv);
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 0);
    EXPECT_EQ(TileColor(12, 7), fm->_BaseColorTiles);
    // The record shares the controller's collections.
    EXPECT_EQ(record()._UsableMachines, fm->_UsableMachines);
    EXPECT_EQ(record()._AllValidPositions, fm->_AllValidPositions);
    EXPECT_EQ(record().machineInfos, fm->ActivMachineInfosList);
    // Saved as the type's index, counted from 0.
    EXPECT_EQ(*record().Instantiated3DMaschines->TryGet(c), 2);
    // Workers display: capacity two, nobody employed, hiring possible again.
    EXPECT_EQ(fm->_WorkersTotalAmountTextOffen->text, "Offene Kapazität: 2");
    EXPECT_EQ(fm->_WorkersSlider->maxValue, 2.0f);
    EXPECT_TRUE(fm->_BuyWorkersButton->interactable);
    EXPECT_EQ(fm->_BuyWorkersButton->node().GetChild(1)->GetComponent<TextLabel>()->text,
              "Mitarbeiter einstellen");
}

TEST_F(Placement, ASecondChoiceReplacesTheCarriedImage) {
    Choose(0);
    const GameObject first = fm->_SelectedMaschine;
    Choose(2);
    const GameObject second = fm->_SelectedMaschine;
    EXPECT_FALSE(first) << "the first image is gone once its frame ended";
    EXPECT_EQ(second->name, "Maschine3Image(Clone)");
    EXPECT_EQ(SelectedTile(), Position(2, 10));
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 15);
    // The old image's entry was removed in the frame it was still there.
    ASSERT_EQ(fm->Objects2Dto3D.Count(), 1);
    EXPECT_TRUE(fm->Objects2Dto3D.ContainsKey(second));
    // The value is still empty, because a chosen image gets its overview machine only at the
    // commit.
    EXPECT_FALSE(*fm->Objects2Dto3D.TryGet(second));
}

TEST_F(Placement, ThreeTypesShowTheBuildArrowBeforeTheFirstContract) {
    SetMoney(100000);
    fm->_ArrowsCGS[1]->alpha = 0;
    PlaceAt(0, {2, 10});
    PlaceAt(1, {7, 10});
    EXPECT_EQ(fm->_ArrowsCGS[1]->alpha, 0.0f);
    // The third type completes the set; with two types the arrow stays dark.
    PlaceAt(2, {12, 10});
    EXPECT_EQ(fm->_ArrowsCGS[1]->alpha, 1.0f);
}

TEST_F(Placement, ChoosingWhileAMachineIsPickedUpIsRefused) {
    PlaceAt(1, {2, 10});
    TapTile(2, 10); // picked up
    ASSERT_TRUE(fm->inEditMode);
    const GameObject carried = fm->_SelectedMaschine;
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Choose(0);
    EXPECT_TRUE(fm->inEditMode);
    EXPECT_EQ(fm->_SelectedMaschine, carried);
    EXPECT_TRUE(fm->_SelectedMaschine);
    // A refused choice must not leave its own index 0 behind, or the machine might come back as
    // type 1.
    EXPECT_EQ(fm->_LastSelectedMachineIndex, 1);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    // Put down again it is still the machine of type 2.
    TapTile(2, 10);
    EXPECT_EQ((*fm->_UsableMachines)[0], PlacedMachine(Maschine::Maschine2, Position(2, 10)));
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
}

TEST_F(Placement, TapsOnTheFloorReachTheTilesThroughHitTesting) {
    // A message left open could lie over the floor and catch the tap.
    PutAwayMessages();
    Choose(0);
    world.Frame(kDt); // lays the floor out
    // The box is read after the frame above, since the tiles have their places only once the floor
    // is laid out.
    const World::Box b = world.WorldRect(*Tile(7, 4));
    const Vec2 centre{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    EXPECT_EQ(world.HitTest(centre), Tile(7, 4).get());
    // No hover comes first: the image starts at (2, 10), so the tap itself must bring it to (7,
    // 4).
    world.Tap(centre);
    world.Frame(kDt);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(7, 4)));
    EXPECT_TRUE(FloorInvariantHolds(*fm));
}

} // namespace
} // namespace akk::testing

namespace akk::testing {
namespace {

// The carried machine's picture never hangs over the floor's edges: over an
// edge tile, where its footprint does not fit, it stays at the edge (its tiles
// light as not buildable and a tap places nothing); wherever it fits it stands
// on the tile under the pointer.
TEST_F(Placement, TheCarriedMachineStaysOnTheFloorAtItsEdges) {
    EnterBuildMode();
    PutAwayMessages();
    SetMoney(100000);
    Choose(0);
    world.Frame(kDt);
    auto box = [this](const Node& n) { return world.WorldRect(n); };
    // Two opposite corner tiles span the floor; min and max make the box right whichever way the
    // axes run.
    const World::Box a = box(*Tile(0, 0)), b = box(*Tile(19, 11));
    const World::Box floor{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                           std::max(a.y1, b.y1)};
    for (std::int32_t y = 0; y < 12; ++y)
        for (std::int32_t x = 0; x < 20; ++x) {
            Hover(x, y);
            const World::Box m = box(*fm->_SelectedMaschine);
            // Half a unit of tolerance absorbs rounding in the layout.
            EXPECT_GE(m.x0, floor.x0 - 0.5f) << x << ", " << y;
            EXPECT_LE(m.x1, floor.x1 + 0.5f) << x << ", " << y;
            EXPECT_GE(m.y0, floor.y0 - 0.5f) << x << ", " << y;
            EXPECT_LE(m.y1, floor.y1 + 0.5f) << x << ", " << y;
            // The footprint reaches two columns and one row from its centre, so on 20 by 12 tiles
            // it fits for columns 2 to 17 and rows 1 to 10.
            const bool fits = x >= 2 && x <= 17 && y >= 1 && y <= 10;
            EXPECT_EQ(fm->_PositionsBuildable, fits) << x << ", " << y;
            if (fits) {
                EXPECT_EQ(fm->_SelectedMaschine->position(), Tile(x, y)->position()) << x << ", " << y;
            }
        }
    // A centre in column 0 would need columns -2 and -1, while column 2 is the first that fits.
    TapTile(0, 5);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 0) << "no machine over the edge";
    TapTile(2, 5);
    EXPECT_TRUE(fm->BuildMaschineByPosition.ContainsKey(Position(2, 5)));
}

} // namespace
} // namespace akk::testing
