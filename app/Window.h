#pragma once
// SDL, the game's window, its renderer and SDL_ttf: opened together, closed
// together in reverse order whichever way the program leaves.
#include <SDL.h>

#include <optional>
#include <string>

#include "shell/WindowState.h"

namespace akk {

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Starts SDL and refuses drivers that show nothing. False with a message
    // for the player when no display answers.
    bool InitVideo(std::string& error);
    // Opens the window (where it was last time, else 16:9 and the largest
    // that fits the desktop), its renderer and SDL_ttf. Vsync is asked for on
    // hardware renderers when wanted. The renderer chosen is remembered in the
    // data folder, when one is given.
    bool Open(bool vsync, std::string& error, const std::optional<WindowState>& remembered = std::nullopt,
              const std::string& dataDirectory = {});

    // Fills the screen, or goes back to the window it was (F11).
    void ToggleFullscreen();
    // Follows moves and resizes of the window, to remember where it stood.
    void NoteWindowEvent(const SDL_WindowEvent& e);
    // What to remember for the next start.
    WindowState State() const;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const char* rendererName() const { return info_.name ? info_.name : "?"; }
    // Which renderer was chosen, and why.
    const std::string& rendererChoice() const { return choice_; }

private:
    void chooseRenderer(const std::string& dataDirectory);
    bool openHardware(std::string& why);

    bool sdl_ = false, ttf_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_RendererInfo info_{};
    WindowRect windowed_;    // the last size and place while neither full screen nor maximised
    bool restoring_ = false; // left full screen, the window's own size not yet back
    std::string choice_;
};

// The argument on which the game only names the OpenGL rasterizer and ends
// (run by the game itself, in a process of its own, see GameWindow::Open).
inline constexpr const char* kGlRendererProbe = "--name-gl-renderer";
// Opens a hidden OpenGL window, prints the rasterizer's name on standard
// output and ends the process; exit code 1 when there is no OpenGL.
[[noreturn]] void NameGlRendererAndExit();

// The persistent data directory: the one given, else the platform's; created
// when missing. False with the German message for the player (the folder, why,
// what to do) when it cannot be made.
bool ResolveDataDirectory(std::string& dir, std::string& error);

} // namespace akk
