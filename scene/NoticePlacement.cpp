#include "scene/NoticePlacement.h"

#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"

#include <algorithm>
#include <array>
#include <functional>

namespace akk {

namespace {

float overlapArea(const World::Box& a, const World::Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 1 && h > 1 ? w * h : 0.0f;
}

// A full-size panel that dims all below it: shown, with a backdrop that paints.
bool dims(const Node& panel) {
    const auto* g = panel.GetComponent<PanelGroup>();
    const auto* backdrop = panel.GetComponent<Image>();
    return g && g->shown() && backdrop && backdrop->color.a > 0 && panel.activeInHierarchy();
}

void place(Node& n, Vec2 anchor, Vec2 size, Vec2 pos) {
    n.rect.anchorMin = n.rect.anchorMax = n.rect.pivot = anchor;
    n.rect.sizeDelta = size;
    n.rect.anchoredPosition = pos;
}

// Where the wide notice may stand, best first: under the top bar's stock
// strip and the hall's machine count, then lower, then at the bottom above
// the navigation bar; from the right to the left.
constexpr std::array<float, 3> kWideY = {425, 298, 170};
constexpr std::array<float, 5> kWideX = {720, 620, 510, 370, 20};
// The band above a dimming card: its margins, and the least height it needs.
constexpr float kBandMargin = 8;
constexpr float kBandMinHeight = 120;
// A column beside a card that leaves no band: the least width it needs.
constexpr float kColumnMinWidth = 260;

} // namespace

std::vector<World::Box> NoticePlacement::KeepClear() const {
    std::vector<World::Box> out;
    World& w = world();
    // Every button the player can reach, and in the hall its coins and the
    // arrow on the first one.
    std::function<void(Node&, float, bool)> visit = [&](Node& n, float alpha, bool inHall) {
        if (!n.activeSelf() || n.destroyed())
            return;
        if (const auto* g = n.GetComponent<PanelGroup>())
            alpha *= g->alpha;
        if (alpha <= 0.05f)
            return;
        const bool counts = inHall ? n.name == "CoinButton" || n.name == "Arrow" || n.name == "CollectHint"
                                   : n.GetComponent<Button>() != nullptr;
        if (counts)
            out.push_back(w.WorldRect(n));
        for (const auto& c : n.children())
            visit(*c, alpha, inHall);
    };
    bool dimmed = false;
    for (std::int32_t i = 0; panels && i < panels->childCount(); ++i)
        if (Node& panel = *panels->GetChild(i); dims(panel)) {
            dimmed = true;
            // The card as a whole (all it holds is there to be read or
            // tapped), and every button of the panel, on cards opened over
            // it too.
            if (Node* card = panel.GetChild(0))
                out.push_back(w.WorldRect(*card));
            visit(panel, 1, false);
        }
    if (dimmed)
        return out;
    for (Node* layer : below)
        if (layer)
            visit(*layer, 1, layer == hall);
    for (Node* c : counters)
        if (c && c->activeInHierarchy())
            out.push_back(w.WorldRect(*c));
    return out;
}

std::vector<bool> NoticePlacement::onScreen() const {
    std::vector<bool> out;
    for (std::int32_t i = 0; panels && i < panels->childCount(); ++i)
        out.push_back(dims(*panels->GetChild(i)));
    if (fm) {
        out.push_back(fm->_MaschineSelectionPanel && fm->_MaschineSelectionPanel->shown());
        for (auto [centre, machine] : fm->Instantiated3DMaschines)
            if (Node* m = machine.get()) {
                const Node* coin = m->GetChild(4);
                const auto* g = coin ? coin->GetComponent<PanelGroup>() : nullptr;
                out.push_back(g && g->alpha > 0);
            }
    }
    return out;
}

void NoticePlacement::Update(float) {
    if (!fm || !fm->_NotifyPanel || !fm->_NotifyPanel->shown()) {
        placedFor_.clear();
        return;
    }
    if (onScreen() != placedFor_)
        Place();
}

void NoticePlacement::Place() {
    placedFor_ = onScreen();
    const std::vector<World::Box> keep = KeepClear();
    // A dimming card: the band above all it shows (or below, when it reaches the top).
    bool dimmed = false;
    for (std::int32_t i = 0; panels && i < panels->childCount() && !dimmed; ++i)
        dimmed = dims(*panels->GetChild(i));
    if (dimmed) {
        // All the dimming cards show, as one box; the notice takes the band
        // above it, else a column beside it, else the band below it.
        World::Box hull{kCanvasWidth, kCanvasHeight, 0, 0};
        for (const World::Box& k : keep)
            hull = {std::min(hull.x0, k.x0), std::min(hull.y0, k.y0), std::max(hull.x1, k.x1),
                    std::max(hull.y1, k.y1)};
        const float m = kBandMargin;
        const World::Box top{2 * m, hull.y1 + m, kCanvasWidth - 2 * m, kCanvasHeight - m};
        const World::Box right{hull.x1 + m, m, kCanvasWidth - m, kCanvasHeight - m};
        const World::Box left{m, m, hull.x0 - m, kCanvasHeight - m};
        const World::Box bottom{2 * m, m, kCanvasWidth - 2 * m, hull.y0 - m};
        if (top.y1 - top.y0 >= kBandMinHeight)
            layOut(Form::Band, top);
        else if (right.x1 - right.x0 >= kColumnMinWidth)
            layOut(Form::Column, right);
        else if (left.x1 - left.x0 >= kColumnMinWidth)
            layOut(Form::Column, left);
        else
            layOut(Form::Band, bottom.y1 - bottom.y0 >= top.y1 - top.y0 ? bottom : top);
        return;
    }
    // The first wide place that covers nothing; else the one that covers least.
    World::Box best{};
    float bestCover = -1;
    for (float y : kWideY)
        for (float x : kWideX) {
            const World::Box b{x, y, x + kWideSize.x, y + kWideSize.y};
            float cover = 0;
            for (const World::Box& k : keep)
                cover += overlapArea(b, k);
            if (cover == 0) {
                layOut(Form::Wide, b);
                return;
            }
            if (bestCover < 0 || cover < bestCover) {
                bestCover = cover;
                best = b;
            }
        }
    layOut(Form::Wide, best);
}

void NoticePlacement::layOut(Form form, World::Box at) {
    form_ = form;
    box_ = at;
    const Vec2 size{at.x1 - at.x0, at.y1 - at.y0};
    place(*notice, {0, 0}, size, {at.x0, at.y0});
    TextLabel* label = text->GetComponent<TextLabel>();
    if (form == Form::Wide) {
        // The manager on the right, the bubble with its tail on the left.
        place(*manager, {1, 0}, {260, 420}, {0, 0});
        place(*bubble, {0, 0}, {860, 460}, {0, 0});
        place(*tail, {0, 0}, {44, 90}, {856, 220});
        place(*text, {0.5f, 1}, {780, 300}, {0, -34});
        place(*button, {1, 0}, {240, 96}, {-36, 40});
        label->fontSize = 30;
        return;
    }
    if (form == Form::Column) {
        // The manager on top, the bubble beneath with its text over "Weiter".
        const float managerWidth = std::min(220.0f, size.x * 0.7f);
        const float managerHeight = managerWidth * 1.6f;
        const float bubbleHeight = size.y - managerHeight - 16;
        place(*manager, {0.5f, 1}, {managerWidth, managerHeight}, {0, 0});
        place(*bubble, {0, 0}, {size.x, bubbleHeight}, {0, 0});
        place(*tail, {0.5f, 0}, {0, 0}, {0, 0});
        place(*button, {0.5f, 0}, {std::min(240.0f, size.x - 32), 96}, {0, 24});
        place(*text, {0.5f, 1}, {size.x - 40, bubbleHeight - 96 - 24 - 24 - 20}, {0, -20});
        label->fontSize = 28;
        return;
    }
    // The band: the manager small at its right end, the bubble along it, its
    // text beside "Weiter".
    const float h = size.y;
    const float managerWidth = std::min(260.0f, h * 0.62f);
    const float bubbleWidth = size.x - managerWidth - 36;
    const float buttonHeight = std::min(96.0f, h - 28);
    place(*manager, {1, 0}, {managerWidth, h}, {0, 0});
    place(*bubble, {0, 0}, {bubbleWidth, h}, {0, 0});
    place(*tail, {0, 0}, {40, std::min(70.0f, h / 2)}, {bubbleWidth - 4, h / 2 - std::min(70.0f, h / 2) / 2});
    place(*button, {1, 0}, {240, buttonHeight}, {-24, 14});
    place(*text, {0, 0}, {bubbleWidth - 240 - 24 - 28 - 28, h - 28}, {28, 14});
    label->fontSize = 28;
}

NoticePlacement& BuildNoticePlacement(World& w, FaktoryManager& fm, FactorySceneParts& parts, Node& notice) {
    NoticePlacement& p = notice.AddComponent<NoticePlacement>();
    p.fm = &fm;
    p.notice = &notice;
    p.manager = notice.Find("Produktionsleiterin");
    p.bubble = notice.Find("Bubble");
    p.tail = notice.Find("BubbleTail");
    p.text = p.bubble->Find("NotifyPanelText");
    p.button = p.bubble->Find("NotifyContinueButton");
    p.hall = parts.gameCanvas;
    p.panels = parts.panels;
    p.below = {parts.gameCanvas, parts.buildMode, parts.topBar, parts.navBar};
    // The counters: the top bar's figures and stock strip, the hall's machine count.
    if (parts.topBar)
        for (const char* name :
             {"MoneyText", "ActiveContractsText", "LevelPointsSlider", "PointsSliderLeftText",
              "PointsSliderRightText", "LevelStar", "Stock", "ContractTimer"})
            if (Node* n = parts.topBar->Find(name)) {
                p.counters.push_back(n);
                for (const auto& c : n->children())
                    p.counters.push_back(c.get()); // the points under the level bar, each stock
            }
    if (fm._WorkerAmountText) {
        p.counters.push_back(&fm._WorkerAmountText->node());
        if (Node* caption = fm._WorkerAmountText->node().parent()->Find("MaschinenCaption"))
            p.counters.push_back(caption);
    }
    fm.placeNotice = [&p] { p.Place(); };
    (void)w;
    return p;
}

} // namespace akk
