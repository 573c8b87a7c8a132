/*
 * Shows and hides the figures and the arrow through their alpha, leaving a new worker's walk to
 * the scene's WorkerRunning.
 */
#include "floor/MaschinenElem.h"

#include "economy/WorkerRunning.h"
#include "view/World.h"

namespace akk {

void MaschinenElem::Start() {
    if (!wRunning)
        wRunning = world().FindObjectOfType<WorkerRunning>();
}

void MaschinenElem::ActivateWorkerAnimated(std::int32_t index) {
    PanelGroup* figure = FigureFor(index);
    if (!figure)
        return;
    // Repeats the lookup from Start, which may not have run yet or may have found nothing.
    if (!wRunning)
        wRunning = world().FindObjectOfType<WorkerRunning>();
    if (!wRunning) {
        // A scene without walking figures still shows its workers.
        figure->alpha = 1;
        return;
    }
    // The figure's alpha is not touched here; WorkerRunning receives the figure along with its
    // target position.
    wRunning->Animate(figure->node().position(), figure);
}

void MaschinenElem::ActivateWorker(std::int32_t index) {
    if (PanelGroup* figure = FigureFor(index))
        figure->alpha = 1;
}

void MaschinenElem::ActivateArrow() {
    if (_ArrowCG)
        _ArrowCG->alpha = 1;
}

void MaschinenElem::DeaktivateArrow() {
    if (_ArrowCG)
        _ArrowCG->alpha = 0;
}

} // namespace akk
