// The notice panel's "Weiter" away from the straight path: other notices, a
// higher level, the research notes, the choice panel, paused clocks, and which
// arrows the main-arrow switch leaves alone.
#include "guide/GuideFixture.h"

namespace akk::testing {
namespace {

// Each test starts from a new game and drives the guide by Continue() and Tap(). Record() follows
// the pointers anew on each call and keeps none, so a test may use it on both sides of a
// Restart().
class NoticeChain : public GuideFixture {
protected:
    PlayerInfo& Record() const { return *fm->SIInstance->playerInfo; }
    bool ArrowShown(const PanelGroup* g) const { return Visible(g); }
    // The research logic of a running contract shows a research text (as the
    // event logic does: marks it, hands the list to the record, and for text 1
    // remembers that it is on screen).
    void ResearchShows(std::int32_t index) {
        fm->RechercheListActivated->Set(index, true);
        Record().RechercheListActivated = fm->RechercheListActivated;
        // Set for text 1 and cleared for any other index, so showing text 0 first, as one test
        // does, cannot leave the mark of text 1 behind.
        fm->justActivatedRechercheNotification = index == 1;
        fm->ActivateNotifyPanel(fm->RechercheList[index]);
    }
    // Puts away kNotices[0] and kNotices[1], which leaves the index at 1 and ArrowAuftraege lit. A
    // failed ASSERT ends only this helper, not the test that called it.
    void ReadOpeningNotices() {
        Continue();
        Continue();
        ASSERT_EQ(Notice(), "");
    }
};

TEST_F(NoticeChain, ANewGameReadsWelcomeThenFirstContractThenPointsAtTheBoard) {
    EXPECT_EQ(Notice(), texts::kNotices[0].text);
    EXPECT_EQ(Arrows(), ArrowSet{});
    Continue();
    EXPECT_EQ(Notice(), texts::kNotices[1].text);
    // The index moves when the second notice appears, not when it is read: it is 1 here and still
    // 1 after the next Continue(). The controller and the record each hold a copy, and both must
    // agree.
    EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
    EXPECT_EQ(Record()._CurrentNotifyIndex, 1);
    Continue();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowAuftraege"});
    EXPECT_TRUE(fm->_NotifyContractPanelArrowActivated);
    EXPECT_TRUE(Record()._NotifyContractPanelArrowActivated);
    EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
    EXPECT_FALSE(fm->_NotifyPanel->blocksRaycasts) << "taps pass where the notice was";
}

TEST_F(NoticeChain, AnotherNoticeDismissedLeavesTheIndexAndDoesNotLightTheBoardArrowAgain) {
    ReadOpeningNotices();
    Tap(parts.navContracts); // the board opens and closes: arrow 0 went out with it
    Tap(In(fm->_AuftragsÜbersichtPanel, "CloseButton"));
    ASSERT_EQ(Notice(), texts::kFirstBoardCloseNotice);
    ASSERT_EQ(Arrows(), ArrowSet{"ArrowBauen"});
    // Puts away a notice that is not one of the two opening ones. The index has to stay at 1, and
    // ArrowBauen has to stay the one arrow lit, without ArrowAuftraege coming back.
    Continue();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowBauen"});
}

TEST_F(NoticeChain, AboveLevelOneTheWelcomeIsNotFollowedAndTheIndexSkipsToTheEndOfItsRun) {
    // The level rises while notice 0 is already on screen, so it is Continue() that meets the
    // higher level. The index then goes from 0 to 1 without notice 1 being shown, and the board
    // arrow lights one step earlier than on level 1.
    fm->_LevelIndex.setWithoutRecord(2);
    ASSERT_EQ(Notice(), texts::kNotices[0].text);
    Continue();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
    EXPECT_EQ(Record()._CurrentNotifyIndex, 1);
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowAuftraege"});
}

TEST_F(NoticeChain, ResearchTextOneLeadsToTextTwoThenToTheMesArrowExactlyOnce) {
    ReadOpeningNotices();
    // The opening notices leave ArrowAuftraege lit. With it out, the check for ArrowMES alone
    // further down can be exact.
    fm->DisableArrows();
    ResearchShows(0);
    Continue();
    EXPECT_EQ(Notice(), "") << "text 0 stands alone";
    EXPECT_FALSE(ArrowShown(fm->_ArrowsCGS[3]));

    // Text 1 is the one that chains: putting it away shows text 2 and marks it in the record's
    // list, and only putting text 2 away lights arrow 3.
    ResearchShows(1);
    Continue();
    EXPECT_EQ(Notice(), fm->RechercheList[2]) << "though the notice index does not change";
    EXPECT_EQ(fm->_CurrentNotifyIndex, 1);
    EXPECT_TRUE((*Record().RechercheListActivated)[2]);
    EXPECT_FALSE(ArrowShown(fm->_ArrowsCGS[3]));

    Continue();
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowMES"});
    EXPECT_TRUE(Record().arrowForSmartFactoryActivated);

    // Opening the panel clears the arrow but not arrowForSmartFactoryActivated, which is what
    // keeps the next Continue() from lighting it a second time.
    Tap(parts.navMES);
    EXPECT_EQ(Arrows(), ArrowSet{}) << "the MES panel puts its arrow out";
    fm->ActivateNotifyPanel("Ein anderer Hinweis.");
    Continue();
    EXPECT_EQ(Notice(), "");
    EXPECT_FALSE(ArrowShown(fm->_ArrowsCGS[3])) << "a later notice does not light it again";
}

TEST_F(NoticeChain, AResearchTextLeftOnScreenGoesOnAfterARestart) {
    ReadOpeningNotices();
    ResearchShows(1);
    // Restarts with text 1 still on screen. The notice itself does not come back, but the list
    // still says that text 1 was shown and text 2 was not, and the chain resumes from that.
    Restart();
    EXPECT_EQ(Notice(), "");
    ASSERT_TRUE((*fm->RechercheListActivated)[1]) << fm->RechercheListActivated->Count();
    ASSERT_FALSE((*fm->RechercheListActivated)[2]);
    // The next notice put away brings the last research text, and that one its arrow.
    fm->ActivateNotifyPanel("Ein anderer Hinweis.");
    ASSERT_EQ(Notice(), "Ein anderer Hinweis.");
    Continue();
    EXPECT_EQ(Notice(), fm->RechercheList[2]);
    Continue();
    EXPECT_TRUE(ArrowShown(fm->_ArrowsCGS[3]));

    // Closed while the last research text was on screen: it counts as read.
    fm->arrowForSmartFactoryActivated.setWithoutRecord(false);
    // Both copies of the flag go back to false, as if the arrow had never been lit. Text 2 keeps
    // its mark from the steps above, so the restart finds the last text shown and its arrow still
    // owed.
    Record().arrowForSmartFactoryActivated = false;
    fm->ActivateNotifyPanel(fm->RechercheList[2]);
    Restart();
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(ArrowShown(fm->_ArrowsCGS[3]));
    EXPECT_TRUE(fm->arrowForSmartFactoryActivated);
    Restart();
    EXPECT_FALSE(ArrowShown(fm->_ArrowsCGS[3])) << "lit once, not at every start";
}

TEST_F(NoticeChain, ContinueOpensTheChoicePanelWhenAskedAndClearsTheRequest) {
    ReadOpeningNotices();
    // The request is set in the controller and in the record, and Continue() must clear both, or a
    // later notice would find it still standing.
    fm->_ActivateDualpanelOnContinue.setWithoutRecord(true);
    Record()._ActivateDualpanelOnContinue = true;
    fm->ActivateNotifyPanel("Ein anderer Hinweis.");
    Continue();
    EXPECT_TRUE(fm->_DualChoicePanel->shown());
    EXPECT_EQ(Notice(), "");
    EXPECT_FALSE(fm->_ActivateDualpanelOnContinue);
    EXPECT_FALSE(Record()._ActivateDualpanelOnContinue);
}

TEST_F(NoticeChain, ClocksPausedForANoticeRunAgainWhenItIsPutAway) {
    ReadOpeningNotices();
    fm->_ContractTimerStoped.setWithoutRecord(true);
    Record()._ContractTimerStoped = true;
    fm->ActivateNotifyPanel(texts::kEvents[0][2].data());
    Continue();
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_FALSE(Record()._ContractTimerStoped);
}

TEST_F(NoticeChain, TheWorkersPanelClosedBeforeHiringPointsAtItsButtonAgain) {
    ReadOpeningNotices();
    Tap(parts.navContracts);
    Tap(In(fm->_AuftragsÜbersichtPanel, "CloseButton"));
    Continue();
    Tap(parts.navBuild);
    // Each Continue() in this walk puts away the notice the step before brought up, so that the
    // next arrow can be checked by itself.
    Continue();
    Tap(parts.navBuild); // left with no machine: still the step that asks for workers
    ASSERT_EQ(Arrows(), ArrowSet{"ArrowMitarbeiter"});
    Continue();
    Tap(parts.navWorkers);
    ASSERT_EQ(Arrows(), ArrowSet{"ArrowEinstellen"});
    // Closed without hiring anyone, so the guide steps back from ArrowEinstellen to
    // ArrowMitarbeiter, and opening the panel again steps forward once more.
    Tap(In(fm->_WorkersPanelCG, "CloseButton"));
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowMitarbeiter"});
    Tap(parts.navWorkers);
    EXPECT_EQ(Arrows(), ArrowSet{"ArrowEinstellen"});
}

TEST_F(NoticeChain, TheMainArrowSwitchLeavesTheWorkerAcceptAndRunningArrows) {
    std::vector<PanelGroup*> others = {fm->_PurchaseWorkerArrows[0], fm->_PurchaseWorkerArrows[1],
                                       fm->_ContractAcceptArrow, fm->_TimeArrowCG};
    // The arrows are lit by hand, so the result does not depend on how far the guide has come.
    // DisableArrows() may darken only the members of _ArrowsCGS.
    for (PanelGroup* g : fm->_ArrowsCGS)
        g->alpha = 1;
    for (PanelGroup* g : others)
        g->alpha = 1;
    fm->DisableArrows();
    for (PanelGroup* g : fm->_ArrowsCGS)
        EXPECT_EQ(g->alpha, 0) << g->node().name;
    for (PanelGroup* g : others)
        EXPECT_EQ(g->alpha, 1) << g->node().name;
}

} // namespace
} // namespace akk::testing
