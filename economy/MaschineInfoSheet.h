#pragma once
// The machine catalogue: start values and upgrade steps of each machine type,
// and the record of a newly placed machine.
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "records/MaschineInfo.h"
#include "view/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace akk {

class MaschineInfoSheet : public Component {
public:
    // Scene configuration: position i of every value list belongs to _MaschineTypes[i].
    List<Maschine> _MaschineTypes;
    List<float> _DegredationsPerSeconds;
    List<float> _Efficiencys;
    List<float> _Reliabilitys;
    List<float> _MaximumUseTimes;
    List<float> _DecreasePerUpgradeDegredation;
    List<float> _IncreasePerUpgradeEfficiency;
    List<float> _IncreasePerUpgradeReliability;
    List<float> _IncreasePerUpgradeMaximumUseTime;
    float _DownTime = 0.0f;

    // Built from the lists at start.
    Dictionary<Maschine, float> StartDegredationPerMaschine;
    Dictionary<Maschine, float> StartEfficiencyPerMaschine;
    Dictionary<Maschine, float> StartReliabilityPerMaschine;
    Dictionary<Maschine, float> StartMaximumUseTimePerMaschine;
    Dictionary<Maschine, float> UpgradeAmountDegredationPerMaschine;
    Dictionary<Maschine, float> UpgradeAmountEfficiencyPerMaschine;
    Dictionary<Maschine, float> UpgradeAmountReliabilityPerMaschine;
    Dictionary<Maschine, float> UpgradeAmountMaximumUseTimePerMaschine;

    MaschineInfoSheet* Instance() { return this; }

    void Start() override;
    // Fills the eight maps from the configured lists; only the first call does anything.
    void BuildCatalogue();

    // A new record for a placed machine. The overview place arrives crossed:
    // the column group comes in as panelIndex and ends up as _SiblingIndex,
    // the slot comes in as siblingIndex and ends up as _PanelIndex.
    MaschineInfoPtr GetMaschineInfoContainer(Maschine maschineType, std::int32_t panelIndex,
                                             std::int32_t siblingIndex, std::int32_t id);

    // Lines about configuration faults (a type missing from the lists); the
    // scene's debug log receives them too when the sheet lives in a scene.
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    void fault(std::string line);
    float lookup(const Dictionary<Maschine, float>& map, Maschine type, const char* what);

    bool built_ = false;
    bool inScene_ = false;
    std::vector<std::string> faults_;
};

} // namespace akk
