#include "core/Balance.h"
#include "core/GameTexts.h"
#include "economy/WorkerRunning.h"
#include "scene/EconomyScenes.h"

#include <array>
#include <string>

namespace akk {

namespace {

using namespace scenekit;

void BuildStore(World& w, FaktoryManager& fm) {
    Node& card = CardOf(*fm._StorepanelCG);
    if (Node* close = card.Find("CloseButton"))
        close->GetComponent<Button>()->AddListener([&fm] { fm.DeactivateStorePanel(); });

    // In Mat order, the order of the store's price table.
    for (std::size_t i = 0; i < texts::kStoreMaterials.size(); ++i) {
        const std::string name = texts::kStoreMaterials[i];
        const float x = (static_cast<float>(i) - 1.5f) * 350;
        Node& column = Box(w, "Material" + name, &card, {0.5f, 1}, {320, 440}, {x, -115});
        Paint(column, {0.93f, 0.94f, 0.95f, 1}, "", 18);
        Label(w, "Name", &column, name, 34, {0.5f, 1}, {300, 50}, {0, -14}).bold = true;
        Node& icon = Box(w, "Icon", &column, {0.5f, 1}, {96, 96}, {0, -72});
        Paint(icon, kMaterialPictures[i].color, kMaterialPictures[i].picture, 48).raycastTarget = false;
        Label(w, "StockCaption", &column, texts::kStoreStock, 26, {0.5f, 1}, {300, 36}, {0, -178});
        TextLabel& stock = Label(w, "Stock", &column, "0x", 40, {0.5f, 1}, {300, 52}, {0, -212});
        stock.bold = true;
        fm._ResourcesTexts.Add(&stock);
        fm._BuyingPricesTexts.Add(
            &Label(w, "LotSize", &column, balance::LotSizeLabel(0), 28, {0.5f, 1}, {300, 40}, {0, -272}));
        TextLabel& cost =
            Label(w, "Cost", &column, std::to_string(balance::kMaterialLotPrice[i]) + texts::kCurrency, 30,
                  {0.5f, 1}, {300, 40}, {0, -310});
        cost.color = kPalette.accent;
        cost.bold = true;
        fm._BuyingCostTexts.Add(&cost);
        const std::int32_t index = static_cast<std::int32_t>(i) + 1;
        MakeButton(w, "BuyButton", &column, texts::kStoreBuy, {0.5f, 0}, {240, 72}, {0, 14})
            .AddListener([&fm, index] { fm.BuyRessource(index); });
    }

    // Lot size: a slider of four steps, dragged or set by the four buttons
    // beneath it; its knob shows the choice at every step, the first too.
    Label(w, "LotSizeCaption", &card, texts::kStoreLotSize, 30, {0.5f, 0}, {600, 44}, {0, 160});
    Node& sliderNode = Box(w, "LotSizeSlider", &card, {0.5f, 0}, {900, 20}, {0, 130});
    Paint(sliderNode, {0.80f, 0.83f, 0.87f, 1}, "slider", 10);
    Slider& slider = sliderNode.AddComponent<Slider>();
    slider.maxValue = 3;
    slider.wholeNumbers = true;
    slider.interactable = true;
    slider.AddListener([&fm](float v) { fm.setMultiplier(v); });
    for (std::size_t i = 0; i < balance::kLotSizeFactors.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * 300;
        MakeButton(w, std::string("LotSize") + std::to_string(i), &card, balance::LotSizeLabel(i), {0.5f, 0},
                   {220, 76}, {x, 36})
            .AddListener([&slider, i] { slider.SetValue(static_cast<float>(i)); });
    }
}

// The stock of the four materials, always in sight: a strip hanging from the
// top bar over the hall's wall, each material with its picture. The feedback
// layer keeps the amounts up to date.
void BuildStockStrip(World& w, Node& topBar) {
    Node& strip = Box(w, "Stock", &topBar, {0, 0}, {620, 56}, {560, -56});
    Paint(strip, kPalette.bar, "", 16).raycastTarget = false;
    for (std::size_t i = 0; i < kMaterialPictures.size(); ++i) {
        const MaterialPicture& m = kMaterialPictures[i];
        Node& slot = Box(w, "Stock" + std::to_string(i), &strip, {0, 0.5f}, {150, 52},
                         {10 + static_cast<float>(i) * 152, 0});
        Paint(Box(w, "Icon", &slot, {0, 0.5f}, {44, 44}), m.color, m.picture, 22).raycastTarget = false;
        TextLabel& amount =
            Label(w, "Amount", &slot, "0", 26, {0, 0.5f}, {100, 44}, {50, 0}, TextAlign::Left);
        amount.color = kPalette.textLight;
        amount.bold = true;
    }
}

void BindWorkersPanel(FaktoryManager& fm) {
    Node& card = CardOf(*fm._WorkersPanelCG);
    if (Node* close = card.Find("CloseButton"))
        close->GetComponent<Button>()->AddListener([&fm] { fm.DeactivateWorkersPanel(); });
    if (fm._BuyWorkersButton)
        fm._BuyWorkersButton->AddListener([&fm] { fm.BuyWorker(); });
}

// The walking figures live in the hall, above the machines, and start out
// put away; each shows one picture of its walk cycle at a time.
void BuildWalkingFigures(World& w, FaktoryManager& fm) {
    Node& hall = fm._FactoryOverviewBackground->node();
    Node& holder = Fill(w, "WalkingWorkers", &hall);
    WorkerRunning& running = holder.AddComponent<WorkerRunning>();
    // A small bob up and down: the figure's steps.
    constexpr std::array<float, 4> kStepHeights = {0, 4, 0, 2};
    for (int f = 0; f < kWalkingFigures; ++f) {
        Node& figure = Box(w, "WalkingWorker" + std::to_string(f + 1), &holder, {0, 0}, {48, 72});
        WorkerAnimation& cycle = figure.AddComponent<WorkerAnimation>();
        for (std::size_t k = 0; k < kStepHeights.size(); ++k) {
            Node& frame = Box(w, "Step" + std::to_string(k), &figure, {0, 0}, {48, 72}, {0, kStepHeights[k]});
            Paint(frame, {0.95f, 0.80f, 0.30f, 1}, "worker", 8).raycastTarget = false;
            frame.SetActive(false);
            cycle.frames.Add(frame.handle());
        }
        figure.SetActive(false);
        running.workers.Add(figure.handle());
    }
}

} // namespace

void BuildStoreAndWorkforce(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    BuildStore(w, fm);
    if (parts.topBar)
        BuildStockStrip(w, *parts.topBar);
    BindWorkersPanel(fm);
    BuildWalkingFigures(w, fm);
    if (parts.navMaterials)
        parts.navMaterials->AddListener([&fm] { fm.OpenStorePanel(); });
    if (parts.navWorkers)
        parts.navWorkers->AddListener([&fm] { fm.ActivateWorkersPanel(); });
}

} // namespace akk
