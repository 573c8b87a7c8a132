/*
 * Lays out the contract board, the template for its entries and the contract detail view, and
 * hands the controller pointers to the parts it fills in later. The navigation button opens the
 * board, a tap on an entry goes through its AuftragElem to the details, and the back button closes
 * the detail view again. The texts built here are mostly empty or placeholders. The accept button
 * gets no listener here, only its look and its arrow.
 */
#include "contracts/AuftragElem.h"
#include "core/GameTexts.h"
#include "scene/ContractScenes.h"
#include "scene/EconomyScenes.h"

#include <array>
#include <string>

namespace akk {

namespace {

using namespace scenekit;

// Six offers, the most a board holds, fit the card one below the other.
constexpr Vec2 kEntrySize{1400, 96};
// Used twice: as the list's spacing and in the height of the panel that holds the list, so both
// change together.
constexpr float kEntryGap = 10;
constexpr float kEntryArrowX = 120;

// One board entry: description and income, the three readiness circles
// (hidden until Production Planning is bought) and a tutorial arrow.
Template entryTemplate() {
    // The builder captures nothing and takes the world from the node it is given, so the template
    // can be stored in the controller and run after this function has returned.
    return Template{
        "AuftragElem", [](Node& n) {
            World& w = n.world();
            n.rect.sizeDelta = kEntrySize;
            Paint(n, {0.93f, 0.94f, 0.95f, 1}, "entry", 18);
            AuftragElem& elem = n.AddComponent<AuftragElem>();
            Button& open = n.AddComponent<Button>();
            // The component and the button sit on the same node, so the captured reference belongs
            // to the very entry that is tapped.
            open.AddListener([&elem] { elem.ActivateDetailsPanel(); });
            elem._BeschreibungsText =
                &Label(w, "BeschreibungsText", &n, "", 34, {0, 0.5f}, {700, 72}, {40, 0}, TextAlign::Left);
            elem._EinkommenText =
                &Label(w, "EinkommenText", &n, "", 34, {0, 0.5f}, {300, 72}, {760, 0}, TextAlign::Right);
            elem._EinkommenText->bold = true;
            // The entry is 1400 wide: the description spans 40 to 740, the income 760 to 1060, and
            // this box 1080 to 1380. Widening one of them means moving the others.
            Node& infos = Box(w, "RessourcesInfo", &n, {1, 0.5f}, {300, 90}, {-20, 0});
            PanelGroup& infoGroup = infos.AddComponent<PanelGroup>();
            // Made invisible through alpha while the node stays active; with raycasts off, it does
            // not take taps meant for the entry.
            infoGroup.alpha = 0;
            infoGroup.blocksRaycasts = false;
            elem._RessourcesInfoPanels.push_back(&infoGroup);
            // The order fixes the index of each circle in _InfoCircleImages: 0 machines, 1
            // materials, 2 workers.
            const std::array<const char*, 3> icons = {"info_machines", "info_materials", "info_workers"};
            for (std::size_t i = 0; i < icons.size(); ++i) {
                Node& circle = Box(w, std::string("Circle") + std::to_string(i), &infos, {0, 0.5f}, {72, 72},
                                   {static_cast<float>(i) * 100, 0});
                Image& img = Paint(circle, {0.8f, 0.8f, 0.8f, 1}, icons[i], 40);
                img.raycastTarget = false;
                elem._InfoCircleImages.push_back(&img);
            }
            // Down onto the entry's top edge, over the start of its description.
            elem._ArrowCG = &ArrowOnto(w, "Arrow", &n, {0, 1}, {kEntryArrowX, -kArrowOverlap});
        }};
}

// Holds a pointer to member instead of a label, so the table can be constant and is applied to the
// actual controller when the detail view is built.
struct ValueRow {
    const char* name;
    const char* caption;
    Vec2 pos; // of the caption; the value stands 270 to its right
    TextLabel* FaktoryManager::*text;
};
// clang-format off
constexpr std::array<ValueRow, 8> kDetailRows = {{
    {"ADPEinkommenText",        texts::kDetailIncome,     {80, -220},  &FaktoryManager::_ADPEinkommenText},
    {"ADPAusfuehrungsZeitText", texts::kDetailDuration,   {80, -290},  &FaktoryManager::_ADPAusführungsZeitText},
    {"ADPExperienceText",       texts::kDetailExperience, {80, -360},  &FaktoryManager::_ADPExperienceText},
    {"ADPMitarbeiterText",      texts::kDetailWorkers,    {80, -430},  &FaktoryManager::_ADPMitarbeiterText},
    {"ADPLithiumText",          texts::kDetailLithium,    {640, -220}, &FaktoryManager::_ADPLithiumText},
    {"ADPGraphitText",          texts::kDetailGraphit,    {640, -290}, &FaktoryManager::_ADPGraphitText},
    {"ADPAluminiumText",        texts::kDetailAluminium,  {640, -360}, &FaktoryManager::_ADPAluminiumText},
    {"ADPKunstoffText",         texts::kDetailKunstoff,   {640, -430}, &FaktoryManager::_ADPKunstoffText},
}};
// clang-format on

TextLabel& valueRow(World& w, Node& card, const std::string& name, const std::string& caption, Vec2 pos) {
    Label(w, name + "Caption", &card, caption, 30, {0, 1}, {260, 60}, pos, TextAlign::Left);
    return Label(w, name, &card, "", 30, {0, 1}, {260, 60}, {pos.x + 270, pos.y}, TextAlign::Left);
}

} // namespace

// Needs parts.panels to exist and the navigation bar to be built before it: without navContracts
// the board is still built, but nothing here opens it.
void BuildContractBoard(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    // The board.
    PanelGroup& board =
        CardPanel(w, "AuftragsUebersichtPanel", parts.panels, texts::kBoardTitle, {1500, 800});
    fm._AuftragsÜbersichtPanel = &board;
    Node& boardCard = CardOf(board);
    CloseButton(w, boardCard).AddListener([&fm] { fm.DeaktivateAuftragsÜbersichtPanel(); });
    // Height for six entries: 6 * 96 + 5 * 10 = 626. Starting 130 below the top of the 800 high
    // card, it ends at 756, so a seventh entry would not fit.
    Node& inner = Box(w, "AuftragsInnerPanel", &boardCard, {0.5f, 1},
                      {kEntrySize.x, 6 * kEntrySize.y + 5 * kEntryGap}, {0, -130});
    LayoutGroup& list = inner.AddComponent<LayoutGroup>();
    list.direction = LayoutGroup::Direction::Vertical;
    list.spacing = kEntryGap;
    fm._AuftragsInnerPanel = inner.handle();
    fm._AuftragsTemplate = entryTemplate();
    // Above the entries' readiness circles, shown once Production Planning is bought.
    Node& legend = Box(w, "RessourceInfoPanel", &boardCard, {1, 1}, {420, 50}, {-170, -80});
    fm._RessourceInfoPanelCG = &legend.AddComponent<PanelGroup>();
    fm._RessourceInfoPanelCG->alpha = 0;
    fm._RessourceInfoPanelCG->blocksRaycasts = false;
    Label(w, "Caption", &legend, texts::kBoardLegend, 22, {0.5f, 0.5f}, {420, 50});
    if (parts.navContracts)
        parts.navContracts->AddListener([&fm] { fm.ActivateAuftragsÜbersichtPanel(); });

    // The detail view.
    PanelGroup& detail = CardPanel(w, "AuftragsDetailPanel", parts.panels, texts::kDetailTitle);
    fm._AuftragsDetailPanel = &detail;
    Node& card = CardOf(detail);
    Button& back = MakeButton(w, "BackButton", &card, texts::kDetailBack, {0, 1}, {220, 96}, {16, -16});
    back.AddListener([&fm] { fm.DeaktivateAuftragsDetailPanel(); });
    fm._ADPBeschreibungsText =
        &Label(w, "ADPBeschreibungsText", &card, "", 40, {0.5f, 1}, {1200, 70}, {0, -120});
    fm._ADPBeschreibungsText->bold = true;
    // Two columns of captioned values: the contract's terms, then its materials.
    for (const ValueRow& r : kDetailRows)
        fm.*r.text = &valueRow(w, card, r.name, r.caption, r.pos);
    // Each material's own picture before its name.
    for (std::size_t i = 0; i < kMaterialPictures.size(); ++i) {
        // Icons are 52 high beside 60 high captions, so starting 4 lower centres them: -224
        // against -220 in the first row, -434 against -430 in the last. The pictures must keep the
        // order of the material rows in kDetailRows.
        Node& icon = Box(w, std::string("MaterialIcon") + std::to_string(i), &card, {0, 1}, {52, 52},
                         {582, -224 - static_cast<float>(i) * 70});
        Paint(icon, kMaterialPictures[i].color, kMaterialPictures[i].picture, 26).raycastTarget = false;
    }
    for (std::int32_t k = 0; k < 3; ++k) {
        const float x = 1140;
        const float y = -220 - static_cast<float>(k) * 70;
        Node& icon = Box(w, "NeededMachineIcon" + std::to_string(k + 1), &card, {0, 1}, {60, 60}, {x, y});
        Paint(icon, {0.5f, 0.5f, 0.5f, 1}, "machine" + std::to_string(k + 1), 10).raycastTarget = false;
        // Added in machine order, so index k belongs to picture k + 1.
        fm._NeededMachinenAmountTexts.Add(&Label(w, "NeededMachinenAmountText" + std::to_string(k + 1), &card,
                                                 "0x", 30, {0, 1}, {120, 60}, {x + 80, y}, TextAlign::Left));
    }
    // The accept button; acceptance binds its operation to it. Its arrow
    // lives in the card, so it shows only while the detail view does.
    Button& accept = MakeButton(w, "AcceptButton", &card, texts::kDetailAccept, {0.5f, 0}, {440, 110},
                                {0, 40}, kPalette.accent);
    // Anchored to the card's bottom edge, the button's top is its offset plus its height, 40 + 110
    // = 150; reading both from its layout keeps the arrow on it when it is moved or resized.
    const RectLayout& r = accept.node().rect;
    fm._ContractAcceptArrow =
        &ArrowOnto(w, "ContractAcceptArrow", &card, {0.5f, 0},
                   {r.anchoredPosition.x, r.anchoredPosition.y + r.sizeDelta.y - kArrowOverlap});
}

} // namespace akk
