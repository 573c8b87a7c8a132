#include "app/GameSession.h"

#include <chrono>
#include <iostream>

#include "scene/MainMenu.h"
#include "scene/Scenes.h"
#include "shell/ZoomScript.h"

namespace akk {
namespace {

// The share of a frame spent making a new scene's pictures and texts.
constexpr double kPrepareBudgetMs = 8;
constexpr double kNoBudget = 1e9;

// Writes what the frame just drawn holds, for each file asked for.
void writeBoxDumps(const LayoutRecorder& layout, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::string error;
        if (!layout.Write(file, error))
            std::cerr << "akkuwerk: Layoutliste " << file << " " << error << "\n";
    }
}

} // namespace

void DebugOverlay::Apply(World& world) {
    if (!dirty_ && world.currentScene() == scene_)
        return;
    dirty_ = false;
    scene_ = world.currentScene();
    for (ZoomScript* zoom : world.FindObjectsOfType<ZoomScript>())
        zoom->ShowDebugReadout(on_);
}

GameSession::GameSession(SDL_Renderer* renderer, Fonts& fonts, bool verbose)
    : scene_(renderer, fonts),
      random_(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())),
      renderer_(renderer) {
    // The game's debug lines reach standard error only when asked for; what
    // a player needs to know (no sound) is printed always.
    if (verbose)
        world_.services.log.echo = [](const std::string& line) {
            std::cerr << "[akkuwerk] " << line << "\n";
        };
    warnings_.echo = [](const std::string& line) { std::cerr << "akkuwerk: " << line << "\n"; };
}

void GameSession::Start(AudioOutput& audio, UrlOpener& urls, const std::string& dataDirectory) {
    world_.services.random = &random_;
    world_.services.audio = &audio;
    world_.services.urls = &urls;
    world_.services.dataDirectory = dataDirectory;
    world_.services.targetFrameRate = 60;
    world_.services.loadScene = [this](int index) { world_.LoadScene(index); };
    viewportChanged();
    RegisterGameScenes(world_);
    world_.LoadScene(kMainMenuSceneIndex);
}

void GameSession::measureViewport() {
    viewport_ = MeasureViewport(renderer_);
    scene_.SetViewport(viewport_);
}

void GameSession::viewportChanged() {
    measureViewport();
    world_.services.screenWidth = viewport_.width;
    world_.services.screenHeight = viewport_.height;
}

GameSession::Request GameSession::PressKey(const std::string& key) {
    if (key == "escape")
        PressBack(world_); // on what the window shows now, before the next frame
    else if (key == "f3")
        debugOverlay_.Toggle();
    else if (key == "f11")
        return Request::ToggleFullscreen;
    return Request::None;
}

GameSession::Request GameSession::Handle(const SDL_Event& e) {
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING)
        return Request::Quit;
    if (e.type == SDL_APP_WILLENTERBACKGROUND)
        return Request::Leave;
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F3)) {
        const SDL_Keycode k = e.key.keysym.sym;
        return PressKey(k == SDLK_ESCAPE ? "escape" : k == SDLK_F11 ? "f11" : "f3");
    }
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            viewportChanged();
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            redraw_ = true;
            break;
        default:
            break;
        }
        return e.window.event == SDL_WINDOWEVENT_MINIMIZED ? Request::Leave : Request::None;
    }
    input_.Handle(e, world_, viewport_);
    return Request::None;
}

bool GameSession::Frame(float dt, const FrameCapture& capture, int& sceneBefore) {
    input_.PublishTouches(world_);
    debugOverlay_.Apply(world_);
    sceneBefore = world_.currentScene();
    bool drawn = false;
    // A screenshot is of what the window shows. A layout list is of a frame
    // drawn in full, and so is a screenshot where the renderer does not keep
    // its picture between frames.
    const bool wanted = !capture.empty();
    const bool drawInFull = !capture.boxDumps.empty() || (!capture.shots.empty() && !scene_.keepsPicture());
    scene_.RecordLayout(capture.boxDumps.empty() ? nullptr : &layout_);
    world_.Frame(dt, [&] {
        // The picture and the input that comes before the next frame both
        // go by the window as it is now.
        measureViewport();
        // A scene shown for the first time has its pictures and texts made
        // over a few frames before it appears, the last picture staying on
        // screen meanwhile, so that no frame takes long. A screenshot is
        // always of the scene as it is.
        const bool newScene = world_.currentScene() != shownScene_;
        if (newScene && shownScene_ >= 0 && !preparing_) {
            scene_.ForgetPictures();
            preparing_ = true;
        }
        // Before the first picture there is none to keep on screen: the
        // first scene is made at once, as waiting frames would only delay it.
        const double budget = shownScene_ < 0 ? kNoBudget : kPrepareBudgetMs;
        if (newScene && !wanted && !scene_.Prepare(world_, budget))
            return;
        preparing_ = false;
        // Nothing visible changed: no drawing, and the window keeps the last picture.
        drawn = scene_.DrawIfChanged(world_, redraw_ || newScene || drawInFull);
        if (drawn) {
            shownScene_ = world_.currentScene();
            redraw_ = false;
        }
        if (!capture.shots.empty())
            capture.writeShots(scene_, capture.shots);
        writeBoxDumps(layout_, capture.boxDumps);
        if (!capture.wholeShots.empty()) {
            // The same frame drawn anew in full, to hold against what the window showed.
            drawn = scene_.DrawIfChanged(world_, true);
            capture.writeShots(scene_, capture.wholeShots);
        }
    });
    if (drawn)
        scene_.Present();
    return drawn;
}

} // namespace akk
