/*
 * Builds the MES card with its five module entries, the buy button on the level-up card and the
 * choice between maintenance and MES software. The buttons only call the controller, which gets
 * the groups, texts and prices it needs through its own fields. Its lists are filled in module
 * order, so a position in them is the module's number. The level-up panel has to exist beforehand,
 * or its buy button is left out.
 */
#include "scene/MesScenes.h"

#include "core/Balance.h"
#include "core/GameTexts.h"

#include <string>

namespace akk {

using namespace scenekit;

namespace {

constexpr Color kBoughtColor{0.36f, 0.66f, 0.38f, 1};
constexpr Color kLockColor{0.25f, 0.27f, 0.31f, 1};

void BuildModuleEntry(World& w, FaktoryManager& fm, Node& card, std::int32_t i) {
    const auto m = static_cast<std::size_t>(i);
    // Centres the five entries on the card: x runs -560, -280, 0, 280, 560, and entries 260 wide
    // leave gaps of 20.
    const float x = (static_cast<float>(i) - 2) * 280;
    Node& entry =
        Box(w, std::string("MESModule") + std::to_string(i), &card, {0.5f, 1}, {260, 600}, {x, -120});
    Paint(entry, {0.92f, 0.93f, 0.95f, 1}, "", 16);
    Node& picture = Box(w, "Picture", &entry, {0.5f, 1}, {112, 112}, {0, -14});
    Paint(picture, {1, 1, 1, 1}, "mes_module_" + std::to_string(i), 14);
    TextLabel& name =
        Label(w, "Name", &entry, texts::kMesModuleNames[m], 28, {0.5f, 1}, {240, 70}, {0, -172});
    name.bold = true;
    Label(w, "Price", &entry, std::to_string(balance::kMESModulePrices[m]) + texts::kCurrency, 30, {0.5f, 1},
          {240, 44}, {0, -246})
        .color = kPalette.accent;
    // What the module keeps from happening, in the glossary's words.
    Label(w, "Prevents", &entry, std::string(texts::kMesModulePrevents[m]), 21, {0.5f, 1}, {232, 170},
          {0, -296});

    // Shown once an event this module prevents has struck in this game, in
    // the gap between the picture and the name, covering neither.
    Node& struck = Box(w, "Struck", &entry, {0.5f, 1}, {244, 40}, {0, -129});
    Paint(struck, kPalette.error, "", 10).raycastTarget = false;
    TextLabel& struckText =
        Label(w, "Text", &struck, std::string(texts::kMesEventsStruck), 22, {0.5f, 0.5f}, {236, 36});
    struckText.bold = true;
    struckText.color = kPalette.textLight;
    PanelGroup& struckGroup = struck.AddComponent<PanelGroup>();
    // Starts invisible and lets taps through, so the mark does not get in the way before it is
    // needed.
    struckGroup.alpha = 0;
    struckGroup.blocksRaycasts = false;

    // Buy button: hidden until the module is unlocked.
    Button& buy = MakeButton(w, "BuyButton", &entry, texts::kMesBuy, {0.5f, 0}, {220, 96}, {0, 20});
    PanelGroup& buyGroup = buy.node().AddComponent<PanelGroup>();
    buyGroup.Hide();
    // The module number is captured by value because i ends with this call, while the controller
    // is held by reference and must outlive the button.
    buy.AddListener([&fm, i] { fm.BuyMESModule(i); });
    // Nothing in these lists names the module, so both must be added to exactly once per entry and
    // in the same order.
    fm._MESBuyButton.Add(&buyGroup);
    fm._MESBuyButtonTexts.Add(buy.node().GetComponentInChildren<TextLabel>());

    // Lock over the buy button's place: it names the level that unlocks the
    // module and leaves what the module does readable above it.
    Node& lock = Box(w, "Lock", &entry, {0.5f, 0}, {260, 128});
    Paint(lock, kLockColor, "lock", 16);
    Label(w, "LockText", &lock, texts::kMesLockLevel + std::to_string(i + 2), 34, {1, 0.5f}, {150, 60},
          {-12, 0})
        .color = kPalette.textLight;
    PanelGroup& lockGroup = lock.AddComponent<PanelGroup>();
    // Passes the same level as the text above shows: module 0 gives level 2, module 4 gives level
    // 6. The two expressions have to change together.
    lock.AddComponent<Button>().AddListener([&fm, i] { fm.LockMESButtonPressed(i + 2); });
    fm._MESLocks.Add(&lockGroup);
}

void BuildLevelUpBuyButton(World& w, FaktoryManager& fm) {
    // Without the level-up panel there is no card to build on, and the controller's handle to this
    // button stays unset.
    if (!fm._LevelAufstiegPanel)
        return;
    Node& card = CardOf(*fm._LevelAufstiegPanel);
    Button& b =
        MakeButton(w, "BuyMESOnLevelUpButton", &card, texts::kMesBuy, {0.5f, 0}, {280, 96}, {200, 40});
    b.node().AddComponent<PanelGroup>();
    // The module is read from the controller at the moment of the tap, not when the button is
    // built, so this one button serves whichever module is current. The buttons in the entries
    // have theirs fixed.
    b.AddListener([&fm] { fm.BuyMESModule(fm._LevelAufstiegElemText); });
    fm.buyMESOnLevelUpButton = b.node().handle();
}

// Hangs under the messages layer, not under the panels as the MES card does. No button here hides
// the panel itself; each leaves that to the controller method it calls.
void BuildDualChoicePanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "DualChoicePanel", parts.messages, texts::kDualChoiceTitle, {1100, 520});
    fm._DualChoicePanel = &panel;
    Node& card = CardOf(panel);
    Label(w, "Text", &card, texts::kDualChoiceText, 32, {0.5f, 1}, {960, 180}, {0, -120});
    MakeButton(w, "WartungButton", &card, texts::kDualChoiceMaintenance, {0.5f, 0}, {400, 96}, {-220, 40})
        .AddListener([&fm] { fm.WartungBezahlen(); });
    MakeButton(w, "MESButton", &card, texts::kDualChoiceMes, {0.5f, 0}, {400, 96}, {220, 40})
        .AddListener([&fm] { fm.SwapTMESPanel(); });
    CloseButton(w, card).AddListener([&fm] { fm.DeaktivateDualPanel(); });
}

} // namespace

void BuildMesPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    fm._MESPanelCG = &CardPanel(w, "MESPanel", parts.panels, texts::kMesTitle);
    Node& card = CardOf(*fm._MESPanelCG);
    CloseButton(w, card).AddListener([&fm] { fm.DeactivateMESPanel(); });
    fm._BoughtColorMES = kBoughtColor;
    // The price labels are made from this same table, so the controller and the card work from the
    // same figures.
    for (std::int32_t price : balance::kMESModulePrices)
        fm._MESModulePrices.Add(price);
    // The count must match the name, price and prevention tables, which each entry indexes with i.
    for (std::int32_t i = 0; i < 5; ++i)
        BuildModuleEntry(w, fm, card, i);
    BuildLevelUpBuyButton(w, fm);
    BuildDualChoicePanel(w, fm, parts);
    if (parts.navMES)
        parts.navMES->AddListener([&fm] { fm.ActivateMESPanel(); });
}

} // namespace akk
