/*
 * Shows the player what money and stock changes did, through two components on one layer above the
 * rest of the scene. The controller's money calls only record what happened: a summed change, a
 * place, coin positions or a refusal. The next Update of MoneyFeedback turns those records into a
 * rising amount, coins flying to the counter or a blinking copy of the counter, then clears them.
 * FeedbackDisplays takes no calls; it compares controller state with what is displayed and writes
 * the differences. BuildFeedback creates both and finds their targets by node name, so the scene
 * must already be built when it runs.
 */
#include "scene/Feedback.h"

#include "core/GameTexts.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"

#include <algorithm>
#include <cmath>

namespace akk {

namespace {

using namespace scenekit;

const Color kGain{0.20f, 0.62f, 0.28f, 1};
const Color kLoss{0.84f, 0.26f, 0.21f, 1};

// The middle of an object's top edge, on the canvas.
Vector3 topCentre(const Node& n) {
    // World rectangles have y growing upwards, so y1 is the top edge.
    const World::Box b = n.world().WorldRect(n);
    return {(b.x0 + b.x1) / 2, b.y1, 0};
}

Vector3 centre(const Node& n) {
    const World::Box b = n.world().WorldRect(n);
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, 0};
}

bool alive(const GameObject& g) {
    return g && !g->destroyed();
}

// A payout coin counts as shown while it is fully opaque, as the game counts it.
bool shownNow(const GameObject& coin) {
    if (!alive(coin) || !coin->activeInHierarchy())
        return false;
    // A coin without a PanelGroup counts as not shown.
    const auto* g = coin->GetComponent<PanelGroup>();
    return g && g->alpha >= 1;
}

} // namespace

// --- money ---

std::string MoneyFeedback::AmountText(std::int32_t change) {
    // Widened to 64 bits before the sign is dropped: -2147483648 has no positive counterpart in 32
    // bits. The minus sign here is a multi-byte character, which is why rise() counts characters
    // rather than bytes.
    const std::int64_t v = change;
    return (v < 0 ? "\u2212" : "+") + std::to_string(v < 0 ? -v : v) + texts::kCurrency;
}

// Changes are summed until the next Update, so +500 and -200 in one frame rise as a single +300,
// and a sum of zero shows nothing. The first change that brings a node fixes the place for the
// whole sum.
void MoneyFeedback::MoneyChanged(std::int32_t change, const Node* at) {
    change_ = wrapAdd(change_, change);
    // Where it is now: a machine sold back is gone by the next update.
    if (at && !placed_) {
        placed_ = true;
        at_ = topCentre(*at);
    }
}

// Only sets a flag; flash() starts the blinking from it at the next Update, and a further refusal
// during the blinking starts it again from the beginning.
void MoneyFeedback::MoneyRefused(std::int32_t /*price*/, std::int64_t /*missing*/) {
    refused_ = true;
}

// Stores positions instead of handles, so it doesn't matter what becomes of the coins before
// Update. They fly only if the summed change is positive by then; otherwise the positions are
// dropped.
void MoneyFeedback::CoinsCollected(const std::vector<GameObject>& coins) {
    for (const GameObject& coin : coins)
        if (shownNow(coin))
            collected_.push_back(centre(*coin));
}

void MoneyFeedback::MoneyStartedOver() {
    // Nothing was paid; what was rising or flying home belonged to the game before.
    change_ = 0;
    placed_ = false;
    collected_.clear();
    for (std::vector<Moving>* items : {&rising_, &flying_}) {
        // The handle is tested because a node may already be gone while its entry is still in the
        // list.
        for (const Moving& m : *items)
            if (m.node)
                world().Destroy(m.node);
        items->clear();
    }
}

