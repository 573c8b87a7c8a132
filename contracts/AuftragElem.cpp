/*
 * Fills and drives one board entry: the controller writes texts, circle colours and the arrow into
 * it, and its button hands the stored offer back to the controller. Scene parts left null are
 * skipped. InitializeElem can run again on a live entry, so the button opens whichever offer was
 * set last.
 */
#include "contracts/AuftragElem.h"

#include "controller/FaktoryManager.h"
#include "view/World.h"

namespace akk {

void AuftragElem::Start() {
    FMInstance = world().FindObjectOfType<FaktoryManager>();
}

void AuftragElem::ActivateArrow() {
    if (_ArrowCG)
        _ArrowCG->alpha = 1;
}

void AuftragElem::DeaktivateArrow() {
    if (_ArrowCG)
        _ArrowCG->alpha = 0;
}

void AuftragElem::ActivateRessourcesInfos() {
    for (PanelGroup* g : _RessourcesInfoPanels)
        if (g)
            g->alpha = 1;
}

void AuftragElem::SetCircleInfoColors(bool gotAllMachines, bool enoughMaterial, bool enoughWorker) {
    const bool met[3] = {gotAllMachines, enoughMaterial, enoughWorker};
    // Stops at the shorter of the three results and the configured images.
    for (std::size_t i = 0; i < 3 && i < _InfoCircleImages.size(); ++i)
        if (_InfoCircleImages[i])
            _InfoCircleImages[i]->color = met[i] ? _EnoughColor : _NotEnoughColor;
}

void AuftragElem::InitializeElem(const std::string& beschreibungsText, const std::string& einkommensText,
                                 AufgabePtr aufgabe) {
    if (_BeschreibungsText)
        _BeschreibungsText->text = beschreibungsText;
    if (_EinkommenText)
        _EinkommenText->text = einkommensText;
    currentAufgabe = std::move(aufgabe);
}

void AuftragElem::ActivateDetailsPanel() {
    // A tap can come before this entry's first update has found the controller.
    if (!FMInstance)
        FMInstance = world().FindObjectOfType<FaktoryManager>();
    if (!FMInstance)
        return;
    // This close skips the tutorial steps of the ordinary one and leaves _OpenPanel at None before
    // the detail view opens.
    FMInstance->TempDeaktivateAuftragsÜbersichtPanel();
    FMInstance->ActivateAuftragsDetailPanel(currentAufgabe);
}

} // namespace akk
