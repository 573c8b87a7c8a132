#pragma once
// One entry of the contract board: description, income, the three readiness
// circles and the tutorial arrow; its button opens the offer's detail view.
#include "core/Enums.h"
#include "core/List.h"
#include "records/Aufgabe.h"
#include "view/Components.h"
#include "view/Object.h"

#include <string>
#include <vector>

namespace akk {

class FaktoryManager;

class AuftragElem : public Component {
public:
    // Scene configuration of the entry template.
    TextLabel* _BeschreibungsText = nullptr;
    TextLabel* _EinkommenText = nullptr;
    std::vector<PanelGroup*> _RessourcesInfoPanels;
    std::vector<Image*> _InfoCircleImages; // 0 machines, 1 raw materials, 2 workers
    Color _EnoughColor{0.25f, 0.7f, 0.35f, 1};
    Color _NotEnoughColor{0.85f, 0.25f, 0.2f, 1};
    PanelGroup* _ArrowCG = nullptr;

    AufgabePtr currentAufgabe;
    FaktoryManager* FMInstance = nullptr;
    List<Maschine> _NeededMachines{Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3};

    void Start() override;

    void ActivateArrow();
    void DeaktivateArrow();
    void ActivateRessourcesInfos();
    void SetCircleInfoColors(bool gotAllMachines, bool enoughMaterial, bool enoughWorker);
    void InitializeElem(const std::string& beschreibungsText, const std::string& einkommensText,
                        AufgabePtr currentAufgabe);
    // The entry's button: leaves the board for the offer's detail view.
    void ActivateDetailsPanel();
};

} // namespace akk
