// The performance indicators of a machine: one step per purchase from the
// machine view, their limits, and the shorter run of the contracts the
// improved machines work for.
#include "contracts/ContractsFixture.h"

#include <gtest/gtest.h>

namespace akk::testing {
namespace {

// Works on the machine view of the real scene: machines are placed, one is opened by a tap in the
// factory, and taps on the view's buttons then apply to that machine.
class Indicators : public ContractsFixture {
protected:
    // Machines of the given types on the floor, back in the factory view.
    std::vector<MaschineInfoPtr> Machines(const std::vector<std::int32_t>& types) {
        PlaceMachines(types);
        LeaveBuildMode();
        std::vector<MaschineInfoPtr> out;
        for (std::size_t i = 0; i < types.size(); ++i)
            out.push_back(RecordAt(Centre(static_cast<std::int32_t>(i))));
        return out;
    }
    // Centre(n) is the key of the nth machine, so n follows the order of the types given to
    // Machines.
    void Open(std::int32_t n) { Click(fm->Instantiated3DMaschines.at(Centre(n))->GetComponent<Button>()); }
    static Button* ButtonOf(const GameObject& g) { return g->GetComponentInChildren<Button>(); }
    static std::string LabelOf(const GameObject& g) { return g->GetComponentInChildren<TextLabel>()->text; }
    void Tap(const GameObject& g, int times = 1) {
        for (int i = 0; i < times; ++i)
            Click(ButtonOf(g));
    }
    Node* CardOfView() { return fm->_UpgradePanel->node().GetChild(0); }
    // Returns a copy, so a later purchase does not change a value already read. The machine must
    // have an entry in the table.
    PerformanceValues Entry(const MaschineInfoPtr& r) { return *fm->MaschineInfoToUpgrades->TryGet(r); }
};

// An indicator's button in the machine view and the text that shows its value.
struct Indicator {
    // Pointers to members let the constant case table name fields of a manager that exists only
    // once a test runs.
    GameObject FaktoryManager::*button;
    TextLabel* FaktoryManager::*text;
};
constexpr Indicator kEff{&FaktoryManager::_IncreaseEfficiencyButton,
                         &FaktoryManager::_IncreaseEfficiencyText};
constexpr Indicator kScrap{&FaktoryManager::_IncreaseAusschussButton,
                           &FaktoryManager::_IncreaseAusschussText};
constexpr Indicator kAvail{&FaktoryManager::_IncreaseAccesabilityButton,
                           &FaktoryManager::_IncreaseAccesabilityText};

// One indicator, from a value, with some money, one tap on its button.
struct StepCase {
    const char* name;
    Indicator indicator;
    PerformanceValues before;
    std::int32_t money;
    PerformanceValues after;
    const char* shown;
    const char* buttonText;
    // Only the limit disables the button. With too little money, as at 99 for a step of 100, it
    // stays enabled and the tap is refused.
    bool enabled;
};

class IndicatorStep : public Indicators, public ::testing::WithParamInterface<StepCase> {};

TEST_P(IndicatorStep, OneTapBuysOneStepUntilTheLimit) {
    const StepCase& c = GetParam();
    auto m = Machines({0});
    // The starting values must be in the table before the view opens. In the cases that are too
    // dear nothing is bought, yet the manager's current values must match them afterwards.
    fm->MaschineInfoToUpgrades->Set(m[0], c.before);
    Open(0);
    SetMoney(c.money);
    Tap(fm->*c.indicator.button);
    // Whether the step is bought follows from the case itself: before and after differ only then.
    // ScrapToHalf goes from 7 to 6.5, so its 150 must shrink to 50.
    const bool bought = c.after != c.before;
    EXPECT_EQ(fm->_CurrentMoneyAmount, bought ? c.money - 100 : c.money);
    EXPECT_EQ(record().currentMoneyAmount, fm->_CurrentMoneyAmount);
    EXPECT_EQ(Entry(m[0]), c.after);
    EXPECT_EQ(PerformanceValues(fm->_CurrentEfficiency, fm->_CurrentAusschuss, fm->_CurrentAcessability),
              c.after);
    EXPECT_EQ((fm->*c.indicator.text)->text, c.shown);
    EXPECT_EQ(LabelOf(fm->*c.indicator.button), c.buttonText);
    EXPECT_EQ(ButtonOf(fm->*c.indicator.button)->interactable, c.enabled);
    // The record's three current values are compared only after a purchase; for a refused step the
    // test makes no claim about them.
    if (bought) {
        EXPECT_EQ(PerformanceValues(record()._CurrentEfficiency, record()._CurrentAusschuss,
                                    record()._CurrentAcessability),
                  c.after);
        EXPECT_EQ(record().MaschineInfoToUpgrades, fm->MaschineInfoToUpgrades);
    }
}

// clang-format off
constexpr StepCase kStepCases[] = {
    // name                 which   before          money after          shown  button             enabled
    {"EfficiencyFromNew",   kEff,   {60, 7, 70},    100, {61, 7, 70},    "61%",  "Verbessern",       true},
    {"EfficiencyToLimit",   kEff,   {89, 7, 70},    100, {90, 7, 70},    "90%",  "Maximum erreicht", false},
    {"EfficiencyTooDear",   kEff,   {60, 7, 70},    99,  {60, 7, 70},    "60%",  "Verbessern",       true},
    {"ScrapToHalf",         kScrap, {60, 7, 70},    150, {60, 6.5f, 70}, "6,5%", "Verbessern",       true},
    {"ScrapToWhole",        kScrap, {60, 6.5f, 70}, 100, {60, 6, 70},    "6%",   "Verbessern",       true},
    {"ScrapToLimit",        kScrap, {60, 1.5f, 70}, 100, {60, 1, 70},    "1%",   "Minimum erreicht", false},
    {"AvailabilityTooDear", kAvail, {60, 7, 94},    99,  {60, 7, 94},    "94%",  "Verbessern",       true},
    {"AvailabilityToLimit", kAvail, {60, 7, 94},    250, {60, 7, 95},    "95%",  "Maximum erreicht", false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, IndicatorStep, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(Indicators, LimitsAreReachedAfterTheirStepsAndCostNoMore) {
    auto m = Machines({0});
    Open(0);
    SetMoney(10000);
    // Each count is one tap more than the steps available: 60 to 90 takes 30, 7 down to 1 in
    // halves takes 12, and 70 to 95 takes 25. The extra tap meets a disabled button and must cost
    // nothing.
    Tap(fm->_IncreaseEfficiencyButton, 31);
    Tap(fm->_IncreaseAusschussButton, 13);
    Tap(fm->_IncreaseAccesabilityButton, 26);
    EXPECT_EQ(Entry(m[0]), PerformanceValues(90, 1, 95));
    // 67 steps at 100 each cost 6700, which leaves 3300.
    EXPECT_EQ(fm->_CurrentMoneyAmount, 10000 - 3000 - 1200 - 2500);
    // Called directly (not through the disabled button), a step past the limit is refused too.
    fm->IncreaseEfficiency();
    fm->IncreaseAusschuss();
    fm->IncreaseAcessability();
    EXPECT_EQ(Entry(m[0]), PerformanceValues(90, 1, 95));
    EXPECT_EQ(fm->_CurrentMoneyAmount, 3300);
}

TEST_F(Indicators, StepsChangeOnlyTheMachineShown) {
    // No money is set here, so what is left after placing must cover the three steps.
    auto m = Machines({0, 1});
    Open(0);
    Tap(fm->_IncreaseEfficiencyButton, 2);
    Open(1);
    // The second machine must show its own 60%, not the 62% just bought for the first.
    EXPECT_EQ(fm->_IncreaseEfficiencyText->text, "60%");
    Tap(fm->_IncreaseAusschussButton);
    EXPECT_EQ(Entry(m[0]), PerformanceValues(62, 7, 70));
    EXPECT_EQ(Entry(m[1]), PerformanceValues(60, 6.5f, 70));
    Open(0);
    EXPECT_EQ(fm->_IncreaseEfficiencyText->text, "62%");
    EXPECT_EQ(fm->_IncreaseAusschussText->text, "7%");
}

TEST_F(Indicators, ImprovedMachinesShortenTheirContractsRun) {
    Machines({0, 1, 2});
    Open(0);
    Tap(fm->_IncreaseEfficiencyButton, 10); // 70
    Tap(fm->_IncreaseAusschussButton, 4);   // 5
    Open(1);
    Tap(fm->_IncreaseAccesabilityButton, 7); // 77
    // Machine 2 is improved too, but the contract does not book it.
    Open(2);
    // These steps would take machine 2 to 90 and pull the averages up if it were counted by
    // mistake.
    Tap(fm->_IncreaseEfficiencyButton, 30);
    Click(CardOfView()->Find("CloseButton")->GetComponent<Button>());

    // One machine each of types 0 and 1 is asked for and none of type 2, which is why machine 2
    // stays out of the averages.
    AufgabePtr c = Offer(4, 10, {1, 1, 0});
    Provide(*c);
    Accept();
    ASSERT_TRUE(Running(c));
    // Averages 65, 6, 73.5: 5/100 + 1/20 + 3.5/116.66666 = 0.13 of 400 s.
    EXPECT_NEAR(fm->_TimeLeftUntilContractFinish, 348.0f, 0.01f);
}

} // namespace
} // namespace akk::testing
