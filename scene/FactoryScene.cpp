#include "scene/FactoryScene.h"

#include "catalogue/AufgabenManager.h"
#include "catalogue/ProduktSheet.h"
#include "core/GameTexts.h"
#include "economy/MaschineInfoSheet.h"
#include "persistence/SaverInformation.h"
#include "scene/BalanceSheets.h"
#include "scene/ContractScenes.h"
#include "scene/EconomyScenes.h"
#include "scene/Feedback.h"
#include "scene/FloorScenes.h"
#include "scene/Licences.h"
#include "scene/MainMenu.h"
#include "scene/MesScenes.h"
#include "scene/NoticePlacement.h"
#include "scene/SaveTransfer.h"
#include "scene/SceneKit.h"
#include "scene/ShellScenes.h"
#include "scene/UpgradeScenes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace akk {

namespace {

using namespace scenekit;

// The navigation bar's buttons, left to right, and where the scene keeps each.
struct NavEntry {
    const char* name;
    const char* text;
    const char* picture;
    Button* FactorySceneParts::*part;
};
constexpr std::array<NavEntry, 7> kNav = {{
    {"NavAuftraege", texts::kNavContracts, "nav_auftraege", &FactorySceneParts::navContracts},
    {"NavAktiveAuftraege", texts::kNavRunningContracts, "nav_aktiv", &FactorySceneParts::navRunningContracts},
    {"NavBauen", texts::kNavBuild, "nav_bauen", &FactorySceneParts::navBuild},
    {"NavMitarbeiter", texts::kNavWorkers, "nav_mitarbeiter", &FactorySceneParts::navWorkers},
    {"NavRohstoffe", texts::kNavMaterials, "nav_rohstoffe", &FactorySceneParts::navMaterials},
    {"NavMES", texts::kNavMes, "nav_mes", &FactorySceneParts::navMES},
    {"NavGlossar", texts::kNavGlossary, "nav_glossar", &FactorySceneParts::navGlossary},
}};
constexpr float kNavWidth = 250, kNavHeight = 130, kNavGap = 14;

float navCentreX(int i) {
    const auto buttons = static_cast<float>(kNav.size());
    const float total = buttons * kNavWidth + (buttons - 1) * kNavGap;
    return (kCanvasWidth - total) / 2 + kNavWidth / 2 + static_cast<float>(i) * (kNavWidth + kNavGap);
}

void BuildTopBar(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    Node& bar = *parts.topBar;
    Paint(bar, kPalette.bar);

    Node& coin = Box(w, "MoneyIcon", &bar, {0, 0.5f}, {80, 80}, {30, 0});
    Paint(coin, kPalette.accent, "coin", 40);
    fm._MoneyText = &Label(w, "MoneyText", &bar, std::string("0") + texts::kCurrency, 44, {0, 0.5f},
                           {380, 90}, {125, 0}, TextAlign::Left);
    fm._MoneyText->color = kPalette.textLight;
    fm._MoneyText->bold = true;

    // Left to right: money, running contracts and their remaining time (built
    // with the running-contracts panel), the level's progress, the star, options.
    Label(w, "ActiveContractsCaption", &bar, texts::kTopBarRunningContracts, 34, {0, 0.5f}, {280, 90},
          {525, 0}, TextAlign::Left)
        .color = kPalette.textLight;
    fm.ActiveContracttext = &Label(w, "ActiveContractsText", &bar, "0", 44, {0, 0.5f}, {70, 90}, {805, 0});
    fm.ActiveContracttext->color = kPalette.textLight;
    fm.ActiveContracttext->bold = true;

    // Level progress: bounds on either side of the slider, the star beside it.
    Node& sliderNode = Box(w, "LevelPointsSlider", &bar, {1, 0.5f}, {300, 28}, {-420, 0});
    Paint(sliderNode, {0.32f, 0.37f, 0.45f, 1}, "slider", 14);
    fm._LevelPointsSlider = &sliderNode.AddComponent<Slider>();
    fm._PointsSliderLeftText =
        &Label(w, "PointsSliderLeftText", &bar, "0", 28, {1, 0.5f}, {100, 40}, {-730, 0}, TextAlign::Right);
    fm._PointsSliderLeftText->color = kPalette.textLight;
    fm._PointsSliderRightText = &Label(w, "PointsSliderRightText", &bar, "4000", 28, {1, 0.5f}, {130, 40},
                                       {-280, 0}, TextAlign::Left);
    fm._PointsSliderRightText->color = kPalette.textLight;
    // Points towards the next level, under the bar.
    Node& points = Box(w, "ExperienceText", &sliderNode, {0.5f, 0}, {360, 34}, {0, -36});
    TextLabel& pointsText = points.AddComponent<TextLabel>();
    pointsText.text = "0 / 4000";
    pointsText.fontSize = 24;
    pointsText.color = kPalette.textLight;

    // The star's anchored position is set at start from the screen's aspect.
    Node& star = *w.Create("LevelStar", &bar);
    star.rect.anchorMin = star.rect.anchorMax = {1, 1};
    // The point the star is placed at lies low in it: the star and its
    // number sit in the bar, only its lower tips hang below.
    star.rect.pivot = {0.5f, 0.25f};
    star.rect.sizeDelta = {100, 100};
    star.rect.anchoredPosition = {-155, -100};
    Paint(star, kPalette.accent, "star");
    fm.LevelStar = star.handle();
    fm._LevelText = &Label(w, "LevelText", &star, "1", 44, {0.5f, 0.5f}, {90, 90});
    fm._LevelText->bold = true;

    parts.optionsButton =
        &MakeButton(w, "OptionsButton", &bar, "", {1, 0.5f}, {96, 96}, {-4, 0}, kPalette.bar);
    Paint(*w.Create("Icon", &parts.optionsButton->node()), kPalette.textLight, "gear");
    parts.optionsButton->AddListener([&fm] { fm.OpenOptionsPanel(); });
}

void BuildNavBar(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    Node& bar = *parts.navBar;
    Paint(bar, kPalette.bar);
    for (int i = 0; i < static_cast<int>(kNav.size()); ++i) {
        const NavEntry& entry = kNav[static_cast<std::size_t>(i)];
        Button& b = MakeButton(w, entry.name, &bar, entry.text, {0, 0.5f}, {kNavWidth, kNavHeight},
                               {navCentreX(i) - kNavWidth / 2, 0});
        Node& label = *b.node().GetChild(0);
        label.rect.anchorMin = {0, 0};
        label.rect.anchorMax = {1, 0.4f};
        label.GetComponent<TextLabel>()->fontSize = 28;
        Node& icon = Box(w, "Icon", &b.node(), {0.5f, 1}, {64, 64}, {0, -10});
        Paint(icon, kPalette.textLight, entry.picture).raycastTarget = false;
        parts.*entry.part = &b;
    }
    parts.navGlossary->AddListener([&fm] { fm.ActivateGlossarPanel(); });
}

// The arrows at the navigation buttons lie above everything, but point at
// nothing while a panel or a message dims the screen, the navigation bar
// with it: they wait until it is gone (the tutorial still decides which one
// shows). The covers are the panels and messages with a visible backdrop.
class NavArrowsOverCover : public Component {
public:
    std::vector<Node*> layers; // what holds the panels and the messages
    PanelGroup* arrows = nullptr;
    void Start() override {
        for (Node* layer : layers)
            for (int i = 0; i < layer->childCount(); ++i) {
                Node& panel = *layer->GetChild(i);
                const Image* backdrop = panel.GetComponent<Image>();
                if (PanelGroup* g = panel.GetComponent<PanelGroup>(); g && backdrop && backdrop->color.a > 0)
                    covers_.push_back(g);
            }
    }
    void Update(float) override {
        const bool covered =
            std::any_of(covers_.begin(), covers_.end(), [](const PanelGroup* g) { return g->shown(); });
        const float alpha = covered ? 0.0f : 1.0f;
        if (arrows->alpha != alpha)
            arrows->alpha = alpha;
    }

private:
    std::vector<PanelGroup*> covers_;
};

void BuildArrows(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    Node* layer = parts.arrows;
    NavArrowsOverCover& cover = layer->AddComponent<NavArrowsOverCover>();
    cover.layers = {parts.panels, parts.messages};
    cover.arrows = &layer->AddComponent<PanelGroup>();
    cover.arrows->blocksRaycasts = false;
    // Tips on the top edge of the navigation buttons.
    const float y = (160 + kNavHeight) / 2 - kArrowOverlap;
    auto atNav = [&](const char* name, int button) -> PanelGroup* {
        return &ArrowOnto(w, name, layer, {0, 0}, {navCentreX(button), y});
    };
    // 0 contract board, 1 build mode, 2 store, 3 MES software.
    fm._ArrowsCGS.Add(atNav("ArrowAuftraege", 0));
    fm._ArrowsCGS.Add(atNav("ArrowBauen", 2));
    fm._ArrowsCGS.Add(atNav("ArrowRohstoffe", 4));
    fm._ArrowsCGS.Add(atNav("ArrowMES", 5));
    fm._TimeArrowCG = atNav("ArrowAktiveAuftraege", 1);
    // 0 at the workers button; 1 on the hire button, inside the workers panel
    // so that it shows only while the panel does.
    fm._PurchaseWorkerArrows.Add(atNav("ArrowMitarbeiter", 3));
    Node& hire = fm._BuyWorkersButton->node();
    const Vec2 hireTop{hire.rect.anchoredPosition.x, hire.rect.anchoredPosition.y + hire.rect.sizeDelta.y};
    fm._PurchaseWorkerArrows.Add(&ArrowOnto(w, "ArrowEinstellen", &CardOf(*fm._WorkersPanelCG), {0.5f, 0},
                                            {hireTop.x, hireTop.y - kArrowOverlap}));
}

void BuildMessagePanels(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    // Notice: the production manager with a speech bubble, placed by what is
    // on screen so that it covers no button and no counter (NoticePlacement).
    // Its whole rectangle takes taps, the gaps between its pictures too, so
    // that nothing under it is pressed by accident while it is read.
    Node& speaker = Box(w, "NotifyPanel", parts.messages, {1, 1}, {1180, 460}, {-20, -130});
    Paint(speaker, {0, 0, 0, 0});
    fm._NotifyPanel = &speaker.AddComponent<PanelGroup>();
    fm._NotifyPanel->Hide();
    Node& manager = Box(w, "Produktionsleiterin", &speaker, {1, 0}, {260, 420}, {0, 0});
    Paint(manager, {0.35f, 0.55f, 0.75f, 1}, "manager", 20);
    Node& bubble = Box(w, "Bubble", &speaker, {0, 0}, {860, 460}, {0, 0});
    Paint(bubble, kPalette.card, "bubble", 28);
    Node& tail = Box(w, "BubbleTail", &speaker, {0, 0}, {44, 90}, {856, 220});
    Paint(tail, kPalette.card, "bubble_tail").raycastTarget = false;
    fm._NotifyPanelText =
        &Label(w, "NotifyPanelText", &bubble, "", 30, {0.5f, 1}, {780, 300}, {0, -34}, TextAlign::Left);
    parts.notifyContinueButton = &MakeButton(w, "NotifyContinueButton", &bubble, texts::kNoticeContinue,
                                             {1, 0}, {240, 96}, {-36, 30}, kPalette.accent);
    parts.notifyContinueButton->AddListener([&fm] { fm.NotifyPanelContinue(); });
    BuildNoticePlacement(w, fm, parts, speaker);

    PanelGroup& error = CardPanel(w, "ErrorPanel", parts.messages, texts::kErrorTitle, {1000, 520});
    fm._ErrorPanel = &error;
    Node& card = CardOf(error);
    // Above the bottom of the cards below it, where their main buttons are.
    card.rect.anchoredPosition = {0, 20};
    Node& stripe = Box(w, "Accent", &card, {0.5f, 1}, {1000, 16}, {0, 0});
    Paint(stripe, kPalette.error);
    fm._ErrorPanelText =
        &Label(w, "ErrorPanelText", &card, "", 34, {0.5f, 0.5f}, {880, 260}, {0, 20}, TextAlign::Center);
    Button& ok =
        MakeButton(w, "ErrorOkButton", &card, texts::kErrorOk, {0.5f, 0}, {260, 96}, {0, 30}, kPalette.error);
    ok.AddListener([&fm] { fm.DisableErrorPanel(); });
    fm._ErrorOkButton = &ok.node();
    // Trying again builds the hall afresh, which reads the save once more.
    Button& retry = MakeButton(w, "ErrorRetryButton", &card, texts::kErrorRetry, {0.5f, 0}, {420, 96},
                               {0, 30}, kPalette.error);
    retry.AddListener([&w] { OpenFactory(w); });
    fm._ErrorRetryButton = &retry.node();
    retry.node().SetActive(false);
}

// The question goes with the options panel: closed any way (its button, Esc),
// the panel opens again without it.
class AskedWithPanel : public Component {
public:
    PanelGroup* panel = nullptr;
    PanelGroup* question = nullptr;
    void Update(float) override {
        if (question->shown() && !panel->shown())
            question->Hide();
    }
};

// Starting over destroys the whole factory: the options panel's button first
// asks, and only texts::kResetConfirm runs the reset.
void BuildResetConfirmation(World& w, FaktoryManager& fm, PanelGroup& options) {
    Node& card = CardOf(options);
    Button& reset = MakeButton(w, "ResetButton", &card, texts::kResetButton, {0.5f, 0}, {560, 100}, {0, 210},
                               kPalette.error);
    Node& dialog = Fill(w, "ResetConfirmPanel", &options.node());
    Paint(dialog, kPalette.dim);
    PanelGroup& group = dialog.AddComponent<PanelGroup>();
    group.Hide();
    Node& box = Box(w, "Card", &dialog, {0.5f, 0.5f}, {1000, 480});
    Paint(box, kPalette.card, "card", 28);
    Node& stripe = Box(w, "Accent", &box, {0.5f, 1}, {1000, 16});
    Paint(stripe, kPalette.error);
    Label(w, "Question", &box, texts::kResetQuestion, 34, {0.5f, 1}, {880, 260}, {0, -50});
    Button& yes = MakeButton(w, "ResetConfirmButton", &box, texts::kResetConfirm, {0.5f, 0}, {360, 100},
                             {-200, 40}, kPalette.error);
    Button& no =
        MakeButton(w, "ResetCancelButton", &box, texts::kResetCancel, {0.5f, 0}, {360, 100}, {200, 40});
    AskedWithPanel& asked = dialog.AddComponent<AskedWithPanel>();
    asked.panel = &options;
    asked.question = &group;
    reset.AddListener([&group] { group.Show(); });
    no.AddListener([&group] { group.Hide(); });
    yes.AddListener([&fm, &group] {
        group.Hide();
        fm.ResetCurrentProgress();
        fm.DeaktivateOptionsPanel();
    });
}

void BuildOptionsPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    // Where saves can be moved between devices, the card has room for a row of their buttons.
    const float height = w.services.saveTransfer ? 940 : 820;
    PanelGroup& panel = CardPanel(w, "OptionsPanel", parts.panels, texts::kOptionsTitle, {1100, height});
    fm._OptionsPanelCG = &panel;
    Node& card = CardOf(panel);
    CloseButton(w, card).AddListener([&fm] { fm.DeaktivateOptionsPanel(); });
    Label(w, "LevelCaption", &card, texts::kOptionsLevelCaption, 36, {0.5f, 1}, {500, 80}, {-150, -150},
          TextAlign::Right);
    fm._OptionsMenuLevelText =
        &Label(w, "OptionsMenuLevelText", &card, "1", 48, {0.5f, 1}, {160, 80}, {190, -150});
    fm._OptionsMenuLevelText->bold = true;

