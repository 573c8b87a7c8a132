/*
 * Attaches the zoom component to the hall's canvas and tells it which panels cover the hall. The
 * controller's panels go into named fields, and other panel groups found directly in the panel and
 * message layers go into furtherCovers. The debug readout is made last, after the layers have been
 * searched.
 */
#include "scene/ShellScenes.h"
#include "shell/ZoomScript.h"

#include <algorithm>
#include <vector>

namespace akk {

using namespace scenekit;

void BuildZoom(World& w, FaktoryManager& fm, FactorySceneParts& parts) {
    // Without a game canvas there is nothing to zoom, so neither the component nor the readout is
    // made.
    if (!parts.gameCanvas)
        return;
    ZoomScript& zoom = parts.gameCanvas->AddComponent<ZoomScript>();
    zoom.gameCanvas = parts.gameCanvas->handle();
    // The pointers are copied once, here; a panel that the controller gets afterwards would not
    // reach these fields.
    zoom.AuftragsPanel_CG = fm._AuftragsDetailPanel;
    zoom.MaschinenSteureung_CG = fm._UpgradePanel;
    zoom.Auftragszeitubersicht_CG = fm._ActiveContractPanel;
    zoom.Auftragsubersicht_CG = fm._AuftragsÜbersichtPanel;
    zoom.Store_CG = fm._StorepanelCG;
    zoom.MES_CG = fm._MESPanelCG;
    zoom.ErrorPanel_CG = fm._ErrorPanel;
    zoom.NotifyPanel_CG = fm._NotifyPanel;
    zoom.OptionsPanel_CG = fm._OptionsPanelCG;
    zoom.LevelAufstiegPanel_CG = fm._LevelAufstiegPanel;
    zoom.WartungPanel_CG = fm._DualChoicePanel;
    zoom.MitarbeiterPanel_CG = fm._WorkersPanelCG;
    // Whatever else the panel and message layers hold covers the hall as well
    // (the glossary among them), so a panel added later stops zooming too.
    const std::vector<const PanelGroup*> named = {zoom.AuftragsPanel_CG,
                                                  zoom.MaschinenSteureung_CG,
                                                  zoom.Auftragszeitubersicht_CG,
                                                  zoom.Auftragsubersicht_CG,
                                                  zoom.Store_CG,
                                                  zoom.MES_CG,
                                                  zoom.ErrorPanel_CG,
                                                  zoom.NotifyPanel_CG,
                                                  zoom.OptionsPanel_CG,
                                                  zoom.LevelAufstiegPanel_CG,
                                                  zoom.WartungPanel_CG,
                                                  zoom.MitarbeiterPanel_CG};
    // A missing layer is skipped by the loop's condition. Just the direct children are looked at,
    // so a group deeper inside a panel is not listed, and the search in named keeps a panel from
    // being listed twice.
    for (Node* layer : {parts.panels, parts.messages})
        for (std::int32_t i = 0; layer && i < layer->childCount(); ++i)
            if (PanelGroup* g = layer->GetChild(i)->GetComponent<PanelGroup>())
                if (std::find(named.begin(), named.end(), g) == named.end())
                    zoom.furtherCovers.push_back(g);

    // The readout sits below the top bar, over everything, and never takes a tap.
    Node* layer = parts.messages ? parts.messages : w.canvas();
    // Made after the search above, because the readout has a PanelGroup too and may stand in the
    // message layer; made earlier, it would be listed as a cover of the hall.
    TextLabel& readout =
        Label(w, "ZoomDebugText", layer, "", 26, {0, 1}, {520, 110}, {20, -130}, TextAlign::Left);
    readout.color = kPalette.error;
    PanelGroup& group = readout.node().AddComponent<PanelGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    zoom.DebugText = &readout;
}

} // namespace akk
