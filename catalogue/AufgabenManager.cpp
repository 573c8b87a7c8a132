/*
 * Makes up the contract offers for a level. GetContracts calls GetContract repeatedly, which draws
 * a product and an amount, values that amount by its materials, and derives time and experience
 * from the resulting income. Each contract uses three random draws in a fixed order (product,
 * sign, percentage), so reordering them changes what a seeded source yields. Product sheet and
 * random source are linked by Start, or by linkScene when a contract is asked for earlier.
 */
#include "catalogue/AufgabenManager.h"

#include "view/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace akk {

namespace {

// Float to integer as the game's maths does it, but defined for every input:
// out-of-range values saturate and NaN gives 0.
std::int32_t saturate(double v) {
    // Must come first: both range checks are false for NaN, which would then reach the cast, where
    // the result is undefined.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int32_t truncToInt(float v) {
    return saturate(static_cast<double>(v));
}
std::int32_t floorToInt(float v) {
    return saturate(std::floor(static_cast<double>(v)));
}
// Banker's rounding of the single-precision value widened to double.
std::int32_t roundHalfEven(float v) {
    const double d = static_cast<double>(v);
    const double r = std::floor(d);
    const double diff = d - r;
    double out = r;
    // An exact half goes to the even neighbour: 2.5 stays at 2, 3.5 becomes 4.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0))
        out = r + 1.0;
    return saturate(out);
}

std::uint64_t freshSeed() {
    std::random_device device;
    const auto clock =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ clock;
}

} // namespace

AufgabenManager::AufgabenManager() : ownRandom_(freshSeed()) {}

// Null selects the own generator, and that counts as a choice too: the scene's source no longer
// replaces it afterwards.
void AufgabenManager::UseRandom(RandomSource* source) {
    _Rnd = source ? source : &ownRandom_;
    randomChosen_ = true;
}

void AufgabenManager::Start() {
    if (!PSInstance)
        PSInstance = node().GetComponent<ProduktSheet>();
    if (!randomChosen_ && world().services.random)
        UseRandom(world().services.random);
}

void AufgabenManager::linkScene() {
    // Reached only from inside a scene: the controller may fill the first
    // board before this component's own start has run.
    PSInstance = world().FindObjectOfType<ProduktSheet>();
    if (!randomChosen_ && world().services.random)
        UseRandom(world().services.random);
}

// Levels 1, 2 and 3 draw 4, 5 and 6 offers; higher levels stay at 6. A dropped duplicate is not
// drawn again, so the list can come out shorter.
ListPtr<AufgabePtr> AufgabenManager::GetContracts(std::int32_t currentLevel) {
    auto contracts = makeList<AufgabePtr>();
    const std::int32_t n = std::min(wrapAdd(currentLevel, 3), 6);
    for (std::int32_t i = 0; i < n; ++i) {
        AufgabePtr contract = GetContract(currentLevel);
        if (!ListHasSameContract(*contract, *contracts))
            contracts->Add(std::move(contract));
    }
    return contracts;
}

AufgabePtr AufgabenManager::GetContract(std::int32_t currentLevel) {
    // Has to precede the first draw, since linking may also switch the random source.
    if (!PSInstance)
        linkScene();
    // From level 10 on the range would reach past the last product, which has
    // no catalogue entry; later levels keep drawing among the nine products.
    const std::int32_t upper = std::min(currentLevel, kProduktCount);
    const auto produkt = static_cast<Produkt>(Random().Range(0, upper));
    const std::int32_t anzahl =
        GetAmountRandomized(static_cast<float>(wrapMul(CalculateChangedAmount(produkt), currentLevel)));
    const std::int32_t value = GetEinkommensValue(produkt, anzahl);
    // This factor comes on top of the half already added in GetEinkommensValue. Materials worth
    // 4000 give a value of 6000 and an income of 9000, hence 2 hours and 1125 experience.
    const float einkommen = static_cast<float>(truncToInt(static_cast<float>(value) * 1.5f));
    const LeistungsSpektrum leistungsSpektrum =
        PSInstance ? PSInstance->GetProduktCost(produkt).leistungsSpektrum : LeistungsSpektrum::Niedrig;
    const float ausführungsZeit = CalculateTime(einkommen);
    const float erfahrung = CalculateExperience(einkommen);
    const std::int32_t mitarbeiterBedarf = wrapAdd(currentLevel, 2);
    return std::make_shared<Aufgabe>(produkt, leistungsSpektrum, anzahl, mitarbeiterBedarf, ausführungsZeit,
                                     erfahrung, einkommen);
}

