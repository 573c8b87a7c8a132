// The factory view's side of placing, moving and restoring machines, and the
// switch between the factory view and build mode.
#include "floor/FloorFixture.h"

#include "economy/MaschineInfoSheet.h"
#include "floor/MaschinenElem.h"
#include "records/MaschineInfo.h"
#include "shell/Audio.h"

#include <algorithm>

namespace akk::testing {
namespace {

// Checks the overview machine that belongs to each floor image, through the tables that join
// image, machine and record. A commit from the floor and a restore from saved data end in the same
// pairing, but the restore plays no sound, takes no new number and fills entries that start-up
// left behind. The later tests switch views with the build button and look at the notices, the
// open panel and what becomes of a carried image.
class Overview : public BuildModeFixture {
protected:
    // Groups count from 1, so g must lie in 1 to 4; any other value would index outside the array.
    List<GameObject>& Group(std::int32_t g) {
        List<GameObject>* lists[4] = {&fm->_X1OverviewMaschineImages, &fm->_X2OverviewMaschineImages,
                                      &fm->_X3OverviewMaschineImages, &fm->_X4OverviewMaschineImages};
        return *lists[g - 1];
    }
};

TEST_F(Overview, ColumnGroupAndSlotFollowTheFootprintCorner) {
    struct Row {
        Position centre;
        std::int32_t group, slot;
    };
    // The expected numbers follow from the footprint, five columns by three rows: centre (12, 7)
    // has its corner at (10, 6), so 10 / 5 + 1 = 3 gives the group and 6 / 3 + 1 = 3 the slot.
    const std::vector<Row> rows = {{{2, 10}, 1, 4}, {{17, 1}, 4, 1}, {{12, 7}, 3, 3}};
    for (const Row& r : rows) {
        Choose(0);
        Hover(r.centre.X(), r.centre.Y());
        TapTile(r.centre.X(), r.centre.Y());
        MaschineInfoPtr m = RecordAt(r.centre);
        ASSERT_TRUE(m) << r.centre.ToString();
        EXPECT_EQ(m->SiblingIndex(), r.group) << r.centre.ToString();
        EXPECT_EQ(m->PanelIndex(), r.slot) << r.centre.ToString();
        // Slots count from 1 but the list from 0, and the same shifted number is the sibling index
        // the machine must take.
        GameObject place = Group(r.group)[r.slot - 1];
        EXPECT_FALSE(place->activeSelf());
        GameObject o = fm->Instantiated3DMaschines.at(r.centre);
        EXPECT_EQ(o->parent(), place->parent());
        EXPECT_EQ(o->GetSiblingIndex(), r.slot - 1) << "stands where its placeholder stood";
        EXPECT_EQ(o->name, "MaschineAnimated(Clone)");
    }
    // Every other place still shows its placeholder.
    std::int32_t shown = 0;
    for (std::int32_t g = 1; g <= 4; ++g)
        for (const GameObject& p : Group(g))
            shown += p->activeSelf();
    // Four groups of four places, less the three machines just put down.
    EXPECT_EQ(shown, 13);
}

TEST_F(Overview, CommitPairsFloorImageAndOverviewMachineAndPlaysTheSound) {
    PlaceAt(1, {2, 10});
    const GameObject f = fm->BuildMaschineByPosition.at(Position(2, 10));
    const GameObject o = fm->Instantiated3DMaschines.at(Position(2, 10));
    EXPECT_EQ(o->name, "Maschine2Animated(Clone)");
    // Four tables must agree: floor image to overview machine, machine to record, and record back
    // to both.
    EXPECT_EQ(fm->Objects2Dto3D.at(f), o);
    MaschineInfoPtr r = fm->MaschineInfoByObj.at(o);
    EXPECT_EQ(fm->ObjectByMachineInfo.at(r), o);
    EXPECT_EQ(fm->Object2DByMachineInfo.at(r), f);
    EXPECT_EQ(r->MaschineType(), Maschine::Maschine2);
    EXPECT_EQ(fm->_ActiveMachines.Count(), 1);
    ASSERT_EQ(fm->_MachineAnimators.Count(), 1);
    EXPECT_EQ(fm->_MachineAnimators[0], o->GetComponent<Animator>());
    // Counts just this sound, so others logged while choosing and tapping do not matter.
    EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), kSoundMachinePlaced), 1);
    // The label follows the number of machines, not of workers: nobody has been hired here.
    EXPECT_EQ(fm->_WorkerAmountText->text, "1");
    // The template's parts: the coin is child 4 with its button on child 0.
    ASSERT_NE(o->GetChild(4), nullptr);
    EXPECT_NE(o->GetChild(4)->GetComponent<PanelGroup>(), nullptr);
    EXPECT_NE(o->GetChild(4)->GetChild(0)->GetComponent<Button>(), nullptr);
    EXPECT_NE(o->GetComponent<MaschinenElem>(), nullptr);
}

