/*
 * Turns the parallel configuration lists into one table per technical value, keyed by machine
 * type, and fills new machine records from them. The tables are built once, either by Start or by
 * the first request for a record, whichever comes first. Gaps in the configuration do not stop the
 * game: the value becomes 0 and a line is recorded through fault.
 */
#include "economy/MaschineInfoSheet.h"

#include "view/World.h"

#include <string>
#include <utility>

namespace akk {

void MaschineInfoSheet::Start() {
    // Set before building so that faults found while building also reach the log.
    inScene_ = true;
    BuildCatalogue();
}

void MaschineInfoSheet::BuildCatalogue() {
    if (built_)
        return;
    // From here on, later changes to the configuration lists no longer affect the tables.
    built_ = true;
    const std::int32_t n = _MaschineTypes.Count();
    // A list shorter than the type list yields 0 and a fault here, rather than tripping the list's
    // index assertion.
    const auto at = [this](const List<float>& values, std::int32_t i, const char* what) {
        if (i < values.Count())
            return values[i];
        fault(std::string("MaschineInfoSheet: ") + what + " has no entry " + std::to_string(i));
        return 0.0f;
    };
    for (std::int32_t i = 0; i < n; ++i) {
        const Maschine key = _MaschineTypes[i];
        // Checking one table is enough because all eight are filled together. With types A, B, A
        // and efficiencies 60, 50, 40, A keeps 60 and the 40 is never used; the index still
        // advances, so later rows stay aligned.
        if (StartDegredationPerMaschine.ContainsKey(key)) {
            fault("MaschineInfoSheet: machine type " + ToString(key) +
                  " is configured twice; the first entry counts");
            continue;
        }
        StartDegredationPerMaschine.Add(key, at(_DegredationsPerSeconds, i, "_DegredationsPerSeconds"));
        StartEfficiencyPerMaschine.Add(key, at(_Efficiencys, i, "_Efficiencys"));
        StartReliabilityPerMaschine.Add(key, at(_Reliabilitys, i, "_Reliabilitys"));
        StartMaximumUseTimePerMaschine.Add(key, at(_MaximumUseTimes, i, "_MaximumUseTimes"));
        UpgradeAmountDegredationPerMaschine.Add(
            key, at(_DecreasePerUpgradeDegredation, i, "_DecreasePerUpgradeDegredation"));
        UpgradeAmountEfficiencyPerMaschine.Add(
            key, at(_IncreasePerUpgradeEfficiency, i, "_IncreasePerUpgradeEfficiency"));
        UpgradeAmountReliabilityPerMaschine.Add(
            key, at(_IncreasePerUpgradeReliability, i, "_IncreasePerUpgradeReliability"));
        UpgradeAmountMaximumUseTimePerMaschine.Add(
            key, at(_IncreasePerUpgradeMaximumUseTime, i, "_IncreasePerUpgradeMaximumUseTime"));
    }
}

// Before Start, a line is only kept in faults_ and not logged. Logging has to come first, because
// the push moves the text away.
void MaschineInfoSheet::fault(std::string line) {
    if (inScene_)
        world().services.log.Log(line);
    faults_.push_back(std::move(line));
}

// A configured 0 and a missing entry return the same number; only the fault line tells them apart.
// Nothing is remembered between calls, so each further request for an unknown type adds its lines
// again, one per table.
float MaschineInfoSheet::lookup(const Dictionary<Maschine, float>& map, Maschine type, const char* what) {
    if (const float* v = map.TryGet(type))
        return *v;
    fault(std::string("MaschineInfoSheet: no ") + what + " for machine type " + ToString(type));
    return 0.0f;
}

MaschineInfoPtr MaschineInfoSheet::GetMaschineInfoContainer(Maschine maschineType, std::int32_t panelIndex,
                                                            std::int32_t siblingIndex, std::int32_t id) {
    // A machine placed before the sheet's own start still gets its values.
    BuildCatalogue();
    // Starts from the class defaults, so workers, upgrade levels, prices, degradation state and
    // coin need no setting here.
    auto info = std::make_shared<MaschineInfo>();
    info->_DegredationPerSecound = lookup(StartDegredationPerMaschine, maschineType, "start degradation");
    info->_Efficiency = lookup(StartEfficiencyPerMaschine, maschineType, "start efficiency");
    info->_Reliability = lookup(StartReliabilityPerMaschine, maschineType, "start reliability");
    info->_TimeOfUse = lookup(StartMaximumUseTimePerMaschine, maschineType, "start time of use");
    info->_DegedationUpgradeAmount =
        lookup(UpgradeAmountDegredationPerMaschine, maschineType, "degradation upgrade amount");
    info->_EfficiencyUpgradeAmount =
        lookup(UpgradeAmountEfficiencyPerMaschine, maschineType, "efficiency upgrade amount");
    info->_ReliabilityUpgradeAmount =
        lookup(UpgradeAmountReliabilityPerMaschine, maschineType, "reliability upgrade amount");
    info->_TimeOfUseUpgradeAmount =
        lookup(UpgradeAmountMaximumUseTimePerMaschine, maschineType, "time-of-use upgrade amount");
    // One down time serves all machine types, unlike the values looked up above.
    info->_DownTime = _DownTime;
    info->_MaschineType = maschineType;
    info->_ID = id;
    info->_SiblingIndex = panelIndex;
    info->_PanelIndex = siblingIndex;
    return info;
}

} // namespace akk
