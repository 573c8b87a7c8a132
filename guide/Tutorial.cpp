// The production manager's guided introduction: the numbered notice chain,
// the notice panel's "Weiter", closing the notice, the four main arrows, the
// research thread that ends at the MES software, and after a restart the
// arrow of the step the player had reached.
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/GameTexts.h"
#include "floor/MaschinenElem.h"
#include "persistence/SaverInformation.h"

namespace akk {

using namespace controller;

namespace {

bool researchShown(const ListPtr<bool>& shown, std::int32_t i) {
    return shown && i < shown->Count() && (*shown)[i];
}

} // namespace

void FaktoryManager::SetNotificationsText() {
    NotifyTextsByIndex.Clear();
    NotifyIndexHasNext.Clear();
    // The record has its own at start-up; the progress reset carries it over at its end.
    _CurrentNotifyIndex.setWithoutRecord(0);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(texts::kNotices.size()); ++i) {
        const texts::Notice& n = texts::kNotices[static_cast<std::size_t>(i)];
        NotifyTextsByIndex.Add(i, std::string(n.text));
        NotifyIndexHasNext.Add(i, n.hasNext);
    }
}

// Only the four main arrows; the worker, accept and running-contract arrows
// follow their own steps.
void FaktoryManager::DisableArrows() {
    for (PanelGroup* arrow : _ArrowsCGS)
        if (arrow)
            arrow->alpha = 0;
}

void FaktoryManager::NotifyPanelContinue() {
    // What this notice leads on to takes its place; a message that arrived
    // meanwhile shows once it has gone.
    noticeContinuing_ = true;
    continueNotice();
    noticeContinuing_ = false;
    showNextMessage();
}

void FaktoryManager::continueNotice() {
    const bool lastResearchTextWasShown = researchShown(RechercheListActivated, 2);
    // Research text 1 is answered by the last research text, whatever the chain says.
    if (justActivatedRechercheNotification) {
        justActivatedRechercheNotification = false;
        if (researchShown(RechercheListActivated, 1)) {
            showResearchText(2);
            return;
        }
    }
    if (_ActivateDualpanelOnContinue) {
        ActivatePanelGroup(_DualChoicePanel);
        _ActivateDualpanelOnContinue = false;
        DisableNotifypanel();
    } else {
        const bool* hasNext = NotifyIndexHasNext.TryGet(_CurrentNotifyIndex);
        if (hasNext && *hasNext && _LevelIndex == 1) {
            ++_CurrentNotifyIndex;
            if (const std::string* text = NotifyTextsByIndex.TryGet(_CurrentNotifyIndex))
                ActivateNotifyPanel(*text);
            else
                DisableNotifypanel();
        } else {
            DisableNotifypanel();
        }
    }
    // Once the last research text has been read, its arrow lights. (Not when
    // closing this notice has only just brought that text up: it is read first.)
    if (!arrowForSmartFactoryActivated && lastResearchTextWasShown)
        showMesSoftwareArrow();
}

void FaktoryManager::DisableNotifypanel() {
    if (researchShown(RechercheListActivated, 2) && !arrowForSmartFactoryActivated) {
        showMesSoftwareArrow();
        return;
    }
    // (Not while the second research text still waits its turn: the last
    // one follows that one, not a notice before it.)
    if (researchShown(RechercheListActivated, 1) && !researchShown(RechercheListActivated, 2) &&
        !(RechercheList.Count() > 1 && waiting(MessageKind::Notice, RechercheList[1]))) {
        showResearchText(2);
        return;
    }
    skipToEndOfNoticeRun();
    // Clocks paused while the notice was read run again.
    _ContractTimerStoped = false;
    DeaktivatePanelGroup(_NotifyPanel);
    if (!_NotifyContractPanelArrowActivated) {
        setArrow(_ArrowsCGS, 0, 1);
        _NotifyContractPanelArrowActivated = true;
    }
}

// The notice index moves on while the chain says the next notice follows.
void FaktoryManager::skipToEndOfNoticeRun() {
    for (const bool* hasNext = NotifyIndexHasNext.TryGet(_CurrentNotifyIndex); hasNext && *hasNext;
         hasNext = NotifyIndexHasNext.TryGet(_CurrentNotifyIndex)) {
        ++_CurrentNotifyIndex;
    }
}

void FaktoryManager::showResearchText(std::int32_t index) {
    RechercheListActivated->Set(index, true);
    if (PlayerInfo* rec = saveRecord(*this))
        rec->RechercheListActivated = RechercheListActivated;
    if (index < RechercheList.Count())
        ActivateNotifyPanel(RechercheList[index]);
}

void FaktoryManager::showMesSoftwareArrow() {
    setArrow(_ArrowsCGS, 3, 1);
    arrowForSmartFactoryActivated = true;
    DeaktivatePanelGroup(_NotifyPanel);
}

// The introduction's last step: the arrow on the first coin of a contract
// (with its words that a tap collects it) until a coin is collected.
void FaktoryManager::pointAtFirstCoin(const AufgabePtr& contract) {
    const List<GameObject>* coins = coinsByAuftrag.TryGet(contract);
    if (!coins)
        return;
    for (const GameObject& coin : *coins)
        if (coin && coin->parent())
            if (auto* elem = coin->parent()->GetComponent<MaschinenElem>()) {
                elem->ActivateArrow();
                return;
            }
}

void FaktoryManager::hideCoinArrows() {
    for (auto [overview, record] : MaschineInfoByObj)
        if (overview)
            if (auto* elem = overview->GetComponent<MaschinenElem>())
                elem->DeaktivateArrow();
}

// Arrows and notices are not saved, only the flags of the steps reached. A
// notice of the introduction that was on screen when the game closed counts
// as put away, as "Weiter" would have: the opening notices end (so they never
// come back in the middle of a later notice) and the last research text
// lights its arrow. Then the arrow of the step reached lights again, so that
// a new player who left mid-way is still led on.
void FaktoryManager::restoreTutorialStep() {
    if (researchShown(RechercheListActivated, 2) && !arrowForSmartFactoryActivated)
        showMesSoftwareArrow();
    if (!_NotifyContractPanelArrowActivated) {
        skipToEndOfNoticeRun();
        _NotifyContractPanelArrowActivated = true;
    }
    if (_FirstContractFinished) {
        // The first contract's coins still wait: the arrow points at them again.
        if (_FinishedContracts == 1)
            for (auto [contract, coins] : coinsByAuftrag) {
                pointAtFirstCoin(contract);
                break;
            }
        return;
    }
    if (!_ContractExplanationActivated)
        setArrow(_ArrowsCGS, 0, 1); // the board; its first entry lights its own arrow
    else if (!_FirstMachinePurchase)
        setArrow(_ArrowsCGS, 1, 1); // build mode
    else if (!_FirstWorkerPurchase)
        setArrow(_PurchaseWorkerArrows, 0, 1);
    else if (!_FirstMaterialPurchase)
        setArrow(_ArrowsCGS, 2, 1); // the store
    else if (_FirstContract)
        setArrow(_ArrowsCGS, 0, 1); // the board, to accept the first contract
    else if (_FirstTimerPanel && _TimeArrowCG)
        _TimeArrowCG->alpha = 1;
}

} // namespace akk
