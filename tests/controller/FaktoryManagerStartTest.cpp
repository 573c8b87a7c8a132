/*
 * Checks what the factory controller has set up once a game's first frame has run: floor tiles,
 * money, notices, catalogues, companions, labels and button states. Tests that need the plain new
 * game call StartNewGame; those that need special values call Build, plant them in the controller
 * or its record, and then run Frame(0.0f) so that start-up works on them. Planted controller
 * fields go through setWithoutRecord, so the record changes only if the controller itself writes
 * it. Many checks compare list pointers, because controller and record are meant to hold the same
 * list objects.
 */
#include "support/FactoryFixture.h"

#include "core/Balance.h"
#include "core/GameTexts.h"
#include "floor/TileSkript.h"

#include <climits>

namespace akk {
namespace {

using testing::FactoryFixture;

class NewGame : public FactoryFixture {};

// The column runs fastest: entry 45 must be (5, 2), since 45 % 20 = 5 and 45 / 20 = 2. The 240
// entries make 12 rows of 20.
TEST_F(NewGame, FloorListsAllPositionsRowMajorSharedWithTheRecord) {
    StartNewGame();
    const List<Position>& all = *fm->_AllValidPositions;
    ASSERT_EQ(all.Count(), 240);
    for (std::int32_t i = 0; i < 240; ++i)
        EXPECT_EQ(all[i], Position(i % 20, i / 20)) << "entry " << i;
    // Compares pointers, not contents: an equal copy in the record would fail here.
    EXPECT_EQ(record()._AllValidPositions.get(), fm->_AllValidPositions.get());

    // Every tile is known both ways and in creation order.
    ASSERT_EQ(fm->TileObjByPosition.Count(), 240);
    ASSERT_EQ(fm->PositionByTileObj.Count(), 240);
    std::int32_t i = 0;
    // Relies on PositionByTileObj iterating in insertion order, so the running index i can predict
    // each position. A map ordered by tile address would break this loop.
    for (auto [tile, pos] : fm->PositionByTileObj) {
        EXPECT_EQ(pos, Position(i % 20, i / 20));
        EXPECT_EQ(fm->TileObjByPosition.at(pos), tile);
        EXPECT_EQ(tile->parent(), &fm->_FactoryFloorCG->node());
        // ASSERT rather than EXPECT, because the next line dereferences the component.
        ASSERT_NE(tile->GetComponent<TileSkript>(), nullptr);
        EXPECT_EQ(tile->GetComponent<TileSkript>()->FMinstance, fm);
        ++i;
    }
}

// The stored pair matches a reach to both sides of a centre tile rather than a full size: 2 * 2 +
// 1 = 5 tiles wide and 2 * 1 + 1 = 3 tiles high.
TEST_F(NewGame, EveryMachineTypeCoversFiveByThreeTiles) {
    StartNewGame();
    ASSERT_EQ(fm->_MaschineObjectList.Count(), 3);
    ASSERT_EQ(fm->MaschineHeightAndWithByEnum.Count(), 3);
    for (Maschine m : {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3})
        EXPECT_EQ(fm->MaschineHeightAndWithByEnum.at(m), Position(2, 1));
}

TEST_F(NewGame, StartsWithTheSceneMoneyNotTheRecordDefaultAndIsSavedAtOnce) {
    // If both amounts were equal, the checks below could not tell which source the money came
    // from.
    ASSERT_NE(balance::kStartingMoneyAmount, PlayerInfo().currentMoneyAmount);
    StartNewGame();
    EXPECT_EQ(fm->_CurrentMoneyAmount, balance::kStartingMoneyAmount);
    EXPECT_EQ(record().currentMoneyAmount, balance::kStartingMoneyAmount);
    EXPECT_EQ(fm->_MoneyText->text, std::to_string(balance::kStartingMoneyAmount) + " VELK$");
    // Start-up itself accounts for exactly one save. The autosave tests count on from this value.
    EXPECT_EQ(saver().saveCount(), 1);
    ASSERT_TRUE(saveFileExists());
    PlayerInfoPtr onDisk = SaveSystem::LoadPlayer(dataDir);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->currentMoneyAmount, balance::kStartingMoneyAmount);
    // The lists must survive the round trip through the file too, not just the plain numbers.
    EXPECT_EQ(onDisk->_AllValidPositions->Count(), 240);
    EXPECT_EQ(onDisk->EreignissePerLevel->Count(), 5);
}

TEST_F(NewGame, ShowsTheWelcomeNoticeAndBuildsTheCatalogues) {
    StartNewGame();
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_NotifyPanelText->text, std::string(texts::kNotices[0].text));
    EXPECT_EQ(fm->_CurrentNotifyIndex, 0);
    EXPECT_FALSE(fm->_ErrorPanel->shown());
    // The first board is drawn as part of a new game.
    EXPECT_GT(fm->_PossibleContracts->Count(), 0);

