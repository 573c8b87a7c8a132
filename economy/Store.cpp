// The raw-material store: lots of the four materials at fixed prices, the
// lot-size choice, the stock texts, and the first closing of the store as a
// step of the guided introduction.
#include "catalogue/ProduktSheet.h"
#include "controller/ControllerHelpers.h"
#include "controller/FaktoryManager.h"
#include "core/Balance.h"
#include "core/GameTexts.h"

#include <array>
#include <string>

namespace akk {

using namespace controller;

void FaktoryManager::OpenStorePanel() {
    dropCarriedMachine();
    // The store opens only once the guided introduction has explained contracts.
    if (!_ContractExplanationActivated || _OpenPanel == PanelTypes::StorePanel)
        return;
    DeaktivateOpenOtherPanels();
    DisableArrows();
    ActivatePanelGroup(_StorepanelCG);
    _OpenPanel = PanelTypes::StorePanel;
}

void FaktoryManager::DeactivateStorePanel() {
    if (!_FirstMaterialPurchase) {
        _FirstMaterialPurchase = true;
        setArrow(_ArrowsCGS, 2, 0);
        if (firstContractCouldBeAccepted())
            ActivateNotifyPanel(texts::kReadyForFirstContractNotice);
        setArrow(_ArrowsCGS, 0, 1);
    }
    DeaktivatePanelGroup(_StorepanelCG);
    _OpenPanel = PanelTypes::None;
}

// The notice promises that the first offer on the board can now be accepted,
// so it asks what acceptance asks: enough workers, a free machine of each
// type, and the stock for the whole amount of the contract. A restored game
// builds its board entries only when the board opens; until then the first
// offer is the one that will be the first entry.
bool FaktoryManager::firstContractCouldBeAccepted() {
    AufgabePtr first;
    for (auto [entry, offer] : AuftragByObj) {
        first = offer;
        break;
    }
    if (!first && _PossibleContracts && _PossibleContracts->Count() > 0)
        first = (*_PossibleContracts)[0];
    if (!first || _ArbeiterAnzahl < first->mitarbeiterBedarf || !UsableMachinesContainsAllThreeMaschines())
        return false;
    const ProduktCost need = PSInstance ? PSInstance->GetProduktCost(first->produkt) : ProduktCost{};
    const auto covers = [&](std::int32_t stock, std::int32_t perUnit) {
        return static_cast<std::int64_t>(stock) >=
               static_cast<std::int64_t>(perUnit) * static_cast<std::int64_t>(first->anzahl);
    };
    return covers(_CurrentLithiumAmount, need.lithium) && covers(_CurrentGraphitAmount, need.graphit) &&
           covers(_CurrentAluminiumAmount, need.aluminium) && covers(_CurrentKunstoffAmount, need.kunstoff);
}

void FaktoryManager::setMultiplier(float sliderIndex) {
    for (std::size_t i = 0; i < balance::kLotSizeFactors.size(); ++i) {
        if (sliderIndex != static_cast<float>(i))
            continue;
        _CurrentBuyingMultiplier = balance::kLotSizeFactors[i];
        _PreviousBuyingMultiplier = balance::kLotSizeFactors[i];
        SetTextOnBuyingButtons(balance::LotSizeLabel(i));
        return;
    }
}

void FaktoryManager::SetTextOnBuyingButtons(const std::string& txt) {
    for (TextLabel* label : _BuyingPricesTexts)
        setText(label, txt);
    // Each cost label shows what one tap on its buy button charges.
    for (std::int32_t i = 0; i < _BuyingCostTexts.Count() && i < 4; ++i)
        setText(_BuyingCostTexts[i], std::to_string(_PreviousBuyingMultiplier *
                                                    balance::kMaterialLotPrice[static_cast<std::size_t>(i)]) +
                                         texts::kCurrency);
}

void FaktoryManager::BuyRessource(std::int32_t index) {
    if (index >= 1 && index <= 4) {
        const std::int32_t m = _PreviousBuyingMultiplier;
        const std::int32_t price = m * balance::kMaterialLotPrice[static_cast<std::size_t>(index - 1)];
        if (Spend(price)) {
            const std::int32_t units = m * 100;
            switch (index) {
            case 1:
                _CurrentLithiumAmount = wrapAdd(_CurrentLithiumAmount, units);
                break;
            case 2:
                _CurrentGraphitAmount = wrapAdd(_CurrentGraphitAmount, units);
                break;
            case 3:
                _CurrentAluminiumAmount = wrapAdd(_CurrentAluminiumAmount, units);
                break;
            default:
                _CurrentKunstoffAmount = wrapAdd(_CurrentKunstoffAmount, units);
                break;
            }
        }
    }
    UpdateRessourceTexts();
    UpdateContractInfos();
}

void FaktoryManager::UpdateRessourceTexts() {
    const std::array<std::int32_t, 4> stock = {_CurrentLithiumAmount, _CurrentGraphitAmount,
                                               _CurrentAluminiumAmount, _CurrentKunstoffAmount};
    for (std::int32_t i = 0; i < _ResourcesTexts.Count() && i < 4; ++i)
        setText(_ResourcesTexts[i], std::to_string(stock[static_cast<std::size_t>(i)]) + "x");
}

} // namespace akk
