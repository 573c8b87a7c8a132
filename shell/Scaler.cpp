/*
 * Sets local scales so that objects reach a wanted world scale, derived from the screen's ratio to
 * the reference layout. Start uses two running ratios, so the order of the lists and of their
 * entries affects the result.
 */
#include "shell/Scaler.h"

namespace akk {

void Scaler::SetGlobalScale(Vector3 targetScale, Node& toScale) {
    const Vector3 local = toScale.localScale;
    const Vector3 world = toScale.lossyScale();
    // Dividing by the world scale takes out what the parents contribute: local 2 under a parent of
    // 3 is 6 in the world, so a target of 1 gives 1/3. A world scale of 0 takes the target
    // unchanged.
    auto part = [](float target, float l, float w) { return w != 0 ? target * l / w : target; };
    toScale.localScale = Vector3{part(targetScale.x, local.x, world.x), part(targetScale.y, local.y, world.y),
                                 part(targetScale.z, local.z, world.z)};
}

// The ratios are carried on from object to object and list to list: each
// visited object's own scale multiplies into the fit of every later one.
void Scaler::Start() {
    const Services& s = world().services;
    float rw = static_cast<float>(s.screenWidth) / kReferenceWidth;
    float rh = static_cast<float>(s.screenHeight) / kReferenceHeight;
    auto accumulate = [&](Node& n) {
        rw *= n.localScale.x;
        rh *= n.localScale.y;
        return rw > rh ? rh : rw;
    };
    for (const GameObject& obj : _ObjectsToScale)
        if (Node* n = obj.get()) {
            const float m = accumulate(*n);
            SetGlobalScale({m, m, 1}, *n);
        }
    for (const GameObject& obj : _ScaleWithOffsetOBJS)
        if (Node* n = obj.get()) {
            const float m = accumulate(*n);
            SetGlobalScale({m - kOffset, m - kOffset, 1}, *n);
        }
    for (const GameObject& obj : _ObjectsToScaleBothSides)
        if (Node* n = obj.get()) {
            // Called only to advance rw and rh; the uniform fit it returns is not needed.
            accumulate(*n);
            SetGlobalScale({rw, rh - kOffset, 1}, *n);
        }
    for (const GameObject& obj : _RevertScalingObjects)
        if (Node* n = obj.get())
            SetGlobalScale({1, 1, 1}, *n);
}

} // namespace akk