// The counter blinks in the loss colour three times: a copy of it lies over
// the panels and messages (the error card's dim covers the counter itself).
void MoneyFeedback::flash(float dt) {
    if (refused_) {
        refused_ = false;
        flashLeft_ = kFlashSeconds;
    } else if (flashLeft_ > 0) {
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    }
    // Until the first refusal there is no copy and nothing to do. Once the copy exists this must
    // run even with no time left, because that pass sets its alpha back to 0.
    const TextLabel* counter = fm->_MoneyText;
    if (!counter || !layer || (!flashText_ && flashLeft_ <= 0))
        return;
    // Made once, at the first refusal, with the counter's box and font of that moment; afterwards
    // only text and alpha change.
    if (!flashText_) {
        World& w = world();
        const World::Box b = w.WorldRect(counter->node());
        Node& n = Box(w, "MoneyFlash", layer, {0, 0}, {b.x1 - b.x0, b.y1 - b.y0}, {b.x0, b.y0});
        flashText_ = &n.AddComponent<TextLabel>();
        flashText_->fontSize = counter->fontSize;
        flashText_->align = counter->align;
        flashText_->bold = true;
        flashText_->color = kLoss;
        PanelGroup& g = n.AddComponent<PanelGroup>();
        g.blocksRaycasts = false;
    }
    // The time is cut into six equal slots and the even ones are lit: slots 0, 2 and 4 give three
    // blinks. The first frame after a refusal has no time elapsed, so it falls in slot 0 and is
    // lit at once.
    const bool lit =
        flashLeft_ > 0 && static_cast<int>((kFlashSeconds - flashLeft_) / (kFlashSeconds / 6)) % 2 == 0;
    auto* group = flashText_->node().GetComponent<PanelGroup>();
    if (lit && flashText_->text != counter->text)
        flashText_->text = counter->text;
    if (group->alpha != (lit ? 1.0f : 0.0f))
        group->alpha = lit ? 1.0f : 0.0f;
}

void MoneyFeedback::Update(float dt) {
    // Running items move before new ones are added below, so a new amount or coin is seen at its
    // starting point before it first advances.
    advance(rising_, dt, true);
    advance(flying_, dt, false);
    if (!fm)
        return;
    flash(dt);
    if (change_ != 0) {
        // A coin tap collects every coin: each that was on screen flies home.
        if (change_ > 0)
            for (const Vector3& from : collected_)
                fly(from);
        // The place is chosen in order: the node given with the change, the first collected coin
        // for a gain, and last a point 130 below the top of the money counter.
        Vector3 at;
        if (placed_)
            at = at_;
        else if (!collected_.empty() && change_ > 0)
            at = collected_.front();
        else if (moneyCounter)
            at = {topCentre(*moneyCounter).x, topCentre(*moneyCounter).y - 130, 0};
        rise(change_, at);
    }
    // Cleared even when the sum was zero, so that a place or coin from this frame can't attach
    // itself to a later change.
    change_ = 0;
    placed_ = false;
    collected_.clear();
}

// True when at least half of the visible characters are digits. "12 / 50" has 4 digits among 5
// characters and counts; "Level 3" has 1 among 6 and doesn't. UTF-8 continuation bytes are skipped
// so that a multi-byte character counts once.
bool MoneyFeedback::IsFigure(const std::string& text) {
    std::size_t digits = 0, shown = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || (static_cast<unsigned char>(c) & 0xC0) == 0x80)
            continue;
        ++shown;
        digits += c >= '0' && c <= '9';
    }
    return digits > 0 && 2 * digits >= shown;
}

namespace {
// Shown on screen (outside the feedback layer): active, and not made
// transparent by a group above it.
bool onScreen(const Node& n, const Node* feedbackLayer) {
    if (!n.activeInHierarchy())
        return false;
    // Group alphas multiply up the parent chain, so two groups at 0.2 give 0.04 and hide the node.
    // Reaching the feedback layer rules the node out, which keeps amounts already rising from
    // blocking new ones.
    float alpha = 1;
    for (const Node* a = &n; a; a = a->parent()) {
        if (a == feedbackLayer)
            return false;
        if (const auto* g = a->GetComponent<PanelGroup>())
            alpha *= g->alpha;
    }
    return alpha > 0.05f;
}
} // namespace

// The figures on screen (money, stocks, prices, counts), as boxes: what a
// rising amount must not cover.
std::vector<World::Box> MoneyFeedback::figures() const {
    std::vector<World::Box> out;
    World& w = world();
    for (TextLabel* t : w.FindObjectsOfType<TextLabel>())
        if (t->enabled && t->color.a > 0 && IsFigure(t->text) && onScreen(t->node(), layer))
            out.push_back(w.WorldRect(t->node()));
    return out;
}

