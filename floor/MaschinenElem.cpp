#include "floor/MaschinenElem.h"

namespace akk {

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
