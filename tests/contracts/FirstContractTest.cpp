// The first contract of a new game through the scene's own buttons: board,
// detail view, accept, the running-contracts panel, completion, the coin.
#include "contracts/ContractsFixture.h"

namespace akk::testing {
namespace {

class FirstContract : public ContractsFixture {};

TEST_F(FirstContract, FromTheBoardToTheCollectedCoin) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    Click(parts.navContracts);
    ASSERT_TRUE(fm->_AuftragsÜbersichtPanel->shown());
    // The table leads from a board entry's object to its contract; any offer serves, so the first
    // is taken.
    auto first = fm->AuftragByObj.First();
    ASSERT_TRUE(first);
    const GameObject entry = first->first;
    const AufgabePtr c = first->second;
    Click(entry->GetComponent<Button>());
    ASSERT_EQ(fm->_CurrentSelectedContract, c);
    SetWorkers(c->mitarbeiterBedarf);
    StockFor(*c);
    // Read before accepting, because acceptance rewrites ausführungsZeit to the real run time in
    // minutes: 3 hours become 120 s and the field then holds 2.
    const float hours = c->ausführungsZeit;

    Accept();
    ASSERT_TRUE(Running(c));
    EXPECT_FALSE(entry) << "the board entry is gone";
    EXPECT_FLOAT_EQ(c->ausführungsZeit * 60, hours * 40) << "new machines: one hour in 40 seconds";
    Click(parts.navRunningContracts);
    ASSERT_TRUE(fm->_ActiveContractPanel->shown());
    ASSERT_EQ(fm->_ActiveContractPanelTransform->childCount(), 1);

    // For 3 hours this is 120 / 0.25 + 2 = 482 frames; the extra two cover a fraction cut off by
    // the cast and the step that completes the contract.
    const auto steps = static_cast<std::int32_t>(hours * 40 / kStep) + 2;
    Frames(steps);
    ASSERT_FALSE(Running(c));
    EXPECT_EQ(fm->_ActiveContractPanelTransform->childCount(), 0);
    EXPECT_EQ(fm->_CurrentExperience, static_cast<std::int32_t>(c->erfahrung));

    const std::int32_t money = fm->_CurrentMoneyAmount;
    GameObject coin;
    // Entries of type None stand for no machine and have no coin, so the first real machine is
    // used.
    for (const PlacedMachine& m : *c->_NeededMachines)
        if (m.type != Maschine::None) {
            coin = CoinAt(m.centre);
            break;
        }
    ASSERT_TRUE(coin);
    ASSERT_TRUE(coin->GetComponent<PanelGroup>()->shown());
    Click(coin->GetChild(0)->GetComponent<Button>());
    EXPECT_EQ(fm->_CurrentMoneyAmount, money + static_cast<std::int32_t>(c->einkommen));
    EXPECT_FALSE(coin->GetComponent<PanelGroup>()->shown());
    // The money text is checked one frame after the payment.
    world.Frame(kStep);
    EXPECT_EQ(fm->_MoneyText->text, std::to_string(fm->_CurrentMoneyAmount) + " VELK$");
}

} // namespace
} // namespace akk::testing
