#pragma once
// The progress of one running contract, kept per contract and saved with it.
#include <cstdint>
#include <memory>
#include <string>

namespace akk {

class RunningContractInfo {
public:
    RunningContractInfo() = default;

    // No copies: the table and the contract's routine share one record.
    RunningContractInfo(const RunningContractInfo&) = delete;
    RunningContractInfo& operator=(const RunningContractInfo&) = delete;

    // Fields in the order the save file stores them.
    float timeSinceContractStart = 0.0f;
    float timeLeftTillFinish = 0.0f;
    float hourLeftTillFinish = 0.0f;
    float minuteLeftTillFinish = 0.0f;
    std::int32_t auftragProzent = 0;
    std::string auftragBeschreibung;
};

using RunningContractInfoPtr = std::shared_ptr<RunningContractInfo>;

} // namespace akk
