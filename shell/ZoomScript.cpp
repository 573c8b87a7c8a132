/*
 * Zooms and moves the hall's canvas by touch, wheel and drag. Each frame Update takes the input,
 * asks canZoom, and passes two touches to HandleZoom and one to HandlePan; with none it starts the
 * fades and applies wheel and drag. lastDelta links the frames: 1 or -1 after a pinch outwards or
 * inwards, 2 after a pan, 0 when no fade is due. Scales go through setScale, and the moves through
 * ClampPositionInsideScreen.
 */
#include "shell/ZoomScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace akk {

namespace {

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

float clampScale(float s) {
    return std::clamp(s, ZoomScript::kMinScale, ZoomScript::kMaxScale);
}

} // namespace

std::string VectorText(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

void ZoomScript::Start() {
    world().services.targetFrameRate = 60;
    applyDebugVisibility();
}

bool ZoomScript::canZoom() const {
    const Node* canvas = canvasNode();
    const PanelGroup* own = canvas ? canvas->GetComponent<PanelGroup>() : nullptr;
    // Exact comparisons on purpose of the rule: a canvas not fully shown, or a panel still partly
    // faded in, already stops zooming. Panels that are not set are skipped.
    if (!own || own->alpha != 1)
        return false;
    for (const PanelGroup* g : {AuftragsPanel_CG, MaschinenSteureung_CG, Auftragszeitubersicht_CG,
                                Auftragsubersicht_CG, Store_CG, MES_CG, ErrorPanel_CG, NotifyPanel_CG,
                                OptionsPanel_CG, LevelAufstiegPanel_CG, WartungPanel_CG, MitarbeiterPanel_CG})
        if (g && g->alpha != 0)
            return false;
    for (const PanelGroup* g : furtherCovers)
        if (g && g->alpha != 0)
            return false;
    return true;
}

void ZoomScript::Update(float) {
    TouchState& input = world().touch;
    // Mouse input of this frame is used now or not at all.
    const float notches = input.wheelNotches;
    const Vec2 wheelPoint = input.wheelPoint;
    const Vec2 drag = input.panDrag;
    // Cleared before the check below, or wheel turns and drags made over an open panel would take
    // effect once it closes.
    input.wheelNotches = 0;
    input.panDrag = {};

    const bool allowed = canZoom();
    if (DebugText)
        DebugText->text = std::to_string(lastDelta) + (allowed ? "True" : "False");
    if (!allowed)
        return;
    // Needs no null check: without a canvas canZoom has already said no.
    Node* canvas = canvasNode();
    // Three or more touches do nothing and leave lastDelta alone. If one finger of a pinch lifts a
    // frame before the other, HandlePan sets lastDelta to 2, and the gesture ends in FadePan.
    const std::int32_t touches = input.touchCount();
    if (touches == 2) {
        if (DebugText)
            DebugText->text =
                "Last delta: " + std::to_string(lastDelta) + "\n" + VectorText(canvas->localScale);
        HandleZoom();
    } else if (touches == 1) {
        if (DebugText)
            DebugText->text =
                "Last delta: " + std::to_string(lastDelta) + "\npos: " + VectorText(canvas->position());
        HandlePan();
    } else if (touches == 0) {
        if (lastDelta == 1 || lastDelta == -1) {
            world().StartRoutine(FadeZoom(lastDelta), this);
            // Reset so that one gesture starts one fade; the routine was given the direction by
            // value.
            lastDelta = 0;
        } else if (lastDelta == 2) {
            if (DebugText)
                DebugText->text += "\n entered FadePan()";
            world().StartRoutine(FadePan(), this);
            lastDelta = 0;
        }
        if (notches != 0)
            ZoomAround(wheelPoint, notches);
        if (drag.x != 0 || drag.y != 0)
            PanBy(drag);
    }
}

void ZoomScript::setScale(float x, float y) {
    if (Node* canvas = canvasNode())
        canvas->localScale = {clampScale(x), clampScale(y), 0};
}

void ZoomScript::HandleZoom() {
    const TouchState& input = world().touch;
    touch0 = input.GetTouch(0);
    touch1 = input.GetTouch(1);
    // Where the fingers were a frame ago. At x 100 and 300, moved by -10 and 10, they were at 110
    // and 290: the distance grew from 180 to 200, so the scale takes one step up. The step is the
    // same however far they moved.
    const Vec2 before1{touch1.position.x - touch1.deltaPosition.x,
                       touch1.position.y - touch1.deltaPosition.y};
    const Vec2 before0{touch0.position.x - touch0.deltaPosition.x,
                       touch0.position.y - touch0.deltaPosition.y};
    previousDelta = distance(before1, before0);
    actualDelta = distance(touch1.position, touch0.position);
    // Fingers at rest change nothing, and lastDelta keeps the direction of the last real step for
    // the fade.
    if (std::abs(actualDelta - previousDelta) <= 0.01f)
        return;
    Node* canvas = canvasNode();
    const float step = previousDelta < actualDelta ? speed : -speed;
    setScale(canvas->localScale.x + step, canvas->localScale.y + step);
    // After the scale, because the range allowed depends on it: zooming out narrows it, and the
    // old position may lie outside.
    canvas->setPosition(ClampPositionInsideScreen(canvas->position()));
    lastDelta = previousDelta < actualDelta ? 1 : -1;
}

void ZoomScript::HandlePan() {
    touch0 = world().touch.GetTouch(0);
    const Vec2 before{touch0.position.x - touch0.deltaPosition.x, touch0.position.y - touch0.deltaPosition.y};
    // Kept for FadePan. A finger that rests before lifting leaves zero here, so nothing slides on.
    positionDifference = {touch0.position.x - before.x, touch0.position.y - before.y, 0};
    Node* canvas = canvasNode();
    const Vector3 p = canvas->position();
    canvas->setPosition(
        ClampPositionInsideScreen({p.x + positionDifference.x, p.y + positionDifference.y, p.z}));
    lastDelta = 2;
}

Vector3 ZoomScript::ClampPositionInsideScreen(Vector3 pos) const {
    // The screen as the hall is laid out on it: the canvas of the scenes.
    const float W = kCanvasWidth, H = kCanvasHeight;
    const Node* canvas = canvasNode();
    const float s = canvas ? canvas->localScale.x : 1.0f;
    auto bound = [s](float v, float size) {
        // Keeps the screen covered, taking pos as the canvas's middle. With size 1000 and scale 2
        // the canvas is 2000 wide, and its middle may lie from 0 to 1000; at scale 1 both bounds
        // are 500, so it cannot move. The x scale serves both axes.
        const float lo = size * 0.5f * s - (s - 1) * size;
        const float hi = size * 0.5f * s;
        return v < lo ? lo : (v > hi ? hi : v);
    };
    return {bound(pos.x, W), bound(pos.y, H), 0};
}

Routine ZoomScript::FadeZoom(std::int32_t direction) {
    float current = speed;
    while (current > 0) {
        // Looked up anew each frame, as the canvas may have gone while the routine waited.
        Node* canvas = canvasNode();
        if (!canvas)
            co_return;
        const float dt = world().deltaTime();
        const float sx = canvas->localScale.x, sy = canvas->localScale.y;
        const float e = current;
        // Loses five times the frame time as a share: at 0.02 seconds, nine tenths remain.
        current = e + e * dt * -5.0f;
        const float tx = sx + e * static_cast<float>(direction);
        const float ty = sy + e * static_cast<float>(direction);
        // Only this share of the way to the target is taken, so the scale changes by e times the
        // frame time, in the given direction.
        const float r = std::clamp(dt, 0.0f, 1.0f);
        setScale(sx + (tx - sx) * r, sy + (ty - sy) * r);
        co_await EndOfFrame{};
    }
}

Routine ZoomScript::FadePan() {
    Vector3 direction = positionDifference;
    while (direction.x > 0 || direction.y > 0) {
        Node* canvas = canvasNode();
        if (!canvas)
            co_return;
        // Taken before the shrinking, so the slide begins with the full last pan: 10, then 9, then
        // 8.1, counted by frames and not by time.
        const Vector3 step = direction;
        direction = {direction.x * 0.9f, direction.y * 0.9f, direction.z * 0.9f};
        const Vector3 p = canvas->position();
        canvas->setPosition(ClampPositionInsideScreen({p.x + step.x, p.y + step.y, p.z + step.z}));
        co_await EndOfFrame{};
    }
}

void ZoomScript::ZoomAround(Vec2 point, float notches) {
    Node* canvas = canvasNode();
    if (!canvas || !canZoom())
        return;
    const float s = canvas->localScale.x;
    const float next = clampScale(s + notches * kWheelStep);
    // At the smallest or largest scale the wheel changes nothing, so the position stays too.
    if (next == s)
        return;
    // The spot under the pointer stays under it, as far as the clamp allows.
    const Vector3 p = canvas->position();
    // Distances from the pointer grow by this ratio. From scale 1 to 2, with the pointer at 600
    // and the middle at 500, the middle goes to 600 - 100 * 2 = 400.
    const float k = next / s;
    setScale(next, next);
    canvas->setPosition(
        ClampPositionInsideScreen({point.x - (point.x - p.x) * k, point.y - (point.y - p.y) * k, 0}));
}

void ZoomScript::PanBy(Vec2 movement) {
    Node* canvas = canvasNode();
    if (!canvas || !canZoom())
        return;
    const Vector3 p = canvas->position();
    canvas->setPosition(ClampPositionInsideScreen({p.x + movement.x, p.y + movement.y, 0}));
}

void ZoomScript::ShowDebugReadout(bool on) {
    // Remembered, so that Start applies it if DebugText was not yet set at the call.
    debugShown_ = on;
    applyDebugVisibility();
}

void ZoomScript::applyDebugVisibility() {
    if (!DebugText)
        return;
    // Only the group's alpha hides the readout; Update goes on writing its text. Without a group
    // nothing changes.
    if (auto* group = DebugText->node().GetComponent<PanelGroup>()) {
        group->alpha = debugShown_ ? 1.0f : 0.0f;
        group->blocksRaycasts = false;
    }
}

Vector3 ZoomScript::RestingPosition(const Node& n) {
    const Vector3 p = n.position();
    const auto* zoom = n.world().FindObjectOfType<ZoomScript>();
    const Node* hall = zoom ? zoom->canvasNode() : nullptr;
    const Node* a = n.parent();
    // Climbs to the hall. A node outside it, the hall itself, or a world without a hall runs out
    // of parents and keeps its position.
    while (a && a != hall)
        a = a->parent();
    if (!a)
        return p;
    // Undo the hall's scale and movement about its resting centre, the
    // middle of the screen.
    const Vector3 at = hall->position();
    const Vector3 s = hall->localScale;
    // The reverse of the zoom: with the hall's middle at 400, scale 2 and a resting middle of 500,
    // a node seen at 600 rests at 500 + (600 - 400) / 2 = 600. A scale of 0 cannot be undone, so
    // the value stays.
    auto undo = [](float v, float c, float k, float rest) { return k == 0 ? v : rest + (v - c) / k; };
    return {undo(p.x, at.x, s.x, kCanvasWidth / 2), undo(p.y, at.y, s.y, kCanvasHeight / 2), p.z};
}

} // namespace akk
