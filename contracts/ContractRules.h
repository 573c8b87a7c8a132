#pragma once
// What a contract offer says and needs, apart from the board that shows it:
// product names, the description and income texts, the machines a number of
// workers calls for, and the once-only shrinking of offers that need no
// machine of the third type.
#include "core/Enums.h"
#include "core/List.h"
#include "records/Aufgabe.h"
#include "records/MaschineInfo.h"
#include "view/Services.h"

#include <cstdint>
#include <string>
#include <vector>

namespace akk {

// The product as contract texts name it; empty for a value outside 0-8.
std::string ProduktName(Produkt produkt);
// "400x Akkus für Smartphone".
std::string BeschreibungsText(const Aufgabe& aufgabe);
// Income as a whole number followed by the currency label.
std::string EinkommensText(const Aufgabe& aufgabe);

// Machines needed per type [type 1, type 2, type 3]. Small contracts (at most
// four workers) draw whether they need a type-3 machine at all.
List<std::int32_t> MachinesNeededFor(std::int32_t mitarbeiterBedarf, RandomSource& random);

// Fills the machine needs of an offer the first time it is looked at; an offer
// that then needs no type-3 machine keeps only 66 % of its size and pay.
// Returns whether the needs were filled now.
bool ApplyFirstLook(Aufgabe& aufgabe, RandomSource& random);

// The seconds a contract of so many game hours runs on its booked machines. A
// game hour lasts 60 s at one and a half times the speed; the machines' mean
// values against a new machine's shorten the run (or lengthen it): by 1 % for
// each point of efficiency, 5 % for each point of scrap less, and 1 % for each
// 7/6 points of availability. Without machines the run is not shortened.
float RunSeconds(float hours, const std::vector<PerformanceValues>& machineValues);

} // namespace akk