// Buttons under the hall node are left out, so amounts may rise across them.
std::vector<World::Box> MoneyFeedback::buttons() const {
    std::vector<World::Box> out;
    World& w = world();
    for (Button* b : w.FindObjectsOfType<Button>()) {
        bool inHall = false;
        for (const Node* a = &b->node(); a && !inHall; a = a->parent())
            inHall = a == hall;
        if (!inHall && onScreen(b->node(), layer))
            out.push_back(w.WorldRect(b->node()));
    }
    return out;
}

// Where an amount rises: from its place, or as near it as it can rise without
// covering a figure (the money and stock it reports on, the prices beside it).
Vector3 MoneyFeedback::clearPlace(Vector3 at, Vec2 size) const {
    // Clear of the buttons too where it can be, else of the figures alone.
    std::vector<World::Box> numbers = figures();
    std::vector<World::Box> both = buttons();
    both.insert(both.end(), numbers.begin(), numbers.end());
    // The rise covers the label's height plus the distance it travels. The offsets are tried in
    // this order, the wanted place first, so the order sets the preference.
    const float step = size.x + 20, rise = size.y + kRiseDistance;
    const Vec2 offsets[] = {{0, 0},         {-step, 0},         {step, 0},        {0, -rise - 20},
                            {-step, -rise}, {step, -rise},      {-2 * step, 0},   {2 * step, 0},
                            {0, -2 * rise}, {-2 * step, -rise}, {2 * step, -rise}};
    auto placed = [&](Vec2 o) {
        Vector3 p{at.x + o.x, at.y + o.y, 0};
        // Whole on the canvas, the top of its rise too.
        p.x = std::clamp(p.x, size.x / 2 + 8, kCanvasWidth - size.x / 2 - 8);
        p.y = std::clamp(p.y, 8.0f, kCanvasHeight - rise - 8);
        return p;
    };
    // The first pass avoids buttons and figures, the second only figures. If both fail, the wanted
    // place is used, just kept on the canvas.
    for (const std::vector<World::Box>* taken : {&both, &numbers})
        for (const Vec2& o : offsets) {
            const Vector3 p = placed(o);
            const World::Box sweep{p.x - size.x / 2, p.y, p.x + size.x / 2, p.y + rise};
            const bool clear = std::none_of(taken->begin(), taken->end(), [&](const World::Box& b) {
                // Boxes collide only if they overlap by more than 1 unit in both directions, so
                // edges that merely touch are accepted.
                return std::min(sweep.x1, b.x1) - std::max(sweep.x0, b.x0) > 1 &&
                       std::min(sweep.y1, b.y1) - std::max(sweep.y0, b.y0) > 1;
            });
            if (clear)
                return p;
        }
    return placed({0, 0});
}

