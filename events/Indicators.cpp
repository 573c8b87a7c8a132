// The three performance indicators of a placed machine: efficiency, scrap
// and availability, bought one step at a time in the machine view.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "view/NumberFormat.h"
#include "view/World.h"

#include <cmath>

namespace akk {

using namespace controller;

namespace {

std::string wholePercent(float v) {
    return GameNumberFormat().Whole(v) + "%";
}

// Scrap moves in half steps: "7%", but "6,5%".
std::string scrapPercent(float v) {
    // Halves are exact in binary floating point, so the fraction can be compared with zero without
    // a tolerance.
    const bool whole = v - std::trunc(v) == 0;
    return (whole ? GameNumberFormat().Whole(v) : GameNumberFormat().OneDecimal(v)) + "%";
}

// Reflects the limit only. A player who is short of money keeps a clickable button, and
// buyIndicatorStep refuses the purchase.
void setButton(const GameObject& button, bool atLimit, const char* limitText) {
    Node* n = button.get();
    if (!n)
        return;
    if (auto* b = n->GetComponentInChildren<Button>())
        b->interactable = !atLimit;
    if (auto* label = n->GetComponentInChildren<TextLabel>())
        label->text = atLimit ? limitText : texts::kIndicatorImprove;
}

} // namespace

void FaktoryManager::SetCorrectUpgradeValues(MaschineInfoPtr mInfo) {
    const PerformanceValues* found = mInfo ? MaschineInfoToUpgrades->TryGet(mInfo) : nullptr;
    // Every placed machine has an entry; a missing one reads as a new machine.
    const auto [e, s, a] = found ? *found : kNewMachineValues;
    // The record keeps the values as the last step bought them (see buyIndicatorStep).
    _CurrentEfficiency.setWithoutRecord(e);
    _CurrentAusschuss.setWithoutRecord(s);
    _CurrentAcessability.setWithoutRecord(a);
    setText(_IncreaseEfficiencyText, wholePercent(e));
    setText(_IncreaseAusschussText, scrapPercent(s));
    setText(_IncreaseAccesabilityText, wholePercent(a));
    showIndicatorButtons();
}

void FaktoryManager::showIndicatorButtons() {
    setButton(_IncreaseEfficiencyButton, _CurrentEfficiency >= balance::kEfficiencyLimit,
              texts::kIndicatorMaximum);
    setButton(_IncreaseAusschussButton, _CurrentAusschuss <= balance::kScrapLimit, texts::kIndicatorMinimum);
    setButton(_IncreaseAccesabilityButton, _CurrentAcessability >= balance::kAvailabilityLimit,
              texts::kIndicatorMaximum);
}

namespace {

// One step of one indicator: the shown value, the machine's table entry, the
// money and the record follow together.
template <float PerformanceValues::*Value>
bool buyIndicatorStep(FaktoryManager& fm, Mirrored<float>& current, float step) {
    if (!fm._SelectedMaschineInfo)
        return false;
    if (!fm.Spend(balance::kIndicatorStepPrice))
        return false;
    current.setWithoutRecord(current + step);
    PerformanceValues values = kNewMachineValues;
    if (const PerformanceValues* found = fm.MaschineInfoToUpgrades->TryGet(fm._SelectedMaschineInfo))
        values = *found;
    values.*Value += step;
    fm.MaschineInfoToUpgrades->Set(fm._SelectedMaschineInfo, values);
    // The record takes all three values the view shows.
    fm._CurrentEfficiency.writeThrough();
    fm._CurrentAusschuss.writeThrough();
    fm._CurrentAcessability.writeThrough();
    if (PlayerInfo* rec = saveRecord(fm))
        rec->MaschineInfoToUpgrades = fm.MaschineInfoToUpgrades;
    return true;
}

} // namespace

void FaktoryManager::IncreaseEfficiency() {
    if (_CurrentEfficiency < balance::kEfficiencyLimit &&
        buyIndicatorStep<&PerformanceValues::efficiency>(*this, _CurrentEfficiency, 1))
        setText(_IncreaseEfficiencyText, wholePercent(_CurrentEfficiency));
    setButton(_IncreaseEfficiencyButton, _CurrentEfficiency >= balance::kEfficiencyLimit,
              texts::kIndicatorMaximum);
}

void FaktoryManager::IncreaseAusschuss() {
    if (_CurrentAusschuss > balance::kScrapLimit &&
        buyIndicatorStep<&PerformanceValues::scrap>(*this, _CurrentAusschuss, -0.5f))
        setText(_IncreaseAusschussText, scrapPercent(_CurrentAusschuss));
    setButton(_IncreaseAusschussButton, _CurrentAusschuss <= balance::kScrapLimit, texts::kIndicatorMinimum);
}

void FaktoryManager::IncreaseAcessability() {
    if (_CurrentAcessability < balance::kAvailabilityLimit &&
        buyIndicatorStep<&PerformanceValues::availability>(*this, _CurrentAcessability, 1))
        setText(_IncreaseAccesabilityText, wholePercent(_CurrentAcessability));
    setButton(_IncreaseAccesabilityButton, _CurrentAcessability >= balance::kAvailabilityLimit,
              texts::kIndicatorMaximum);
}

} // namespace akk
