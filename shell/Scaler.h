#pragma once
// Fits configured UI objects to the screen once, at scene start, relative to
// the 1920 x 1080 layout the scenes are drawn for.
#include "view/World.h"

#include <vector>

namespace akk {

class Scaler : public Component {
public:
    std::vector<GameObject> _ObjectsToScale;          // uniform fit
    std::vector<GameObject> _RevertScalingObjects;    // world scale back to 1
    std::vector<GameObject> _ObjectsToScaleBothSides; // width and height fitted apart
    std::vector<GameObject> _ScaleWithOffsetOBJS;     // uniform fit, 0.3 smaller

    void Start() override;
    static void SetGlobalScale(Vector3 targetScale, Node& toScale);

    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kOffset = 0.3f;
};

} // namespace akk
