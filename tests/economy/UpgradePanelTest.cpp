// The machine view: opened from a placed machine, its indicator texts and
// buttons, the worker slots, the technical upgrades and closing it.
#include "economy/EconomyFixture.h"

#include "core/GameTexts.h"
#include "support/Visible.h"

#include <gtest/gtest.h>

#include <map>

namespace akk::testing {
namespace {

// Drives the machine view through button clicks on the fixture's scene and checks that the
// widgets, the fields of fm and the record agree afterwards. Open clicks a placed machine's
// button, which makes that machine the selected one; the lookup helpers then find controls by name
// inside the view's card. A machine has to be placed before Open, because its button is reached
// through the map from record to scene object. Two parameterised fixtures build on this one and
// repeat the same steps over tables of indicator values and of upgrade prices.
class UpgradePanel : public EconomyFixture {
protected:
    Button* MachineButton(const MaschineInfoPtr& r) {
        return fm->ObjectByMachineInfo.at(r)->GetComponent<Button>();
    }
    void Open(const MaschineInfoPtr& r) { Click(MachineButton(r)); }
    Node& View() { return scenekit::CardOf(*fm->_UpgradePanel); }
    // Slots count from 1, so slot 2 is looked up as "WorkerSlot2". The search goes through the
    // slot first because the button has the same name, AddWorkerButton, in either slot.
    Button* SlotButton(int slot) {
        return View()
            .Find("WorkerSlot" + std::to_string(slot))
            ->Find("AddWorkerButton")
            ->GetComponent<Button>();
    }
    Button* ViewButton(const std::string& name) { return View().Find(name)->GetComponent<Button>(); }
    Button* CloseButton() { return ViewButton("CloseButton"); }
    // Reads the active flag of the node two levels above the button, so the answer says nothing
    // about the button's own flag.
    bool MarkerShown(Button* marker) { return marker->node().parent()->parent()->activeSelf(); }
    static Button* ButtonOf(const GameObject& g) { return g->GetComponentInChildren<Button>(); }
    static std::string LabelOf(const GameObject& g) { return g->GetComponentInChildren<TextLabel>()->text; }
};

TEST_F(UpgradePanel, TappingAPlacedMachineOpensItsView) {
    auto machines = PlaceMachines({0, 1});
    // No money at all, to show that the indicator buttons further down stay usable: an empty purse
    // does not disable them. The second machine is opened so that a view stuck on the first one
    // would fail.
    SetMoney(0);
    Open(machines[1]);
    EXPECT_TRUE(fm->_UpgradePanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::UpgradePanel);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::UpgradePanel);
    // Two fields with nearly the same name hold the selection, and both have to follow the click.
    EXPECT_EQ(fm->_SelectedMachineInfo, machines[1]);
    EXPECT_EQ(fm->_SelectedMaschineInfo, machines[1]);
    EXPECT_EQ(record()._SelectedMachineInfo, machines[1]);
    // No values were set for this machine, so 60, 7 and 70 are what a newly placed one starts
    // with.
    EXPECT_EQ(fm->_IncreaseEfficiencyText->text, "60%");
    EXPECT_EQ(fm->_IncreaseAusschussText->text, "7%");
    EXPECT_EQ(fm->_IncreaseAccesabilityText->text, "70%");
    for (const GameObject* b :
         {&fm->_IncreaseEfficiencyButton, &fm->_IncreaseAusschussButton, &fm->_IncreaseAccesabilityButton}) {
        EXPECT_TRUE(ButtonOf(*b)->interactable);
        EXPECT_EQ(LabelOf(*b), "Verbessern");
    }
}

// One row holds the values given to the machine, the texts they must produce and, per indicator,
// whether its button is at the limit. Efficiency and availability end at a maximum; scrap is
// better when lower, so it ends at a minimum.
struct ShownValues {
    PerformanceValues values;
    const char* eff;
    const char* scrap;
    const char* avail;
    bool effAtLimit, scrapAtLimit, availAtLimit;
};

// WithParamInterface is used instead of TestWithParam because the base fixture already derives
// from ::testing::Test, and TestWithParam would bring in that base a second time.
class UpgradePanelValues : public UpgradePanel, public ::testing::WithParamInterface<ShownValues> {};

TEST_P(UpgradePanelValues, ShowsTheMachinesIndicatorsAndLimits) {
    const ShownValues& c = GetParam();
    auto machines = PlaceMachines({0});
    // The values go in before the view opens; the test does not ask an open view to follow a later
    // change.
    fm->MaschineInfoToUpgrades->Set(machines[0], c.values);
    Open(machines[0]);
    EXPECT_EQ(fm->_IncreaseEfficiencyText->text, c.eff);
    EXPECT_EQ(fm->_IncreaseAusschussText->text, c.scrap);
    EXPECT_EQ(fm->_IncreaseAccesabilityText->text, c.avail);
    EXPECT_EQ(ButtonOf(fm->_IncreaseEfficiencyButton)->interactable, !c.effAtLimit);
    EXPECT_EQ(LabelOf(fm->_IncreaseEfficiencyButton), c.effAtLimit ? "Maximum erreicht" : "Verbessern");
    EXPECT_EQ(ButtonOf(fm->_IncreaseAusschussButton)->interactable, !c.scrapAtLimit);
    EXPECT_EQ(LabelOf(fm->_IncreaseAusschussButton), c.scrapAtLimit ? "Minimum erreicht" : "Verbessern");
    EXPECT_EQ(ButtonOf(fm->_IncreaseAccesabilityButton)->interactable, !c.availAtLimit);
    EXPECT_EQ(LabelOf(fm->_IncreaseAccesabilityButton), c.availAtLimit ? "Maximum erreicht" : "Verbessern");
    // Packing the three current fields into one PerformanceValues compares them with the input in
    // a single check, unrounded, unlike the texts.
    EXPECT_EQ(PerformanceValues(fm->_CurrentEfficiency, fm->_CurrentAusschuss, fm->_CurrentAcessability),
              c.values);
}

// The rows stand on both sides of each limit: efficiency 90 is at it and 89 is not, scrap 1 is and
// 1.5 is not, availability 95 is and 94 is not. They also fix the number format: 6.5 prints as
// "6,5%" with a decimal comma, 6 as "6%" without decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradePanelValues,
    ::testing::Values(ShownValues{{60, 6.5f, 70}, "60%", "6,5%", "70%", false, false, false},
                      ShownValues{{61, 6, 71}, "61%", "6%", "71%", false, false, false},
                      ShownValues{{90, 1, 94}, "90%", "1%", "94%", true, true, false},
                      ShownValues{{89, 1.5f, 95}, "89%", "1,5%", "95%", false, false, true}));

