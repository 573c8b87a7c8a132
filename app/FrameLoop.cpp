#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/Browser.h"
#include "app/InputMapper.h"
#include "app/MixerAudio.h"
#include "app/Png.h"
#include "app/Renderer.h"
#include "core/FaktoryManager.h"
#include "persistence/SaveSystem.h"
#include "scene/MainMenu.h"
#include "scene/Scenes.h"
#include "shell/Settings.h"
#include "shell/WindowState.h"
#include "shell/ZoomScript.h"

namespace akk {
namespace {

using Clock = std::chrono::steady_clock;

// Writes the frame just drawn as a PNG for each file asked for.
void takeShots(const SceneRenderer& scene, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        png::Image img;
        std::string error;
        if (!scene.ReadPixels(img.width, img.height, img.rgb) || !png::Write(file, img, error))
            std::cerr << "akkuwerk: Bildschirmfoto " << file
                      << " misslungen: " << (error.empty() ? SDL_GetError() : error) << "\n";
    }
}

// Esc closes what lies on top, as its own button would: in the factory the
// message or panel on top, in the main menu the settings page. It acts in
// the next frame, as a tap would.
Routine backOutInNextFrame(World& world) {
    co_await NextFrame{};
    if (auto* fm = world.FindObjectOfType<FaktoryManager>()) {
        fm->CloseTopPanel();
    } else if (auto* settings = world.FindObjectOfType<SettingsController>()) {
        if (Node* panel = settings->SettingsPanel.get(); panel && panel->activeSelf())
            settings->Back();
    }
}

// The keys of a desktop: Esc backs out, F11 fills the screen or stops filling it.
void pressKey(const std::string& key, World& world, GameWindow& window) {
    if (key == "escape")
        world.StartRoutine(backOutInNextFrame(world));
    else if (key == "f11")
        window.ToggleFullscreen();
}

// F3 switches the debug readouts on and off; they stay off in normal play.
// The choice holds across scenes: a scene that comes later gets it too.
class DebugOverlay {
public:
    void Toggle() {
        on_ = !on_;
        dirty_ = true;
    }
    void Apply(World& world) {
        if (!dirty_ && world.currentScene() == scene_)
            return;
        dirty_ = false;
        scene_ = world.currentScene();
        for (ZoomScript* zoom : world.FindObjectsOfType<ZoomScript>())
            zoom->ShowDebugReadout(on_);
    }

private:
    bool on_ = false;
    bool dirty_ = true;
    int scene_ = -1;
};

// The share of a frame spent making a new scene's pictures and texts.
constexpr double kPrepareBudgetMs = 8;
// Writes what the frame just drawn holds, for each file asked for.
void writeBoxDumps(const LayoutRecorder& layout, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        std::string error;
        if (!layout.Write(file, error))
            std::cerr << "akkuwerk: Layoutliste " << file << " " << error << "\n";
    }
}

// Sleeps away what is left of this frame's share of a second.
void capFrameRate(Clock::time_point frameStart, int fps) {
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto spent = Clock::now() - frameStart;
    if (spent < budget)
        std::this_thread::sleep_for(budget - spent);
}

} // namespace

