// Where the arrows are drawn: each on the button it names, with its tip on
// the button's top edge, in a layer above every panel. (The notice, placed by
// what is on screen, keeps clear of every button: its own test.)
#include "guide/GuideFixture.h"

#include <functional>
#include <vector>

namespace akk::testing {
namespace {

class ArrowPlacement : public GuideFixture {
protected:
    struct Target {
        const PanelGroup* arrow;
        const Node* button;
    };
    std::vector<Target> Targets() {
        // Builds the first board entry so that its arrow exists.
        Continue();
        Continue();
        Tap(parts.navContracts);
        const GameObject entry = fm->AuftragByObj.First()->first;
        Node& detail = *fm->_AuftragsDetailPanel->node().GetChild(0);
        return {
            {fm->_ArrowsCGS[0], &parts.navContracts->node()},
            {fm->_ArrowsCGS[1], &parts.navBuild->node()},
            {fm->_ArrowsCGS[2], &parts.navMaterials->node()},
            {fm->_ArrowsCGS[3], &parts.navMES->node()},
            {fm->_TimeArrowCG, &parts.navRunningContracts->node()},
            {fm->_PurchaseWorkerArrows[0], &parts.navWorkers->node()},
            {fm->_PurchaseWorkerArrows[1], &fm->_BuyWorkersButton->node()},
            {fm->_ContractAcceptArrow, detail.Find("AcceptButton")},
            {entry->GetComponent<AuftragElem>()->_ArrowCG, entry.get()},
        };
    }
    static bool Overlap(const World::Box& a, const World::Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }
    static bool Inside(const Node* n, const Node* layer) {
        for (; n; n = n->parent())
            if (n == layer)
                return true;
        return false;
    }
};

TEST_F(ArrowPlacement, EachArrowPointsDownOntoItsButton) {
    const std::vector<Target> targets = Targets();
    world.ApplyLayout();
    for (const Target& t : targets) {
        ASSERT_TRUE(t.arrow && t.button);
        SCOPED_TRACE(t.arrow->node().name);
        const World::Box a = world.WorldRect(t.arrow->node());
        const World::Box b = world.WorldRect(*t.button);
        EXPECT_TRUE(Overlap(a, b)) << "the arrow touches its button";
        const float tipX = (a.x0 + a.x1) / 2;
        EXPECT_GT(tipX, b.x0 + 40) << "the tip is over the button, not beside it";
        EXPECT_LT(tipX, b.x1 - 40);
        EXPECT_LE(a.y0, b.y1) << "the tip reaches the button's top edge";
        EXPECT_GT(a.y0, b.y1 - 20) << "and covers no more of it than its edge";
        // Drawn above every panel: in the top layer, or (the arrows inside a
        // panel) over their own panel's content, so they show only with it.
        EXPECT_TRUE(Inside(&t.arrow->node(), parts.arrows) || Inside(&t.arrow->node(), parts.panels));
        EXPECT_FALSE(t.arrow->blocksRaycasts) << "an arrow never takes a tap";
    }
    // The arrow layer is drawn after the panels and the messages.
    EXPECT_GT(parts.arrows->GetSiblingIndex(), parts.messages->GetSiblingIndex());
    EXPECT_GT(parts.messages->GetSiblingIndex(), parts.panels->GetSiblingIndex());
}

// A navigation arrow points at nothing while a panel or a message dims the
// screen: it shows again once the cover is gone, and the tutorial's own choice
// of arrow is untouched meanwhile.
TEST_F(ArrowPlacement, NavigationArrowsWaitWhileAPanelOrMessageDimsTheScreen) {
    PanelGroup& arrow = *fm->_PurchaseWorkerArrows[0];
    arrow.alpha = 1;
    world.Frame(kStep);
    ASSERT_TRUE(Visible(&arrow.node())) << "beside the welcome notice, which dims nothing";
    struct Cover {
        const char* what;
        std::function<void()> open, close;
    };
    const std::vector<Cover> covers = {
        {"options", [this] { fm->OpenOptionsPanel(); }, [this] { fm->DeaktivateOptionsPanel(); }},
        {"glossary", [this] { fm->ActivateGlossarPanel(); }, [this] { fm->DeactivateGlossarPanel(); }},
        {"error", [this] { fm->ActivateErrorPanel("Fehler"); }, [this] { fm->DisableErrorPanel(); }},
        {"level up", [this] { fm->ActivatePanelGroup(fm->_LevelAufstiegPanel); },
         [this] { fm->DeaktivateLevelAufstiegPanel(); }},
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        c.open();
        world.Frame(kStep);
        EXPECT_FALSE(Visible(&arrow.node()));
        EXPECT_EQ(arrow.alpha, 1) << "the tutorial's choice stays";
        c.close();
        world.Frame(kStep);
        EXPECT_TRUE(Visible(&arrow.node()));
    }
}

} // namespace
} // namespace akk::testing
