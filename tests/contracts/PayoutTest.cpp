// Payout coins: shown and bobbing after a contract, one tap collects all
// waiting income; experience, the level curve and the level-up panel.
#include "contracts/ContractsFixture.h"
#include "persistence/SaveSystem.h"
#include "shell/Audio.h"

#include <algorithm>
#include <string>
#include <vector>

namespace akk::testing {
namespace {

using Payout = ContractsFixture;

TEST_F(Payout, OneTapOnAnyCoinCollectsEveryFinishedContract) {
    // The contracts pay 1000 and 700, so 1700 wait in the coins on two different machines.
    const auto [a, b] = FinishTwoContracts();
    ASSERT_FALSE(Running(a));
    ASSERT_FALSE(Running(b));
    EXPECT_EQ(fm->_MoneyToCollect, 1700);
    EXPECT_TRUE(CoinShown(Centre(0)));
    EXPECT_TRUE(CoinShown(Centre(1)));

    // The coins bob above their resting place.
    EXPECT_GT(CoinAt(Centre(0))->localPosition().y, 46.0f);
    // 46 is the resting height, and the bobbing may lift a coin by at most 41 above it.
    EXPECT_LE(CoinAt(Centre(0))->localPosition().y, 46.0f + 41.0f);

    const std::int32_t money = fm->_CurrentMoneyAmount;
    audio.played.clear();
    // This coin sits on the machine of the second contract, yet the tap pays out both.
    Click(CoinButton(Centre(1)));
    EXPECT_EQ(fm->_CurrentMoneyAmount, money + 1700);
    EXPECT_EQ(record().currentMoneyAmount, money + 1700);
    EXPECT_EQ(fm->_MoneyToCollect, 0);
    EXPECT_EQ(record()._MoneyToCollect, 0);
    // Compared as a whole list: two coins vanish, but the sound is played once.
    EXPECT_EQ(audio.played, std::vector<std::int32_t>{kSoundCoin});
    for (std::int32_t n : {0, 1}) {
        EXPECT_FALSE(CoinShown(Centre(n))) << n;
        // Hiding also puts each coin back at its resting place, so the next showing does not begin
        // in mid-air.
        EXPECT_EQ(CoinAt(Centre(n))->localPosition(), (Vector3{-42, 46, 0}));
        EXPECT_FALSE(RecordAt(Centre(n))->CoinActive());
    }
    // Only the tapped coin's contract leaves the tables.
    EXPECT_FALSE(fm->coinsByAuftrag.ContainsKey(b));
    EXPECT_FALSE(fm->numberOfCoinsPerAuftrag->ContainsKey(b));
    EXPECT_TRUE(fm->numberOfCoinsPerAuftrag->ContainsKey(a));
    // Every bobbing routine ends.
    Frames(2);
    // Two frames later no routine may still be running, or it would move a hidden coin away from
    // its rest.
    for (auto [coin, routine] : fm->CoinsToRoutineDict)
        EXPECT_FALSE(world.scheduler.Running(routine));
    EXPECT_EQ(CoinAt(Centre(0))->localPosition(), (Vector3{-42, 46, 0}));
}

// Coins bob on their own cards: a coin of a lower row never lies on the card
// of the row above, nor on its own card's name, over a whole minute of bobbing.
TEST_F(Payout, CoinsBobOnTheirOwnCardsNeverOnTheRowAbove) {
    // Four machines fill a row, so the fifth and sixth go to the row above: Centre(4) is (2, 7),
    // over Centre(0) at (2, 10).
    PlaceMachines({0, 1, 2, 0, 1, 2});
    LeaveBuildMode();
    // An empty contract is enough, as it only serves as the key under which the coins are filed.
    auto c = std::make_shared<Aufgabe>();
    InFrame([&] {
        for (auto [centre, machine] : fm->Instantiated3DMaschines)
            fm->ActivateCoin(machine->Child(4), c);
    });
    // Collected once as plain pointers, which hold because no machine is removed during the loop.
    const std::vector<Node*> cards = [&] {
        std::vector<Node*> out;
        for (auto [centre, machine] : fm->Instantiated3DMaschines)
            out.push_back(machine.get());
        return out;
    }();
    // Strictly greater than 0, so boxes that merely touch do not count: x from 0 to 10 and from 10
    // to 20 gives an overlap of 0.
    auto overlap = [](const World::Box& a, const World::Box& b) {
        return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 0 &&
               std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 0;
    };
    bool twoRows = false;
    // 3600 frames of 1/60 s make the 60 s.
    for (int frame = 0; frame < 3600; ++frame) {
        world.Frame(1.0f / 60);
        for (Node* card : cards) {
            const World::Box coin = world.WorldRect(*card->Child(4));
            const World::Box own = world.WorldRect(*card);
            // The coin may hang over the lower edge of its card by up to 3 units but must not pass
            // the upper edge.
            ASSERT_GE(coin.y0, own.y0 - 3) << card->name << " frame " << frame;
            ASSERT_LE(coin.y1, own.y1) << card->name << " frame " << frame;
            ASSERT_FALSE(overlap(coin, world.WorldRect(*card->Find("Name"))))
                << "the coin covers its card's name, frame " << frame;
            for (Node* other : cards)
                if (other != card) {
                    ASSERT_FALSE(overlap(coin, world.WorldRect(*other))) << "frame " << frame;
                    // Notes that some other card lies wholly above this one. Without that, the
                    // overlap checks would pass on a single row and show nothing about the row
                    // above.
                    twoRows = twoRows || world.WorldRect(*other).y0 > own.y1;
                }
        }
    }
    EXPECT_TRUE(twoRows) << "the machines stand in two rows";
}

TEST_F(Payout, ACoinShownAgainRestartsFromItsRestingPlace) {
    PlaceMachines({0});
    LeaveBuildMode();
    auto c = std::make_shared<Aufgabe>();
    GameObject coin = CoinAt(Centre(0));
    InFrame([&] { fm->ActivateCoin(coin, c); });
    Frames(20);
    // The handle is kept because the second activation replaces the one stored for this coin.
    const RoutineHandle first = fm->CoinsToRoutineDict.at(coin);
    ASSERT_GT(coin->localPosition().y, 46.0f);
    InFrame([&] { fm->ActivateCoin(coin, c); });
    // The old routine has to end first, since two of them would move the same coin at once.
    EXPECT_FALSE(world.scheduler.Running(first));
    EXPECT_TRUE(world.scheduler.Running(fm->CoinsToRoutineDict.at(coin)));
    EXPECT_LT(coin->localPosition().y, 46.0f + 1.0f) << "one short frame from the rest";
    // Each activation files the coin under its contract again, so the same coin counts twice here.
    EXPECT_EQ(fm->coinsByAuftrag.at(c).Count(), 2);
}

TEST_F(Payout, LevelCurveFromANewGame) {
    // One gain of experience and the state expected after it. The rows build on each other, so a
    // row only holds after those above it.
    struct Step {
        std::int32_t amount, level, experience, needed, left, right;
        float slider;
        const char* module; // shown on the level-up panel, or empty
    };
    // A new game needs 4000 for level 2, so 3000 fills 0.75 of the slider. From level 2 on, the
    // need equals the total at which the level began: level 3 starts at 8000 and needs 8000 more.
    // The slider spans 4000 in each row, so at level 3 it is full halfway.
    const std::vector<Step> steps = {
        {3000, 1, 3000, 4000, 0, 4000, 0.75f, ""},
        {1000, 2, 0, 4000, 4000, 8000, 0.0f, "Order Management"},
        {4000, 3, 0, 8000, 8000, 12000, 0.0f, "Machine Monitoring"},
        {4000, 3, 4000, 8000, 8000, 12000, 1.0f, ""}, // full at 12000, level 4 at 16000
        {4000, 4, 0, 16000, 16000, 20000, 0.0f, "Equipment Management"},
        {16000, 5, 0, 32000, 32000, 36000, 0.0f, "Production Planning"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.amount);
        // Closes the panel left by the row before, so that shown() below speaks for this gain
        // alone.
        fm->DeaktivateLevelAufstiegPanel();
        fm->IncreaseExperience(s.amount);
        EXPECT_EQ(fm->_LevelIndex, s.level);
        EXPECT_EQ(fm->_CurrentExperience, s.experience);
        EXPECT_EQ(fm->_CurrentNeededExperience, s.needed);
        EXPECT_EQ(fm->_SliderExperienceLeft, s.left);
        EXPECT_EQ(fm->_SliderExperienceRight, s.right);
        EXPECT_FLOAT_EQ(fm->_LevelPointsSlider->value(), s.slider);
        EXPECT_EQ(fm->_LevelText->text, std::to_string(s.level));
        EXPECT_EQ(fm->_OptionsMenuLevelText->text, std::to_string(s.level));
        EXPECT_EQ(record().levelIndex, s.level);
        EXPECT_EQ(record().currentNeededExperience, s.needed);
        EXPECT_EQ(record()._SliderExperienceRight, s.right);
        EXPECT_EQ(fm->_LevelAufstiegPanel->shown(), s.module[0] != 0);
        if (s.module[0]) {
            EXPECT_EQ(fm->_LevelAufstiegElemText->text, s.module);
            EXPECT_EQ(fm->_PointsSliderRightText->text, std::to_string(s.right));
            // Pictures count from 0 and the first module comes with level 2, hence level - 2.
            EXPECT_EQ(fm->_LevelAufstiegImage->picture, "mes_module_" + std::to_string(s.level - 2));
        }
    }
}

TEST_F(Payout, ALargeGainRaisesOneLevelPerCall) {
    audio.played.clear();
    // 10000 less the 4000 for level 1 leaves 6000. That would cover the next 4000 too, but one
    // call raises a single level.
    fm->IncreaseExperience(10000);
    EXPECT_EQ(fm->_LevelIndex, 2);
    EXPECT_EQ(fm->_CurrentExperience, 6000);
    EXPECT_EQ(Played(kSoundLevelUp), 1);
    // A gain of 0 is enough to trigger the pending level: 6000 - 4000 = 2000 remain, short of the
    // 8000 for level 4.
    fm->IncreaseExperience(0);
    EXPECT_EQ(fm->_LevelIndex, 3);
    EXPECT_EQ(fm->_CurrentExperience, 2000);
}

TEST_F(Payout, ALevelUpBringsNewOffersAndItsPanelGoesAwayWithItsButton) {
    const ListPtr<AufgabePtr> before = fm->_PossibleContracts;
    fm->IncreaseExperience(4000);
    // The offers are replaced by a different list object, and the record has to point to the new
    // one.
    EXPECT_NE(fm->_PossibleContracts, before);
    EXPECT_EQ(record()._PossibleContracts, fm->_PossibleContracts);
    ASSERT_TRUE(fm->_LevelAufstiegPanel->shown());
    Button* ok =
        fm->_LevelAufstiegPanel->node().GetChild(0)->Find("LevelAufstiegButton")->GetComponent<Button>();
    Click(ok);
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
}

TEST_F(Payout, AboveLevelSixNoPanelButTheCurveGoesOn) {
    // These five fields describe one state and must agree: level 5 starts at a total of 32000 and
    // needs 32000, so level 6 starts at 64000 and needs 64000, with the slider at its left end.
    fm->_LevelIndex.setWithoutRecord(6);
    fm->_CurrentNeededExperience.setWithoutRecord(64000);
    fm->_SliderExperienceLeft.setWithoutRecord(64000);
    fm->_SliderExperiencePoints.setWithoutRecord(64000);
    fm->_SliderExperienceRight.setWithoutRecord(68000);
    audio.played.clear();
    fm->IncreaseExperience(64000);
    EXPECT_EQ(fm->_LevelIndex, 7);
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
    EXPECT_EQ(Played(kSoundLevelUp), 1);
    // The need doubles again although there is no module left to announce.
    EXPECT_EQ(fm->_CurrentNeededExperience, 128000);
    EXPECT_EQ(fm->_SliderExperienceLeft, 128000);
}

TEST_F(Payout, ExperienceIsSavedAtOnce) {
    // 4000 go into level 2 and 500 remain, while the slider points keep the full total of 4500.
    fm->IncreaseExperience(4500);
    // Must come before loading: the save may still be in progress, and reading too early could
    // miss it.
    SaveSystem::WaitForWrites();
    PlayerInfoPtr saved = SaveSystem::LoadPlayer(dataDir);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelIndex, 2);
    EXPECT_EQ(saved->currentExperience, 500);
    EXPECT_EQ(saved->_SliderExperiencePoints, 4500);
}

} // namespace
} // namespace akk::testing
