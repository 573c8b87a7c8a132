// Every panel and message card of the scene, shown on its own: no two of its
// buttons lie on each other, and each can be tapped in its middle.
#include "support/FactoryFixture.h"
#include "support/Visible.h"

#include <algorithm>
#include <vector>

namespace akk::testing {
namespace {

// Works on one fresh game: the panel groups of two layers are gathered first, then shown, measured
// and put away one at a time, so that no earlier card is left over the next one's buttons.
// ButtonsUnder lists what is visible on a card, and Within tells nested nodes from separate ones.
class PanelButtons : public FactoryFixture {};

// A node counts as within itself, and a null n gives false, so a tap that hits nothing fails the
// check instead of crashing.
bool Within(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor)
            return true;
    return false;
}

void ButtonsUnder(Node& n, std::vector<Node*>& out) {
    // Ends the descent for the whole subtree, so buttons below a hidden node are not listed.
    if (!n.activeInHierarchy() || OpacityDownTo(n) <= 0)
        return;
    if (n.GetComponent<Button>())
        out.push_back(&n);
    for (const auto& c : n.children())
        ButtonsUnder(*c, out);
}

TEST_F(PanelButtons, NoTwoButtonsOfAPanelLieOnEachOtherAndEachCanBeTapped) {
    StartNewGame();
    PutAwayMessages();
    // The level-up card with its module for sale, as a level-up shows it.
    fm->_LevelIndex.setWithoutRecord(2);
    std::vector<PanelGroup*> panels;
    for (Node* layer : {parts.panels, parts.messages})
        for (std::int32_t i = 0; i < layer->childCount(); ++i)
            if (auto* g = layer->GetChild(i)->GetComponent<PanelGroup>(); g && g->blocksRaycasts == false)
                panels.push_back(g);
    ASSERT_GE(panels.size(), 13u);
    for (PanelGroup* g : panels) {
        SCOPED_TRACE(g->node().name);
        if (g == fm->_LevelAufstiegPanel)
            fm->ActivateLevelIncreasePanel();
        else
            g->Show();
        world.Frame(0.0f);
        std::vector<Node*> buttons;
        ButtonsUnder(g->node(), buttons);
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            const World::Box ra = world.WorldRect(*buttons[a]);
            for (std::size_t b = a + 1; b < buttons.size(); ++b) {
                // ButtonsUnder also lists a button inside another button, and such a pair overlaps
                // by design.
                if (Within(buttons[b], buttons[a]) || Within(buttons[a], buttons[b]))
                    continue;
                const World::Box rb = world.WorldRect(*buttons[b]);
                // Negative when the boxes lie apart: 100..200 and 190..300 give 10, 100..200 and
                // 199.5..300 give 0.5, which the limit of 1 lets pass.
                const float w = std::min(ra.x1, rb.x1) - std::max(ra.x0, rb.x0);
                const float h = std::min(ra.y1, rb.y1) - std::max(ra.y0, rb.y0);
                EXPECT_FALSE(w > 1 && h > 1) << buttons[a]->name << " lies on " << buttons[b]->name;
            }
            const Node* hit = world.HitTest({(ra.x0 + ra.x1) / 2, (ra.y0 + ra.y1) / 2});
            // The hit may be a child of the button, such as its label.
            EXPECT_TRUE(Within(hit, buttons[a]))
                << buttons[a]->name << " is covered by " << (hit ? hit->name : "nothing");
        }
        if (g == fm->_LevelAufstiegPanel)
            fm->DeaktivateLevelAufstiegPanel();
        else
            g->Hide();
    }
}

} // namespace
} // namespace akk::testing