    ASSERT_EQ(fm->EreignissePerLevel->Count(), 5);
    // Levels are keyed from 1 while the text table is indexed from 0, hence the level - 1: level 5
    // reads row 4.
    for (std::int32_t level = 1; level <= 5; ++level) {
        const List<std::string>& events = *fm->EreignissePerLevel->at(level);
        const List<bool>& struck = *fm->EreignissePerLevelActivated->at(level);
        ASSERT_EQ(events.Count(), 3);
        ASSERT_EQ(struck.Count(), 3);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(events[i],
                      texts::kEvents[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(i)]);
            EXPECT_FALSE(struck[i]);
        }
    }
    // Shared lists mean that an event struck off through the controller is at once part of what
    // gets saved, with no separate write to the record.
    EXPECT_EQ(record().EreignissePerLevel.get(), fm->EreignissePerLevel.get());
    EXPECT_EQ(record().EreignissePerLevelActivated.get(), fm->EreignissePerLevelActivated.get());
    ASSERT_EQ(fm->RechercheList.Count(), 3);
    EXPECT_EQ(fm->RechercheList[2], texts::kResearchNotes[2]);
    ASSERT_EQ(fm->RechercheListActivated->Count(), 3);
    EXPECT_EQ(record().RechercheListActivated.get(), fm->RechercheListActivated.get());

    ASSERT_EQ(fm->MESProductBought->Count(), 5);
    // A new game owns no modules, yet the list already has its five entries, so code can index it
    // without checking its length first.
    for (bool bought : *fm->MESProductBought)
        EXPECT_FALSE(bought);
    EXPECT_EQ(record()._BoughtMESModulesBool.get(), fm->MESProductBought.get());
}

TEST_F(NewGame, FindsItsCompanionsAndKeepsTheHolderNotLoaded) {
    StartNewGame();
    EXPECT_EQ(fm->Instance(), fm);
    // The controller must hold the very saver that lives in the world, since that is the one
    // carrying the record.
    EXPECT_EQ(fm->SIInstance, world.FindObjectOfType<SaverInformation>());
    EXPECT_NE(fm->MISInstance, nullptr);
    EXPECT_NE(fm->PSInstance, nullptr);
    EXPECT_NE(fm->AMInstance, nullptr);
    EXPECT_TRUE(saver().notLoaded);
    // The settings holder is looked up in the world because start-up has to provide it even when
    // none was carried over; its language and volume are then the defaults checked here.
    const SettingsSafer* settings = world.FindObjectOfType<SettingsSafer>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->_SelectedLanguage, "Deutsch");
    EXPECT_EQ(settings->_VolumeSettingsLevel, 1.0f);
    EXPECT_EQ(settings->SSInstance, nullptr);
}

// A list already present in the record wins over the default one of five false entries.
TEST_F(NewGame, TakesOverBoughtModulesTheRecordAlreadyHolds) {
    Build();
    auto held = makeList<bool>();
    for (bool b : {true, false, true, false, false})
        held->Add(b);
    // Must happen between Build and the first frame, because start-up decides then whether to
    // adopt the record's list or make a new one.
    saver().playerInfo->_BoughtMESModulesBool = held;
    world.Frame(0.0f);
    // The same object is adopted, not a copy, so later purchases reach the record through it.
    EXPECT_EQ(fm->MESProductBought.get(), held.get());
    // Guards against start-up appending its five defaults to the adopted list, which would give
    // ten.
    EXPECT_EQ(held->Count(), 5);
}

// Without machines the capacity is 0, so 0 workers already is the maximum: the slider has no range
// and hiring is blocked.
TEST_F(NewGame, HireButtonIsAtItsMaximumWithoutMachines) {
    StartNewGame();
    EXPECT_EQ(fm->_WorkersSlider->maxValue, 0);
    EXPECT_EQ(fm->_WorkersSlider->value(), 0);
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, "Aktuell: 0");
    EXPECT_EQ(fm->_WorkersTotalAmountTextOffen->text, "Offene Kapazität: 0");
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuellSlider->text, "0");
    EXPECT_EQ(fm->_WorkersTotalAmountTextOffenSlider->text, "0");
    EXPECT_FALSE(fm->_BuyWorkersButton->interactable);
    // The button's children are found by position: child 1 carries the caption and child 2 is
    // hidden at the maximum. Reordering them in the scene breaks this test.
    Node& button = fm->_BuyWorkersButton->node();
    EXPECT_EQ(button.GetChild(1)->GetComponent<TextLabel>()->text, "Maximum erreicht!");
    EXPECT_FALSE(button.GetChild(2)->activeSelf());
}

