// The table start-up builds from the game's texts: the unforeseen events of
// each level; and where the open-capacity number sits on the workers slider.
#include "core/FaktoryManager.h"

#include "core/GameTexts.h"
#include "persistence/SaverInformation.h"

#include <cmath>
#include <limits>

namespace akk {

// Builds two lists per level that run in parallel: the flag at an index tells whether the event
// text at the same index has struck. All flags start false.
void FaktoryManager::InitializeEreignisse() {
    for (std::int32_t level = 1; level <= 5; ++level) {
        auto eventTexts = makeList<std::string>();
        auto struck = makeList<bool>();
        for (std::string_view t : texts::kEreignisse[static_cast<std::size_t>(level - 1)]) {
            eventTexts->Add(std::string(t));
            struck->Add(false);
        }
        EreignissePerLevel->Set(level, eventTexts);
        EreignissePerLevelActivated->Set(level, struck);
    }
    // The save holder and its record must exist before this runs; neither is checked.
    PlayerInfo& record = *SIInstance->playerInfo;
    record.EreignissePerLevel = EreignissePerLevel;
    record.EreignissePerLevelActivated = EreignissePerLevelActivated;

    // Both lists start anew, so a second run does not append the texts twice.
    RechercheList = List<std::string>();
    RechercheListActivated = makeList<bool>();
    for (std::string_view t : texts::kRecherche) {
        RechercheList.Add(std::string(t));
        RechercheListActivated->Add(false);
    }
    record.RechercheListActivated = RechercheListActivated;
}

// Puts the label 3 units to the right for each whole percent of the slider. A value of 1 out of 4
// gives k = 25, p = 75 and x = 300 - 225 = 75; a full slider gives 300.
Vector3 FaktoryManager::getTextOffenPosition(const Slider* slider) const {
    const float v = slider->value();
    const float m = slider->maxValue;
    // Zero divided by zero would be no number, so an empty slider is answered here.
    if (v == 0 && m == 0)
        return {0, 0, 0};
    const float r = v / m;
    // Whole percent, truncated; kept inside 32 bits for an over-full slider.
    const float scaled = 100.0f * r;
    std::int32_t k = 0;
    // Converting a float outside the 32-bit range is undefined, so such values are caught before
    // the cast.
    if (std::isnan(scaled))
        k = 0;
    else if (scaled >= 2147483520.0f)
        k = std::numeric_limits<std::int32_t>::max();
    else if (scaled <= -2147483648.0f)
        k = std::numeric_limits<std::int32_t>::min();
    else
        k = static_cast<std::int32_t>(scaled);
    const std::int32_t p = r < 0 ? k : wrapSub(100, k);
    return {static_cast<float>(wrapSub(300, wrapMul(3, p))), 0, 0};
}

} // namespace akk
