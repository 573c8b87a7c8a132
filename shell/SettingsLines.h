#pragma once
// The lines of the game's small settings files (fenster.ini, grafik.ini,
// links.ini): "name = value", one a line; blank lines and lines starting
// with '#' say nothing.
#include <optional>
#include <string_view>
#include <vector>

namespace akk {

// Spaces, tabs and line ends taken off both sides.
std::string_view TrimSetting(std::string_view s);

struct SettingLine {
    int number = 0;                        // from 1, blank and comment lines counted
    std::string_view name;                 // trimmed
    std::optional<std::string_view> value; // trimmed; none when the line has no '='
};

// The lines that say something, in file order; they point into `text`.
std::vector<SettingLine> SettingLines(std::string_view text);

} // namespace akk
