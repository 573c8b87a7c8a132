/*
 * Turns enumeration values into text by position: each ToString overload passes its own name table
 * and the value's number to one shared lookup, so a table must follow the numeric order of its
 * enumeration.
 */
#include "core/Enums.h"

#include <array>

namespace akk {

namespace {
template <std::size_t N> std::string nameOf(const std::array<std::string_view, N>& names, std::int32_t v) {
    // Both ends are checked before indexing, because a cast can put any 32-bit number into these
    // enumerations: for Mat, 3 gives "Kunstoff", while 4 and -1 come back as digits.
    if (v >= 0 && static_cast<std::size_t>(v) < N)
        return std::string(names[static_cast<std::size_t>(v)]);
    return std::to_string(v);
}
} // namespace

std::string ToString(Maschine v) {
    static constexpr std::array<std::string_view, 4> n{"Maschine1", "Maschine2", "Maschine3", "None"};
    return nameOf(n, toInt(v));
}
std::string ToString(Produkt v) {
    // A product added to the enumeration but not here still compiles and prints as "9".
    static constexpr std::array<std::string_view, 9> n{"ElektrischeZahnbürste",
                                                       "Smartphone",
                                                       "Notebook",
                                                       "RasenRoboter",
                                                       "E_Bike",
                                                       "E_Scooter",
                                                       "HybridAuto",
                                                       "SolarBatterie",
                                                       "ElektroAuto"};
    return nameOf(n, toInt(v));
}
std::string ToString(Mat v) {
    static constexpr std::array<std::string_view, 4> n{"Lithium", "Graphit", "Aluminium", "Kunstoff"};
    return nameOf(n, toInt(v));
}
std::string ToString(LeistungsSpektrum v) {
    // Raising the size without adding a name leaves an empty entry, which returns empty text
    // instead of the number.
    static constexpr std::array<std::string_view, 3> n{"Niedrig", "Mittel", "Hoch"};
    return nameOf(n, toInt(v));
}
std::string ToString(PanelTypes v) {
    // None holds place 6 mid-table; moving it would shift the names after it.
    static constexpr std::array<std::string_view, 11> n{
        "FactoryPanel", "ContractPanel", "ContractDetailPanel", "ContractTimePanel", "StorePanel",
        "MesPanel",     "None",          "UpgradePanel",        "OptionsPanel",      "GlossarPanel",
        "WorkersPanel"};
    return nameOf(n, toInt(v));
}

} // namespace akk
