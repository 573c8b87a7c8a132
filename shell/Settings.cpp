#include "shell/Settings.h"

namespace akk {
namespace {

void setShown(PanelGroup& g, bool shown) {
    g.alpha = shown ? 1.0f : 0.0f;
    g.interactable = shown;
    g.blocksRaycasts = shown;
}

void setElements(const std::vector<GameObject>& elements, bool shown) {
    for (const GameObject& obj : elements) {
        Node* n = obj.get();
        if (!n)
            continue;
        if (auto* g = n->GetComponent<PanelGroup>())
            setShown(*g, shown);
        if (auto* l = n->GetComponent<LayoutElement>())
            l->ignoreLayout = !shown;
    }
}

} // namespace

void SettingsController::ShowElements(const std::vector<GameObject>& elements) {
    setElements(elements, true);
}

void SettingsController::HideElements(const std::vector<GameObject>& elements) {
    setElements(elements, false);
}

void SettingsController::OpenSettingsPanel() {
    if (Node* panel = SettingsPanel.get())
        panel->SetActive(true);
    if (PanelGroup* under = pageUnderneath())
        setShown(*under, false);
}

void SettingsController::OpenAudioSettings() {
    HideElements(_MainSettingsElements);
    ShowElements(_AudioSettingsElements);
    settingsState = 1;
}

void SettingsController::OpenLanguageSettings() {
    HideElements(_MainSettingsElements);
    ShowElements(_LanguagSettingsElements);
    settingsState = 2;
}

void SettingsController::Back() {
    switch (settingsState) {
    case 2:
        HideElements(_LanguagSettingsElements);
        ShowElements(_MainSettingsElements);
        settingsState = 0;
        break;
    case 1:
        HideElements(_AudioSettingsElements);
        ShowElements(_MainSettingsElements);
        settingsState = 0;
        break;
    case 0:
        if (Node* panel = SettingsPanel.get())
            panel->SetActive(false);
        if (PanelGroup* under = pageUnderneath())
            setShown(*under, true);
        break;
    default:
        break;
    }
}

} // namespace akk
