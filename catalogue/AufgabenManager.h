#pragma once
// Draws the contract offers for a level. Everything a contract asks and pays is
// fixed here once, from the product sheet, the level and three random draws,
// in single-precision arithmetic so the numbers match the game's balance
// exactly.
#include "catalogue/ProduktSheet.h"
#include "records/Aufgabe.h"
#include "view/Object.h"
#include "view/Services.h"

#include <cstdint>

namespace akk {

class AufgabenManager : public Component {
public:
    // The own generator gets a seed of its own; scenes and tests hand in theirs.
    AufgabenManager();

    // Scene configuration: upper bound (exclusive) of the percentage draw.
    std::int32_t _randomContractPercentage = 0;
    // The product sheet on the same scene object; looked up in the scene on
    // first use when the controller asks before this component has started.
    ProduktSheet* PSInstance = nullptr;

    // Draws from this source instead of the own generator (not owned).
    void UseRandom(RandomSource* source);
    RandomSource& Random() const { return *_Rnd; }

    void Start() override;

    // A new list of offers for the level; an offer equal to one already drawn is dropped.
    ListPtr<AufgabePtr> GetContracts(std::int32_t currentLevel);
    AufgabePtr GetContract(std::int32_t currentLevel);
    // Same size class and amount count as the same offer, whatever the product.
    static bool ListHasSameContract(const Aufgabe& aufgabe, const List<AufgabePtr>& aufgaben);
    // Units one level's worth of an order comes to, a multiple of 100.
    std::int32_t CalculateChangedAmount(Produkt produkt);
    // Varies an amount by the percentage draw and rounds it to hundreds, at least 100.
    std::int32_t GetAmountRandomized(float amount);
    // Material value of an order at catalogue prices, plus half.
    std::int32_t GetEinkommensValue(Produkt produkt, std::int32_t anzahl);
    // One hour per 4000 of income, at least one.
    static float CalculateTime(float einkommensValue);
    // 500 points per 4000 of income, rounded down.
    static float CalculateExperience(float einkommensValue);

    // Products exist for the values 0 to 8; later levels draw among these.
    static constexpr std::int32_t kProduktCount = 9;

private:
    void linkScene();
    float unitMaterialCost(const ProduktCost& need) const;

    SeededRandom ownRandom_;
    RandomSource* _Rnd = &ownRandom_;
    bool randomChosen_ = false;
};

} // namespace akk
