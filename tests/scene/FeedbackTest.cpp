// What answers the player's actions on screen: money rising where it changed,
// coins flying to the counter, the experience numbers, the lot size chosen,
// the carried machine outlined, the MES modules whose events struck, and the
// messages for a refused erase and a link without a browser.
#include "scene/Feedback.h"
#include "contracts/ContractsFixture.h"
#include "core/GameTexts.h"
#include "scene/SceneKit.h"
#include "tests/support/Visible.h"

#include <functional>
#include <string>

namespace akk::testing {
namespace {

// Adds the lookups shared by the tests below. They read the nodes and rectangles as the world lays
// them out, so a test runs a frame after an action before it looks for the amount that action
// caused.
class Feedback : public ContractsFixture {
protected:
    MoneyFeedback& Money() { return *world.FindObjectOfType<MoneyFeedback>(); }
    // The texts rising now that read `text`.
    std::vector<Node*> Rising(const std::string& text) {
        // The whole text has to match, sign and currency included, and hidden nodes are left out.
        // An empty result therefore means "not visible", which is weaker than an empty
        // risingTexts().
        std::vector<Node*> out;
        for (const auto& m : Money().risingTexts())
            if (Node* n = m.node.get();
                n && n->GetComponentInChildren<TextLabel>()->text == text && ShownInTree(*n))
                out.push_back(n);
        return out;
    }
    Vec2 Middle(const Node& n) const {
        const World::Box b = world.WorldRect(n);
        return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    }
    // A figure (money, a stock, a price) the player sees that the rising
    // amount lies on, or "".
    std::string FigureUnder(const Node& rising) const {
        const World::Box r = world.WorldRect(rising);
        for (TextLabel* t : world.FindObjectsOfType<TextLabel>()) {
            // The amount's own label is the first child of the rising node. Without this exception
            // an amount could be reported as lying on itself.
            if (!TextSeenByPlayer(t) || !MoneyFeedback::IsFigure(t->text) || &t->node() == rising.GetChild(0))
                continue;
            const World::Box b = world.WorldRect(t->node());
            // The overlap on an axis is the smaller far edge minus the larger near edge: spans 0
            // to 10 and 8 to 20 share 2. Both axes must share more than 1, so boxes that only
            // touch at an edge or corner do not count.
            if (std::min(r.x1, b.x1) - std::max(r.x0, b.x0) > 1 &&
                std::min(r.y1, b.y1) - std::max(r.y0, b.y0) > 1)
                return t->node().name + " \"" + t->text + "\"";
        }
        return "";
    }
    // Over its whole rise the amount covers no figure.
    void RisesOverNoFigure(const std::string& text) {
        // Searches again in each frame, because the text leaves the list when its time is up. A
        // text that is not found adds no check, so a caller that needs it to be there asserts that
        // beforehand.
        for (int i = 0; i < static_cast<int>(MoneyFeedback::kRiseSeconds / kDt); ++i) {
            for (Node* n : Rising(text))
                ASSERT_EQ(FigureUnder(*n), "") << text << " frame " << i;
            world.Frame(kDt);
        }
    }
    // "Lithium" leads to the node "MaterialLithium" on the store card and its "BuyButton". The
    // name must exist there, since the result of each search is dereferenced at once.
    Node& StoreBuy(const char* material) {
        return *scenekit::CardOf(*fm->_StorepanelCG)
                    .Find(std::string("Material") + material)
                    ->Find("BuyButton");
    }
};

TEST(MoneyText, SignAmountAndCurrency) {
    EXPECT_EQ(MoneyFeedback::AmountText(6075), "+6075 VELK$");
    // The sign is U+2212, the real minus, not the hyphen on the keyboard. Expected texts have to
    // use the same character or they match nothing.
    EXPECT_EQ(MoneyFeedback::AmountText(-1500), "\u22121500 VELK$");
    // The smallest 32-bit value is written as a difference because 2147483648 alone does not fit
    // an int. Its amount has no positive 32-bit counterpart either, so simply negating it in that
    // width would overflow.
    EXPECT_EQ(MoneyFeedback::AmountText(-2147483647 - 1), "\u22122147483648 VELK$");
}

TEST_F(Feedback, APurchaseRisesFromItsButtonAndFades) {
    LeaveBuildMode();
    fm->_ContractExplanationActivated.setWithoutRecord(true);
    Click(parts.navMaterials);
    Click(StoreBuy("Lithium").GetComponent<Button>());
    world.Frame(kDt);
    const std::vector<Node*> rising = Rising("\u2212120 VELK$");
    ASSERT_EQ(rising.size(), 1u);
    // Beside the button it came from, over the store panel, in the loss colour,
    // clear of the column's stock and price it reports on.
    const World::Box button = world.WorldRect(StoreBuy("Lithium"));
    const Vec2 at = Middle(*rising[0]);
    EXPECT_LT(std::abs(at.x - (button.x0 + button.x1) / 2), 700);
    EXPECT_LT(std::abs(at.y - button.y1), 400);
    EXPECT_EQ(FigureUnder(*rising[0]), "");
    EXPECT_GT(rising[0]->GetComponentInChildren<TextLabel>()->color.r, 0.7f);
    EXPECT_NE(world.HitTest(at), rising[0]); // it takes no taps

    // It rises, and is gone after its time.
    const float y0 = at.y;
    Frames(20, kDt);
    ASSERT_EQ(Rising("\u2212120 VELK$").size(), 1u);
    // World y grows upward, so a rising text has the larger y. The same holds for the boxes: y0 is
    // the bottom edge and y1 the top.
    EXPECT_GT(Middle(*Rising("\u2212120 VELK$")[0]).y, y0 + 10);
    // The cast drops a partial frame, so one extra frame completes the rise and the second is a
    // margin. The 20 frames above come on top of that.
    Frames(static_cast<std::int32_t>(MoneyFeedback::kRiseSeconds / kDt) + 2, kDt);
    EXPECT_TRUE(Rising("\u2212120 VELK$").empty());
    // Rising() skips hidden texts, so only this check shows that the entry itself has left the
    // list.
    EXPECT_TRUE(Money().risingTexts().empty());
}

TEST_F(Feedback, PlacingAndSellingBackRiseAtTheMachine) {
    SetPrice(0, 1500);
    Choose(0);
    Hover(7, 4);
    TapTile(7, 4);
    world.Frame(kDt);
    std::vector<Node*> cost = Rising("\u22121500 VELK$");
    ASSERT_EQ(cost.size(), 1u);
    const World::Box machine = world.WorldRect(*fm->BuildMaschineByPosition.at(Position(7, 4)));
    EXPECT_GT(Middle(*cost[0]).x, machine.x0);
    EXPECT_LT(Middle(*cost[0]).x, machine.x1);

    TapTile(7, 4); // picked up again
    Click(EraseButton());
    world.Frame(kDt);
    // Selling back pays half the price: 1500 gives 750.
    std::vector<Node*> refund = Rising("+750 VELK$");
    ASSERT_EQ(refund.size(), 1u);
    // The rectangle was copied while the machine stood on its tile, so it can still be compared
    // after the erase.
    EXPECT_GT(Middle(*refund[0]).x, machine.x0);
    EXPECT_LT(Middle(*refund[0]).x, machine.x1);
    EXPECT_LT(refund[0]->GetComponentInChildren<TextLabel>()->color.r, 0.5f); // the gain colour
}

// A finger that taps a tile without hovering first: the machine jumps there
// and is put down in one frame, and its price rises there, not where it was
// carried before.
TEST_F(Feedback, AMachineTappedStraightOntoItsTileRisesWhereItWasPutDown) {
    SetPrice(0, 1500);
    Choose(0);
    world.Frame(kDt);
    // Has to be read before the tap, which moves the machine.
    const World::Box carried = world.WorldRect(*fm->_SelectedMaschine);
    TapTile(15, 4);
    world.Frame(kDt);
    std::vector<Node*> cost = Rising("\u22121500 VELK$");
    ASSERT_EQ(cost.size(), 1u);
    const World::Box machine = world.WorldRect(*fm->BuildMaschineByPosition.at(Position(15, 4)));
    // Guards the test itself. If the machine had moved by less than its own width, the old and the
    // new place would overlap and the checks below could not tell them apart.
    ASSERT_GT(std::abs(machine.x0 - carried.x0), machine.x1 - machine.x0) << "the tap moved the machine";
    EXPECT_GT(Middle(*cost[0]).x, machine.x0);
    EXPECT_LT(Middle(*cost[0]).x, machine.x1);
}

TEST_F(Feedback, MoneyNoTapCausedRisesAtTheCounter) {
    LeaveBuildMode();
    // Charge is called directly, with no button or tile behind it, so the amount has no tapped
    // place to rise from.
    InFrame([this] { fm->Charge(4000); });
    world.Frame(kDt);
    std::vector<Node*> rising = Rising("\u22124000 VELK$");
    ASSERT_EQ(rising.size(), 1u);
    // Below the counter, whole on the screen, and clear of the money it reports on.
    const World::Box counter = world.WorldRect(*parts.topBar->Find("MoneyIcon"));
    const World::Box at = world.WorldRect(*rising[0]);
    EXPECT_LT(at.x0, counter.x1 + 200);
    EXPECT_GE(at.x0, 0);
    // The amount's top edge stays below the counter's bottom edge.
    EXPECT_LT(at.y1, counter.y0);
    RisesOverNoFigure("\u22124000 VELK$");
}

// The amounts of a store purchase, a hire and collected coins rise where they
// cover no figure on screen: not the money, stocks and prices they report on.
TEST_F(Feedback, RisingAmountsCoverNoFigure) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_ContractExplanationActivated.setWithoutRecord(true);
    Click(parts.navMaterials);
    // Placing three machines made amounts of its own. They have to be gone first, or the count of
    // exactly one below would include them.
    Frames(static_cast<std::int32_t>(MoneyFeedback::kRiseSeconds / kDt) + 2, kDt); // the machines' prices
    for (const char* material : {"Lithium", "Graphit", "Aluminium", "Kunstoff"}) {
        SCOPED_TRACE(material);
        Click(StoreBuy(material).GetComponent<Button>());
        world.Frame(kDt);
        ASSERT_EQ(Money().risingTexts().size(), 1u);
        // The price differs by material, so the text is taken from the amount that rises instead
        // of being written out here.
        const std::string text =
            Money().risingTexts().front().node->GetComponentInChildren<TextLabel>()->text;
        RisesOverNoFigure(text);
        // The helper has already stepped through the rise in whole frames. Five more take it past
        // the end, so the next material starts with an empty list.
        Frames(5, kDt);
        ASSERT_TRUE(Money().risingTexts().empty());
    }
    Click(parts.navWorkers);
    Click(fm->_BuyWorkersButton);
    world.Frame(kDt);
    RisesOverNoFigure("\u2212200 VELK$");
}

TEST_F(Feedback, StartingOverShowsNoPaymentButMoneyAfterItRisesAgain) {
    LeaveBuildMode();
    // Takes the money far from its starting sum, so the reset below makes a large change that
    // would show if it were treated as a payment.
    InFrame([this] { fm->Earn(123456); });
    Frames(static_cast<std::int32_t>(MoneyFeedback::kRiseSeconds / kDt) + 2, kDt);
    ASSERT_TRUE(Money().risingTexts().empty());
    InFrame([this] { fm->ResetCurrentProgress(); });
    world.Frame(kDt);
    EXPECT_TRUE(Money().risingTexts().empty());
    InFrame([this] { fm->Charge(300); });
    world.Frame(kDt);
    // Exactly 300 has to rise. A comparison with the money from before the reset would give a
    // different amount.
    EXPECT_EQ(Rising("\u2212300 VELK$").size(), 1u);
}

TEST_F(Feedback, CollectedCoinsFlyToTheCounter) {
    FinishTwoContracts();
    ASSERT_TRUE(CoinShown(Centre(0)));
    ASSERT_TRUE(CoinShown(Centre(1)));
    InFrame([this] { fm->DeaktivateAuftragsDetailPanelFinal(); });

    Click(CoinButton(Centre(1)));
    world.Frame(kDt);
    // The income rises from the tapped coin, and both coins set off home.
    std::vector<Node*> rising = Rising("+1700 VELK$");
    // One coin is tapped but two are collected: a single amount of 1700 rises, while the list of
    // flying coins holds two.
    ASSERT_EQ(rising.size(), 1u);
    const World::Box tapped = world.WorldRect(CoinButton(Centre(1))->node());
    EXPECT_GT(Middle(*rising[0]).x, tapped.x0);
    EXPECT_LT(Middle(*rising[0]).x, tapped.x1);
    ASSERT_EQ(Money().flyingCoins().size(), 2u);
    for (const auto& f : Money().flyingCoins())
        EXPECT_TRUE(ShownInTree(*f.node));

    Node& counter = *parts.topBar->Find("MoneyIcon");
    const Vec2 home = Middle(counter);
    // Together with the frame already run after the tap, this makes as many whole frames as fit
    // into the flight, so the coins are about to land.
    Frames(static_cast<std::int32_t>(MoneyFeedback::kFlightSeconds / kDt) - 1, kDt);
    for (const auto& f : Money().flyingCoins()) {
        const Vec2 now = Middle(*f.node);
        // The distance is the sum of the horizontal and vertical gaps, so 30 across and 9 down
        // would still pass and 30 and 10 would not.
        EXPECT_LT(std::abs(now.x - home.x) + std::abs(now.y - home.y), 40.0f);
    }
    Frames(3, kDt);
    EXPECT_TRUE(Money().flyingCoins().empty());
}

TEST_F(Feedback, TheExperienceBarShowsItsNumbers) {
    TextLabel* text = fm->_LevelPointsSlider->node().Find("ExperienceText")->GetComponent<TextLabel>();
    world.Frame(kDt);
    EXPECT_EQ(text->text, "0 / 4000");
    EXPECT_TRUE(ShownInTree(text->node()));
    InFrame([this] { fm->IncreaseExperience(740); });
    world.Frame(kDt);
    EXPECT_EQ(text->text, "740 / 4000");
    // Level 3 asks for 8000 points on from 8000 in total.
    InFrame([this] {
        // Each call passes one threshold: 740 becomes 4740 and then 8740. Of that total, 740 lie
        // beyond the 8000 at which level 3 begins, hence "740 / 8000".
        fm->IncreaseExperience(4000);
        fm->IncreaseExperience(4000);
    });
    world.Frame(kDt);
    EXPECT_EQ(fm->_LevelIndex, 3);
    EXPECT_EQ(text->text, "740 / 8000");
}

TEST_F(Feedback, TheChosenLotSizeIsLit) {
    Node& card = scenekit::CardOf(*fm->_StorepanelCG);
    auto colour = [&](int i) {
        return card.Find("LotSize" + std::to_string(i))->GetComponent<Image>()->color;
    };
    world.Frame(kDt);
    EXPECT_EQ(colour(0), scenekit::kPalette.accent);
    // Size 0 comes last, so the size that was lit at the start is also chosen again after others.
    for (int chosen : {2, 3, 0}) {
        Click(card.Find("LotSize" + std::to_string(chosen))->GetComponent<Button>());
        world.Frame(kDt);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colour(i) == scenekit::kPalette.accent, i == chosen)
                << "chosen " << chosen << ", " << i;
    }
    // The loop ended on size 0, the lot of 100.
    EXPECT_EQ(fm->_BuyingPricesTexts[0]->text, "100x");
    Click(card.Find("LotSize2")->GetComponent<Button>());
    EXPECT_EQ(fm->_BuyingPricesTexts[0]->text, "1000x");
    EXPECT_EQ(card.Find("LotSize3")->GetComponentInChildren<TextLabel>()->text, "10000x");
}