TEST_F(Overview, IdentityNumbersCountCommitsAndAMovedMachineKeepsItsOwn) {
    PlaceAt(0, {2, 10});
    PlaceAt(1, {7, 10});
    EXPECT_EQ(RecordAt({2, 10})->ID(), 0);
    EXPECT_EQ(RecordAt({7, 10})->ID(), 1);
    TapTile(2, 10); // pick the first up
    Hover(12, 7);
    TapTile(12, 7); // and put it down elsewhere
    EXPECT_EQ(RecordAt({12, 7})->ID(), 0);
    EXPECT_EQ(RecordAt({12, 7})->MaschineType(), Maschine::Maschine1);
    // Putting the machine down again is a commit too: it raises the counter from 2 to 3 although
    // the machine keeps number 0. Number 2 is therefore skipped and the next new machine gets 3.
    EXPECT_EQ(fm->_ID_Count, 3);
    PlaceAt(2, {2, 10});
    EXPECT_EQ(RecordAt({2, 10})->ID(), 3);
}

TEST_F(Overview, RestoreRebuildsFloorImageAndOverviewMachineSilently) {
    // What the save record holds for one machine of type 3 at (17, 4).
    auto info = std::make_shared<MachineFactoryPanelInfo>();
    info->position = {17, 4};
    info->selectedMachine = Maschine::Maschine3;
    info->xPosition = 100;
    info->yPosition = 200;
    MaschineInfoPtr m = fm->MISInstance->GetMaschineInfoContainer(Maschine::Maschine3, 4, 2, 7);
    // Start-up's restore leaves a provisional entry at the saved centre.
    record().Instantiated3DMaschines->Add(info->position, 2);
    // The provisional entry is an empty handle, so its type has to come from the record, where 2
    // stands for Maschine3 because types count from 0.
    fm->Instantiated3DMaschines.Add(info->position, GameObject());
    const std::size_t soundsBefore = audio.played.size();
    InFrame([&] {
        fm->InstantiateMachineFactoryPanel(info);
        fm->InstantiateMachineFactoryPanel(info); // a second call finds the place taken
        // Comes after the floor image exists, because the overview machine is paired with that
        // image and takes over the provisional entry.
        fm->BuildMaschineInOverviewInstant(m->SiblingIndex(), m->PanelIndex(), m);
    });
    ASSERT_EQ(fm->BuildMaschineByPosition.Count(), 1);
    const GameObject f = fm->BuildMaschineByPosition.at(info->position);
    const GameObject o = fm->Instantiated3DMaschines.at(info->position);
    ASSERT_TRUE(o);
    EXPECT_EQ(f->name, "Maschine3Image(Clone)");
    EXPECT_EQ(o->name, "Maschine3Animated(Clone)");
    EXPECT_EQ(f->position(), (Vector3{100, 200, 0}));
    EXPECT_EQ(fm->Objects2Dto3D.at(f), o);
    EXPECT_EQ(fm->Object2DByMachineInfo.at(m), f);
    EXPECT_FALSE(Group(4)[1]->activeSelf());
    EXPECT_EQ(o->GetSiblingIndex(), 1);
    EXPECT_EQ(audio.played.size(), soundsBefore);
    // Restoring draws no identity number, so the counter stays where it was.
    EXPECT_EQ(fm->_ID_Count, 0);
    EXPECT_EQ(fm->MachinepanelInfoByMachineInfo->Count(), 0) << "the restore brings its own panel infos";
}