TEST_F(UpgradePanel, ReopeningForAnotherMachineReplacesValuesAndButtonStates) {
    auto machines = PlaceMachines({0, 1});
    fm->MaschineInfoToUpgrades->Set(machines[0], PerformanceValues(90, 1, 95));
    Open(machines[0]);
    // Proves that the button really was disabled; otherwise finding it enabled after the switch
    // would not show that the state was renewed.
    ASSERT_FALSE(ButtonOf(fm->_IncreaseEfficiencyButton)->interactable);
    Open(machines[1]);
    EXPECT_EQ(fm->_SelectedMachineInfo, machines[1]);
    EXPECT_EQ(fm->_IncreaseEfficiencyText->text, "60%");
    EXPECT_TRUE(ButtonOf(fm->_IncreaseEfficiencyButton)->interactable);
    EXPECT_EQ(LabelOf(fm->_IncreaseAusschussButton), "Verbessern");
}

TEST_F(UpgradePanel, SlotMarkersFollowTheMachinesWorkers) {
    auto machines = PlaceMachines({0, 1});
    // Exactly two workers at 200 each, so the balance runs 400, 200, 0.
    SetMoney(400);
    Open(machines[0]);
    EXPECT_FALSE(MarkerShown(fm->_Worker1ActivatedButton));
    EXPECT_FALSE(MarkerShown(fm->_Worker2ActivatedButton));

    // The second slot is filled first, which shows that a worker goes into the slot tapped and not
    // into the lowest free one.
    Click(SlotButton(2));
    EXPECT_TRUE(machines[0]->IsWorkerActivated(2));
    EXPECT_FALSE(MarkerShown(fm->_Worker1ActivatedButton));
    EXPECT_TRUE(MarkerShown(fm->_Worker2ActivatedButton));
    // These flags describe the machine in view, not the whole hall: they turn false again below
    // when an unstaffed machine is opened, although this one keeps its workers.
    EXPECT_TRUE(fm->_Worker2Activated);
    EXPECT_TRUE(record()._Worker2Activated);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 200);

    Click(SlotButton(1));
    EXPECT_TRUE(MarkerShown(fm->_Worker1ActivatedButton));
    EXPECT_TRUE(record()._Worker1Activated);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 0);
    EXPECT_EQ(machines[0]->WorkerAmount(), 2);

    // The other machine has nobody: both markers go.
    Open(machines[1]);
    EXPECT_FALSE(MarkerShown(fm->_Worker1ActivatedButton));
    EXPECT_FALSE(MarkerShown(fm->_Worker2ActivatedButton));
    EXPECT_FALSE(record()._Worker1Activated);
    // Back to the staffed one: both show again.
    Open(machines[0]);
    EXPECT_TRUE(MarkerShown(fm->_Worker1ActivatedButton));
    EXPECT_TRUE(MarkerShown(fm->_Worker2ActivatedButton));
}

