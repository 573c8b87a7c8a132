#pragma once
// The ids of every picture the window can draw. The scenes name pictures by
// these ids; the art (app/Art.cpp) holds one drawing function for each, in
// this order, and its build checks that both lists agree. An empty id is a
// plain rectangle in the image's colour.
#include <algorithm>
#include <array>
#include <string_view>

namespace akk {

// clang-format off
inline constexpr std::array<std::string_view, 52> kPictureIds = {
    // machines: front view on cards, top view on the floor, the hall's working machine
    "machine1", "machine2", "machine3",
    "machine1_floor", "machine2_floor", "machine3_floor",
    "machine1_animated", "machine2_animated", "machine3_animated",
    // the four materials
    "mat_lithium", "mat_graphit", "mat_aluminium", "mat_kunstoff",
    // figures, shapes and plates
    "coin", "outline", "star", "worker", "manager", "card", "lock", "bubble", "bubble_tail", "entry",
    "slider", "hall", "menu_backdrop", "floor", "tile", "place_empty", "arrow", "logo",
    // round badges of the glossary
    "info_machines", "info_materials", "info_workers",
    // the five MES modules
    "mes_module_0", "mes_module_1", "mes_module_2", "mes_module_3", "mes_module_4",
    // one-colour icons
    "gear", "nav_auftraege", "nav_aktiv", "nav_bauen", "swap_build", "swap_factory", "nav_mitarbeiter",
    "nav_rohstoffe", "nav_mes", "nav_glossar", "close", "trash", "check",
};
// clang-format on

// Whether `id` names a picture (the empty id, a plain rectangle, included).
constexpr bool IsKnownPicture(std::string_view id) {
    return id.empty() || std::find(kPictureIds.begin(), kPictureIds.end(), id) != kPictureIds.end();
}

} // namespace akk