TEST_F(Overview, RestoreTakesTheFirstProvisionalEntryOfItsOwnType) {
    // Provisional entries may also be objects named after the template.
    const GameObject standIn3 = world.Create("Maschine3Animated");
    const GameObject standIn1 = world.Create("MaschineAnimated");
    fm->Instantiated3DMaschines.Add({17, 4}, standIn3);
    fm->Instantiated3DMaschines.Add({2, 10}, standIn1);
    fm->Instantiated3DMaschines.Add({7, 10}, GameObject());
    record().Instantiated3DMaschines->Add({17, 4}, 2);
    record().Instantiated3DMaschines->Add({2, 10}, 0);
    record().Instantiated3DMaschines->Add({7, 10}, 0);
    // Both are type 1. The first restore must pass over the type 3 entry and take (2, 10); the
    // second finds that place filled and moves on to the empty entry at (7, 10).
    MaschineInfoPtr first = fm->MISInstance->GetMaschineInfoContainer(Maschine::Maschine1, 1, 4, 0);
    MaschineInfoPtr second = fm->MISInstance->GetMaschineInfoContainer(Maschine::Maschine1, 2, 4, 1);
    InFrame([&] {
        fm->BuildMaschineInOverviewInstant(1, 4, first);
        fm->BuildMaschineInOverviewInstant(2, 4, second);
    });
    EXPECT_EQ(fm->Instantiated3DMaschines.at(Position(17, 4)), standIn3);
    EXPECT_EQ(fm->Instantiated3DMaschines.at(Position(2, 10)), fm->ObjectByMachineInfo.at(first));
    EXPECT_EQ(fm->Instantiated3DMaschines.at(Position(7, 10)), fm->ObjectByMachineInfo.at(second));
    EXPECT_EQ(fm->_ActiveMachines.Count(), 2);
}

TEST_F(Overview, FreeMachinesPerTypeAndTheFirstFreeOneForAContract) {
    // Filled by hand with no machine on the floor, so the counts must come from this list.
    fm->_UsableMachines->Add({Maschine::Maschine1, {2, 10}});
    fm->_UsableMachines->Add({Maschine::Maschine3, {7, 10}});
    fm->_UsableMachines->Add({Maschine::Maschine1, {12, 10}});
    const List<std::int32_t> counts = fm->GetPlacedMachinesList();
    EXPECT_EQ((std::vector<std::int32_t>{counts[0], counts[1], counts[2]}),
              (std::vector<std::int32_t>{2, 0, 1}));
    EXPECT_FALSE(fm->UsableMachinesContainsAllThreeMaschines());
    fm->_UsableMachines->Add({Maschine::Maschine2, {17, 10}});
    EXPECT_TRUE(fm->UsableMachinesContainsAllThreeMaschines());
    // Drops the hand-made entries, so that just the machines placed next are free.
    fm->_UsableMachines->Clear();

    PlaceAt(1, {2, 10});
    PlaceAt(0, {7, 10});
    PlaceAt(1, {12, 10});
    List<PlacedMachine> booked;
    // The booked list carries the machines already taken: with none taken the answer is (2, 10),
    // then (12, 10). With both taken, or with no machine of the type, it is (0, 0), which cannot
    // be a real centre because a footprint reaches two columns and one row beyond it.
    const Position first = fm->getPositionBy2DObject(Maschine::Maschine2, booked);
    EXPECT_EQ(first, Position(2, 10));
    booked.Add({Maschine::Maschine2, first});
    EXPECT_EQ(fm->getPositionBy2DObject(Maschine::Maschine2, booked), Position(12, 10));
    booked.Add({Maschine::Maschine2, {12, 10}});
    EXPECT_EQ(fm->getPositionBy2DObject(Maschine::Maschine2, booked), Position(0, 0));
    EXPECT_EQ(fm->getPositionBy2DObject(Maschine::Maschine3, {}), Position(0, 0));
}

