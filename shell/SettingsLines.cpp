/*
 * Splits a small text into trimmed names and values without copying, so the caller's text must
 * outlive the result.
 */
#include "shell/SettingsLines.h"

namespace akk {

std::string_view TrimSetting(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::vector<SettingLine> SettingLines(std::string_view text) {
    std::vector<SettingLine> lines;
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = TrimSetting(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first '=' splits: "driver=video=x11" gives the name "driver" and the value
        // "video=x11". Without one, npos makes substr take the whole line as the name.
        const std::size_t eq = line.find('=');
        SettingLine setting{number, TrimSetting(line.substr(0, eq)), std::nullopt};
        if (eq != std::string_view::npos)
            setting.value = TrimSetting(line.substr(eq + 1));
        lines.push_back(setting);
    }
    return lines;
}

} // namespace akk