TEST_F(Feedback, TheCarriedMachineAndItsCardAreOutlined) {
    // Returns null when a node has no marker, which is why the carried machine's marker is
    // asserted before it is dereferenced.
    auto marker = [](Node& n) { return n.Find(kCarriedMarkerName); };
    Choose(1);
    world.Frame(kDt);
    // The reference is taken while the machine is carried and kept after it is put down, so the
    // later checks look at the same node whatever is selected by then.
    Node& carried = *fm->_SelectedMaschine;
    ASSERT_NE(marker(carried), nullptr);
    EXPECT_TRUE(ShownInTree(*marker(carried)));
    // Only the button of kind 1, the one chosen above, may be marked.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ShownInTree(*marker(MachineButton(k)->node())), k == 1) << k;
    Hover(7, 4);
    TapTile(7, 4); // put down
    world.Frame(kDt);
    EXPECT_FALSE(ShownInTree(*marker(carried)));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(ShownInTree(*marker(MachineButton(k)->node()))) << k;
    TapTile(7, 4); // picked up: marked again
    world.Frame(kDt);
    EXPECT_TRUE(ShownInTree(*marker(carried)));
    EXPECT_TRUE(ShownInTree(*marker(MachineButton(1)->node())));
}

TEST_F(Feedback, MesCardsSayWhatTheyPreventAndMarkWhatStruck) {
    LeaveBuildMode();
    Click(parts.navMES);
    Node& card = scenekit::CardOf(*fm->_MESPanelCG);
    for (int m = 0; m < 5; ++m) {
        Node& entry = *card.Find("MESModule" + std::to_string(m));
        EXPECT_EQ(entry.Find("Prevents")->GetComponent<TextLabel>()->text, texts::kMesModulePrevents[m]);
        EXPECT_TRUE(ShownInTree(*entry.Find("Prevents"))) << m;
        EXPECT_FALSE(ShownInTree(*entry.Find("Struck"))) << m;
        // The lock leaves the sentence readable.
        const World::Box lock = world.WorldRect(*entry.Find("Lock"));
        // The lock's top edge is at or below the sentence's bottom edge.
        EXPECT_LE(lock.y1, world.WorldRect(*entry.Find("Prevents")).y0) << m;
    }
    // A level-2 event has struck: Machine Monitoring would have prevented it.
    fm->EreignissePerLevelActivated->at(2)->Set(1, true);
    world.Frame(kDt);
    for (int m = 0; m < 5; ++m)
        EXPECT_EQ(ShownInTree(*card.Find("MESModule" + std::to_string(m))->Find("Struck")), m == 1) << m;
    EXPECT_EQ(card.Find("MESModule1")->Find("Struck")->GetComponentInChildren<TextLabel>()->text,
              texts::kMesEventsStruck);
    // The mark covers neither the module's picture nor its name.
    Node& entry = *card.Find("MESModule1");
    const World::Box mark = world.WorldRect(*entry.Find("Struck"));
    // With y growing upward, these two lines place the mark in the gap under the picture and above
    // the name.
    EXPECT_LE(mark.y1, world.WorldRect(*entry.Find("Picture")).y0);
    EXPECT_GE(mark.y0, world.WorldRect(*entry.Find("Name")).y1);
}

