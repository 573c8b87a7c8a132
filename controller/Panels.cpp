// Which full-size panel is open, the rule that opening one closes the other,
// and the two message panels that lie over everything.
#include "controller/FaktoryManager.h"

#include "core/GameTexts.h"

#include "persistence/SaverInformation.h"
#include "view/World.h"

#include <algorithm>

namespace akk {

void FaktoryManager::DeaktivateOpenOtherPanels() {
    switch (_OpenPanel) {
    case PanelTypes::OptionsPanel:
        DeaktivateOptionsPanel();
        break;
    case PanelTypes::GlossarPanel:
        DeactivateGlossarPanel();
        break;
    case PanelTypes::FactoryPanel:
        SwapToMaschineBuild(); // toggles: leaves build mode
        break;
    case PanelTypes::ContractPanel:
        DeaktivateAuftragsÜbersichtPanel();
        break;
    case PanelTypes::ContractDetailPanel:
        DeaktivateAuftragsDetailPanelFinal();
        break;
    case PanelTypes::ContractTimePanel:
        DeaktivateTimePanel();
        break;
    case PanelTypes::StorePanel:
        DeactivateStorePanel();
        break;
    case PanelTypes::WorkersPanel:
        DeactivateWorkersPanel();
        break;
    case PanelTypes::MesPanel:
        DeactivateMESPanel();
        break;
    case PanelTypes::UpgradePanel:
        DeaktivateUpgradePanel();
        break;
    case PanelTypes::None:
    default:
        break;
    }
}

void FaktoryManager::ActivatePanelGroup(PanelGroup* group) {
    if (group)
        group->Show();
}

void FaktoryManager::DeaktivatePanelGroup(PanelGroup* group) {
    if (group)
        group->Hide();
}

void FaktoryManager::ActivateNotifyPanel(const std::string& text) {
    // The notice's own "Weiter" going on to the chain's next text: the same
    // message, so it stays where it is.
    if (noticeContinuing_ && _NotifyPanel && _NotifyPanel->shown()) {
        if (_NotifyPanelText)
            _NotifyPanelText->text = text;
        return;
    }
    arriveMessage({MessageKind::Notice, text, 0, {}});
}

void FaktoryManager::ActivateErrorPanel(const std::string& text) {
    if (saveOutOfReachShown())
        return; // nothing else matters until the save can be reached
    // A refusal answers the tap just made: it comes at once, over a notice
    // or the level-up card (which stay beneath it), and waits only behind
    // another error card.
    if (_ErrorPanel && _ErrorPanel->shown()) {
        waitingMessages.push_back({MessageKind::Error, text, 0, {}});
        return;
    }
    showMessage({MessageKind::Error, text, 0, {}});
}

bool FaktoryManager::messageOnScreen() const {
    for (const PanelGroup* g : {_NotifyPanel, _ErrorPanel, _LevelAufstiegPanel, _DualChoicePanel})
        if (g && g->shown())
            return true;
    return false;
}

void FaktoryManager::arriveMessage(WaitingMessage message) {
    if (messageOnScreen() || !waitingMessages.empty()) {
        waitingMessages.push_back(std::move(message));
        return;
    }
    showMessage(message);
}

void FaktoryManager::showMessage(const WaitingMessage& message) {
    switch (message.kind) {
    case MessageKind::Notice:
        ActivatePanelGroup(_NotifyPanel);
        if (_NotifyPanelText)
            _NotifyPanelText->text = message.text;
        if (placeNotice)
            placeNotice();
        break;
    case MessageKind::Error:
        ActivatePanelGroup(_ErrorPanel);
        if (_ErrorPanelText)
            _ErrorPanelText->text = message.text;
        break;
    case MessageKind::LevelUp:
        showLevelUpCard(message.level);
        break;
    }
    if (message.onShow)
        message.onShow();
}

void FaktoryManager::whenMessageShows(std::function<void()> action) {
    // A message shows at once only when none was on screen or waiting.
    if (waitingMessages.empty()) {
        action();
        return;
    }
    std::function<void()>& then = waitingMessages.back().onShow;
    if (!then) {
        then = std::move(action);
        return;
    }
    then = [first = std::move(then), second = std::move(action)] {
        first();
        second();
    };
}

void FaktoryManager::showNextMessage() {
    // A waiting error card goes first once the one before it is closed,
    // even over a notice; everything else waits for a clear screen.
    if (!(_ErrorPanel && _ErrorPanel->shown())) {
        auto error = std::find_if(waitingMessages.begin(), waitingMessages.end(),
                                  [](const WaitingMessage& m) { return m.kind == MessageKind::Error; });
        if (error != waitingMessages.end()) {
            WaitingMessage next = std::move(*error);
            waitingMessages.erase(error);
            showMessage(next);
        }
    }
    while (!messageOnScreen() && !waitingMessages.empty()) {
        WaitingMessage next = std::move(waitingMessages.front());
        waitingMessages.pop_front();
        showMessage(next);
    }
}

bool FaktoryManager::waiting(MessageKind kind, const std::string& text) const {
    return std::any_of(waitingMessages.begin(), waitingMessages.end(),
                       [&](const WaitingMessage& m) { return m.kind == kind && m.text == text; });
}

void FaktoryManager::dropAllMessages() {
    waitingMessages.clear();
    for (PanelGroup* g : {_NotifyPanel, _LevelAufstiegPanel, _DualChoicePanel})
        DeaktivatePanelGroup(g);
    if (!saveOutOfReachShown())
        DeaktivatePanelGroup(_ErrorPanel);
    justActivatedRechercheNotification = false;
    // No message is read any more: clocks it paused run again.
    _ContractTimerStoped = false;
}

void FaktoryManager::ActivateSaveOutOfReachPanel(const std::string& reason) {
    if (saveOutOfReachShown())
        return;
    // This one goes over whatever is on screen: nothing else can be done first.
    ActivatePanelGroup(_ErrorPanel);
    if (_ErrorPanelText)
        _ErrorPanelText->text = reason + "\n\n" + std::string(texts::kSaveRetryHint);
    if (_ErrorOkButton)
        _ErrorOkButton->SetActive(false);
    if (_ErrorRetryButton)
        _ErrorRetryButton->SetActive(true);
}

bool FaktoryManager::saveOutOfReachShown() const {
    return _ErrorRetryButton && _ErrorRetryButton->activeSelf() && _ErrorPanel && _ErrorPanel->shown();
}

void FaktoryManager::DisableErrorPanel() {
    DeaktivatePanelGroup(_ErrorPanel);
    // Clocks paused for a message run again once it is dismissed.
    _ContractTimerStoped = false;
    showNextMessage();
}

// Options and glossary are not restored as open panels, so they leave the
// record's open panel alone.
void FaktoryManager::OpenOptionsPanel() {
    if (_OpenPanel == PanelTypes::OptionsPanel)
        return;
    DeaktivateOpenOtherPanels();
    ActivatePanelGroup(_OptionsPanelCG);
    _OpenPanel.setWithoutRecord(PanelTypes::OptionsPanel);
}

void FaktoryManager::DeaktivateOptionsPanel() {
    DeaktivatePanelGroup(_OptionsPanelCG);
    _OpenPanel.setWithoutRecord(PanelTypes::None);
}

void FaktoryManager::ActivateGlossarPanel() {
    if (_OpenPanel == PanelTypes::GlossarPanel)
        return;
    DeaktivateOpenOtherPanels();
    ActivatePanelGroup(_GlossarPanelCG);
    _OpenPanel.setWithoutRecord(PanelTypes::GlossarPanel);
}

void FaktoryManager::DeactivateGlossarPanel() {
    DeaktivatePanelGroup(_GlossarPanelCG);
    _OpenPanel.setWithoutRecord(PanelTypes::None);
}

namespace {
bool isShown(const PanelGroup* g) {
    return g && g->shown();
}
} // namespace

bool FaktoryManager::CloseTopPanel() {
    // The messages lie over every panel: the topmost one goes first.
    if (isShown(_ErrorPanel)) {
        if (!saveOutOfReachShown()) // that one has no way out but trying again
            DisableErrorPanel();
        return true;
    }
    if (isShown(_NotifyPanel)) {
        // The notice's own button decides what follows it (the next notice, say).
        if (Button* next = _NotifyPanel->node().GetComponentInChildren<Button>())
            next->Click();
        return true;
    }
    if (isShown(_DualChoicePanel)) {
        DeaktivateDualPanel();
        return true;
    }
    if (isShown(_LevelAufstiegPanel)) {
        DeaktivateLevelAufstiegPanel();
        return true;
    }
    switch (_OpenPanel) {
    case PanelTypes::None:
        return false;
    case PanelTypes::ContractDetailPanel:
        DeaktivateAuftragsDetailPanel(); // "Zurück": back to the board
        return true;
    default:
        DeaktivateOpenOtherPanels();
        return true;
    }
}

void FaktoryManager::PressLink(std::int32_t index) {
    const std::string* addresses[] = {&_PrivacyPolicyAddress, &_ImprintAddress, &_HomepageAddress};
    if (index < 1 || index > 3)
        return;
    const std::string& address = *addresses[index - 1];
    if (address.empty()) {
        world().services.log.Log("Link " + std::to_string(index) + " has no address");
        return;
    }
    // Without a browser the player still gets the address, to open elsewhere.
    UrlOpener* urls = world().services.urls;
    if (!urls || !urls->Open(address))
        ActivateErrorPanel(std::string(texts::kNoBrowser) + address);
}

} // namespace akk
