#include "events/EventsFixture.h"

#include <gtest/gtest.h>

namespace akk::testing {
namespace {

class Ereignisse : public EventsFixture {};

enum Kind { N, S, C, Strike };

struct Case {
    const char* name;
    std::int32_t level;
    std::int32_t finished;
    std::vector<std::pair<int, int>> struck; // (level, index) already struck
    std::vector<int> bought;                 // modules bought
    float s;
    std::vector<int> draws; // scripted random draws
    Kind kind;              // expected answer
    int strikeLevel = 0;    // for Strike: the event that strikes
    int strikeIndex = 0;
    std::int32_t paid = 0;  // money taken
    float addedSeconds = 0; // remaining time gained
};

class EventDecision : public Ereignisse, public ::testing::WithParamInterface<Case> {};

TEST_P(EventDecision, AnswersAndCharges) {
    const Case& c = GetParam();
    AtLevel(c.level, c.finished);
    for (auto [l, i] : c.struck)
        Struck(l, i);
    for (int m : c.bought)
        Bought(m);
    for (int d : c.draws)
        random.Push(d);
    // The research notes have their own test; here they are behind us.
    fm->RechercheListActivated->Set(0, true);
    fm->RechercheListActivated->Set(1, true);
    SetMoney(10000);
    HideNotice();
    const std::int32_t before = StruckCount();
    AufgabePtr contract = Contract(5);
    auto [complaint, t, settled] = Ask(contract, 500, c.s);

    EXPECT_EQ(complaint, c.kind == C);
    EXPECT_EQ(settled, c.kind != N);
    EXPECT_FLOAT_EQ(t, 500 + c.addedSeconds);
    EXPECT_FLOAT_EQ(contract->ausführungsZeit, 5 + c.addedSeconds / 60);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 10000 - c.paid);
    if (c.kind == Strike) {
        EXPECT_TRUE(IsStruck(c.strikeLevel, c.strikeIndex));
        EXPECT_EQ(StruckCount(), before + 1);
        ASSERT_TRUE(NoticeShown());
        EXPECT_EQ(NoticeText(), EventText(c.strikeLevel, c.strikeIndex));
    } else {
        EXPECT_EQ(StruckCount(), before);
        EXPECT_FALSE(NoticeShown());
    }
    // Settling at level 2 or higher makes the next question settle quietly.
    EXPECT_EQ(fm->_shouldWaitForContractEreignis, settled && c.level >= 2);
    // The record holds the same tables.
    EXPECT_EQ(record().EreignissePerLevelActivated.get(), fm->EreignissePerLevelActivated.get());
}

const std::vector<Case> kCases = {
    {"Level1TooEarly", 1, 1, {}, {}, 19.9f, {1}, N},
    {"Level1NoContractFinished", 1, 0, {}, {}, 25, {1}, N},
    {"Level1SecondDelay", 1, 1, {}, {}, 20, {1}, Strike, 1, 1, 0, 180},
    {"Level1FirstDelay", 1, 1, {}, {}, 20, {0}, Strike, 1, 0, 0, 120},
    {"Level1DrawnDelayUsedTakesTheOther", 1, 1, {{1, 0}}, {}, 20, {0}, Strike, 1, 1, 0, 180},
    {"Level1OrderManagementBought", 1, 1, {}, {0}, 20, {0}, S},
    {"Level1BothDelaysAndNotesDoneNoThirdDraw", 1, 1, {{1, 0}, {1, 1}}, {}, 20, {0}, S},
    {"Level1EverythingStruck", 1, 1, {{1, 0}, {1, 1}, {1, 2}}, {}, 20, {0}, N},
    {"Level2TooFewContracts", 2, 3, {}, {}, 50, {0}, N},
    {"Level2TooEarly", 2, 4, {}, {}, 39, {0}, N},
    {"Level2Pays500", 2, 4, {}, {}, 40, {1}, Strike, 2, 1, 500},
    {"Level2Pays1000", 2, 4, {}, {}, 40, {0}, Strike, 2, 0, 1000},
    {"Level2OwnUsedComplaintDue", 2, 4, {{2, 0}, {2, 1}}, {}, 40, {0}, C},
    {"Level2OwnUsedComplaintPrevented", 2, 4, {{2, 0}, {2, 1}}, {0}, 40, {0}, S},
    {"Level2BothModulesBought", 2, 4, {}, {0, 1}, 40, {0}, S},
    {"Level2AllDone", 2, 4, {{2, 0}, {2, 1}, {2, 2}, {1, 2}}, {}, 40, {0}, N},
    {"Level3TooFewContracts", 3, 5, {}, {}, 60, {0}, N},
    {"Level3Pays4000", 3, 6, {}, {}, 50, {1}, Strike, 3, 1, 4000},
    {"Level3CatchUpMonitoringEvent", 3, 6, {{3, 0}, {3, 1}, {1, 2}}, {}, 50, {0}, Strike, 2, 2, 1000},
    {"Level3ComplaintFirst", 3, 6, {{3, 0}, {3, 1}}, {}, 50, {0}, C},
    {"Level3MonitoringBought", 3, 6, {{3, 0}, {3, 1}, {1, 2}}, {1}, 50, {0}, S},
    {"Level0AsLevel1", 0, 1, {}, {}, 20, {0}, Strike, 1, 0, 0, 120},
    {"Level4ComplaintFirst", 4, 9, {{4, 0}, {4, 1}}, {}, 40, {0}, C},
    {"Level4NeedsNoFinishedCount", 4, 0, {}, {}, 40, {0}, Strike, 4, 0, 3000},
    {"Level4TooEarly", 4, 9, {}, {}, 39, {0}, N},
    {"Level4CatchUpEquipmentEvent", 4, 9, {{4, 0}, {4, 1}, {1, 2}, {2, 2}}, {3}, 40, {0}, Strike, 3, 2, 1000},
    {"Level4CatchUpMonitoringFirst", 4, 9, {{1, 2}}, {3}, 40, {0}, Strike, 2, 2, 1000},
    {"Level5ThirdEvent", 5, 9, {}, {}, 30, {2}, Strike, 5, 2, 4000},
    {"Level5TooEarly", 5, 9, {}, {}, 29, {2}, N},
    {"Level6AsLevel5", 6, 9, {}, {}, 30, {2}, Strike, 5, 2, 4000},
    {"Level7AsLevel5", 7, 9, {}, {}, 30, {0}, Strike, 5, 0, 3000},
    // After a first draw of 0 or 1 the wrap-around never reaches index 2.
    {"Level5IndexTwoOnlyOnFirstDraw", 5, 9, {{5, 0}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}, {}, 30, {0}, S},
    {"Level5CatchUpProductionEvent",
     5,
     9,
     {{5, 0}, {5, 1}, {5, 2}, {1, 2}, {2, 2}, {3, 2}},
     {},
     30,
     {0},
     Strike,
     4,
     2,
     2000},
    {"Level5QualityBoughtComplaintDue", 5, 9, {}, {4}, 30, {0}, C},
};

INSTANTIATE_TEST_SUITE_P(Cases, EventDecision, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ereignisse, SettlingAnswerMakesTheNextQuestionSettleQuietlyOnce) {
    AtLevel(2, 4);
    Bought(0);
    Bought(1);
    AufgabePtr a = Contract();
    EXPECT_EQ(Ask(a, 300, 40), (Answer{false, 300, true}));
    EXPECT_TRUE(fm->_shouldWaitForContractEreignis);
    // Another contract asks before it is due: still settled, the flag consumed.
    AufgabePtr b = Contract();
    EXPECT_EQ(Ask(b, 200, 1), (Answer{false, 200, true}));
    EXPECT_FALSE(fm->_shouldWaitForContractEreignis);
    EXPECT_EQ(Ask(b, 200, 1), (Answer{false, 200, false}));
}

TEST_F(Ereignisse, ResearchNotesFollowBothDelays) {
    AtLevel(2, 0);
    Struck(1, 0);
    Struck(1, 1);
    HideNotice();
    AufgabePtr a = Contract();
    // Exactly 10 s is not yet past the threshold.
    EXPECT_EQ(Ask(a, 300, 10), (Answer{false, 300, false}));
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE((*fm->RechercheListActivated)[0]);

    EXPECT_EQ(Ask(a, 300, 10.1f), (Answer{false, 300, true}));
    EXPECT_TRUE((*fm->RechercheListActivated)[0]);
    EXPECT_EQ(NoticeText(), fm->RechercheList[0]);
    EXPECT_EQ(fm->world().services.log.Lines().back(), "Recherche 0 activated");
    EXPECT_FALSE(fm->_shouldWaitForContractEreignis); // the note settles without the flag

    // Note 1 leaves the run unsettled and arms the third note once it shows:
    // it waits while note 0 is read.
    EXPECT_EQ(Ask(a, 300, 11), (Answer{false, 300, false}));
    EXPECT_TRUE((*fm->RechercheListActivated)[1]);
    EXPECT_EQ(NoticeText(), fm->RechercheList[0]);
    EXPECT_FALSE(fm->justActivatedRechercheNotification);
    fm->NotifyPanelContinue();
    EXPECT_EQ(NoticeText(), fm->RechercheList[1]) << "note 1 follows note 0, not the last note";
    EXPECT_TRUE(fm->justActivatedRechercheNotification);
    fm->NotifyPanelContinue();
    EXPECT_EQ(NoticeText(), fm->RechercheList[2]);
    EXPECT_EQ(record().RechercheListActivated.get(), fm->RechercheListActivated.get());
}

TEST_F(Ereignisse, ResearchNotesNotFromLevel3) {
    AtLevel(3, 0);
    Struck(1, 0);
    Struck(1, 1);
    AufgabePtr a = Contract();
    EXPECT_EQ(Ask(a, 300, 20), (Answer{false, 300, false}));
    EXPECT_FALSE((*fm->RechercheListActivated)[0]);
}

TEST_F(Ereignisse, PaymentsMayLeaveMoneyNegative) {
    AtLevel(5, 9);
    SetMoney(1500);
    random.Push(2);
    Ask(Contract(), 300, 30);
    EXPECT_EQ(fm->_CurrentMoneyAmount, -2500);
    EXPECT_EQ(record().currentMoneyAmount, -2500);
}

// A delay during a real run: the contract runs on for the added two hours.
TEST_F(Ereignisse, DelayStrikesDuringRunningContract) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    fm->_FinishedContracts.setWithoutRecord(1);
    AufgabePtr a = Offer(2, 1, {1, 0, 0}, 100, 1000);
    Provide(*a);
    Accept();
    ASSERT_TRUE(Running(a));
    // The run time as acceptance fixed it (machine values shorten it).
    const float hours = a->ausführungsZeit;
    const float runSeconds = hours * 60;
    ASSERT_GT(runSeconds, 20.5f);
    HideNotice();
    Frames(78); // 19.75 s in: not yet
    EXPECT_EQ(StruckCount(), 0);
    random.Push(0);
    Frames(1);
    EXPECT_TRUE(IsStruck(1, 0));
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText(), EventText(1, 0));
    EXPECT_FLOAT_EQ(a->ausführungsZeit, hours + 2);
    // Without the delay it would have ended by now.
    Frames(static_cast<std::int32_t>(4 * (runSeconds - 20 + 100)));
    EXPECT_TRUE(Running(a));
    EXPECT_EQ(StruckCount(), 1); // settled: no second event in this run
    Frames(4 * 30);
    EXPECT_FALSE(Running(a));
}

