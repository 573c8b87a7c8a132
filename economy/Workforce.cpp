// Hiring workers: the workers panel with its counts and slider, hiring from
// the panel or into a chosen slot of the machine view, and the walk of each
// new worker to their machine.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"
#include "floor/MaschinenElem.h"
#include "records/MaschineInfo.h"
#include "view/World.h"

#include <cmath>
#include <limits>

namespace akk {

using namespace controller;

namespace {

// The index that shows the figure of the worker just added: 2 after the
// machine's first worker, 3 after its second.
std::int32_t figureIndexAfterHire(const MaschineInfo& machine) {
    return static_cast<std::int32_t>(std::floor(machine.WorkerAmount())) + 1;
}

} // namespace

void FaktoryManager::ActivateWorkersPanel() {
    dropCarriedMachine();
    if (!_FirstWorkerPurchase) {
        setArrow(_PurchaseWorkerArrows, 0, 0);
        setArrow(_PurchaseWorkerArrows, 1, 1);
    }
    if (_OpenPanel == PanelTypes::WorkersPanel)
        return;
    ActivatePanelGroup(_WorkersPanelCG);
    DeaktivateOpenOtherPanels();
    _OpenPanel = PanelTypes::WorkersPanel;
}

void FaktoryManager::DeactivateWorkersPanel() {
    materialsStepAfterHiring();
    // Closed before the introduction's workers were hired: the way back in is
    // shown again (the hire arrow went out with the panel).
    if (!_FirstWorkerPurchase && _FirstMachinePurchase)
        setArrow(_PurchaseWorkerArrows, 0, 1);
    DeaktivatePanelGroup(_WorkersPanelCG);
    _OpenPanel = PanelTypes::None;
}

void FaktoryManager::BuyWorker() {
    // The first machine without workers, else the first with one, in the
    // order the machines were placed.
    MaschineInfoPtr chosen;
    GameObject overview;
    std::int32_t slot = 0;
    for (std::int32_t wanted = 0; wanted < 2 && !chosen; ++wanted) {
        for (auto [machine, object] : ObjectByMachineInfo) {
            if (!machine || !object || machine->WorkerAmount() != static_cast<float>(wanted))
                continue;
            chosen = machine;
            overview = object;
            slot = wanted + 1;
            break;
        }
    }
    if (chosen) {
        if (!Spend(balance::kWorkerPrice))
            return;
        _CurrentWorkersAmount = wrapAdd(_CurrentWorkersAmount, 1);
        refreshWorkersDisplay();
        chosen->AddWorker(slot);
        if (auto* elem = overview->GetComponent<MaschinenElem>())
            elem->ActivateWorkerAnimated(figureIndexAfterHire(*chosen));
        ChangeCurrentWorkerNumber(1);
        UpdateContractInfos();
        UpdateUpgradepanelTexts();
        workersTutorialStep();
    } else if (_CurrentMoneyAmount < balance::kWorkerPrice) {
        // No machine has a free place either: the refusal still says what
        // the money lacks, as for every hire.
        RefuseForMoney(balance::kWorkerPrice);
        return;
    }
    const std::int32_t capacity = wrapMul(2, _ActiveMachines.Count());
    if (_CurrentWorkersAmount == capacity)
        lockHireButton();
}

void FaktoryManager::AddWorker(std::int32_t index) {
    if (!_SelectedMachineInfo)
        return;
    MaschineInfo& machine = *_SelectedMachineInfo;
    // A filled slot, or a full machine, takes nobody: the worker would be paid
    // for and count as available without a place at the machine.
    if (machine.IsWorkerActivated(index) || machine.WorkerAmount() >= 2)
        return;
    if (!Spend(balance::kWorkerPrice))
        return;
    machine.AddWorker(index);
    if (const GameObject* overview = ObjectByMachineInfo.TryGet(_SelectedMachineInfo); overview && *overview)
        if (auto* elem = (*overview)->GetComponent<MaschinenElem>())
            elem->ActivateWorkerAnimated(figureIndexAfterHire(machine));
    ChangeCurrentWorkerNumber(1);
    // The workers panel counts this worker too, so that its numbers, the
    // saved count and the hire button agree with the machines at once.
    std::int32_t employed = 0;
    for (auto [record, object] : ObjectByMachineInfo)
        if (record)
            employed = wrapAdd(employed, static_cast<std::int32_t>(record->WorkerAmount()));
    _CurrentWorkersAmount = employed;
    refreshWorkersDisplay();
    const std::int32_t capacity = wrapMul(2, _ActiveMachines.Count());
    if (_CurrentWorkersAmount >= capacity)
        lockHireButton();
    UpdateContractInfos();
    UpdateUpgradepanelTexts();
    workersTutorialStep();
}

// The workers panel for the current count out of two workers per placed
// machine: the two counts, the slider, and the slider's two numbers, the open
// capacity's following the slider's handle.
void FaktoryManager::refreshWorkersDisplay() {
    const std::int32_t capacity = wrapMul(2, _ActiveMachines.Count());
    const std::int32_t amount = _CurrentWorkersAmount;
    const std::int32_t open = wrapSub(capacity, amount);
    setText(_WorkersTotalAmountTextAktuell, texts::kWorkersCurrent + std::to_string(amount));
    setText(_WorkersTotalAmountTextAktuellSlider, std::to_string(amount));
    setText(_WorkersTotalAmountTextOffen, texts::kWorkersOpen + std::to_string(open));
    setText(_WorkersTotalAmountTextOffenSlider, std::to_string(open));
    setLocal(_WorkersTotalAmountTextAktuellSlider, {0, 0, 0});
    if (_WorkersSlider) {
        _WorkersSlider->SetMaxValue(static_cast<float>(capacity));
        _WorkersSlider->SetValue(static_cast<float>(amount));
        setLocal(_WorkersTotalAmountTextOffenSlider, getTextOffenPosition(_WorkersSlider));
    }
}

// Every place has its worker: the hire button goes grey and says so.
void FaktoryManager::lockHireButton() {
    if (!_BuyWorkersButton)
        return;
    _BuyWorkersButton->interactable = false;
    if (Node* decoration = _BuyWorkersButton->node().GetChild(2))
        decoration->SetActive(false);
    setText(childLabel(_BuyWorkersButton, 1), texts::kHireMaximum);
}

// Workers hired and the panel that hired them closed: the next step of the
// guided introduction is buying materials, shown once.
void FaktoryManager::materialsStepAfterHiring() {
    if (_FirstMaterialPurchase || _ArbeiterAnzahl <= 2 || _WorkerNotificationgiven)
        return;
    _WorkerNotificationgiven = true;
    ActivateNotifyPanel(texts::kMaterialsNeededNotice);
    setArrow(_ArrowsCGS, 2, 1);
}

// More than two workers ready for contracts: the hiring step of the guided
// introduction is done.
void FaktoryManager::workersTutorialStep() {
    if (_FirstWorkerPurchase || _ArbeiterAnzahl <= 2)
        return;
    for (PanelGroup* arrow : _PurchaseWorkerArrows)
        if (arrow)
            arrow->alpha = 0;
    _FirstWorkerPurchase = true;
}

Routine FaktoryManager::Instantiate1Worker(MaschinenElem* elem) {
    // The machine may be gone by the time the worker sets off.
    const GameObject machine = elem ? elem->gameObject() : GameObject();
    co_await Seconds(1.0f);
    if (!machine)
        co_return;
    if (auto* e = machine->GetComponent<MaschinenElem>())
        e->ActivateWorkerAnimated(1);
}

Routine FaktoryManager::Instantiate2Workers(MaschinenElem* elem) {
    const GameObject machine = elem ? elem->gameObject() : GameObject();
    co_await Seconds(1.0f);
    if (!machine)
        co_return;
    if (auto* e = machine->GetComponent<MaschinenElem>()) {
        e->ActivateWorkerAnimated(1);
        e->ActivateWorkerAnimated(2);
    }
}

Vector3 FaktoryManager::getTextOffenPosition(const Slider* slider) const {
    const float v = slider->value();
    const float m = slider->maxValue;
    if (v == 0 && m == 0)
        return {0, 0, 0};
    const float r = v / m;
    // Whole percent, truncated; kept inside 32 bits for an over-full slider.
    const float scaled = 100.0f * r;
    std::int32_t k = 0;
    if (std::isnan(scaled))
        k = 0;
    else if (scaled >= 2147483520.0f)
        k = std::numeric_limits<std::int32_t>::max();
    else if (scaled <= -2147483648.0f)
        k = std::numeric_limits<std::int32_t>::min();
    else
        k = static_cast<std::int32_t>(scaled);
    const std::int32_t p = r < 0 ? k : wrapSub(100, k);
    return {static_cast<float>(wrapSub(300, wrapMul(3, p))), 0, 0};
}

} // namespace akk