int RunFrameLoop(GameWindow& window, const Options& opt, FrameStats& stats) {
    SDL_Renderer* renderer = window.renderer();
    Fonts fonts;
    std::string fontError;
    if (!fonts.Init(fontError)) {
        std::cerr << "akkuwerk: " << fontError << "\n";
        return 1;
    }
    SceneRenderer scene(renderer, fonts);

    World world;
    // The game's debug lines reach standard error only when asked for; what
    // a player needs to know (no sound) is printed always.
    if (opt.verbose)
        world.services.log.echo = [](const std::string& line) { std::cerr << "[akkuwerk] " << line << "\n"; };
    DebugLog warnings;
    warnings.echo = [](const std::string& line) { std::cerr << "akkuwerk: " << line << "\n"; };
    SeededRandom random(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    MixerAudio audio(warnings);
    SystemBrowser urls(world.services.log);
    world.services.random = &random;
    world.services.audio = &audio;
    world.services.urls = &urls;
    world.services.dataDirectory = opt.dataDir;
    world.services.targetFrameRate = 60;
    world.services.loadScene = [&world](int index) { world.LoadScene(index); };
    SDL_GetRendererOutputSize(renderer, &world.services.screenWidth, &world.services.screenHeight);
    RegisterGameScenes(world);
    world.LoadScene(kMainMenuSceneIndex);
    scene.UpdateViewport();

    std::optional<ScriptRunner> script;
    if (opt.script)
        script.emplace(*opt.script);
    InputMapper input(window.window(), scene);
    DebugOverlay debugOverlay;
    LayoutRecorder layout;
    auto leave = [&world, &window, &opt] {
        world.ApplicationLeaving();
        // The window's place is kept beside the save, apart from it.
        std::string error;
        if (!SaveWindowState(opt.dataDir, window.State(), error))
            world.services.log.Log("Fensterzustand nicht gespeichert: " + error);
        SaveSystem::WaitForWrites();
    };

    bool running = true;
    // The window needs a whole new picture: at the start, and whenever the
    // window system lost or resized what was shown.
    bool redraw = true;
    int shownScene = -1;    // the scene of the picture on screen
    bool preparing = false; // a new scene's pictures are being made
    Clock::time_point last = Clock::now();
    SaveSystem::SerializeAutosavesWhileIdle(true);
    while (running) {
        const Clock::time_point frameStart = Clock::now();
        const int fps = std::max(1, world.services.targetFrameRate);
        // Scripted runs use a fixed frame time, so they replay the same way.
        const float dt = script ? 1.0f / static_cast<float>(fps)
                                : std::min(0.1f, std::chrono::duration<float>(frameStart - last).count());
        last = frameStart;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
                running = false;
            } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
                leave();
            } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                       (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F11)) {
                pressKey(e.key.keysym.sym == SDLK_ESCAPE ? "escape" : "f11", world, window);
            } else if (e.type == SDL_WINDOWEVENT) {
                window.NoteWindowEvent(e.window);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    leave();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(renderer, &world.services.screenWidth,
                                              &world.services.screenHeight);
                    scene.UpdateViewport();
                }
                switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    redraw = true;
                    break;
                default:
                    break;
                }
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
                debugOverlay.Toggle();
            } else {
                input.Handle(e, world);
            }
        }
        if (!running)
            break;

        std::vector<std::string> shots, wholeShots, boxDumps;
        if (script) {
            script->BeforeFrame(world, input);
            shots = script->TakeShots();
            wholeShots = script->TakeWholeShots();
            boxDumps = script->TakeBoxDumps();
            for (const std::string& key : script->TakeKeys()) {
                if (key == "f3")
                    debugOverlay.Toggle();
                else
                    pressKey(key, world, window);
            }
        }
        input.PublishTouches(world);
        debugOverlay.Apply(world);
        const int sceneBefore = world.currentScene();
        bool drawn = false;
        // A screenshot is of what the window shows. A layout list is of a
        // frame drawn in full, and so is a screenshot where the renderer does
        // not keep its picture between frames.
        const bool wanted = !shots.empty() || !wholeShots.empty() || !boxDumps.empty();
        const bool drawInFull = !boxDumps.empty() || (!shots.empty() && !scene.keepsPicture());
        scene.RecordLayout(boxDumps.empty() ? nullptr : &layout);
        world.Frame(dt, [&] {
            // A scene shown for the first time has its pictures and texts made
            // over a few frames before it appears, the last picture staying on
            // screen meanwhile, so that no frame takes long. A screenshot is
            // always of the scene as it is.
            const bool newScene = world.currentScene() != shownScene;
            if (newScene && shownScene >= 0 && !preparing) {
                scene.ForgetPictures();
                preparing = true;
            }
            if (newScene && !wanted && !scene.Prepare(world, kPrepareBudgetMs))
                return;
            preparing = false;
            // Nothing visible changed: no drawing, and the window keeps the last picture.
            drawn = scene.DrawIfChanged(world, redraw || newScene || drawInFull);
            if (drawn) {
                shownScene = world.currentScene();
                redraw = false;
            }
            takeShots(scene, shots);
            writeBoxDumps(layout, boxDumps);
            if (!wholeShots.empty()) {
                // The same frame drawn anew in full, to hold against what the window showed.
                drawn = scene.DrawIfChanged(world, true);
                takeShots(scene, wholeShots);
            }
        });
        if (drawn)
            scene.Present();
        stats.FrameDone(frameStart, Clock::now(), drawn, scene.drewInPart(), sceneBefore,
                        world.currentScene());

        if (script && script->quitRequested())
            running = false;
        // The wait for the next frame is when the writer serializes this frame's autosave.
        SaveSystem::BeginIdle();
        if (running)
            capFrameRate(frameStart, fps);
        SaveSystem::EndIdle();
    }
    // Closing the window, as a player would: the game keeps its progress.
    leave();
    SaveSystem::SerializeAutosavesWhileIdle(false);
    return 0;
}

} // namespace akk
