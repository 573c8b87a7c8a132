#pragma once
// Small helpers shared by the controller's sources in every logic folder: the
// live save record, and guarded writes into the scene's tiles, labels and arrows.
#include "controller/FaktoryManager.h"
#include "core/List.h"
#include "persistence/SaverInformation.h"
#include "records/PlayerInfo.h"
#include "view/World.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace akk::controller {

// The live save record, or nothing before start-up has found its holder.
inline PlayerInfo* saveRecord(const FaktoryManager& fm) {
    return fm.savedValues.record();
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

// Shows (alpha 1) or hides (alpha 0) one arrow of a list; a missing arrow is skipped.
inline void setArrow(const List<PanelGroup*>& arrows, std::int32_t i, float alpha) {
    if (i >= 0 && i < arrows.Count() && arrows[i])
        arrows[i]->alpha = alpha;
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

// What shows money changes, while it is in the scene.
inline MoneyWatcher* moneyWatcherInScene(const FaktoryManager& fm) {
    return componentAlive(fm.world(), fm.moneyWatcher) ? fm.moneyWatcher : nullptr;
}

} // namespace akk::controller
