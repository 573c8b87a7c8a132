#pragma once
// The real factory scene, played as a new player plays it: every tap goes
// through the pointer at the middle of the button on screen, so a button that
// something covers cannot be pressed. What the player sees is read as the
// player sees it: an arrow or notice counts only when its opacity, multiplied
// down the tree, is above zero.
#include "contracts/AuftragElem.h"
#include "core/GameTexts.h"
#include "floor/MaschinenElem.h"
#include "scene/SceneKit.h"
#include "tests/support/FactoryFixture.h"
#include "tests/support/Visible.h"

#include <set>
#include <string>

namespace akk::testing {

using ArrowSet = std::set<std::string>;

class GuideFixture : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        if (!HasFatalFailure())
            StartNewGame();
    }

    static bool Visible(const Node* n) { return n && n->activeInHierarchy() && OpacityDownTo(*n) > 0; }
    static bool Visible(const Component* c) { return c && Visible(&c->node()); }

    // The tutorial arrows the player sees, by object name.
    ArrowSet Arrows() const {
        ArrowSet out;
        auto add = [&](const PanelGroup* g) {
            if (Visible(g))
                out.insert(g->node().name);
        };
        for (const PanelGroup* g : fm->_ArrowsCGS)
            add(g);
        for (const PanelGroup* g : fm->_PurchaseWorkerArrows)
            add(g);
        add(fm->_ContractAcceptArrow);
        add(fm->_TimeArrowCG);
        for (AuftragElem* e : world.FindObjectsOfType<AuftragElem>())
            if (Visible(e->_ArrowCG))
                out.insert("BoardEntryArrow");
        for (MaschinenElem* e : world.FindObjectsOfType<MaschinenElem>())
            if (Visible(e->_ArrowCG))
                out.insert("CoinArrow");
        return out;
    }
    // The notice text on screen, or "" when no notice shows.
    std::string Notice() const { return Visible(fm->_NotifyPanel) ? fm->_NotifyPanelText->text : ""; }

    // A finger on the middle of what the player sees of an object. Fails when
    // something else lies on top there.
    void Tap(const Node& n) {
        world.ApplyLayout();
        const World::Box b = world.WorldRect(n);
        const Vec2 p{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
        const Node* hit = world.HitTest(p);
        bool onIt = false;
        for (const Node* h = hit; h && !onIt; h = h->parent())
            onIt = h == &n;
        ASSERT_TRUE(onIt) << n.name << " is covered at (" << p.x << ", " << p.y << ") by "
                          << (hit ? hit->name : std::string("nothing"));
        world.Tap(p);
        world.Frame(kStep);
    }
    void Tap(const Component* c) {
        ASSERT_TRUE(c);
        Tap(c->node());
    }
    Node& In(PanelGroup* panel, const std::string& name) const {
        Node* n = scenekit::CardOf(*panel).Find(name);
        EXPECT_TRUE(n) << name;
        return *n;
    }
    void Continue() { Tap(parts.notifyContinueButton); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kStep);
    }

    static constexpr float kStep = 0.25f;
};

} // namespace akk::testing
