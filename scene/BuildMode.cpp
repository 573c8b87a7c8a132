#include "core/GameTexts.h"
#include "floor/TileSkript.h"
#include "scene/Feedback.h"
#include "scene/FloorScenes.h"

#include <array>
#include <string>

namespace akk {

namespace {

using namespace scenekit;

constexpr float kTile = 56;    // tile edge on the canvas
constexpr float kFloorX = 560; // left edge of the floor
constexpr float kFloorTop = 900;

const std::array<Color, 3> kMachineColors = {Color{0.27f, 0.52f, 0.78f, 1}, Color{0.33f, 0.66f, 0.45f, 1},
                                             Color{0.85f, 0.52f, 0.22f, 1}};

Template floorImageTemplate(std::int32_t type) {
    return Template{kFloorImageNames[type], [type](Node& n) {
                        n.rect.anchorMin = n.rect.anchorMax = {0, 1};
                        n.rect.sizeDelta = {5 * kTile, 3 * kTile};
                        // The pivot is the top-left corner of the centre tile, so the image
                        // covers two columns and one row on each side of it.
                        n.rect.pivot = {2.0f / 5.0f, 2.0f / 3.0f};
                        Image& img = Paint(n, kMachineColors[static_cast<std::size_t>(type)],
                                           "machine" + std::to_string(type + 1) + "_floor", 10);
                        img.raycastTarget = false;
                        n.AddComponent<LayoutElement>().ignoreLayout = true;
                        // While carried: a thick outline around the whole footprint.
                        Node& marker = Fill(n.world(), kCarriedMarkerName, &n, -6);
                        Paint(marker, kPalette.accent, "outline", 14).raycastTarget = false;
                        marker.SetActive(false);
                    }};
}

// The floor: its grid lays the tiles out in the order start-up creates them.
void BuildFloor(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    Node& floor = Box(w, "FactoryFloor", parts.buildFloor ? parts.buildFloor : parts.buildMode, {0, 0},
                      {20 * kTile, 12 * kTile}, {kFloorX, kFloorTop - 12 * kTile});
    Paint(floor, {0.55f, 0.58f, 0.62f, 1}, "floor", 8).raycastTarget = false;
    LayoutGroup& grid = floor.AddComponent<LayoutGroup>();
    grid.direction = LayoutGroup::Direction::Grid;
    grid.columns = 20;
    grid.cellSize = {kTile, kTile};
    fm._FactoryFloorCG = &floor.AddComponent<PanelGroup>();
    fm._FactoryFloorCG->Hide();

    fm._FactoryTileTemplate = Template{"Tile", [](Node& n) {
                                           Image& img = Paint(n, {0.78f, 0.80f, 0.83f, 1}, "tile", 4);
                                           img.raycastTarget = true;
                                           n.AddComponent<TileSkript>();
                                       }};
    fm._HighlightedColor = {0.45f, 0.80f, 0.45f, 1};
    fm._NotBuildableColor = {0.90f, 0.35f, 0.30f, 1};
    for (std::int32_t k = 0; k < 3; ++k)
        fm._MaschineObjectList.Add(floorImageTemplate(k));
}

// A card per machine type: picture, name and price; a tap carries a floor image.
void BuildMachineCards(World& w, FaktoryManager& fm, Node& selection) {
    for (std::int32_t k = 0; k < 3; ++k) {
        const float y = 710 - static_cast<float>(k) * 200;
        Button& card = MakeButton(w, "MaschineButton" + std::to_string(k + 1), &selection, "", {0, 0},
                                  {420, 180}, {60, y}, {0.93f, 0.94f, 0.95f, 1});
        Node& picture = Box(w, "Picture", &card.node(), {0, 0.5f}, {150, 150}, {15, 0});
        Paint(picture, kMachineColors[static_cast<std::size_t>(k)], "machine" + std::to_string(k + 1), 12)
            .raycastTarget = false;
        TextLabel& name =
            Label(w, "Name", &card.node(), texts::kBuildMachineTitles[static_cast<std::size_t>(k)], 28,
                  {0, 0.5f}, {240, 60}, {175, 30}, TextAlign::Left);
        name.bold = true;
        const std::int32_t price = k < fm._MaschineCosts.Count() ? fm._MaschineCosts[k] : 0;
        TextLabel& cost = Label(w, "Price", &card.node(), std::to_string(price) + texts::kCurrency, 30,
                                {0, 0.5f}, {240, 60}, {175, -35}, TextAlign::Left);
        cost.color = kPalette.accent;
        card.AddListener([&fm, k] { fm.SelectMaschine(k); });
        // Lit while a machine of this type is carried.
        Node& marker = Fill(w, kCarriedMarkerName, &card.node(), -4);
        Paint(marker, kPalette.accent, "outline", 20).raycastTarget = false;
        marker.SetActive(false);
    }
}

// The overview card leads back to the factory view, as the notice on
// entering build mode says (and as the "Bauen" button does); it stands
// low on the right, in sight while that notice is read.
void BuildOverviewCard(World& w, FaktoryManager& fm, Node& selection) {
    Button& overview =
        MakeButton(w, "OverviewCard", &selection, "", {0, 0}, {200, 340}, {1700, 180}, kPalette.card);
    overview.node().GetComponent<Image>()->picture = "card";
    Paint(Box(w, "Picture", &overview.node(), {0.5f, 1}, {168, 112}, {0, -16}), kPalette.hall, "hall", 10)
        .raycastTarget = false;
    Label(w, "Title", &overview.node(), texts::kBuildOverviewTitle, 28, {0.5f, 1}, {180, 44}, {0, -140})
        .bold = true;
    Label(w, "Text", &overview.node(), texts::kBuildOverviewText, 24, {0.5f, 1}, {176, 120}, {0, -192});
    overview.AddListener([&fm] { fm.SwapToMaschineBuild(); });
}

// The "Bauen" button swaps between the overview and build mode; its icon
// shows where the next tap leads.
void BindSwapButton(FaktoryManager& fm, FactorySceneParts& parts) {
    fm._MaschineBuildSprite = "swap_build";
    fm._FactorySprite = "swap_factory";
    if (Button* swap = parts.navBuild) {
        if (Node* icon = swap->node().Find("Icon"))
            fm._SwapButtonImage = icon->GetComponent<Image>();
        if (fm._SwapButtonImage)
            fm._SwapButtonImage->picture = fm._MaschineBuildSprite;
        swap->AddListener([&fm] { fm.SwapToMaschineBuild(); });
    }
}

} // namespace

void BuildBuildMode(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    BuildFloor(w, fm, parts);

    // Everything beside the floor shows and hides together: the machine cards
    // on the left (picture, name and price; a tap carries a floor image), the
    // erase button beneath them, and the overview card on the right.
    Node& selection = Fill(w, "MaschineSelectionPanel", parts.buildMode);
    fm._MaschineSelectionPanel = &selection.AddComponent<PanelGroup>();
    fm._MaschineSelectionPanel->Hide();
    Paint(Box(w, "SelectionCard", &selection, {0, 0}, {460, 740}, {40, 180}), kPalette.card, "card", 24)
        .raycastTarget = false;
    BuildMachineCards(w, fm, selection);
    Button& erase = MakeButton(w, "EraseButton", &selection, texts::kBuildErase, {0, 0}, {420, 110},
                               {60, 200}, kPalette.error);
    Paint(*w.Create("Icon", &erase.node()), {1, 1, 1, 0}, "trash").raycastTarget = false;
    erase.AddListener([&fm] { fm.EraseMaschine(); });

    BuildOverviewCard(w, fm, selection);
    BindSwapButton(fm, parts);
}

} // namespace akk