TEST_F(Overview, SwapNoticesShowOnceEach) {
    // Entering build mode in the fixture gave the hall-floor notice (the
    // introduction's test reads it); the fixture has put it away.
    EXPECT_TRUE(fm->_FirstMachineInfoDone);
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    const std::string leaveNotice =
        "Ausgezeichnet! Die Maschinen sind nun in der Fertigungshalle platziert. \n "
        "\nJetzt müssen nur noch neue Mitarbeiter zur Bedienung der Maschinen "
        "eingestellt werden.";
    Click(parts.navBuild); // back to the factory, no machine placed
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_EQ(fm->_NotifyPanelText->text, leaveNotice);
    EXPECT_TRUE(fm->_FactoryOverviewBackground->shown());
    EXPECT_FALSE(fm->_FactoryFloorCG->shown());
    // The button shows the view it leads to, not the one that is open.
    EXPECT_EQ(fm->_SwapButtonImage->picture, fm->_MaschineBuildSprite);
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(fm->_PurchaseWorkerArrows[0]->alpha, 1.0f);

    // Emptied so that a notice shown again on the next two switches would be seen.
    fm->_NotifyPanelText->text = "";
    Click(parts.navBuild);
    EXPECT_TRUE(fm->_MaschineBuildActive);
    EXPECT_TRUE(fm->_FactoryFloorCG->shown());
    EXPECT_TRUE(fm->_MaschineSelectionPanel->shown());
    EXPECT_EQ(fm->_SwapButtonImage->picture, fm->_FactorySprite);
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::FactoryPanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::FactoryPanel);
    Click(parts.navBuild);
    EXPECT_EQ(fm->_NotifyPanelText->text, "") << "both notices come only once";
}

TEST_F(Overview, SwapBeforeTheBoardWasClosedOnlyDiscardsTheCarriedImage) {
    Choose(0);
    // With this flag off the click takes the short way: the carried image goes, the view does not
    // change.
    fm->_ContractExplanationActivated.setWithoutRecord(false);
    Click(parts.navBuild);
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->_SelectedMaschine);
    EXPECT_TRUE(fm->_MaschineBuildActive) << "the view stays as it was";
}

TEST_F(Overview, LeavingBuildModeDiscardsACarriedImage) {
    Choose(2);
    // A choice costs nothing until the machine is placed, so leaving has nothing to pay back.
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Click(parts.navBuild);
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_FALSE(fm->_SelectionActiv);
    EXPECT_FALSE(fm->_SelectedMaschine);
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
    EXPECT_EQ(fm->BuildMaschineByPosition.Count(), 0);
    EXPECT_EQ(fm->_HighlightedTiles.Count(), 0);
}

TEST_F(Overview, PlaceholderStaysHiddenWhenAColumnHoldsTooManyMachines) {
    PlaceAt(0, {2, 10});
    GameObject o = fm->Instantiated3DMaschines.at(Position(2, 10));
    MaschineInfoPtr r = fm->MaschineInfoByObj.at(o);
    Node* column = o->parent();
    // Four more children on top of what the column already holds push it over the limit that the
    // log line names.
    for (int i = 0; i < 4; ++i)
        world.Create("Maschine extra", column);
    fm->ActivatePlaceHoldersAfterDeletedMaschine(r, {2, 10});
    EXPECT_TRUE(world.services.log.Contains("more than 4 childs active"));
    // This is the place of (2, 10): its corner row is 9, and 9 / 3 + 1 = 4 gives slot 4, list
    // index 3.
    EXPECT_FALSE(Group(1)[3]->activeSelf());
}

} // namespace
} // namespace akk::testing