TEST_F(Feedback, EraseWithNothingCarriedSaysWhatToDo) {
    const std::int32_t money = fm->_CurrentMoneyAmount;
    Click(EraseButton());
    EXPECT_TRUE(ErrorShown("Wählen Sie zuerst eine Maschine aus."));
    EXPECT_EQ(fm->_CurrentMoneyAmount, money);
}

TEST_F(Feedback, ALinkWithoutBrowserShowsItsAddress) {
    LeaveBuildMode();
    InFrame([this] { fm->PressLink(2); });
    EXPECT_EQ(urls.opened, std::vector<std::string>{world.services.pages.imprint});
    EXPECT_FALSE(fm->_ErrorPanel->shown());

    urls.browserMissing = true;
    InFrame([this] { fm->PressLink(1); });
    ASSERT_TRUE(fm->_ErrorPanel->shown());
    EXPECT_EQ(fm->_ErrorPanelText->text, std::string(texts::kNoBrowser) + world.services.pages.privacy);
    InFrame([this] { fm->DisableErrorPanel(); });
    // Having no link opener at all must end in the same message as an opener that finds no
    // browser.
    world.services.urls = nullptr;
    InFrame([this] { fm->PressLink(3); });
    EXPECT_EQ(fm->_ErrorPanelText->text, std::string(texts::kNoBrowser) + world.services.pages.homepage);
    // Outside 1 to 3 nothing happens.
    InFrame([this] { fm->DisableErrorPanel(); });
    InFrame([this] { fm->PressLink(4); });
    EXPECT_FALSE(fm->_ErrorPanel->shown());
}

