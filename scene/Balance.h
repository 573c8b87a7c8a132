#pragma once
// The game's balance: what products need, what materials are worth, how much
// contract sizes vary, what machines cost and how they start. A new player
// can afford one machine of each type, three workers and the materials of
// the largest first contract, and still has money left.
#include "catalogue/AufgabenManager.h"
#include "catalogue/ProduktSheet.h"
#include "core/List.h"
#include "economy/MaschineInfoSheet.h"

#include <cstdint>

namespace akk::balance {

// Money of a new game.
inline constexpr std::int32_t kStartingMoneyAmount = 15000;
// Contract amounts vary by up to 20 % either way (draws -1 to 20).
inline constexpr std::int32_t kRandomContractPercentage = 21;
// Down time of every machine type.
inline constexpr float kDownTime = 20.0f;

// Purchase price per machine type, in Maschine order.
List<std::int32_t> MaschineCosts();
// Per-unit needs and size class of the nine products, in Produkt order.
List<ProduktCost> ProduktCosts();
// Value of one unit of Lithium, Graphit, Aluminium and Kunstoff, in this order:
// the store's price per unit (catalogue/MaterialPrices.h).
List<MaterialInformation> MaterialPrices();

void ConfigureProduktSheet(ProduktSheet& sheet);
void ConfigureAufgabenManager(AufgabenManager& manager);
void ConfigureMaschineInfoSheet(MaschineInfoSheet& sheet);

} // namespace akk::balance
