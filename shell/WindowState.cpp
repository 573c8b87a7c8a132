#include "shell/WindowState.h"

#include "persistence/SaveSystem.h"
#include "shell/SettingsLines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

namespace akk {

namespace {

// Enough of the window must stay on a display to be grabbed and moved back.
constexpr int kMinVisible = 80;
// The largest place and size a window system keeps (X holds both in 16
// bits); a file with anything beyond was not written by the game.
constexpr int kMaxCoordinate = 32767;

// The whole text must be one int: "12px", "+5", an empty text or a number too large all fail.
// "-40" passes, as a window may stand left of or above the origin.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

// How far [a, a + aw) and [b, b + bw) overlap. In 64 bits: a place and size
// from anywhere never overflow.
std::int64_t overlap(std::int64_t a, std::int64_t aw, std::int64_t b, std::int64_t bw) {
    return std::max<std::int64_t>(0, std::min(a + aw, b + bw) - std::max(a, b));
}

} // namespace

std::string WindowStatePath(const std::string& dataDirectory) {
    return dataDirectory + "/" + kWindowStateFileName;
}

std::optional<WindowState> ParseWindowState(std::string_view text) {
    std::map<std::string, int, std::less<>> values;
    for (const SettingLine& line : SettingLines(text)) {
        const std::optional<int> v = line.value ? wholeNumber(*line.value) : std::nullopt;
        if (!v)
            return std::nullopt;
        values[std::string(line.name)] = *v;
    }
    const auto get = [&](const char* key) -> std::optional<int> {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<int>(it->second);
    };
    const auto x = get("x"), y = get("y"), w = get("width"), h = get("height"), full = get("fullscreen");
    const auto within = [](std::optional<int> v, int low) { return v && *v >= low && *v <= kMaxCoordinate; };
    if (!within(x, -kMaxCoordinate) || !within(y, -kMaxCoordinate) || !within(w, 1) || !within(h, 1) ||
        !full || (*full != 0 && *full != 1))
        return std::nullopt;
    return WindowState{{*x, *y, *w, *h}, *full == 1};
}

std::string FormatWindowState(const WindowState& s) {
    return "x=" + std::to_string(s.windowed.x) + "\ny=" + std::to_string(s.windowed.y) +
           "\nwidth=" + std::to_string(s.windowed.w) + "\nheight=" + std::to_string(s.windowed.h) +
           "\nfullscreen=" + (s.fullscreen ? "1" : "0") + "\n";
}

std::optional<WindowState> LoadWindowState(const std::string& dataDirectory) {
    std::ifstream in(WindowStatePath(dataDirectory), std::ios::binary);
    if (!in)
        return std::nullopt;
    // A settings file is a few lines; anything much longer is not ours.
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // End of file is reached only if the file is shorter than the buffer, so one of exactly 4096
    // bytes is refused as well.
    if (!in.eof())
        return std::nullopt;
    return ParseWindowState(text);
}

bool SaveWindowState(const std::string& dataDirectory, const WindowState& state, std::string& error) {
    const std::string text = FormatWindowState(state);
    return SaveSystem::WriteFileAtomically(WindowStatePath(dataDirectory),
                                           std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

WindowRect FitToDisplays(WindowRect r, const std::vector<WindowRect>& displays) {
    if (displays.empty())
        return r;
    // The display the window overlaps most is the one it belongs to.
    const WindowRect* home = nullptr;
    std::int64_t best = 0;
    for (const WindowRect& d : displays) {
        const std::int64_t area = overlap(r.x, r.w, d.x, d.w) * overlap(r.y, r.h, d.y, d.h);
        if (area > best) {
            best = area;
            home = &d;
        }
    }
    const WindowRect& d = home ? *home : displays.front();
    r.w = std::clamp(r.w, std::min(kMinWindowWidth, d.w), std::max(kMinWindowWidth, d.w));
    r.h = std::clamp(r.h, std::min(kMinWindowHeight, d.h), std::max(kMinWindowHeight, d.h));
    const bool reachable =
        home && overlap(r.x, r.w, d.x, d.w) >= kMinVisible && overlap(r.y, r.h, d.y, d.h) >= kMinVisible;
    if (!reachable) {
        r.x = static_cast<int>(d.x + (static_cast<std::int64_t>(d.w) - r.w) / 2);
        r.y = static_cast<int>(d.y + (static_cast<std::int64_t>(d.h) - r.h) / 2);
    }
    return r;
}

} // namespace akk
