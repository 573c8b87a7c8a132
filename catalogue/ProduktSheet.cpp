/*
 * Takes over both configured lists whole and finds a product by scanning from the front, so a
 * product without an entry reads as needing no material.
 */
#include "catalogue/ProduktSheet.h"

#include <utility>

namespace akk {

void ProduktSheet::Configure(List<ProduktCost> costs, List<MaterialInformation> materials) {
    productCosts = std::move(costs);
    materialInfo = std::move(materials);
}

ProduktCost ProduktSheet::GetProduktCost(Produkt produkt) const {
    for (const ProduktCost& entry : productCosts)
        if (entry.produkt == produkt)
            return entry;
    return ProduktCost{};
}

} // namespace akk
