#pragma once
// Helpers shared by the floor and board sources of the controller.
#include "core/FaktoryManager.h"
#include "persistence/PlayerInfo.h"
#include "persistence/SaverInformation.h"
#include "view/World.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace akk::floorimpl {

// The live save record, or nothing before start-up has found its holder.
inline PlayerInfo* saveRecord(const FaktoryManager& fm) {
    return fm.SIInstance ? fm.SIInstance->playerInfo.get() : nullptr;
}

inline void colourTile(GameObject tile, const Color& c) {
    if (!tile)
        return;
    if (Image* img = tile->GetComponent<Image>())
        img->color = c;
}

inline void setText(TextLabel* label, const std::string& text) {
    if (label)
        label->text = text;
}

inline void setLocal(TextLabel* label, Vector3 p) {
    if (label)
        label->node().setLocalPosition(p);
}

// The text label of a child of a button's object (the hire button keeps its label in child 1).
inline TextLabel* childLabel(Component* owner, std::int32_t index) {
    if (!owner)
        return nullptr;
    Node* child = owner->node().GetChild(index);
    return child ? child->GetComponentInChildren<TextLabel>() : nullptr;
}

// Whether a component still exists: it leaves the scene's registry when its
// object's destruction takes effect.
inline bool componentAlive(const World& w, const Component* c) {
    return w.Contains(c);
}

// The counts of the workers panel and the slider labels, for an amount and a capacity.
void writeWorkersTexts(FaktoryManager& fm, std::int32_t amount, std::int32_t capacity);

} // namespace akk::floorimpl
