#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/Audio.h"
#include "app/InputMapper.h"
#include "app/Png.h"
#include "app/Renderer.h"
#include "persistence/SaveSystem.h"
#include "scene/MainMenu.h"
#include "scene/Scenes.h"

namespace akk {
namespace {

using Clock = std::chrono::steady_clock;

class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(DebugLog& log) : log_(log) {}
    bool Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0)
            return true;
        log_.Log("Adresse lässt sich nicht öffnen: " + url + " (" + SDL_GetError() + ")");
        return false;
    }

private:
    DebugLog& log_;
};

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
    world.services.log.echo = [](const std::string& line) { std::cerr << "[akkuwerk] " << line << "\n"; };
    SeededRandom random(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    MixerAudio audio(world.services.log);
    SdlUrlOpener urls(world.services.log);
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
    auto leave = [&world] {
        world.ApplicationLeaving();
        SaveSystem::WaitForWrites();
    };

    bool running = true;
    Clock::time_point last = Clock::now();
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
            } else if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    leave();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(renderer, &world.services.screenWidth,
                                              &world.services.screenHeight);
                    scene.UpdateViewport();
                }
            } else {
                input.Handle(e, world);
            }
        }
        if (!running)
            break;
        input.PublishTouches(world);

        std::vector<std::string> shots;
        if (script) {
            script->BeforeFrame(world);
            shots = script->TakeShots();
        }
        world.Frame(dt, [&] {
            scene.Draw(world);
            takeShots(scene, shots);
        });
        SDL_RenderPresent(renderer);
        stats.FrameDone(frameStart, Clock::now());

        if (script && script->quitRequested())
            running = false;
        if (running)
            capFrameRate(frameStart, fps);
    }
    // Closing the window, as a player would: the game keeps its progress.
    leave();
    return 0;
}

} // namespace akk
