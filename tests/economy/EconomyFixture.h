#pragma once
// The real factory scene with the way into build mode, store and workers
// panel open, and the buttons of the store and the workers panel at hand.
#include "economy/WorkerRunning.h"
#include "floor/FloorFixture.h"
#include "floor/MaschinenElem.h"
#include "records/MaschineInfo.h"
#include "scene/SceneKit.h"

#include <string>

namespace akk::testing {

class EconomyFixture : public FloorFixture {
protected:
    Button* StoreButton(const std::string& material) {
        return scenekit::CardOf(*fm->_StorepanelCG)
            .Find("Material" + material)
            ->Find("BuyButton")
            ->GetComponent<Button>();
    }
    Button* LotSizeButton(int step) {
        return scenekit::CardOf(*fm->_StorepanelCG)
            .Find("LotSize" + std::to_string(step))
            ->GetComponent<Button>();
    }
    Button* StoreCloseButton() {
        return scenekit::CardOf(*fm->_StorepanelCG).Find("CloseButton")->GetComponent<Button>();
    }
    Button* WorkersCloseButton() {
        return scenekit::CardOf(*fm->_WorkersPanelCG).Find("CloseButton")->GetComponent<Button>();
    }
    TextLabel* HireLabel() { return fm->_BuyWorkersButton->node().GetChild(1)->GetComponent<TextLabel>(); }
    Node* HireDecoration() { return fm->_BuyWorkersButton->node().GetChild(2); }

    // Places machines of the given types (build mode is left again) and
    // returns their records in placing order.
    std::vector<MaschineInfoPtr> PlaceMachines(std::initializer_list<std::int32_t> types) {
        SetMoney(1000000);
        EnterBuildMode();
        std::vector<MaschineInfoPtr> out;
        const Position places[] = {{2, 10}, {7, 10}, {12, 10}, {17, 10}, {2, 7}, {7, 7}};
        std::size_t i = 0;
        for (std::int32_t k : types) {
            PlaceAt(k, places[i]);
            out.push_back(RecordAt(places[i]));
            ++i;
        }
        Click(parts.navBuild);
        PutAwayMessages(); // the introduction's notices on the way
        return out;
    }
    void DeaktivatePanel(PanelGroup* g) { g->Hide(); }
    MaschinenElem& ElemOf(const MaschineInfoPtr& r) {
        return *fm->ObjectByMachineInfo.at(r)->GetComponent<MaschinenElem>();
    }
    WorkerRunning& Running() { return *world.FindObjectOfType<WorkerRunning>(); }
    // Frames of a fixed length until the given time has passed.
    void Run(float seconds, float dt = 0.125f) {
        for (float t = 0; t < seconds; t += dt)
            world.Frame(dt);
    }
    std::int32_t ActiveWalkers() {
        std::int32_t n = 0;
        for (const GameObject& f : Running().workers)
            n += f->activeSelf();
        return n;
    }
};

} // namespace akk::testing