    fm._PrivacyPolicyAddress = w.services.pages.privacy;
    fm._ImprintAddress = w.services.pages.imprint;
    fm._HomepageAddress = w.services.pages.homepage;
    // The bottom row: the three links, then the licences.
    const Vec2 rowButton{250, 100};
    auto rowX = [](int i) { return (static_cast<float>(i) - 1.5f) * 262; };
    for (int i = 0; i < 3; ++i) {
        Button& b = MakeButton(w, std::string("LinkButton") + std::to_string(i + 1), &card,
                               texts::kOptionsLinks[static_cast<std::size_t>(i)], {0.5f, 0}, rowButton,
                               {rowX(i), 80});
        b.node().GetChild(0)->GetComponent<TextLabel>()->fontSize = 28;
        b.AddListener([&fm, i] { fm.PressLink(i + 1); });
    }
    BuildLicences(w, panel, {rowX(3), 80}, rowButton);
    if (w.services.saveTransfer)
        BuildSaveTransferButtons(w, fm, card);
    BuildResetConfirmation(w, fm, panel);
}

void BuildGlossarPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "GlossarPanel", parts.panels, texts::kGlossaryTitle, {1760, 800});
    fm._GlossarPanelCG = &panel;
    Node& card = CardOf(panel);
    CloseButton(w, card).AddListener([&fm] { fm.DeactivateGlossarPanel(); });
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 570;
        const float y = i < 3 ? -130 : -450;
        Node& entry =
            Box(w, std::string("GlossarEntry") + std::to_string(i), &card, {0.5f, 1}, {550, 300}, {x, y});
        Paint(entry, {0.93f, 0.94f, 0.95f, 1}, "", 18);
        TextLabel& title = Label(w, "Title", &entry, texts::kGlossaryTitles[static_cast<std::size_t>(i)], 28,
                                 {0.5f, 1}, {500, 56}, {0, -14}, TextAlign::Left);
        title.bold = true;
        Label(w, "Text", &entry, texts::kGlossaryTexts[static_cast<std::size_t>(i)], 22, {0.5f, 1},
              {500, 210}, {0, -72}, TextAlign::Left);
    }
}

void BuildWorkersPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "WorkersPanel", parts.panels, texts::kWorkersTitle, {1100, 640});
    fm._WorkersPanelCG = &panel;
    Node& card = CardOf(panel);
    CloseButton(w, card);
    fm._WorkersTotalAmountTextAktuell =
        &Label(w, "WorkersTotalAmountTextAktuell", &card, std::string(texts::kWorkersCurrent) + "0", 36,
               {0, 1}, {440, 70}, {80, -150}, TextAlign::Left);
    fm._WorkersTotalAmountTextOffen =
        &Label(w, "WorkersTotalAmountTextOffen", &card, std::string(texts::kWorkersOpen) + "0", 36, {1, 1},
               {440, 70}, {-80, -150}, TextAlign::Right);
    // The slider's pivot is its left end: the numbers on it sit at local x 0 to 300.
    Node& sliderNode = *w.Create("WorkersSlider", &card);
    sliderNode.rect.anchorMin = sliderNode.rect.anchorMax = {0.5f, 0.5f};
    sliderNode.rect.pivot = {0, 0.5f};
    sliderNode.rect.sizeDelta = {300, 40};
    sliderNode.rect.anchoredPosition = {-300, 20};
    sliderNode.localScale = {2, 2, 1};
    Paint(sliderNode, {0.80f, 0.83f, 0.87f, 1}, "slider", 10);
    fm._WorkersSlider = &sliderNode.AddComponent<Slider>();
    fm._WorkersSlider->wholeNumbers = true;
    fm._WorkersSlider->maxValue = 0;
    // The employed count stands just left of the point it is placed at (the
    // bar's start), the open count just right of its point (the end of the
    // filled part): at no fill the two sit side by side instead of on each other.
    auto sliderNumber = [&](const char* name, float pivotX, TextAlign align) {
        Node& n = *w.Create(name, &sliderNode);
        n.rect.sizeDelta = {60, 30};
        n.rect.pivot = {pivotX, 0.5f};
        n.rect.anchoredPosition = {0, 0};
        TextLabel& t = n.AddComponent<TextLabel>();
        t.text = "0";
        t.fontSize = 16;
        t.bold = true;
        t.align = align;
        return &t;
    };
    fm._WorkersTotalAmountTextAktuellSlider =
        sliderNumber("WorkersTotalAmountTextAktuellSlider", 1.15f, TextAlign::Right);
    fm._WorkersTotalAmountTextOffenSlider =
        sliderNumber("WorkersTotalAmountTextOffenSlider", -0.15f, TextAlign::Left);

    // Child 0 the background, child 1 the label, child 2 the price tag hidden at the maximum.
    Node& hire = Box(w, "BuyWorkersButton", &card, {0.5f, 0}, {460, 110}, {0, 60});
    fm._BuyWorkersButton = &hire.AddComponent<Button>();
    Paint(Fill(w, "Background", &hire), kPalette.button, "", 18);
    Label(w, "Text", &hire, texts::kHireWorker, 34, {0.5f, 0.5f}, {440, 70}, {0, 6}).color =
        kPalette.textLight;
    Node& price = Box(w, "Price", &hire, {0.5f, 0}, {200, 36}, {0, 4});
    price.AddComponent<TextLabel>().text = std::to_string(balance::kWorkerPrice) + texts::kCurrency;
    price.GetComponent<TextLabel>()->fontSize = 24;
    price.GetComponent<TextLabel>()->color = kPalette.accent;
}

