// The production manager's notice covers nothing the player may need: no
// button a tap reaches as the screen is (the open panel's close button, build
// mode's overview card, a coin in the hall) and no counter of the top bar or
// the hall, in the hall, in build mode and over every panel of the scene.
#include "scene/NoticePlacement.h"
#include "contracts/ContractsFixture.h"
#include "core/GameTexts.h"
#include "support/Visible.h"

#include <string>
#include <vector>

namespace akk::testing {
namespace {

class NoticePlacing : public ContractsFixture {
protected:
    static bool Within(const Node* n, const Node* ancestor) {
        for (; n; n = n->parent())
            if (n == ancestor)
                return true;
        return false;
    }
    static bool Overlap(const World::Box& a, const World::Box& b) {
        return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > 1 &&
               std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > 1;
    }
    // What the player could reach and read just now, by name and box: every
    // button a tap in its middle reaches (in the hall only the coins), and
    // the top bar's and the hall's counters where a tap reaches them.
    std::vector<std::pair<std::string, World::Box>> Needed() {
        world.ApplyLayout();
        std::vector<std::pair<std::string, World::Box>> out;
        auto reached = [&](const Node& n) {
            const World::Box b = world.WorldRect(n);
            const Node* hit = world.HitTest({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
            return hit && (Within(hit, &n) || Within(&n, hit));
        };
        for (Button* b : world.FindObjectsOfType<Button>()) {
            const Node& n = b->node();
            if (!SeenByPlayer(&n) || (Within(&n, parts.gameCanvas) && n.name != "CoinButton"))
                continue;
            if (reached(n))
                out.emplace_back(n.name, world.WorldRect(n));
        }
        std::vector<const TextLabel*> counters;
        for (TextLabel* t : world.FindObjectsOfType<TextLabel>())
            if (Within(&t->node(), parts.topBar) || t == fm->_WorkerAmountText)
                counters.push_back(t);
        for (const TextLabel* t : counters) {
            if (!TextSeenByPlayer(t))
                continue;
            // A counter under a panel's dim is out of reach as the buttons there are.
            const World::Box b = world.WorldRect(t->node());
            const Node* hit = world.HitTest({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
            if (!hit || Within(hit, parts.topBar) || Within(hit, parts.gameCanvas))
                out.emplace_back(t->node().name + " \"" + t->text + "\"", b);
        }
        return out;
    }
    // A notice comes; its pictures lie on nothing needed, and it is whole on screen.
    void ExpectANoticeCoversNothingNeeded(const std::string& state) {
        SCOPED_TRACE(state);
        PutAwayMessages();
        world.Frame(kDt);
        const auto needed = Needed();
        ASSERT_FALSE(needed.empty());
        InFrame([this] { fm->ActivateNotifyPanel(texts::kFirstFinishedNotice); });
        ASSERT_TRUE(fm->_NotifyPanel->shown());
        world.ApplyLayout();
        const Node& notice = fm->_NotifyPanel->node();
        for (const char* part : {"Produktionsleiterin", "Bubble", "BubbleTail"}) {
            const World::Box p = world.WorldRect(*notice.Find(part));
            EXPECT_GE(p.x0, 0) << part;
            EXPECT_GE(p.y0, 0) << part;
            EXPECT_LE(p.x1, 1920) << part;
            EXPECT_LE(p.y1, 1080) << part;
            for (const auto& [name, box] : needed)
                EXPECT_FALSE(Overlap(p, box)) << "the notice's " << part << " lies on " << name;
        }
        EXPECT_TRUE(TextSeenByPlayer(fm->_NotifyPanelText));
        const World::Box bubble = world.WorldRect(*notice.Find("Bubble"));
        const World::Box text = world.WorldRect(fm->_NotifyPanelText->node());
        EXPECT_GE(text.x0, bubble.x0);
        EXPECT_LE(text.x1, bubble.x1);
        EXPECT_GE(text.y0, bubble.y0);
        EXPECT_LE(text.y1, bubble.y1);
        // Its own "Weiter" is reached by a tap.
        const World::Box next = world.WorldRect(parts.notifyContinueButton->node());
        EXPECT_TRUE(Within(world.HitTest({(next.x0 + next.x1) / 2, (next.y0 + next.y1) / 2}),
                           &parts.notifyContinueButton->node()));
        PutAwayMessages();
    }
};

TEST_F(NoticePlacing, CoversNoButtonOrCounterInTheHallInBuildModeAndOverEveryPanel) {
    // Build mode, its machine cards, the erase button and the overview card.
    ExpectANoticeCoversNothingNeeded("build mode");
    // The hall with two rows of machines, every one with its coin waiting,
    // and the first contract's arrow on a coin.
    PlaceMachines({0, 1, 2, 0, 1, 2});
    LeaveBuildMode();
    ExpectANoticeCoversNothingNeeded("the hall");
    auto c = std::make_shared<Aufgabe>();
    InFrame([&] {
        for (auto [centre, machine] : fm->Instantiated3DMaschines)
            if (centre.Y() == 10)
                fm->ActivateCoin(machine->Child(4), c);
        fm->pointAtFirstCoin(c);
    });
    ExpectANoticeCoversNothingNeeded("the hall with coins");
    // Every panel of the scene, over the hall.
    std::vector<PanelGroup*> panels;
    for (std::int32_t i = 0; i < parts.panels->childCount(); ++i)
        if (auto* g = parts.panels->GetChild(i)->GetComponent<PanelGroup>())
            panels.push_back(g);
    ASSERT_GE(panels.size(), 9u);
    for (PanelGroup* g : panels) {
        InFrame([g] { g->Show(); });
        ExpectANoticeCoversNothingNeeded(g->node().name);
        InFrame([g] { g->Hide(); });
    }
}

// What is opened while the notice is read moves it out of the way at once.
TEST_F(NoticePlacing, MovesWhenAPanelOpensUnderIt) {
    LeaveBuildMode();
    InFrame([this] { fm->ActivateNotifyPanel(texts::kFirstFinishedNotice); });
    auto* placing = fm->_NotifyPanel->node().GetComponent<NoticePlacement>();
    ASSERT_NE(placing, nullptr);
    EXPECT_EQ(placing->form(), NoticePlacement::Form::Wide);
    // A tap reaches the game before the frame's updates; here it comes in one.
    Click(parts.navContracts);
    world.Frame(kDt);
    ASSERT_TRUE(fm->_AuftragsÜbersichtPanel->shown());
    EXPECT_EQ(placing->form(), NoticePlacement::Form::Band);
    const World::Box card = world.WorldRect(*fm->_AuftragsÜbersichtPanel->node().GetChild(0));
    EXPECT_FALSE(Overlap(placing->box(), card));
    InFrame([this] { fm->DeaktivateAuftragsÜbersichtPanel(); });
    world.Frame(kDt);
    EXPECT_EQ(placing->form(), NoticePlacement::Form::Wide);
}

} // namespace
} // namespace akk::testing
