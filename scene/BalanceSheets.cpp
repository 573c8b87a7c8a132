/*
 * Turns the balance constants into lists and writes them into the sheets that the game's
 * calculations read. The list functions build a new list on every call, so changing a returned
 * list leaves the constants as they are.
 */
#include "scene/BalanceSheets.h"

#include <array>
#include <cstddef>

namespace akk::balance {

namespace {

// A list of the three values of the machine types.
template <class T> List<T> perType(const std::array<T, 3>& values) {
    return {values[0], values[1], values[2]};
}

} // namespace

List<std::int32_t> MaschineCosts() {
    return perType(kMachinePrices);
}

List<ProduktCost> ProduktCosts() {
    const auto& n = kProductNeeds;
    // The entries are picked by hand, so a tenth product would be left out until it is added here.
    return {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]};
}

List<MaterialInformation> MaterialPrices() {
    // A unit is worth a hundredth of the store's lot price.
    List<MaterialInformation> prices;
    // The index becomes the Mat value, so the price table must keep that enumeration's order. Both
    // numbers are cast before dividing to keep fractions: 250 for 100 units gives 2.5, not 2.
    for (std::size_t m = 0; m < kMaterialLotPrice.size(); ++m)
        prices.Add({static_cast<Mat>(m),
                    static_cast<float>(kMaterialLotPrice[m]) / static_cast<float>(kMaterialLotUnits)});
    return prices;
}

void ConfigureProduktSheet(ProduktSheet& sheet) {
    sheet.Configure(ProduktCosts(), MaterialPrices());
}

void ConfigureAufgabenManager(AufgabenManager& manager) {
    manager._randomContractPercentage = kRandomContractPercentage;
}

void ConfigureMaschineInfoSheet(MaschineInfoSheet& sheet) {
    // This order fixes the meaning of the lists below: entry 0 in each belongs to Maschine1.
    sheet._MaschineTypes = {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3};
    sheet._DegredationsPerSeconds = perType(kDegradationPerSecond);
    sheet._Efficiencys = perType(kEfficiency);
    sheet._Reliabilitys = perType(kReliability);
    sheet._MaximumUseTimes = perType(kMaximumUseTime);
    sheet._DecreasePerUpgradeDegredation = perType(kDegradationUpgradeStep);
    sheet._IncreasePerUpgradeEfficiency = perType(kEfficiencyUpgradeStep);
    sheet._IncreasePerUpgradeReliability = perType(kReliabilityUpgradeStep);
    sheet._IncreasePerUpgradeMaximumUseTime = perType(kMaximumUseTimeUpgradeStep);
    sheet._DownTime = kDownTime;
}

} // namespace akk::balance