TEST_F(UpgradePanel, AFilledSlotOrTooLittleMoneyHiresNobody) {
    auto machines = PlaceMachines({0});
    SetMoney(400);
    Open(machines[0]);
    Click(SlotButton(1));
    // A repeated tap on the filled slot must be free of charge: 400 - 200 leaves 200, not 0.
    Click(SlotButton(1));
    EXPECT_EQ(machines[0]->WorkerAmount(), 1);
    EXPECT_EQ(fm->_CurrentMoneyAmount, 200);
    // One short of the price of 200. Slot 2 is still empty here, so money is the only reason to
    // refuse.
    SetMoney(199);
    Click(SlotButton(2));
    EXPECT_FALSE(machines[0]->IsWorkerActivated(2));
    EXPECT_FALSE(MarkerShown(fm->_Worker2ActivatedButton));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 199);
}

// Pointers to members let one test body read a different price field and level getter for each
// row; they are applied to the machine with the .* operator.
struct TechnicalCase {
    const char* button;
    float MaschineInfo::*price;
    std::int32_t (MaschineInfo::*level)() const;
    float firstPrice, secondPrice;
};

class TechnicalUpgrades : public UpgradePanel, public ::testing::WithParamInterface<TechnicalCase> {};

// Each button shows its price and level, and a tap takes exactly the price shown.
TEST_P(TechnicalUpgrades, EnoughMoneyBuysOneAtThePriceShownAndThePriceRises) {
    const TechnicalCase& c = GetParam();
    auto machines = PlaceMachines({0});
    // The machine keeps its prices as float, while money and labels use whole numbers. The prices
    // in the table are whole, so the cast loses nothing.
    const auto price = static_cast<std::int32_t>(c.firstPrice);
    const auto second = static_cast<std::int32_t>(c.secondPrice);
    SetMoney(price + 1000);
    Open(machines[0]);
    // The label is fetched once and read again after each tap, so the purchase has to rewrite this
    // same label.
    const TextLabel* shown = ViewButton(c.button)->node().Find("Price")->GetComponent<TextLabel>();
    EXPECT_TRUE(TextSeenByPlayer(shown));
    // The text names the level that the next purchase brings. It reads "Stufe 1" before anything
    // is bought; after one purchase the getter returns 1 and the text reads "Stufe 2".
    EXPECT_EQ(shown->text, std::to_string(price) + " VELK$ · Stufe 1");
    Click(ViewButton(c.button));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 1000) << "the price shown, no more, no less";
    EXPECT_EQ(record().currentMoneyAmount, 1000);
    // The outer parentheses are needed because a function call binds tighter than .* does.
    EXPECT_EQ(((*machines[0]).*c.level)(), 1);
    EXPECT_EQ((*machines[0]).*c.price, c.secondPrice);
    EXPECT_EQ(shown->text, std::to_string(second) + " VELK$ · Stufe 2");

    // One short of the new price: nothing changes, and the card says so.
    SetMoney(second - 1);
    Click(ViewButton(c.button));
    EXPECT_EQ(fm->_CurrentMoneyAmount, second - 1);
    EXPECT_EQ(((*machines[0]).*c.level)(), 1);
    EXPECT_EQ((*machines[0]).*c.price, c.secondPrice);
    // Price and shortfall are both in the message. For a second price of 65 the player holds 64,
    // so 1 is lacking.
    EXPECT_TRUE(ErrorShown("Das kostet " + std::to_string(second) + " VELK$.\nDafür fehlen 1 VELK$."));
    EXPECT_EQ(shown->text, std::to_string(second) + " VELK$ · Stufe 2");
}

// Every card in the hall has a name of its own, by its place, kept over a
// restart; the machine view names the machine it shows, and its type.
TEST_F(UpgradePanel, EveryHallCardHasItsOwnNameAndTheViewNamesItsMachine) {
    // Two machines of each type, so that a name made from the type alone would appear twice. With
    // four places to a row, the "Maschine 13" expected below is the first place of the fourth row.
    auto machines = PlaceMachines({0, 0, 1, 1, 2, 2});
    std::map<std::string, std::string> typeByName;
    for (const MaschineInfoPtr& m : machines) {
        const TextLabel* name = ElemOf(m)._NameText;
        ASSERT_TRUE(TextSeenByPlayer(name));
        const std::string type =
            texts::kBuildMachineTitles[static_cast<std::size_t>(toInt(m->MaschineType()))];
        // emplace returns false in its second member when the key is already there, which is how a
        // repeated name is caught.
        EXPECT_TRUE(typeByName.emplace(name->text, type).second) << "two cards read " << name->text;
        Open(m);
        EXPECT_EQ(fm->_UpgradeTitleText->text, name->text + " · " + type);
        EXPECT_TRUE(TextSeenByPlayer(fm->_UpgradeTitleText));
        Click(CloseButton());
    }
    EXPECT_EQ(typeByName.size(), 6u);
    // Row by row from the top left: the first place is 1, the one below it 5.
    EXPECT_EQ(ElemOf(machines[0])._NameText->text, "Maschine 13");

    Restart();
    // Names are collected anew from the restarted scene. Comparing whole maps also catches a name
    // that moved to a machine of another type, and a duplicate, which would leave fewer entries.
    std::map<std::string, std::string> after;
    for (auto [record, object] : fm->ObjectByMachineInfo)
        after.emplace(object->GetComponent<MaschinenElem>()->_NameText->text,
                      texts::kBuildMachineTitles[static_cast<std::size_t>(toInt(record->MaschineType()))]);
    EXPECT_EQ(after, typeByName);
}

