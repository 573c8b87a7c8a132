#pragma once
// The component of an overview machine: its two worker figures and its
// tutorial arrow.
#include "view/Components.h"
#include "view/Object.h"

#include <cstdint>

namespace akk {

class WorkerRunning;

class MaschinenElem : public Component {
public:
    // Scene configuration (children of the overview machine).
    PanelGroup* _Worker = nullptr;  // the figure for index 2
    PanelGroup* _Worker2 = nullptr; // the figure for any other index
    PanelGroup* _ArrowCG = nullptr;
    TextLabel* _NameText = nullptr; // the card's name, "Maschine 7"
    // The machine's number in the hall: its place, 1 to 16 row by row from
    // the top left, so no two machines share one.
    std::int32_t hallNumber = 0;
    // The scene's one walking-figure controller; looked up when first needed.
    WorkerRunning* wRunning = nullptr;

    // Finds the scene's walking-figure controller.
    void Start() override;
    // Shows a worker figure at once, without the walk.
    void ActivateWorker(std::int32_t index);
    // A worker walks in from the entrance; the figure shows when they arrive.
    void ActivateWorkerAnimated(std::int32_t index);
    void ActivateArrow();
    void DeaktivateArrow();

    PanelGroup* FigureFor(std::int32_t index) const { return index == 2 ? _Worker : _Worker2; }
};

} // namespace akk
