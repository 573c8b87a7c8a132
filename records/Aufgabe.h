#pragma once
// One contract offer. Contracts are identity records: the controller's tables
// and the save file share one object between several entries, so a contract is
// always held through a shared pointer and tables key it by that pointer.
#include "core/Enums.h"
#include "core/List.h"
#include "core/Position.h"

#include <cstdint>
#include <memory>

namespace akk {

// A placed machine, free or booked to a contract: its type and its centre
// tile. The save file stores it as a two-item value tuple in this order.
struct PlacedMachine {
    constexpr PlacedMachine() = default;
    constexpr PlacedMachine(Maschine type, Position centre) : type(type), centre(centre) {}

    Maschine type = Maschine::Maschine1;
    Position centre;

    bool operator==(const PlacedMachine&) const = default;
};
// Plain values: a list leaves a removed entry in its vacated slot, and the
// save file stores that slot as it is.
static_assert(!kListClearsVacatedSlots<PlacedMachine>);

class Aufgabe {
public:
    // Empty form: both lists empty, numbers zero, enumerations at value 0.
    Aufgabe() = default;
    Aufgabe(Produkt produkt, LeistungsSpektrum leistungsSpektrum, std::int32_t anzahl,
            std::int32_t mitarbeiterBedarf, float ausführungsZeit, float erfahrung, float einkommen)
        : produkt(produkt), leistungsSpektrum(leistungsSpektrum), anzahl(anzahl),
          mitarbeiterBedarf(mitarbeiterBedarf), ausführungsZeit(ausführungsZeit), erfahrung(erfahrung),
          einkommen(einkommen) {}

    // No copies: a copy would be a different contract to every table.
    Aufgabe(const Aufgabe&) = delete;
    Aufgabe& operator=(const Aufgabe&) = delete;

    // Fields in the order the save file stores them.
    Produkt produkt = Produkt::ElektrischeZahnbürste;
    LeistungsSpektrum leistungsSpektrum = LeistungsSpektrum::Niedrig;
    std::int32_t anzahl = 0;
    std::int32_t mitarbeiterBedarf = 0;
    float ausführungsZeit = 0.0f;
    float erfahrung = 0.0f;
    float einkommen = 0.0f;
    ListPtr<PlacedMachine> _NeededMachines = makeList<PlacedMachine>();
    // Machines needed per machine type, indexed by the Maschine value; empty until first needed.
    ListPtr<std::int32_t> _NeededAmountMachines = makeList<std::int32_t>();
};

using AufgabePtr = std::shared_ptr<Aufgabe>;

} // namespace akk
