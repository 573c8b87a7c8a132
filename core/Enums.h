#pragma once
// The game's enumerations. Their numbers are stored in the save file and used
// as list indices, so they never change.
#include <cstdint>
#include <string>
#include <string_view>

namespace akk {

enum class Maschine : std::int32_t { Maschine1 = 0, Maschine2 = 1, Maschine3 = 2, None = 3 };

enum class Produkt : std::int32_t {
    ElektrischeZahnbürste = 0,
    Smartphone = 1,
    Notebook = 2,
    RasenRoboter = 3,
    E_Bike = 4,
    E_Scooter = 5,
    HybridAuto = 6,
    SolarBatterie = 7,
    ElektroAuto = 8,
};

enum class Mat : std::int32_t { Lithium = 0, Graphit = 1, Aluminium = 2, Kunstoff = 3 };

enum class LeistungsSpektrum : std::int32_t { Niedrig = 0, Mittel = 1, Hoch = 2 };

enum class PanelTypes : std::int32_t {
    FactoryPanel = 0,
    ContractPanel = 1,
    ContractDetailPanel = 2,
    ContractTimePanel = 3,
    StorePanel = 4,
    MesPanel = 5,
    None = 6,
    UpgradePanel = 7,
    OptionsPanel = 8,
    GlossarPanel = 9,
    WorkersPanel = 10,
};

// The member name of a value, as the enumeration's text form; a number with no
// name prints as the number (as .NET does).
std::string ToString(Maschine v);
std::string ToString(Produkt v);
std::string ToString(Mat v);
std::string ToString(LeistungsSpektrum v);
std::string ToString(PanelTypes v);

template <class E> constexpr std::int32_t toInt(E e) {
    return static_cast<std::int32_t>(e);
}

} // namespace akk