// The store's empty card; its material columns and lot sizes are laid out
// with the store's operations (scene/Economy.cpp).
void BuildStoreCard(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    fm._StorepanelCG = &CardPanel(w, "StorePanel", parts.panels, texts::kStoreTitle);
    CloseButton(w, CardOf(*fm._StorepanelCG));
}

void BuildLevelUpPanel(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    PanelGroup& panel = CardPanel(w, "LevelAufstiegPanel", parts.messages, texts::kLevelUpTitle, {1000, 640});
    fm._LevelAufstiegPanel = &panel;
    Node& card = CardOf(panel);
    Node& star = Box(w, "LevelAufstiegStar", &card, {0.5f, 1}, {200, 200}, {-260, -140});
    Paint(star, kPalette.accent, "star");
    fm._LevelAufstiegStar = &star.AddComponent<PanelGroup>();
    fm._LevelAufstiegText = &Label(w, "LevelAufstiegText", &star, "1", 72, {0.5f, 0.5f}, {180, 180});
    fm._LevelAufstiegText->bold = true;
    fm._LevelTextBig = &Label(w, "LevelTextBig", &card, "1", 96, {0.5f, 1}, {200, 140}, {-260, -360});
    Node& image = Box(w, "LevelAufstiegImage", &card, {0.5f, 1}, {260, 260}, {200, -140});
    fm._LevelAufstiegImage = &Paint(image, {1, 1, 1, 1}, "mes_module_0", 20);
    fm._LevelAufstiegElemText =
        &Label(w, "LevelAufstiegElemText", &card, "1", 34, {0.5f, 1}, {440, 80}, {200, -420});
    for (int i = 0; i < 5; ++i)
        fm._AufstiegSprites.Add("mes_module_" + std::to_string(i));
}

} // namespace

