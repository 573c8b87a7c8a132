#pragma once
// The game in its open window, whatever drives its frames: the world with its
// services and scenes, the input, the drawing, and the work of one frame. The
// desktop's frame loop and the web page's main loop both run it; they differ
// only in what the platform gives (the window, sound, links, timing).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/InputMapper.h"
#include "app/LayoutDump.h"
#include "app/Renderer.h"
#include "view/World.h"

namespace akk {

// F3 switches the debug readouts on and off; they stay off in normal play.
// The choice holds across scenes: a scene that comes later gets it too.
class DebugOverlay {
public:
    void Toggle() {
        on_ = !on_;
        dirty_ = true;
    }
    void Apply(World& world);

private:
    bool on_ = false;
    bool dirty_ = true;
    int scene_ = -1;
};

// What a scripted frame is to write besides drawing: screenshots of what the
// window shows, the same frame drawn anew in full, and layout lists.
struct FrameCapture {
    std::vector<std::string> shots, wholeShots, boxDumps;
    // Writes a screenshot of what the renderer drew into each file.
    std::function<void(const SceneRenderer&, const std::vector<std::string>&)> writeShots;
    bool empty() const { return shots.empty() && wholeShots.empty() && boxDumps.empty(); }
};

class GameSession {
public:
    GameSession(SDL_Renderer* renderer, Fonts& fonts, bool verbose);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    World& world() { return world_; }
    SceneRenderer& scene() { return scene_; }
    InputMapper& input() { return input_; }
    // Warnings a player needs (no sound): always shown, on standard error.
    DebugLog& warnings() { return warnings_; }

    // Hands the world its services and opens the main menu.
    void Start(AudioOutput& audio, UrlOpener& urls, const std::string& dataDirectory);

    // What an event asks of the platform beyond the game itself.
    enum class Request { None, Quit, Leave, ToggleFullscreen };
    // Feeds one event in: input, keys, window changes.
    Request Handle(const SDL_Event& e);
    // A key as the keyboard would press it (escape, f3, f11); f11 is the
    // platform's to act on.
    Request PressKey(const std::string& key);

    // One frame of dt seconds: touches published, logic, routines, and the
    // picture drawn and presented when something visible changed. True when
    // it drew. sceneBefore gets the scene the frame began in.
    bool Frame(float dt, const FrameCapture& capture, int& sceneBefore);

    // The player leaves (closing, hiding the window): the game keeps its progress.
    void Leave() { world_.ApplicationLeaving(); }

private:
    // Where the canvas lands in the window now, for the drawing and the input.
    void measureViewport();
    // The window's size changed: the viewport, and the screen size the scenes read.
    void viewportChanged();

    SceneRenderer scene_;
    World world_;
    DebugLog warnings_;
    SeededRandom random_;
    InputMapper input_;
    Viewport viewport_;
    DebugOverlay debugOverlay_;
    LayoutRecorder layout_;
    SDL_Renderer* renderer_;
    // The window needs a whole new picture: at the start, and whenever the
    // window system lost or resized what was shown.
    bool redraw_ = true;
    int shownScene_ = -1;    // the scene of the picture on screen
    bool preparing_ = false; // a new scene's pictures are being made
};

} // namespace akk
