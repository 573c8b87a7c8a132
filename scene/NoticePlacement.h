#pragma once
// Where the production manager's notice stands: never over a button the
// player can reach or a counter of the top bar or the hall. Over the hall and
// build mode it takes its wide form (the manager beside a large bubble) at
// the first free place, from the top right on; while a panel's card dims the
// screen it lies in the band above the card, where it covers nothing of it,
// or in a column beside a card that leaves no room above or below.
#include "controller/FaktoryManager.h"
#include "view/World.h"

#include <vector>

namespace akk {

struct FactorySceneParts;

class NoticePlacement : public Component {
public:
    // The notice's pictures (scene configuration).
    Node* notice = nullptr;
    Node* manager = nullptr;
    Node* bubble = nullptr;
    Node* tail = nullptr;
    Node* text = nullptr;
    Node* button = nullptr;
    // What it must leave clear.
    Node* hall = nullptr;     // the zoomable hall: only its coins and their arrows count
    Node* panels = nullptr;   // the full-size panels; a shown one with a dim covers all below
    std::vector<Node*> below; // the layers under the panels (hall, build mode, bars), bottom first
    std::vector<Node*> counters;
    FaktoryManager* fm = nullptr;

    enum class Form { Wide, Band, Column };

    // Places the notice now, by what is on screen.
    void Place();
    // Re-places it while it shows, whenever what is on screen around it changed.
    void Update(float dt) override;

    Form form() const { return form_; }
    World::Box box() const { return box_; }
    // What the notice must not cover as the screen is now.
    std::vector<World::Box> KeepClear() const;

    static constexpr Vec2 kWideSize{1180, 460};

private:
    void layOut(Form form, World::Box at);
    std::vector<bool> onScreen() const;
    Form form_ = Form::Wide;
    World::Box box_{};
    std::vector<bool> placedFor_;
};

// The notice's parts and its placement, on the notice built by the scene.
NoticePlacement& BuildNoticePlacement(World& world, FaktoryManager& fm, FactorySceneParts& parts,
                                      Node& notice);

} // namespace akk
