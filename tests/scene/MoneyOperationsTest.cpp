// The controller's money operations as what shows money hears of them: a
// purchase the money covers is paid and told with the place it was made at;
// one it does not cover changes nothing and tells what is missing; a payout
// is told with the coin or the machine it came from.
#include "contracts/ContractsFixture.h"
#include "controller/MoneyWatcher.h"
#include "core/GameTexts.h"
#include "scene/SceneKit.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace akk::testing {
namespace {

// Stands in for the feedback layer and writes down what it is told.
class MoneyRecorder : public MoneyWatcher {
public:
    struct Change {
        std::int32_t change;
        const Node* at;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    std::vector<std::pair<std::int32_t, std::int64_t>> refusals;
    std::vector<GameObject> collected;
    void MoneyChanged(std::int32_t change, const Node* at) override { changes.push_back({change, at}); }
    void MoneyRefused(std::int32_t price, std::int64_t missing) override {
        refusals.push_back({price, missing});
    }
    void CoinsCollected(const std::vector<GameObject>& coins) override {
        collected.insert(collected.end(), coins.begin(), coins.end());
    }
    void MoneyStartedOver() override {}
    void Forget() {
        changes.clear();
        refusals.clear();
        collected.clear();
    }
};

class MoneyOperations : public ContractsFixture {
protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        told = &world.Create("MoneyRecorder")->AddComponent<MoneyRecorder>();
        fm->moneyWatcher = told;
    }
    Button* Find(Node& from, std::initializer_list<const char*> path) {
        Node* n = &from;
        for (const char* name : path)
            n = n ? n->Find(name) : nullptr;
        return n ? n->GetComponent<Button>() : nullptr;
    }
    MoneyRecorder* told = nullptr;
};

TEST_F(MoneyOperations, APurchaseIsPaidAndToldWithItsPlaceOrRefusedAndChangesNothing) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_ContractExplanationActivated.setWithoutRecord(true);
    const GameObject machine = fm->Instantiated3DMaschines.at(Centre(0));
    Node& view = scenekit::CardOf(*fm->_UpgradePanel);
    Node& store = scenekit::CardOf(*fm->_StorepanelCG);
    auto openMachine = [&] { InFrame([&] { fm->ActivateUpgradePanel(machine); }); };
    struct Case {
        const char* what;
        std::int32_t price;
        std::function<void()> open;
        // Taps the purchase and says where it was made (nothing: no tap made it).
        std::function<const Node*()> tap;
        std::string refusal; // the error card's words when the money is short
    };
    auto tapped = [this](Button* b) -> const Node* {
        Click(b);
        return &b->node();
    };
    const std::vector<Case> cases = {
        {"a lot of lithium", 120, [this] { Click(parts.navMaterials); },
         [&] {
             return tapped(Find(store, {"MaterialLithium", "BuyButton"}));
         },
         ""},
        {"a worker from the workers panel", 200, [this] { Click(parts.navWorkers); },
         [&] { return tapped(fm->_BuyWorkersButton); }, ""},
        {"a worker into the machine's second place (the hire took the first)", 200, openMachine,
         [&] {
             return tapped(Find(view, {"WorkerSlot2", "AddWorkerButton"}));
         },
         ""},
        {"the wear upgrade", 50, openMachine,
         [&] { return tapped(Find(view, {"UpgradeDegredationButton"})); }, ""},
        {"a step of efficiency", 100, openMachine,
         [&] {
             return tapped(Find(view, {"IncreaseEfficiencySection", "IncreaseEfficiencyButton"}));
         },
         ""},
        {"the maintenance, asked for by an event", 1000, [] {},
         [this]() -> const Node* {
             InFrame([this] { fm->WartungBezahlen(); });
             return nullptr;
         },
         ""},
        {"an MES module, with the panel's own words", fm->_MESModulePrices[0], [] {},
         [this]() -> const Node* {
             InFrame([this] { fm->BuyMESModule(0); });
             return nullptr;
         },
         texts::kTooLittleMoney},
        {"a machine put on the floor", 2000, [this] { Click(parts.navBuild); },
         [this]() -> const Node* {
             if (!fm->_SelectionActiv)
                 Choose(0);
             const Node* carried = fm->_SelectedMaschine.get();
             TapTile(17, 4);
             return carried;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        // Short by 7: nothing is paid, and the refusal says what is missing.
        SetMoney(c.price - 7);
        told->Forget();
        c.tap();
        EXPECT_EQ(fm->_CurrentMoneyAmount, c.price - 7);
        EXPECT_TRUE(told->changes.empty());
        EXPECT_EQ(told->refusals, (std::vector<std::pair<std::int32_t, std::int64_t>>{{c.price, 7}}));
        const std::string words =
            c.refusal.empty() ? "Das kostet " + std::to_string(c.price) + " VELK$.\nDafür fehlen 7 VELK$."
                              : c.refusal;
        EXPECT_TRUE(ErrorShown(words)) << fm->_ErrorPanelText->text;
        InFrame([this] { fm->DisableErrorPanel(); });

        // Enough: paid once, told once with its place, and the money text follows at once.
        SetMoney(c.price + 5);
        told->Forget();
        const Node* at = c.tap();
        EXPECT_EQ(fm->_CurrentMoneyAmount, 5);
        EXPECT_EQ(told->changes, (std::vector<MoneyRecorder::Change>{{-c.price, at}}));
        EXPECT_TRUE(told->refusals.empty());
        EXPECT_EQ(fm->_MoneyText->text, "5 VELK$");
        InFrame([this] { fm->DisableErrorPanel(); });
        InFrame([this] { fm->DeaktivateOpenOtherPanels(); });
    }
}

TEST_F(MoneyOperations, APayoutIsToldFromTheCoinOrTheMachineSoldBack) {
    FinishTwoContracts();
    InFrame([this] { fm->DeaktivateAuftragsDetailPanelFinal(); });
    const std::int32_t before = fm->_CurrentMoneyAmount;
    std::vector<GameObject> coins;
    for (auto [contract, list] : fm->coinsByAuftrag)
        for (const GameObject& coin : list)
            coins.push_back(coin);
    ASSERT_EQ(coins.size(), 2u);
    told->Forget();
    Click(CoinButton(Centre(1)));
    EXPECT_EQ(fm->_CurrentMoneyAmount, before + 1700);
    EXPECT_EQ(told->changes, (std::vector<MoneyRecorder::Change>{{1700, CoinAt(Centre(1)).get()}}));
    EXPECT_EQ(told->collected, coins) << "every waiting coin is told, before it goes";

    // A placed machine picked up again and erased is sold back for half its price, where it was.
    Click(parts.navBuild);
    PutAwayMessages();
    TapTile(Centre(2).X(), Centre(2).Y());
    ASSERT_TRUE(fm->inEditMode);
    const Node* carried = fm->_SelectedMaschine.get();
    const std::int32_t half = fm->_MaschineCosts[fm->getIndexInMaschineList(carried->name)] / 2;
    told->Forget();
    Click(EraseButton());
    EXPECT_EQ(told->changes, (std::vector<MoneyRecorder::Change>{{half, carried}}));
}

} // namespace
} // namespace akk::testing
