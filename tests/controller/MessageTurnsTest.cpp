// Messages take turns and none is lost: what arrives while another message
// is on screen waits and shows after it, in the order it came, and Esc acts
// on what the player saw on top when the key went down, never on a message
// that the same moment brought up.
#include "contracts/ContractsFixture.h"
#include "core/GameTexts.h"
#include "scene/Scenes.h"
#include "support/Visible.h"

namespace akk::testing {
namespace {

class MessageTurns : public ContractsFixture {
protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        // The opening notices, put away by the fixture, count as read: a
        // later "Weiter" does not go on to the chain's second notice.
        fm->_CurrentNotifyIndex.setWithoutRecord(1);
        fm->_NotifyContractPanelArrowActivated.setWithoutRecord(true);
    }
    void Weiter() {
        InFrame([this] { parts.notifyContinueButton->Click(); });
    }
    bool NoticeSeen() const { return TextSeenByPlayer(fm->_NotifyPanelText); }
    const std::string& NoticeText() const { return fm->_NotifyPanelText->text; }
    // A contract of a saved game that ends with its next step.
    AufgabePtr EndingContract() {
        auto c = std::make_shared<Aufgabe>(Produkt::Smartphone, LeistungsSpektrum::Niedrig, 10, 2, 10.0f,
                                           100.0f, 100.0f);
        auto info = std::make_shared<RunningContractInfo>();
        info->timeLeftTillFinish = 0.01f;
        fm->_ActiveContractsInfos->Add(c);
        fm->RunningContractInfoByContract->Add(c, info);
        world.StartRoutine(fm->AcivateContractInstant(c, info), fm);
        return c;
    }
};

TEST_F(MessageTurns, TwoContractsEndingTogetherGiveTwoNoticesOneAfterTheOther) {
    const auto [a, b] = FinishTwoContracts();
    ASSERT_FALSE(Running(a));
    ASSERT_FALSE(Running(b));
    // The first acceptance's notice was still being read; then one notice per contract.
    ASSERT_TRUE(NoticeSeen());
    EXPECT_EQ(NoticeText(), texts::kFirstAcceptNotice);
    Weiter();
    ASSERT_TRUE(NoticeSeen());
    EXPECT_EQ(NoticeText(), texts::kFinishedNotice);
    ASSERT_EQ(fm->waitingMessages.size(), 1u);
    Weiter();
    EXPECT_TRUE(NoticeSeen()) << "the second contract's notice follows the first";
    EXPECT_EQ(NoticeText(), texts::kFinishedNotice);
    Weiter();
    EXPECT_FALSE(NoticeSeen());
    EXPECT_TRUE(fm->waitingMessages.empty());
}

// A level-up card, the closing notice of the contract that raised the level
// and an event's notice all arrive while a notice is read: each shows in
// turn, in the order they came, and each goes with its own button.
TEST_F(MessageTurns, EveryMessageWaitsItsTurnInTheOrderItCame) {
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    InFrame([this] { fm->ActivateNotifyPanel("Zuerst dieser Hinweis."); });
    fm->_CurrentExperience.setWithoutRecord(fm->_CurrentNeededExperience - 1);
    EndingContract();
    world.Frame(kDt); // it ends: the level rises, the closing notice comes
    InFrame([this] { fm->ActivateNotifyPanel(texts::kEvents[1][1].data()); });
    ASSERT_EQ(fm->_LevelIndex, 2);
    EXPECT_EQ(NoticeText(), "Zuerst dieser Hinweis.");
    EXPECT_FALSE(SeenByPlayer(&fm->_LevelAufstiegPanel->node()));

    Weiter();
    EXPECT_FALSE(NoticeSeen());
    ASSERT_TRUE(SeenByPlayer(&fm->_LevelAufstiegPanel->node()));
    EXPECT_EQ(fm->_LevelAufstiegElemText->text, "Order Management");
    Click(fm->_LevelAufstiegPanel->node().Find("Card")->Find("LevelAufstiegButton")->GetComponent<Button>());
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
    ASSERT_TRUE(NoticeSeen());
    EXPECT_EQ(NoticeText(), texts::kFinishedNotice);
    Weiter();
    ASSERT_TRUE(NoticeSeen());
    EXPECT_EQ(NoticeText(), texts::kEvents[1][1]);
    Weiter();
    EXPECT_FALSE(NoticeSeen());
}

// Esc with the running-contracts panel open, in the very moment a contract
// ends: the key closes the panel the player saw, and the closing notice that
// the next frame brings stays to be read.
TEST_F(MessageTurns, EscClosesWhatWasOnTopWhenPressedNotAMessageOfTheNextFrame) {
    LeaveBuildMode();
    fm->_FirstContractFinished.setWithoutRecord(true);
    Click(parts.navRunningContracts);
    ASSERT_EQ(fm->_OpenPanel, PanelTypes::ContractTimePanel);
    const AufgabePtr c = EndingContract();
    ASSERT_FALSE(fm->_NotifyPanel->shown());
    PressBack(world); // the key, between two frames
    world.Frame(kDt); // the contract ends in it
    ASSERT_FALSE(Running(c));
    EXPECT_FALSE(fm->_ActiveContractPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_TRUE(NoticeSeen()) << "the notice came after the key: it is not closed unseen";
    EXPECT_EQ(NoticeText(), texts::kFinishedNotice);
    // The next Esc is for the notice, now on top.
    PressBack(world);
    world.Frame(kDt);
    EXPECT_FALSE(NoticeSeen()) << NoticeText();
    PressBack(world);
    EXPECT_FALSE(fm->_ActiveContractPanel->shown());
}

} // namespace
} // namespace akk::testing
