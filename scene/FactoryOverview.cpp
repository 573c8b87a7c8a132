#include "core/GameTexts.h"
#include "floor/MaschinenElem.h"
#include "scene/FloorScenes.h"
#include "scene/SceneKit.h"

#include <array>
#include <string>

namespace akk {

namespace {

using namespace scenekit;

// Between the hall's walkway line and a height at which a coin bobbing over
// the top row stays below the top bar and the stock strip hanging from it.
constexpr Vec2 kPlaceSize{230, 136};
constexpr float kPlaceGap = 8;
constexpr float kPlacesBottom = 200;
constexpr float kGroupGap = 60;
// The payout coin: its size and its resting point on the card.
constexpr float kCoinSize = 60;
constexpr Vec2 kCoinRest{-42, 46};
// The coin stands at the card's left edge, the card's name on the right.
constexpr float kCoinLeft = -kPlaceSize.x / 2 + 4 + kCoinSize / 2;

// Indexed by machine type, 0 to 2, so each template registered below needs its own entry here.
const std::array<Color, 3> kMachineColors = {Color{0.27f, 0.52f, 0.78f, 1}, Color{0.33f, 0.66f, 0.45f, 1},
                                             Color{0.85f, 0.52f, 0.22f, 1}};

// The figure starts invisible through its group's alpha while its node stays active. Neither the
// picture nor the group takes taps, so a tap on it still reaches the machine's own button.
PanelGroup& hiddenFigure(World& w, const std::string& name, Node& parent, Vec2 anchor, Vec2 size, Vec2 pos,
                         Color color, const std::string& picture) {
    Node& n = Box(w, name, &parent, anchor, size, pos);
    Paint(n, color, picture, 8).raycastTarget = false;
    PanelGroup& g = n.AddComponent<PanelGroup>();
    g.alpha = 0;
    g.blocksRaycasts = false;
    return g;
}

// The animated machine of the factory view. Child order matters: the coin
// is child 4, and its child 0 holds the coin's button.
Template overviewMachineTemplate(std::int32_t type) {
    return Template{
        kOverviewMachineNames[type], [type](Node& n) {
            World& w = n.world();
            n.rect.sizeDelta = kPlaceSize;
            // Anchored and pivoted at its top edge from the start, as the hall's
            // column stacks it: a coin put on it before the column's first
            // layout (a restored game) sits where it sits later.
            n.rect.anchorMin = n.rect.anchorMax = n.rect.pivot = {0.5f, 1};
            Paint(n, kMachineColors[static_cast<std::size_t>(type)],
                  "machine" + std::to_string(type + 1) + "_animated", 16);
            n.AddComponent<Button>();
            n.AddComponent<Animator>();
            MaschinenElem& elem = n.AddComponent<MaschinenElem>();
            elem._Worker =
                &hiddenFigure(w, "Worker", n, {0, 0}, {48, 72}, {12, 8}, {0.95f, 0.80f, 0.30f, 1}, "worker");
            elem._Worker2 = &hiddenFigure(w, "Worker2", n, {1, 0}, {48, 72}, {-12, 8},
                                          {0.95f, 0.80f, 0.30f, 1}, "worker");
            // The introduction's last arrow, its tip on the card's top edge
            // above the coin, with the words that a tap collects it beside the
            // coin on the card (they show and hide with the arrow).
            elem._ArrowCG = &hiddenFigure(w, "Arrow", n, {0.5f, 1}, {60, 70}, {kCoinLeft, 70 - kArrowOverlap},
                                          kPalette.accent, "arrow");
            Node& hint = Box(w, "CollectHint", &elem._ArrowCG->node(), {0, 1}, {116, 52}, {70, -116});
            Paint(hint, kPalette.card, "card", 12).raycastTarget = false;
            Label(w, "Text", &hint, texts::kCollectCoinHint, 16, {0.5f, 0.5f}, {108, 46});
            // Named by its place once it stands in the hall; on the right, clear
            // of the coin on the left.
            elem._NameText = &Label(w, "Name", &n, texts::kHallMachine, 22, {1, 1}, {146, 36}, {-12, -6},
                                    TextAlign::Right);
            elem._NameText->color = kPalette.textLight;
            // The coin's resting point is (-42, 46) from the card's top edge
            // (the hall's layout puts the card's pivot there), and the coin
            // rises up to about 52 above it. It hangs below that point, inside
            // its own card even at the top of its rise, so that it never lies on
            // the card of the row above.
            Node& coin = *w.Create("Coin", &n);
            coin.rect.sizeDelta = {kCoinSize, kCoinSize};
            coin.rect.pivot = {0.5f + (kCoinRest.x - kCoinLeft) / kCoinSize,
                               (kCoinRest.y + kPlaceSize.y + 2) / kCoinSize};
            coin.setLocalPosition({kCoinRest.x, kCoinRest.y, 0});
            PanelGroup& coinGroup = coin.AddComponent<PanelGroup>();
            coinGroup.alpha = 0;
            coinGroup.blocksRaycasts = false;
            Node& coinButton = Fill(w, "CoinButton", &coin);
            Paint(coinButton, kPalette.accent, "coin", kCoinSize / 2);
            coinButton.AddComponent<Button>();
        }};
}

} // namespace

void BuildFactoryOverview(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    Node& overview = Fill(w, "FactoryOverview", parts.hall);
    fm._FactoryOverviewBackground = &overview.AddComponent<PanelGroup>();
    fm._FactoryOverviewBackground->Show();

    std::array<List<GameObject>*, 4> groups = {&fm._X1OverviewMaschineImages, &fm._X2OverviewMaschineImages,
                                               &fm._X3OverviewMaschineImages, &fm._X4OverviewMaschineImages};
    // Four places of 230 and three gaps of 60 give 1100, centred on the canvas, with columns
    // starting 290 apart. The height is 4 * 136 + 3 * 8 = 568, so the places reach from 200 up to
    // 768.
    const float width = 4 * kPlaceSize.x + 3 * kGroupGap;
    const float height = 4 * kPlaceSize.y + 3 * kPlaceGap;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Column group g + 1; its layout stacks the places top down by sibling order.
        Node& column = Box(
            w, "Spalte" + std::to_string(g + 1), &overview, {0, 0}, {kPlaceSize.x, height},
            {(kCanvasWidth - width) / 2 + static_cast<float>(g) * (kPlaceSize.x + kGroupGap), kPlacesBottom});
        LayoutGroup& stack = column.AddComponent<LayoutGroup>();
        stack.direction = LayoutGroup::Direction::Vertical;
        stack.spacing = kPlaceGap;
        for (std::int32_t s = 0; s < 4; ++s) {
            // Placeholder names must not begin with "M": only machines do.
            Node& place = *w.Create("Platz" + std::to_string(s + 1), &column);
            // Only the size is set, as the column's layout decides the position. The first place
            // created is the top one and has index 0 in its list.
            place.rect.sizeDelta = kPlaceSize;
            Paint(place, {1, 1, 1, 0.35f}, "place_empty", 16).raycastTarget = false;
            groups[g]->Add(place.handle());
        }
    }
    // Added in type order, so a template's index in the list equals its machine type.
    for (std::int32_t k = 0; k < 3; ++k)
        fm._MaschineTemplates.Add(overviewMachineTemplate(k));

    Label(w, "MaschinenCaption", &overview, texts::kHallMachines, 30, {1, 1}, {220, 50}, {-140, -140},
          TextAlign::Right);
    fm._WorkerAmountText = &Label(w, "WorkerAmountText", &overview, "0", 30, {1, 1}, {100, 50}, {-30, -140});
    fm._WorkerAmountText->bold = true;
}

} // namespace akk
