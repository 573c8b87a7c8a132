/*
 * Turns a contract offer's fields into display text, works out its machine needs and computes how
 * long it runs. The functions keep no state of their own: ApplyFirstLook writes into the offer it
 * is given, and draws come from the caller's random source. A zero third entry from
 * MachinesNeededFor is what makes ApplyFirstLook shrink the offer, so texts built before that call
 * can show the larger amount and income.
 */
#include "contracts/ContractRules.h"

#include "core/Balance.h"
#include "core/GameTexts.h"
#include "view/NumberFormat.h"

#include <array>
#include <memory>

namespace akk {

namespace {} // namespace

std::string ProduktName(Produkt produkt) {
    const auto& names = texts::kProductNames;
    const std::int32_t i = toInt(produkt);
    // Checked while still signed, because a negative value cast to size_t would become a huge
    // index.
    if (i < 0 || i >= static_cast<std::int32_t>(names.size()))
        return {};
    return names[static_cast<std::size_t>(i)];
}

std::string BeschreibungsText(const Aufgabe& aufgabe) {
    return std::to_string(aufgabe.anzahl) + texts::kBatteriesFor + ProduktName(aufgabe.produkt);
}

std::string EinkommensText(const Aufgabe& aufgabe) {
    return GameNumberFormat().Whole(aufgabe.einkommen) + texts::kCurrency;
}

List<std::int32_t> MachinesNeededFor(std::int32_t mitarbeiterBedarf, RandomSource& random) {
    std::array<std::int32_t, 3> c = {1, 1, 1};
    if (mitarbeiterBedarf >= 7) {
        // Every two workers beyond six add a machine, type 1, 2, 3, 1, ...
        std::int32_t i = 6;
        // Seven or eight workers give 2, 1, 1; nine or ten give 2, 2, 1; eleven give 2, 2, 2.
        std::size_t k = 0;
        do {
            ++c[k];
            k = (k + 1) % 3;
            i += 2;
        } while (i < mitarbeiterBedarf);
    }
    std::int32_t third = c[2];
    // Only these small contracts consume a random draw; a draw other than 1 sets the third entry
    // to 0.
    if (mitarbeiterBedarf <= 4)
        third = random.Range(0, 2) == 1 ? c[2] : 0;
    List<std::int32_t> out;
    out.Add(c[0]);
    out.Add(c[1]);
    out.Add(third);
    return out;
}

bool ApplyFirstLook(Aufgabe& aufgabe, RandomSource& random) {
    // A filled list marks the offer as already seen; without this exit each look would shrink it
    // again.
    if (aufgabe._NeededAmountMachines && aufgabe._NeededAmountMachines->Count() > 0)
        return false;
    aufgabe._NeededAmountMachines =
        std::make_shared<List<std::int32_t>>(MachinesNeededFor(aufgabe.mitarbeiterBedarf, random));
    if (aufgabe._NeededAmountMachines->Count() > 2 && (*aufgabe._NeededAmountMachines)[2] == 0) {
        constexpr float kShare = 0.66f;
        const float amount = static_cast<float>(aufgabe.anzahl) * kShare;
        // The integer division cuts down to full hundreds: 400 becomes 264, then 200.
        aufgabe.anzahl = static_cast<std::int32_t>(amount) / 100 * 100;
        aufgabe.erfahrung = static_cast<float>(static_cast<std::int32_t>(aufgabe.erfahrung * kShare));
        aufgabe.einkommen = static_cast<float>(static_cast<std::int32_t>(aufgabe.einkommen * kShare));
    }
    return true;
}

float RunSeconds(float hours, const std::vector<PerformanceValues>& machineValues) {
    float shortening = 0;
    // Also keeps the means below from dividing by zero.
    if (!machineValues.empty()) {
        float efficiency = 0, scrap = 0, availability = 0;
        for (const PerformanceValues& v : machineValues) {
            efficiency += v.efficiency;
            scrap += v.scrap;
            availability += v.availability;
        }
        const auto n = static_cast<float>(machineValues.size());
        efficiency /= n;
        scrap /= n;
        availability /= n;
        const auto [newEfficiency, newScrap, newAvailability] = kNewMachineValues;
        // Scrap is subtracted the other way round because less of it is better.
        shortening = (availability - newAvailability) / balance::kAvailabilityPointsPerRun +
                     ((newScrap - scrap) / balance::kScrapPointsPerRun +
                      (efficiency - newEfficiency) / balance::kEfficiencyPointsPerRun);
    }
    const float t = hours * balance::kSecondsPerGameHour / balance::kRunSpeed;
    // The shortening is a fraction of the run: one hour gives 40 s, and 0.1 makes that 36 s.
    return t - shortening * t;
}

} // namespace akk