// The clamp to zero is a correction on the controller's side only. Both sides start at -3;
// afterwards the controller holds 0 while the record still holds -3.
TEST_F(NewGame, NegativeWorkerCountShowsAsZeroAndLeavesTheRecord) {
    Build();
    fm->_CurrentWorkersAmount.setWithoutRecord(-3);
    saver().playerInfo->_CurrentWorkersAmount = -3;
    world.Frame(0.0f);
    EXPECT_EQ(fm->_CurrentWorkersAmount, 0);
    EXPECT_EQ(fm->_WorkersTotalAmountTextAktuell->text, "Aktuell: 0");
    EXPECT_EQ(record()._CurrentWorkersAmount, -3);
}

// Three starting values, each paired with whether its button should then be disabled.
struct ImprovementCase {
    float efficiency, ausschuss, availability;
    bool effDisabled, ausDisabled, availDisabled;
};

// TEST_P needs a class that is both a fixture and a source of parameters, hence the two bases.
class ImprovementButtons : public FactoryFixture, public ::testing::WithParamInterface<ImprovementCase> {};

// The limits are inclusive: efficiency stops at 90 and availability at 95 as maxima, while
// _CurrentAusschuss stops at 1 as a minimum because lower is better there. An enabled button may
// show any caption except the limit text.
TEST_P(ImprovementButtons, AreDisabledExactlyAtTheirLimits) {
    const ImprovementCase c = GetParam();
    Build();
    fm->_CurrentEfficiency.setWithoutRecord(c.efficiency);
    fm->_CurrentAusschuss.setWithoutRecord(c.ausschuss);
    fm->_CurrentAcessability.setWithoutRecord(c.availability);
    world.Frame(0.0f);
    struct Check {
        GameObject obj;
        bool disabled;
        const char* limitText;
    };
    for (const Check& k : {Check{fm->_IncreaseEfficiencyButton, c.effDisabled, "Maximum erreicht"},
                           Check{fm->_IncreaseAusschussButton, c.ausDisabled, "Minimum erreicht"},
                           Check{fm->_IncreaseAccesabilityButton, c.availDisabled, "Maximum erreicht"}}) {
        // Names the button in a failure message, since all three go through the same checks.
        SCOPED_TRACE(k.obj->name);
        EXPECT_EQ(k.obj->GetComponent<Button>()->interactable, !k.disabled);
        const std::string text = k.obj->GetComponentInChildren<TextLabel>()->text;
        if (k.disabled)
            EXPECT_EQ(text, k.limitText);
        else
            EXPECT_NE(text, k.limitText);
    }
}

// The rows are: well inside the limits, exactly on them, just short of them, beyond them, and one
// value alone at its limit, which shows that the buttons are judged independently.
INSTANTIATE_TEST_SUITE_P(Limits, ImprovementButtons,
                         ::testing::Values(ImprovementCase{60, 7, 70, false, false, false},
                                           ImprovementCase{90, 1, 95, true, true, true},
                                           ImprovementCase{89.99f, 1.01f, 94.99f, false, false, false},
                                           ImprovementCase{100, 0.5f, 99, true, true, true},
                                           ImprovementCase{90, 7, 70, true, false, false}));

// The bounds of the current level, the points reached, and the slider value they should give.
struct SliderCase {
    std::int32_t left, right, points;
    float expected;
};

class LevelSlider : public FactoryFixture, public ::testing::WithParamInterface<SliderCase> {};

// The expected value is (points - left) / (right - left), held between 0 and 1. With 4000, 10000
// and 5500 that is 1500 / 6000 = 0.25.
TEST_P(LevelSlider, ShowsProgressClampedToZeroAndOne) {
    const SliderCase c = GetParam();
    Build();
    fm->_SliderExperienceLeft.setWithoutRecord(c.left);
    fm->_SliderExperienceRight.setWithoutRecord(c.right);
    fm->_SliderExperiencePoints.setWithoutRecord(c.points);
    world.Frame(0.0f);
    EXPECT_FLOAT_EQ(fm->_LevelPointsSlider->value(), c.expected);
    // Start-up hands the three values to the record.
    EXPECT_EQ(record()._SliderExperienceLeft, c.left);
    EXPECT_EQ(record()._SliderExperienceRight, c.right);
    EXPECT_EQ(record()._SliderExperiencePoints, c.points);
}

