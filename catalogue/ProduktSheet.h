#pragma once
// The catalogue behind every contract: the four raw-material needs of one unit
// of each product, the size class of its contracts, and the value of one unit
// of each raw material. The numbers come from the scene; the sheet only stores
// and answers.
#include "core/Balance.h"
#include "core/Enums.h"
#include "core/List.h"
#include "view/Object.h"

#include <cstdint>

namespace akk {

// Value of one unit of a raw material; it prices contracts (the store has its own prices).
struct MaterialInformation {
    Mat material = Mat::Lithium;
    float cost = 0.0f;
    bool operator==(const MaterialInformation&) const = default;
};

class ProduktSheet : public Component {
public:
    // Scene configuration. Materials are addressed by position: 0 Lithium,
    // 1 Graphit, 2 Aluminium, 3 Kunstoff, whatever their own field says.
    void Configure(List<ProduktCost> costs, List<MaterialInformation> materials);

    // A copy of the first entry for the product; all zeros when there is none.
    ProduktCost GetProduktCost(Produkt produkt) const;
    // The material list itself, not a copy.
    const List<MaterialInformation>& GetMaterialInformations() const { return materialInfo; }

private:
    List<ProduktCost> productCosts;
    List<MaterialInformation> materialInfo;
};

} // namespace akk