// A penalty during a real run at level 2 is paid at once.
TEST_F(Ereignisse, PenaltyStrikesDuringRunningContract) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    AtLevel(2, 4);
    AufgabePtr a = Offer(2, 2, {1, 0, 0}, 100, 1000);
    Provide(*a);
    Accept();
    ASSERT_TRUE(Running(a));
    ASSERT_GT(a->ausführungsZeit * 60, 41.0f);
    SetMoney(5000);
    Frames(4 * 40 - 2);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 5000);
    random.Push(1);
    Frames(2);
    EXPECT_TRUE(IsStruck(2, 1));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 4500);
    EXPECT_EQ(record().currentMoneyAmount, 4500);
    Frames(40);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 4500); // once per run
}

// A complaint made due during a run is raised when the run ends: the customer's
// text, its price, and the contract clocks stop until the player answers.
TEST_F(Ereignisse, ComplaintDueDuringARunIsRaisedAtItsEnd) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    AtLevel(2, 4);
    Struck(2, 0);
    Struck(2, 1);
    AufgabePtr a = Offer(2, 2, {1, 0, 0}, 100, 1000);
    Provide(*a);
    Accept();
    ASSERT_TRUE(Running(a));
    const float runSeconds = a->ausführungsZeit * 60;
    ASSERT_GT(runSeconds, 41.0f);
    SetMoney(5000);
    Frames(4 * 40 - 2);
    random.Push(0);
    Frames(2);
    EXPECT_FALSE(IsStruck(1, 2)) << "due, not raised yet";
    EXPECT_EQ(fm->_CurrentMoneyAmount, 5000);
    Frames(static_cast<std::int32_t>(4 * runSeconds));
    ASSERT_FALSE(Running(a));
    EXPECT_TRUE(IsStruck(1, 2));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 1000);
    // The notice of the first acceptance is still being read: the complaint
    // waits behind it, and so does the pause that comes with it.
    ASSERT_TRUE(NoticeShown());
    EXPECT_NE(NoticeText(), EventText(1, 2));
    EXPECT_FALSE(fm->_ContractTimerStoped);
    InFrame([this] { parts.notifyContinueButton->Click(); });
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(NoticeText(), EventText(1, 2));
    EXPECT_TRUE(fm->_ContractTimerStoped);
    EXPECT_TRUE(record()._ContractTimerStoped);
    // Its own "Weiter" lets the clocks run again.
    InFrame([this] { parts.notifyContinueButton->Click(); });
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_FALSE(record()._ContractTimerStoped);
}

} // namespace
} // namespace akk::testing