FaktoryManager& BuildFactoryScene(World& world, FactorySceneParts* partsOut) {
    FactorySceneParts parts;
    Node* canvas = world.canvas();
    // The zoomable hall: the factory overview and the build-mode floor.
    parts.gameCanvas = &Fill(world, "GameCanvas", canvas);
    parts.gameCanvas->AddComponent<PanelGroup>();
    parts.hall = &Fill(world, "Hall", parts.gameCanvas);
    Paint(*parts.hall, kPalette.hall, "hall");
    parts.buildFloor = &Fill(world, "BuildFloor", parts.gameCanvas);
    parts.buildMode = &Fill(world, "BuildMode", canvas);
    parts.topBar = &Box(world, "TopBar", canvas, {0, 1}, {kCanvasWidth, 120});
    parts.navBar = &Box(world, "NavBar", canvas, {0, 0}, {kCanvasWidth, 160});
    parts.panels = &Fill(world, "Panels", canvas);
    parts.messages = &Fill(world, "Messages", canvas);
    parts.arrows = &Fill(world, "Arrows", canvas);

    // The record holder first, so it exists whatever looks for it.
    Node& saver = *world.Create("SaverInformation", canvas);
    saver.AddComponent<SaverInformation>();
    saver.AddComponent<SettingsSafer>();

    // Controller and its companions on one object; the sheets start first.
    Node& core = *world.Create("FaktoryManager", canvas);
    balance::ConfigureMaschineInfoSheet(core.AddComponent<MaschineInfoSheet>());
    balance::ConfigureProduktSheet(core.AddComponent<ProduktSheet>());
    AufgabenManager& generator = core.AddComponent<AufgabenManager>();
    balance::ConfigureAufgabenManager(generator);
    if (world.services.random)
        generator.UseRandom(world.services.random);
    FaktoryManager& fm = core.AddComponent<FaktoryManager>();
    fm._StartingMoneyAmount = balance::kStartingMoneyAmount;
    fm._MaschineCosts = balance::MaschineCosts();

    BuildTopBar(world, fm, parts);
    BuildNavBar(world, fm, parts);
    BuildFactoryOverview(world, fm, parts);
    BuildBuildMode(world, fm, parts);
    BuildContractBoard(world, fm, parts);
    BuildWorkersPanel(world, fm, parts);
    BuildUpgradePanel(world, fm, parts);
    BuildStoreCard(world, fm, parts);
    BuildStoreAndWorkforce(world, fm, parts);
    BuildOptionsPanel(world, fm, parts);
    BuildSoundAndVolume(world, fm, parts);
    BuildGlossarPanel(world, fm, parts);
    BuildArrows(world, fm, parts);
    BuildLevelUpPanel(world, fm, parts);
    BuildMesPanel(world, fm, parts);
    BuildRunningContracts(world, fm, parts);
    BuildMessagePanels(world, fm, parts);
    BuildZoom(world, fm, parts);
    BuildFeedback(world, fm, parts);

    if (partsOut)
        *partsOut = parts;
    return fm;
}

} // namespace akk