// Every purchase the money does not cover says what it costs and what is
// missing, takes nothing, and the money counter blinks in the loss colour.
TEST_F(Feedback, EveryPurchaseRefusedForMoneySaysWhatIsMissingAndTheCounterBlinks) {
    PlaceMachines({0, 1, 2});
    LeaveBuildMode();
    fm->_ContractExplanationActivated.setWithoutRecord(true);
    // Read before the first refusal, so it is the counter's resting colour that the blink is
    // measured against.
    const Color normal = fm->_MoneyText->color;
    const GameObject machine = fm->Instantiated3DMaschines.at(Centre(0));
    Node& view = scenekit::CardOf(*fm->_UpgradePanel);
    // Walks down the child names one by one. Once a name is not found the pointer stays null to
    // the end, so the result is null and no missing node is dereferenced on the way.
    auto button = [](Node& card, std::initializer_list<const char*> path) {
        Node* n = &card;
        for (const char* name : path)
            n = n ? n->Find(name) : nullptr;
        return n ? n->GetComponent<Button>() : nullptr;
    };
    // `open` runs first, then the money is set to price minus missing, then `tap` tries to buy.
    // For the lithium lot that is 120 - 50 = 70 in hand. The cases cover being a single VELK$
    // short as well as having nothing at all.
    struct Case {
        const char* what;
        std::int32_t price, missing;
        std::function<void()> open, tap;
    };
    const std::vector<Case> cases = {
        {"a lot of lithium", 120, 50, [this] { Click(parts.navMaterials); },
         [&] { Click(StoreBuy("Lithium").GetComponent<Button>()); }},
        {"a worker from the workers panel", 200, 1, [this] { Click(parts.navWorkers); },
         [this] { Click(fm->_BuyWorkersButton); }},
        {"a worker into the machine's first place", 200, 199,
         [&] { InFrame([&] { fm->ActivateUpgradePanel(machine); }); },
         [&] {
             Click(button(view, {"WorkerSlot1", "AddWorkerButton"}));
         }},
        {"the wear upgrade", 50, 10, [&] { InFrame([&] { fm->ActivateUpgradePanel(machine); }); },
         [&] { Click(button(view, {"UpgradeDegredationButton"})); }},
        {"a step of efficiency", 100, 100, [&] { InFrame([&] { fm->ActivateUpgradePanel(machine); }); },
         [&] {
             Click(button(view, {"IncreaseEfficiencySection", "IncreaseEfficiencyButton"}));
         }},
        {"the maintenance", 1000, 1, [] {}, [this] { InFrame([this] { fm->WartungBezahlen(); }); }},
        {"a machine put on the floor", 2000, 850, [this] { Click(parts.navBuild); },
         [this] {
             Choose(0);
             TapTile(17, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        SetMoney(c.price - c.missing);
        // Counted after `open` and before `tap`, so a difference can only come from the refused
        // purchase.
        const std::int32_t machines = fm->Instantiated3DMaschines.Count();
        const std::int32_t workers = fm->_ArbeiterAnzahl;
        c.tap();
        EXPECT_TRUE(ErrorShown("Das kostet " + std::to_string(c.price) + " VELK$.\nDafür fehlen " +
                               std::to_string(c.missing) + " VELK$."))
            << fm->_ErrorPanelText->text;
        EXPECT_EQ(fm->_CurrentMoneyAmount, c.price - c.missing) << "nothing is taken";
        EXPECT_EQ(fm->Instantiated3DMaschines.Count(), machines);
        EXPECT_EQ(fm->_ArbeiterAnzahl, workers);
        // No case ever succeeds in buying, so the stock is still zero in every round, not only in
        // the lithium one.
        EXPECT_EQ(fm->_CurrentLithiumAmount, 0);
        // The counter blinks over the error card's dim, in the loss colour,
        // then is as before.
        int lit = 0;
        for (int i = 0; i < 70; ++i) {
            world.Frame(kDt);
            if (i == 0) {
                EXPECT_TRUE(Money().flashing()) << "the refusal reaches the counter at once";
            }
            // In the dark phases of the blink the label is not seen, and such frames are simply
            // not counted.
            if (const TextLabel* blink = Money().moneyFlash(); TextSeenByPlayer(blink)) {
                ++lit;
                EXPECT_EQ(blink->text, fm->_MoneyText->text);
                EXPECT_LT(blink->color.g, normal.g - 0.3f) << "the loss colour";
                // Same text and same rectangle: the blinking label lies exactly on the money text,
                // so the counter itself appears to change colour.
                EXPECT_EQ(world.WorldRect(blink->node()), world.WorldRect(fm->_MoneyText->node()));
            }
        }
        // Out of 70 frames, at least 10 lit ones show that the blink can be noticed, and at most
        // 40 that there are dark phases between.
        EXPECT_GE(lit, 10);
        EXPECT_LE(lit, 40) << "it blinks, it does not stay";
        EXPECT_FALSE(TextSeenByPlayer(Money().moneyFlash()));
        // Both the error card and the panel under it are closed, so the next case opens its own
        // panel on a clear screen.
        InFrame([this] { fm->DisableErrorPanel(); });
        InFrame([this] { fm->DeaktivateOpenOtherPanels(); });
    }
}

} // namespace
} // namespace akk::testing
