// The key that backs out closes what lies on top, the way its own button does:
// a message over a panel first, then the panel, then nothing.
#include "contracts/ContractsFixture.h"

namespace akk::testing {
namespace {

class CloseTopPanel : public ContractsFixture {
protected:
    bool Esc() {
        bool closed = false;
        InFrame([&] { closed = fm->CloseTopPanel(); });
        return closed;
    }
};

TEST_F(CloseTopPanel, MessagesGoFirstThenThePanelThenNothing) {
    LeaveBuildMode();
    // The opening notices are read to their end, so "Weiter" only closes from here on.
    while (fm->_NotifyPanel->shown())
        Click(parts.notifyContinueButton);
    EXPECT_FALSE(Esc());

    fm->_ContractExplanationActivated.setWithoutRecord(true);
    Click(parts.navMaterials);
    ASSERT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);
    fm->_ContractTimerStoped.setWithoutRecord(true);
    InFrame([this] {
        fm->ActivateNotifyPanel("Notiz");
        fm->_LevelIndex.setWithoutRecord(2);
        fm->ActivateLevelIncreasePanel();
        fm->ActivateErrorPanel("Hinweis");
    });
    // The error lies over the notice; the level-up card waits its turn.
    EXPECT_TRUE(fm->_ErrorPanel->shown());
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
    // The error panel lies on top and goes as its "OK" does: paused clocks run again.
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_ErrorPanel->shown());
    EXPECT_FALSE(fm->_ContractTimerStoped);
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
    // The notice goes through its own button; then the card that waited shows.
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_TRUE(fm->_LevelAufstiegPanel->shown());
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_LevelAufstiegPanel->shown());
    // Then the store, through its close operation.
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);
    EXPECT_TRUE(Esc());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
    EXPECT_FALSE(fm->_StorepanelCG->shown());
    EXPECT_FALSE(Esc());
}

TEST_F(CloseTopPanel, EachPanelClosesAsItsButtonDoes) {
    // Build mode is left by its toggle (once the introduction's notice is read).
    InFrame([this] { fm->_NotifyPanel->Hide(); });
    ASSERT_TRUE(fm->_MaschineBuildActive);
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);

    // The detail view goes back to the board, as "Zurück" does; then the board closes.
    AufgabePtr offer = Offer(2, 1, {1, 0, 0});
    InFrame([this] { fm->_NotifyPanel->Hide(); });
    ASSERT_EQ(fm->_OpenPanel, PanelTypes::ContractDetailPanel);
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_AuftragsDetailPanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::ContractPanel);
    EXPECT_TRUE(fm->_AuftragsÜbersichtPanel->shown());
    EXPECT_TRUE(Esc());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);

    Click(parts.navGlossary);
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_GlossarPanelCG->shown());
    Click(parts.optionsButton);
    EXPECT_TRUE(Esc());
    EXPECT_FALSE(fm->_OptionsPanelCG->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
}

} // namespace
} // namespace akk::testing