// Each second price is the first one raised by 30 percent: 50 becomes 65, 70 becomes 91, 80
// becomes 104 and 100 becomes 130.
INSTANTIATE_TEST_SUITE_P(
    Cases, TechnicalUpgrades,
    ::testing::Values(TechnicalCase{"UpgradeDegredationButton", &MaschineInfo::_DegredationUpgradeCost,
                                    &MaschineInfo::DegredationUpgradeLevel, 50, 65},
                      TechnicalCase{"UpgradeEfficiencyButton", &MaschineInfo::_EfficiencyUpgradeCost,
                                    &MaschineInfo::EfficiencyUpgradeLevel, 70, 91},
                      TechnicalCase{"UpgradeReliabilityButton", &MaschineInfo::_ReliabilityUpgradeCost,
                                    &MaschineInfo::ReliabilityUpgradeLevel, 80, 104},
                      TechnicalCase{"UpgradeMaxTimeUseButton", &MaschineInfo::_MaxTimeFirstUpgradeCost,
                                    &MaschineInfo::MaxTimeUpgradeLevel, 100, 130}));

TEST_F(UpgradePanel, FortyNineMoneyBuyNoDegradationUpgrade) {
    auto machines = PlaceMachines({0});
    // One below the first price of 50.
    SetMoney(49);
    Open(machines[0]);
    const float before = machines[0]->DegredationPerSecound();
    Click(ViewButton("UpgradeDegredationButton"));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 49);
    EXPECT_EQ(machines[0]->DegredationUpgradeLevel(), 0);
    EXPECT_EQ(machines[0]->DegredationPerSecound(), before);
}

TEST_F(UpgradePanel, ClosingAfterTheThirdWorkerPointsAtTheStoreOnce) {
    auto machines = PlaceMachines({0, 1});
    // Pays for three workers at 200. A machine holds two, so the third has to go to the other
    // machine.
    SetMoney(600);
    Open(machines[0]);
    Click(SlotButton(1));
    Click(SlotButton(2));
    Open(machines[1]);
    Click(SlotButton(1));
    ASSERT_EQ(fm->_ArbeiterAnzahl, 3);
    // The third hire alone must not bring up the notice; it is the closing that does.
    ASSERT_FALSE(fm->_NotifyPanel->shown());
    Click(CloseButton());
    EXPECT_FALSE(fm->_UpgradePanel->shown());
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::None);
    EXPECT_EQ(record()._OpenPanel, PanelTypes::None);
    EXPECT_TRUE(fm->_NotifyPanel->shown());
    EXPECT_EQ(
        fm->_NotifyPanelText->text,
        "Zur Herstellung der Batterien, benötigen wir entsprechende Rohstoffe.\n\nDiese können im Bereich "
        "Rohstoffe erworben werden.");
    EXPECT_EQ(fm->_ArrowsCGS[2]->alpha, 1);
    // The recorded flag marks the notice as given, and the second close below has to stay silent.
    EXPECT_TRUE(record()._WorkerNotificationgiven);

    // A second close shows nothing new.
    DeaktivatePanel(fm->_NotifyPanel);
    // The arrow is put out by hand so that the last check can tell whether the second close lights
    // it again.
    fm->_ArrowsCGS[2]->alpha = 0;
    Open(machines[1]);
    Click(CloseButton());
    EXPECT_FALSE(fm->_NotifyPanel->shown());
    EXPECT_EQ(fm->_ArrowsCGS[2]->alpha, 0);
}

TEST_F(UpgradePanel, OpeningAnotherPanelClosesTheView) {
    auto machines = PlaceMachines({0});
    Open(machines[0]);
    Click(parts.navMaterials);
    EXPECT_FALSE(fm->_UpgradePanel->shown());
    // The store has to be the final value: a close that reset the field to None after the store
    // had set it would fail here.
    EXPECT_EQ(fm->_OpenPanel, PanelTypes::StorePanel);
}

} // namespace
} // namespace akk::testing
