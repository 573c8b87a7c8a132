#pragma once
// The parts of the factory scene that contracts read: the contract board with
// its entry template and the detail view, the running-contracts panel with its
// entry template, the remaining-time labels in the top bar, the accept button
// of the detail view and the level-up panel's button.
#include "controller/FaktoryManager.h"
#include "scene/FactoryScene.h"
#include "scene/SceneKit.h"
#include "view/World.h"

namespace akk {

// The contract board with its entry template, and the detail view; the
// "Aufträge" button opens the board.
void BuildContractBoard(World& world, FaktoryManager& fm, FactorySceneParts& parts);

// The running-contracts list a page at a time: entries past the page are
// switched off, two buttons turn the page and a label says which entries show.
// It follows the list every frame, as contracts come and go.
class RunningContractsPager : public Component {
public:
    static constexpr int kRows = 4;
    Node* list = nullptr;
    Node* controls = nullptr; // shown only when the entries need more than one page
    Button* previous = nullptr;
    Button* next = nullptr;
    TextLabel* where = nullptr;
    int first = 0;

    void Update(float) override { Apply(); }
    void Turn(int pages);
    void Apply();
};

// Builds the running-contracts panel and the contract timer in the top bar,
// and binds the detail view's accept button and the level-up card's button.
// Runs after the contract board, the top bar and the level-up panel exist.
void BuildRunningContracts(World& world, FaktoryManager& fm, FactorySceneParts& parts);

} // namespace akk
