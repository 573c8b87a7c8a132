#pragma once
// A placed machine's centre tile together with its machine record.
#include "core/Position.h"
#include "records/MaschineInfo.h"

#include <memory>
#include <utility>

namespace akk {

class ActivMachineInfo {
public:
    ActivMachineInfo() = default;
    ActivMachineInfo(Position MachinePosition, MaschineInfoPtr MachineInfo)
        : machinePosition(MachinePosition), machineInfo(std::move(MachineInfo)) {}

    ActivMachineInfo(const ActivMachineInfo&) = delete;
    ActivMachineInfo& operator=(const ActivMachineInfo&) = delete;

    // Fields in the order the save file stores them.
    Position machinePosition;
    MaschineInfoPtr machineInfo; // the same record as in the controller's tables
};

using ActivMachineInfoPtr = std::shared_ptr<ActivMachineInfo>;

} // namespace akk
