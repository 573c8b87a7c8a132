#pragma once
// Where the window stood, how big it was and whether it filled the screen,
// kept from one start to the next in a small text file beside the save file
// (never in the save file itself). The window backend reads and writes it;
// everything here is plain data, so it is tested without a window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace akk {

struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect windowed; // size and position when not filling the screen
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

inline constexpr const char* kWindowStateFileName = "fenster.ini";
inline constexpr int kMinWindowWidth = 640;
inline constexpr int kMinWindowHeight = 360;

std::string WindowStatePath(const std::string& dataDirectory);

// "x=…", "y=…", "width=…", "height=…", "fullscreen=0|1", one a line. A text
// that lacks a value, or holds one that is no whole number or lies beyond
// what a window system keeps (a place or size past ±32767, a size below 1),
// gives nothing: the window then opens as on a first start, and the file is
// written anew when the game ends.
std::optional<WindowState> ParseWindowState(std::string_view text);
std::string FormatWindowState(const WindowState& state);

std::optional<WindowState> LoadWindowState(const std::string& dataDirectory);
// Written crash-safe (temporary file renamed over the old one).
bool SaveWindowState(const std::string& dataDirectory, const WindowState& state, std::string& error);

// A remembered place on the displays there are now: at least the smallest
// window, at most the display it is on; a window that would lie (almost)
// off every display is put in the middle of the first one (the primary
// display). Nothing is changed when no display is known.
WindowRect FitToDisplays(WindowRect r, const std::vector<WindowRect>& displays);

} // namespace akk
