#include "scene/Balance.h"

#include "catalogue/MaterialPrices.h"

namespace akk::balance {

List<std::int32_t> MaschineCosts() {
    return {2000, 2500, 3000};
}

List<ProduktCost> ProduktCosts() {
    using L = LeistungsSpektrum;
    // Larger products need more of everything per battery, so they are
    // ordered in smaller numbers; each lies well inside its band of hundreds.
    return {
        {Produkt::ElektrischeZahnbürste, L::Niedrig, 1, 1, 1, 2}, // 900 per level
        {Produkt::Smartphone, L::Niedrig, 2, 1, 1, 3},            // 600
        {Produkt::Notebook, L::Mittel, 3, 2, 2, 4},               // 300
        {Produkt::RasenRoboter, L::Mittel, 3, 3, 4, 6},           // 200
        {Produkt::E_Bike, L::Hoch, 5, 4, 4, 6},                   // 200
        {Produkt::E_Scooter, L::Hoch, 6, 4, 5, 6},                // 100
        {Produkt::HybridAuto, L::Hoch, 8, 5, 6, 10},              // 100
        {Produkt::SolarBatterie, L::Hoch, 9, 6, 8, 12},           // 100
        {Produkt::ElektroAuto, L::Hoch, 10, 8, 8, 14},            // 100
    };
}

List<MaterialInformation> MaterialPrices() {
    // A unit is worth a hundredth of the store's lot price.
    List<MaterialInformation> prices;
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
    // Type 1 is the sturdy all-rounder, type 3 the demanding special machine.
    sheet._MaschineTypes = {Maschine::Maschine1, Maschine::Maschine2, Maschine::Maschine3};
    sheet._DegredationsPerSeconds = {0.010f, 0.012f, 0.015f};
    sheet._Efficiencys = {60.0f, 55.0f, 50.0f};
    sheet._Reliabilitys = {80.0f, 75.0f, 70.0f};
    sheet._MaximumUseTimes = {480.0f, 420.0f, 360.0f};
    sheet._DecreasePerUpgradeDegredation = {0.001f, 0.0012f, 0.0015f};
    sheet._IncreasePerUpgradeEfficiency = {4.0f, 5.0f, 5.0f};
    sheet._IncreasePerUpgradeReliability = {3.0f, 3.0f, 4.0f};
    sheet._IncreasePerUpgradeMaximumUseTime = {60.0f, 60.0f, 45.0f};
    sheet._DownTime = kDownTime;
}

} // namespace akk::balance