// The first row has left equal to right, where the division has no range to divide by; the result
// must be 0 even though the points lie above both bounds. The next two fall below and above the
// range: -10 gives 0, and 5000 / 4000 = 1.25 is cut to 1.
INSTANTIATE_TEST_SUITE_P(Bounds, LevelSlider,
                         ::testing::Values(SliderCase{4000, 4000, 4500, 0.0f}, SliderCase{0, 4000, -10, 0.0f},
                                           SliderCase{0, 4000, 5000, 1.0f}, SliderCase{0, 4000, 1000, 0.25f},
                                           SliderCase{4000, 10000, 5500, 0.25f}));

// Three separate labels repeat the level, so each must be filled at start-up.
TEST_F(NewGame, LevelTextsShowTheLevel) {
    Build();
    fm->_LevelIndex.setWithoutRecord(4);
    world.Frame(0.0f);
    EXPECT_EQ(fm->_LevelText->text, "4");
    EXPECT_EQ(fm->_OptionsMenuLevelText->text, "4");
    EXPECT_EQ(fm->_LevelAufstiegText->text, "4");
}

// A screen size and the horizontal place the star should take on it.
struct StarCase {
    int width, height;
    float x;
};

class LevelStarPlace : public FactoryFixture, public ::testing::WithParamInterface<StarCase> {};

// The place depends on width / height. Up to 1.77 it stays at -155, from 2.22 on at -270, and
// between them it moves in proportion: 3990 / 2000 = 1.995 lies halfway, giving -212.5.
TEST_P(LevelStarPlace, MovesLeftOnWideScreens) {
    const StarCase c = GetParam();
    // The size has to be set before the game starts, because the star is placed during start-up.
    world.services.screenWidth = c.width;
    world.services.screenHeight = c.height;
    StartNewGame();
    EXPECT_NEAR(fm->LevelStar->rect.anchoredPosition.x, c.x, 0.01f);
    EXPECT_FLOAT_EQ(fm->LevelStar->rect.anchoredPosition.y, -100);
}

// The last row has a height of 0, which allows no ratio; the star then keeps its default place at
// -155.
INSTANTIATE_TEST_SUITE_P(Aspects, LevelStarPlace,
                         ::testing::Values(StarCase{1600, 1200, -155}, StarCase{1770, 1000, -155},
                                           StarCase{3990, 2000, -212.5f}, StarCase{2220, 1000, -270},
                                           StarCase{3000, 1000, -270}, StarCase{1920, 0, -155}));

// Amounts reach the record at once, while labels are only refreshed by the next frame.
TEST_F(NewGame, MoneyAndWorkerChangesAreMirroredAndWrapIn32Bits) {
    StartNewGame();
    fm->ChangeCurrentMoney(-20000);
    EXPECT_EQ(fm->_CurrentMoneyAmount, balance::kStartingMoneyAmount - 20000);
    EXPECT_EQ(record().currentMoneyAmount, fm->_CurrentMoneyAmount);
    // The text follows with the next frame, negative amounts included.
    EXPECT_EQ(fm->_MoneyText->text, std::to_string(balance::kStartingMoneyAmount) + " VELK$");
    world.Frame(0.1f);
    EXPECT_EQ(fm->_MoneyText->text, std::to_string(balance::kStartingMoneyAmount - 20000) + " VELK$");

    // One more than INT_MAX must come out as INT_MIN. Overflow in plain signed arithmetic is
    // undefined in C++, so the addition has to wrap by explicit means; do not simplify it to a
    // bare int sum.
    fm->_CurrentMoneyAmount.setWithoutRecord(INT_MAX);
    fm->ChangeCurrentMoney(1);
    EXPECT_EQ(fm->_CurrentMoneyAmount, INT_MIN);

    // The two changes add up, 3 - 1 = 2, and land in _ArbeiterAnzahl and its record field, which
    // are separate from the _CurrentWorkersAmount used above.
    fm->ChangeCurrentWorkerNumber(3);
    fm->ChangeCurrentWorkerNumber(-1);
    EXPECT_EQ(fm->_ArbeiterAnzahl, 2);
    EXPECT_EQ(record().arbeiterAnzahl, 2);

    fm->_ActiveContracts.setWithoutRecord(2);
    world.Frame(0.1f);
    EXPECT_EQ(fm->ActiveContracttext->text, "2");
}

} // namespace
} // namespace akk
