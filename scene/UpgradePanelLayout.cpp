/*
 * Builds the card of the machine view and binds its controls to the FaktoryManager. Two constant
 * tables hold captions, node names and member pointers, so that one loop can make rows that fill
 * different fields and call different purchases. The loops also append groups and price labels to
 * the controller's lists, where the position in the list follows the order of the loop.
 * BuildUpgradePanel makes the card first, since the other builders place their nodes in it.
 */
#include "core/GameTexts.h"
#include "scene/UpgradeScenes.h"

#include <array>
#include <string>

namespace akk {

using namespace scenekit;

namespace {

// The member pointers name fields and a method of the controller without needing an instance,
// which lets the table be constexpr; BuildIndicatorRows applies them to its fm.
struct IndicatorRow {
    const char* caption;
    TextLabel* FaktoryManager::*text;
    GameObject FaktoryManager::*button;
    void (FaktoryManager::*buy)();
    // Prefix of the row's node names, as in IncreaseEfficiencySection and
    // IncreaseEfficiencyButton.
    const char* name;
};
// Order of the MES sections: Machine Monitoring reveals efficiency, Equipment
// Management availability, Quality Management scrap.
constexpr std::array<IndicatorRow, 3> kRows = {{
    {texts::kMachineEfficiency, &FaktoryManager::_IncreaseEfficiencyText,
     &FaktoryManager::_IncreaseEfficiencyButton, &FaktoryManager::IncreaseEfficiency, "IncreaseEfficiency"},
    {texts::kMachineAvailability, &FaktoryManager::_IncreaseAccesabilityText,
     &FaktoryManager::_IncreaseAccesabilityButton, &FaktoryManager::IncreaseAcessability,
     "IncreaseAccesability"},
    {texts::kMachineScrap, &FaktoryManager::_IncreaseAusschussText, &FaktoryManager::_IncreaseAusschussButton,
     &FaktoryManager::IncreaseAusschuss, "IncreaseAusschuss"},
}};

struct TechnicalUpgrade {
    const char* name;
    const char* text;
    void (FaktoryManager::*buy)();
};
// The order sets both the place from left to right and the index of the price label in
// _UpgradePriceTexts, so reordering entries moves both.
constexpr std::array<TechnicalUpgrade, 4> kTechnical = {{
    {"UpgradeDegredationButton", texts::kUpgradeWear, &FaktoryManager::UpgradeDegredation},
    {"UpgradeEfficiencyButton", texts::kUpgradePerformance, &FaktoryManager::UpgradeEfficiency},
    {"UpgradeReliabilityButton", texts::kUpgradeReliability, &FaktoryManager::UpgradeReliability},
    {"UpgradeMaxTimeUseButton", texts::kUpgradeUseTime, &FaktoryManager::UpgradeMaxTimeUse},
}};

void BuildIndicatorRows(World& w, FaktoryManager& fm, Node& card) {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const IndicatorRow& r = kRows[i];
        // The rows start at -130, -250 and -370. At 110 high they leave gaps of 10, and the last
        // one ends at -480, just above the hints at -490.
        const float y = -130 - static_cast<float>(i) * 120;
        // The section is hidden until its module is bought.
        // Narrow enough to end before the worker slots on the right.
        Node& section = Box(w, std::string(r.name) + "Section", &card, {0, 1}, {860, 110}, {40, y});
        PanelGroup& group = section.AddComponent<PanelGroup>();
        group.Hide();
        // Added in row order, so the index in _BuyPanelElements is the row's index in kRows.
        fm._BuyPanelElements.Add(&group);
        Label(w, std::string(r.name) + "Caption", &section, r.caption, 34, {0, 0.5f}, {300, 80}, {40, 0},
              TextAlign::Left);
        fm.*r.text =
            &Label(w, std::string(r.name) + "Text", &section, "0%", 34, {0, 0.5f}, {160, 80}, {350, 0});
        Button& b = MakeButton(w, std::string(r.name) + "Button", &section, texts::kIndicatorImprove,
                               {0, 0.5f}, {300, 96}, {540, 0});
        // The handler keeps its own copy of the member pointer and so does not depend on the
        // loop's variables once the loop has ended.
        void (FaktoryManager::*buy)() = r.buy;
        b.AddListener([&fm, buy] { (fm.*buy)(); });
        fm.*r.button = b.node().handle();
    }
    // The hints lie on top of each other at one position, and at first the alpha lets just the
    // first be seen. Their index in _MachinePanels is that of their text in kMachineModuleHints.
    for (std::size_t i = 0; i < texts::kMachineModuleHints.size(); ++i) {
        Node& hint = Box(w, "MachinePanel" + std::to_string(i), &card, {0, 1}, {1000, 110}, {40, -490});
        PanelGroup& group = hint.AddComponent<PanelGroup>();
        group.alpha = i == 0 ? 1.0f : 0.0f;
        group.blocksRaycasts = false; // a hint only, never in the way of a tap
        fm._MachinePanels.Add(&group);
        Label(w, "Hint", &hint, texts::kMachineModuleHints[i], 26, {0.5f, 0.5f}, {980, 100});
    }
}

// Each slot: a hire button, covered by the filled marker once a worker
// works there. The marker's object two levels above its button is what
// shows and hides.
void BuildWorkerSlots(World& w, FaktoryManager& fm, Node& card) {
    // Slots count from 0 here, while the names and AddWorker count from 1. The 200 wide slots
    // stand at -380 and -160 from the right, which leaves 20 between them.
    for (std::int32_t i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        Node& slot =
            Box(w, "WorkerSlot" + n, &card, {1, 1}, {200, 260}, {-380 + static_cast<float>(i) * 220, -130});
        Paint(slot, {0.93f, 0.94f, 0.95f, 1}, "", 18);
        Label(w, "Caption", &slot, texts::kMachineSlot + n, 26, {0.5f, 1}, {190, 40}, {0, -8});
        MakeButton(w, "AddWorkerButton", &slot, texts::kMachineHire, {0.5f, 0}, {180, 80}, {0, 20})
            .AddListener([&fm, i] { fm.AddWorker(i + 1); });
        // The filled slot covers the whole slot, hire button included.
        Node& filled = Fill(w, "Filled" + n, &slot);
        Paint(filled, {0.93f, 0.94f, 0.95f, 1}, "", 18);
        Paint(Fill(w, "Picture", &filled), {0.93f, 0.94f, 0.95f, 1}, "worker", 18).raycastTarget = false;
        // Starts inactive, so the hire button below it can be seen and tapped while the slot is
        // empty.
        filled.SetActive(false);
        // This level has to stay: from the marker's button, two levels up leads through Figure to
        // the filled node. Without it the same two steps would reach the slot, and hiding that
        // would take the hire button along.
        Node& inner = Fill(w, "Figure", &filled, 10);
        Node& marker = Box(w, "Marker", &inner, {0.5f, 0}, {120, 96}, {0, 10});
        Paint(marker, kPalette.button, "", 14);
        Button& b = marker.AddComponent<Button>();
        (i == 0 ? fm._Worker1ActivatedButton : fm._Worker2ActivatedButton) = &b;
    }
}

void BuildTechnicalUpgrades(World& w, FaktoryManager& fm, Node& card) {
    Label(w, "TechnicalCaption", &card, texts::kUpgradeCaption, 30, {0.5f, 0}, {600, 44}, {0, 140});
    for (std::size_t i = 0; i < kTechnical.size(); ++i) {
        const TechnicalUpgrade& t = kTechnical[i];
        // Centres the four buttons on the card: x is -495, -165, 165 and 495, with 30 between the
        // 300 wide buttons. A fifth entry would need a new offset in place of 1.5.
        const float x = (static_cast<float>(i) - 1.5f) * 330;
        void (FaktoryManager::*buy)() = t.buy;
        Button& b = MakeButton(w, t.name, &card, t.text, {0.5f, 0}, {300, 90}, {x, 40});
        b.AddListener([&fm, buy] { (fm.*buy)(); });
        // The name above, its price and level below.
        Node& name = *b.node().GetChild(0);
        // Relies on MakeButton having put its text label in as the first child. The name's lower
        // edge rises to 42% of the button's height of 90, about 38, and the price below reaches up
        // to 46%, about 41; the insets of both keep the texts apart.
        name.rect.anchorMin = {0, 0.42f};
        name.rect.sizeDelta = {-16, -6};
        name.GetComponent<TextLabel>()->fontSize = 28;
        Node& price = Fill(w, "Price", &b.node(), 6);
        price.rect.anchorMax = {1, 0.46f};
        TextLabel& priceText = price.AddComponent<TextLabel>();
        priceText.fontSize = 22;
        priceText.color = kPalette.textLight;
        fm._UpgradePriceTexts.Add(&priceText);
    }
}

} // namespace

void BuildUpgradePanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "UpgradePanel", parts.panels, texts::kMachineTitle, {1500, 760});
    fm._UpgradePanel = &panel;
    Node& card = CardOf(panel);
    // The card needs a child named Title with a TextLabel, as the result of Find is used without a
    // check.
    fm._UpgradeTitleText = card.Find("Title")->GetComponent<TextLabel>();
    CloseButton(w, card).AddListener([&fm] { fm.DeaktivateUpgradePanel(); });
    BuildIndicatorRows(w, fm, card);
    BuildWorkerSlots(w, fm, card);
    BuildTechnicalUpgrades(w, fm, card);
}

} // namespace akk
