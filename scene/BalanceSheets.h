#pragma once
// The game's balance (core/Balance.h) handed to the factory scene's
// components as their scene configuration: the product sheet, the contract
// generator, the machine catalogue and the controller's machine prices.
#include "catalogue/AufgabenManager.h"
#include "catalogue/ProduktSheet.h"
#include "core/Balance.h"
#include "core/List.h"
#include "economy/MaschineInfoSheet.h"

#include <cstdint>

namespace akk::balance {

// Purchase price per machine type, in Maschine order.
List<std::int32_t> MaschineCosts();
// Per-unit needs and size class of the nine products, in Produkt order.
List<ProduktCost> ProduktCosts();
// Value of one unit of Lithium, Graphit, Aluminium and Kunstoff, in this order:
// the store's price per unit.
List<MaterialInformation> MaterialPrices();

void ConfigureProduktSheet(ProduktSheet& sheet);
void ConfigureAufgabenManager(AufgabenManager& manager);
void ConfigureMaschineInfoSheet(MaschineInfoSheet& sheet);

} // namespace akk::balance
