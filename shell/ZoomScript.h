#pragma once
// Zooming the factory hall with two fingers and moving it with one, with a
// short glide after the fingers lift; the mouse wheel zooms around the
// pointer and a right- or middle-button drag moves the hall. Only while no
// panel covers the hall. Also sets the game's frame-rate target.
#include "view/Components.h"
#include "view/Routine.h"
#include "view/World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace akk {

class ZoomScript : public Component {
public:
    // Scene configuration: the zoomable hall (a full-screen object, pivot at
    // its centre, position in canvas units) and the panels that stop zooming.
    GameObject gameCanvas;
    PanelGroup* AuftragsPanel_CG = nullptr;
    PanelGroup* MaschinenSteureung_CG = nullptr;
    PanelGroup* Auftragszeitubersicht_CG = nullptr;
    PanelGroup* Auftragsubersicht_CG = nullptr;
    PanelGroup* Store_CG = nullptr;
    PanelGroup* MES_CG = nullptr;
    PanelGroup* ErrorPanel_CG = nullptr;
    PanelGroup* NotifyPanel_CG = nullptr;
    PanelGroup* OptionsPanel_CG = nullptr;
    PanelGroup* LevelAufstiegPanel_CG = nullptr;
    PanelGroup* WartungPanel_CG = nullptr;
    PanelGroup* MitarbeiterPanel_CG = nullptr;
    // Every further panel or card that covers the hall (the glossary, say):
    // each stops zooming just as the twelve above.
    std::vector<PanelGroup*> furtherCovers;
    TextLabel* DebugText = nullptr;

    Touch touch0;
    Touch touch1;
    float speed = 0.05f;
    float previousDelta = 0;
    float actualDelta = 0;
    std::int32_t lastDelta = 0; // 1 zoom in, -1 zoom out, 2 pan, 0 none
    Vector3 positionDifference{0, 0, 0};

    void Start() override;
    void Update(float dt) override;

    bool canZoom() const;
    void HandleZoom();
    void HandlePan();
    Vector3 ClampPositionInsideScreen(Vector3 pos) const;
    Routine FadeZoom(std::int32_t lastDelta);
    Routine FadePan();

    // The mouse: wheel notches around a point (positive zooms in), and a drag.
    void ZoomAround(Vec2 point, float notches);
    void PanBy(Vec2 movement);

    // The debug readout's label shows only while the debug overlay is on.
    void ShowDebugReadout(bool on);
    bool debugReadoutShown() const { return debugShown_; }

    // Where an object of the zoomable hall stands when the hall is neither
    // zoomed nor moved (what placement keeps in the save).
    static Vector3 RestingPosition(const Node& n);

    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 4;
    static constexpr float kWheelStep = 0.25f; // scale change per wheel notch

private:
    Node* canvasNode() const { return gameCanvas.get(); }
    void setScale(float x, float y);
    void applyDebugVisibility();
    bool debugShown_ = false;
};

// The text form of a vector in the debug readout: "(1.05, 1.05, 0.00)".
std::string VectorText(Vector3 v);

} // namespace akk