void MoneyFeedback::rise(std::int32_t change, Vector3 at) {
    if (!layer)
        return;
    World& w = world();
    const std::string text = AmountText(change);
    // A light pill behind the amount keeps it readable over any panel.
    const auto glyphs = std::count_if(text.begin(), text.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    // The width is estimated at 24 per character plus 36 of padding: 6 characters give 180. It
    // must be known before clearPlace() can test for room.
    const Vec2 size{static_cast<float>(glyphs) * 24 + 36, 60};
    at = clearPlace(at, size);
    Node& n = Box(w, "MoneyChange", layer, {0, 0}, size);
    // The pivot at the bottom centre matches the point clearPlace() returns; another pivot would
    // shift the label off the area that was checked.
    n.rect.pivot = {0.5f, 0};
    Paint(n, kPalette.card, "card", 24).raycastTarget = false;
    TextLabel& t = Label(w, "Text", &n, text, 38, {0.5f, 0.5f}, {n.rect.sizeDelta.x - 16, 56});
    t.bold = true;
    t.color = change > 0 ? kGain : kLoss;
    // This group also carries the fade: advance() looks it up on the node and lowers its alpha.
    n.AddComponent<PanelGroup>().blocksRaycasts = false;
    n.setPosition(at);
    rising_.push_back({n.handle(), at, {at.x, at.y + kRiseDistance, 0}, 0, kRiseSeconds});
}

void MoneyFeedback::fly(Vector3 from) {
    if (!layer || !moneyCounter)
        return;
    World& w = world();
    Node& n = Box(w, "FlyingCoin", layer, {0, 0}, {80, 80});
    n.rect.pivot = {0.5f, 0.5f};
    Paint(n, kPalette.accent, "coin", 40).raycastTarget = false;
    n.setPosition(from);
    // The target is taken once, at take-off.
    flying_.push_back({n.handle(), from, centre(*moneyCounter), 0, kFlightSeconds});
}

// Moves each item along its path and drops the finished ones; returns whether any were dropped.
// With fade the item turns transparent, without it the item shrinks.
bool MoneyFeedback::advance(std::vector<Moving>& items, float dt, bool fade) {
    for (Moving& m : items) {
        m.age += dt;
        Node* n = m.node.get();
        if (!n)
            continue;
        const float k = std::min(1.0f, m.age / m.duration);
        // Quick at first, slowing down towards the end.
        const float e = 1 - (1 - k) * (1 - k);
        // At half the time e is 0.75, so three quarters of the way is already covered.
        n->setPosition({m.from.x + (m.to.x - m.from.x) * e, m.from.y + (m.to.y - m.from.y) * e, 0});
        if (fade) {
            // Opaque for the first 60 percent of the time, then fading evenly: at k = 0.8 the
            // alpha is 0.5.
            if (auto* g = n->GetComponent<PanelGroup>())
                g->alpha = k < 0.6f ? 1.0f : std::max(0.0f, 1 - (k - 0.6f) / 0.4f);
        } else {
            // A coin shrinks on its way to the counter's size.
            const float s = 1 - 0.35f * e;
            n->localScale = {s, s, 1};
        }
        if (k >= 1)
            n->world().Destroy(m.node);
    }
    const auto before = items.size();
    // Also removes entries whose node was destroyed elsewhere. The age test covers those destroyed
    // just above, whether or not their handle is empty yet.
    std::erase_if(items, [](const Moving& m) { return m.age >= m.duration || !m.node; });
    return items.size() != before;
}

// --- displays ---

std::string FeedbackDisplays::ExperienceText(std::int32_t current, std::int32_t needed) {
    return std::to_string(current) + " / " + std::to_string(needed);
}

bool FeedbackDisplays::EventsStruck(const FaktoryManager& fm, std::int32_t module) {
    // Modules count from 0 here, but the dictionary's keys start at 1: module 0 is looked up under
    // 1. A missing key or an empty list pointer means no event has struck.
    const ListPtr<bool>* struck = fm.EreignissePerLevelActivated->TryGet(module + 1);
    if (!struck || !*struck)
        return false;
    for (bool b : **struck)
        if (b)
            return true;
    return false;
}

void FeedbackDisplays::Update(float /*dt*/) {
    if (!fm)
        return;
    if (experienceText) {
        std::string text = ExperienceText(fm->_CurrentExperience, fm->_CurrentNeededExperience);
        if (text != experience_) {
            experienceText->text = text;
            experience_ = std::move(text);
        }
    }
    // The buttons are recoloured only when the slider value changes. A button's index in the list
    // is the lot value it stands for, so value 2 highlights lotButtons[2].
    if (lotSlider && lotSlider->value() != lot_) {
        lot_ = lotSlider->value();
        for (std::size_t i = 0; i < lotButtons.size(); ++i)
            if (lotButtons[i])
                lotButtons[i]->color = static_cast<float>(i) == lot_ ? lotChosenColor : lotColor;
    }
    for (std::int32_t m = 0; m < 5; ++m)
        if (PanelGroup* g = mesStruck[static_cast<std::size_t>(m)]) {
            const float alpha = EventsStruck(*fm, m) ? 1.0f : 0.0f;
            if (g->alpha != alpha)
                g->alpha = alpha;
        }
    // The order must match the nodes Stock0 to Stock3 that BuildFeedback() binds to stockTexts.
    const std::array<std::int32_t, 4> stock = {fm->_CurrentLithiumAmount, fm->_CurrentGraphitAmount,
                                               fm->_CurrentAluminiumAmount, fm->_CurrentKunstoffAmount};
    for (std::size_t i = 0; i < stockTexts.size(); ++i)
        if (TextLabel* t = stockTexts[i]) {
            std::string text = std::to_string(stock[i]);
            if (t->text != text)
                t->text = std::move(text);
        }
    markCarried();
}

void FeedbackDisplays::markCarried() {
    // An empty handle stands for "nothing carried", both when no selection is active and when the
    // selected machine has been destroyed.
    GameObject carried =
        fm->_SelectionActiv && alive(fm->_SelectedMaschine) ? fm->_SelectedMaschine : GameObject();
    // The old marker is switched off before marked_ is overwritten, as marked_ is the only record
    // of which machine has it on. A destroyed machine yields null and is skipped.
    if (!(carried == marked_)) {
        if (Node* old = marked_.get())
            if (Node* m = old->Find(kCarriedMarkerName))
                m->SetActive(false);
        if (Node* now = carried.get())
            if (Node* m = now->Find(kCarriedMarkerName))
                m->SetActive(true);
        marked_ = carried;
    }
    // -1 matches no card, so the loop below switches every mark off when nothing is carried.
    const std::int32_t card = carried ? fm->getIndexInMaschineList(carried->name) : -1;
    if (card != markedCard_) {
        for (std::int32_t k = 0; k < 3; ++k)
            if (Node* m = cardMarks[static_cast<std::size_t>(k)].get())
                m->SetActive(k == card);
        markedCard_ = card;
    }
}

// --- building: the layer, and what it watches in the scene ---

namespace {
// The object reached by the names one level after another, or nothing.
Node* childPath(Node* n, std::initializer_list<const char*> names) {
    // Once a name isn't found, n stays null through the remaining names.
    for (const char* name : names)
        n = n ? n->Find(name) : nullptr;
    return n;
}
} // namespace

void BuildFeedback(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    using namespace scenekit;
    // Above everything, the messages too; nothing in it takes a tap.
    Node& layer = Fill(w, "Feedback", w.canvas());
    MoneyFeedback& money = layer.AddComponent<MoneyFeedback>();
    money.fm = &fm;
    money.layer = &layer;
    money.moneyCounter = parts.topBar ? parts.topBar->Find("MoneyIcon") : nullptr;
    money.hall = parts.gameCanvas;
    // The controller keeps a plain pointer to a component that belongs to the layer, so the layer
    // has to stay alive as long as the controller reports to it.
    fm.moneyWatcher = &money;

    FeedbackDisplays& d = layer.AddComponent<FeedbackDisplays>();
    d.fm = &fm;
    // Each lookup from here on may find nothing; the target then stays null or is not added, and
    // Update passes over it.
    if (fm._LevelPointsSlider)
        if (Node* text = fm._LevelPointsSlider->node().Find("ExperienceText"))
            d.experienceText = text->GetComponent<TextLabel>();
    if (fm._StorepanelCG) {
        Node& card = CardOf(*fm._StorepanelCG);
        if (Node* slider = card.Find("LotSizeSlider"))
            d.lotSlider = slider->GetComponent<Slider>();
        for (int i = 0; i < 4; ++i)
            if (Node* b = card.Find("LotSize" + std::to_string(i)))
                d.lotButtons.push_back(b->GetComponent<Image>());
        d.lotColor = kPalette.button;
        d.lotChosenColor = kPalette.accent;
    }
    if (fm._MESPanelCG)
        for (int m = 0; m < 5; ++m)
            if (Node* mark = childPath(&CardOf(*fm._MESPanelCG),
                                       {("MESModule" + std::to_string(m)).c_str(), "Struck"}))
                d.mesStruck[static_cast<std::size_t>(m)] = mark->GetComponent<PanelGroup>();
    // Node names count from 1 and cardMarks from 0, so MaschineButton1 is the card for machine
    // index 0 in markCarried().
    if (fm._MaschineSelectionPanel)
        for (int k = 0; k < 3; ++k)
            if (Node* mark =
                    childPath(&fm._MaschineSelectionPanel->node(),
                              {("MaschineButton" + std::to_string(k + 1)).c_str(), kCarriedMarkerName}))
                d.cardMarks[static_cast<std::size_t>(k)] = mark->handle();
    if (parts.topBar)
        for (int i = 0; i < 4; ++i)
            if (Node* t = childPath(parts.topBar, {"Stock", ("Stock" + std::to_string(i)).c_str(), "Amount"}))
                d.stockTexts[static_cast<std::size_t>(i)] = t->GetComponent<TextLabel>();
}

} // namespace akk