bool AufgabenManager::ListHasSameContract(const Aufgabe& aufgabe, const List<AufgabePtr>& aufgaben) {
    return std::any_of(aufgaben.begin(), aufgaben.end(), [&](const AufgabePtr& other) {
        return other && other->leistungsSpektrum == aufgabe.leistungsSpektrum &&
               other->anzahl == aufgabe.anzahl;
    });
}

// Callers make sure PSInstance is set. Prices are matched to materials by position, and the
// grouping of the float additions is part of the result.
float AufgabenManager::unitMaterialCost(const ProduktCost& need) const {
    const auto& prices = PSInstance->GetMaterialInformations();
    if (prices.Count() < 4)
        return 0.0f;
    return ((prices[0].cost * static_cast<float>(need.lithium) +
             prices[1].cost * static_cast<float>(need.graphit)) +
            prices[2].cost * static_cast<float>(need.aluminium)) +
           prices[3].cost * static_cast<float>(need.kunstoff);
}

std::int32_t AufgabenManager::CalculateChangedAmount(Produkt produkt) {
    if (!PSInstance)
        linkScene();
    if (!PSInstance || PSInstance->GetMaterialInformations().Count() < 4)
        return 0;
    const auto& prices = PSInstance->GetMaterialInformations();
    const float s = ((prices[0].cost + prices[1].cost) + prices[2].cost) + prices[3].cost;
    const float w = unitMaterialCost(PSInstance->GetProduktCost(produkt));
    // A product without a positive material cost has no meaningful amount.
    if (!(w > 0.0f))
        return 0;
    // The dearer a product's materials, the fewer units. With s = 7 and w = 3, x is 2333.3, which
    // is cut to 2300.
    const float x = s * 1000.0f / w;
    const std::int32_t k = floorToInt(x);
    return wrapMul(truncToInt(static_cast<float>(k) / 100.0f), 100);
}

std::int32_t AufgabenManager::GetAmountRandomized(float amount) {
    // Outcome 0 of the sign draw takes the variation off, outcome 1 adds it.
    const bool subtract = Random().Range(0, 2) == 0;
    const std::int32_t r = Random().Range(-1, _randomContractPercentage);
    // Turns the draw into whole steps of ten percent: 14 gives 10%, 25 gives 20% (half to even),
    // and -1 gives none. For an amount of 2300, a draw of 14 varies it by 230, so the result is
    // 2000 or 2500 after cutting to hundreds.
    const float t = static_cast<float>(roundHalfEven(static_cast<float>(r) / 10.0f));
    const float p = (t * 10.0f) / 100.0f;
    const std::int32_t v = roundHalfEven(p * amount);
    const std::int32_t base = truncToInt(amount);
    const std::int32_t total = subtract ? wrapSub(base, v) : wrapAdd(base, v);
    const std::int32_t hundreds = wrapMul(total / 100, 100);
    // Also lifts the zero amount that CalculateChangedAmount returns without usable prices.
    return hundreds > 100 ? hundreds : 100;
}

std::int32_t AufgabenManager::GetEinkommensValue(Produkt produkt, std::int32_t anzahl) {
    if (!PSInstance)
        linkScene();
    if (!PSInstance)
        return 0;
    const float m = unitMaterialCost(PSInstance->GetProduktCost(produkt));
    const float e = m * static_cast<float>(anzahl);
    return roundHalfEven(e + e * 0.5f);
}

float AufgabenManager::CalculateTime(float einkommensValue) {
    const std::int32_t h = floorToInt(einkommensValue / 4000.0f);
    return static_cast<float>(std::max(h, 1));
}

float AufgabenManager::CalculateExperience(float einkommensValue) {
    // Fractions of 4000 count here, unlike in CalculateTime, which drops them.
    return std::floor((einkommensValue / 4000.0f) * 500.0f);
}

} // namespace akk
