// What stands where on the canvas: the main menu's buttons read clearly and
// keep off its pictures; nothing under a notice takes taps, and no message
// covers the detail view's accept button; build mode's overview card leads
// back to the hall.
#include "floor/FloorFixture.h"
#include "scene/MainMenu.h"
#include "scene/SceneKit.h"
#include "support/Visible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace akk::testing {
namespace {

bool Overlap(const World::Box& a, const World::Box& b) {
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}
World::Box Centre(const World::Box& b) {
    const float x = (b.x0 + b.x1) / 2, y = (b.y0 + b.y1) / 2;
    return {x, y, x, y};
}
// Relative luminance and contrast ratio as colour-contrast guidelines define them.
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(MainMenuLayout, ButtonsReadClearlyAndKeepOffThePictures) {
    World world;
    MainMenuParts parts;
    BuildMainMenuScene(world, &parts);
    for (Button* b : {parts.playButton, parts.settingsButton}) {
        const TextLabel* label = b->node().GetComponentInChildren<TextLabel>();
        SCOPED_TRACE(label->text);
        // Large bold labels: white on the game's orange (2.0) reads well; the
        // near-white on white this guards against was 1.05.
        EXPECT_GE(Contrast(label->color, b->node().GetComponent<Image>()->color), 2.0f);
        for (int k = 1; k <= 3; ++k) {
            const Node* picture = world.canvas()->Find("EntrancePanel")->Find("Deko" + std::to_string(k));
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(Overlap(world.WorldRect(b->node()), world.WorldRect(*picture))) << k;
        }
    }
}

class ScreenLayout : public FloorFixture {
protected:
    Node& Accept() { return *scenekit::CardOf(*fm->_AuftragsDetailPanel).Find("AcceptButton"); }
};

TEST_F(ScreenLayout, NothingUnderANoticeTakesTaps) {
    ASSERT_TRUE(fm->_NotifyPanel->shown()); // the welcome notice of a new game
    const Node* notice = &fm->_NotifyPanel->node();
    // Anywhere on the notice, the gaps between its pictures and its corners
    // included, a tap stays with the notice.
    const World::Box n = world.WorldRect(*notice);
    for (float fx : {0.01f, 0.5f, 0.74f, 0.76f, 0.99f})
        for (float fy : {0.01f, 0.5f, 0.99f}) {
            const Vec2 p{n.x0 + (n.x1 - n.x0) * fx, n.y0 + (n.y1 - n.y0) * fy};
            const Node* hit = world.HitTest(p);
            bool onNotice = false;
            for (const Node* a = hit; a; a = a->parent())
                onNotice = onNotice || a == notice;
            EXPECT_TRUE(onNotice) << "at " << fx << ", " << fy << ": " << (hit ? hit->name : "nothing");
        }
    // "Weiter" is the way on; beside the notice the game goes on.
    const World::Box weiter = Centre(world.WorldRect(parts.notifyContinueButton->node()));
    EXPECT_EQ(world.HitTest({weiter.x0, weiter.y0}), &parts.notifyContinueButton->node());
    const World::Box board = Centre(world.WorldRect(parts.navContracts->node()));
    EXPECT_EQ(world.HitTest({board.x0, board.y0}), &parts.navContracts->node());
}

TEST_F(ScreenLayout, NoMessageCoversTheAcceptButton) {
    const World::Box accept = world.WorldRect(Accept());
    const Node* notice = &fm->_NotifyPanel->node();
    for (const auto& part : notice->children())
        EXPECT_FALSE(Overlap(world.WorldRect(*part), accept)) << part->name;
    EXPECT_FALSE(Overlap(world.WorldRect(scenekit::CardOf(*fm->_ErrorPanel)), accept));
}

TEST_F(ScreenLayout, BuildModesOverviewCardLeadsBackToTheHall) {
    InFrame([this] {
        fm->ActivateAuftragsÜbersichtPanel();
        fm->DeaktivateAuftragsÜbersichtPanel();
    });
    fm->_NotifyPanel->Hide();
    Button* bauen = parts.navBuild;
    InFrame([bauen] { bauen->Click(); });
    ASSERT_TRUE(fm->_MaschineBuildActive);
    fm->_NotifyPanel->Hide();
    Node* card = fm->_MaschineSelectionPanel->node().Find("OverviewCard");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(SeenByPlayer(card));
    // On the right of the floor, as the notice on entering build mode says.
    EXPECT_GT(world.WorldRect(*card).x0, kCanvasWidth / 2);
    const World::Box at = Centre(world.WorldRect(*card));
    world.Tap({at.x0, at.y0});
    world.Frame(0.1f);
    EXPECT_FALSE(fm->_MaschineBuildActive);
    EXPECT_FALSE(SeenByPlayer(card));
}

} // namespace
} // namespace akk::testing
