#pragma once
// Where a machine's floor image stands; one per placed machine, saved with it.
#include "core/Enums.h"
#include "core/Position.h"

#include <memory>

namespace akk {

class MachineFactoryPanelInfo {
public:
    // Only an empty form: the placement fills the fields one by one.
    MachineFactoryPanelInfo() = default;

    MachineFactoryPanelInfo(const MachineFactoryPanelInfo&) = delete;
    MachineFactoryPanelInfo& operator=(const MachineFactoryPanelInfo&) = delete;

    // Fields in the order the save file stores them.
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    float zPosition = 0.0f;
    Maschine selectedMachine = Maschine::Maschine1;
    Position position;
};

using MachineFactoryPanelInfoPtr = std::shared_ptr<MachineFactoryPanelInfo>;

} // namespace akk
