// The game in a window: akkuwerk [--data-dir DIR] [--script FILE] [--stats]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/Audio.h"
#include "app/Png.h"
#include "app/Renderer.h"
#include "app/Script.h"
#include "persistence/SaveSystem.h"
#include "scene/MainMenu.h"
#include "scene/Scenes.h"

namespace akk {
namespace {

using Clock = std::chrono::steady_clock;

const char* kUsage = "Aufruf: akkuwerk [--data-dir VERZEICHNIS] [--script DATEI] [--stats]\n"
                     "  --data-dir VERZEICHNIS  Ordner für den Spielstand (sonst der des Systems)\n"
                     "  --script DATEI          Befehle gegen das echte Fenster: wait N, tap X Y, move X Y,\n"
                     "                          shot DATEI.png, quit (# leitet einen Kommentar ein)\n"
                     "  --stats                 beim Beenden Start- und Bildzeiten ausgeben\n";

struct Options {
    std::string dataDir;
    std::string script;
    bool stats = false;
};

// Milliseconds the process has been running. The kernel counts from the
// process start in clock ticks (10 ms), so this errs on the long side.
double msSinceProcessStart(Clock::time_point mainStart) {
    std::ifstream stat("/proc/self/stat");
    std::string content;
    std::getline(stat, content);
    const auto close = content.rfind(')');
    timespec boot{};
    if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        std::istringstream rest(content.substr(close + 2));
        std::string field;
        // Fields after the command name: state is field 3, start time field 22.
        for (int i = 3; i < 22 && rest >> field; ++i) {
        }
        unsigned long long ticks = 0;
        if (rest >> ticks) {
            const double startMs =
                static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
            const double nowMs =
                static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
            if (nowMs >= startMs)
                return nowMs - startMs;
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
}

class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(DebugLog& log) : log_(log) {}
    void Open(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            log_.Log("Adresse lässt sich nicht öffnen: " + url + " (" + SDL_GetError() + ")");
    }

private:
    DebugLog& log_;
};

// The largest 16:9 window that fits the desktop, at most the canvas size.
void initialWindowSize(int& w, int& h) {
    w = 1920;
    h = 1080;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float k =
            std::min({1.0f, static_cast<float>(usable.w) / 1920.0f, static_cast<float>(usable.h) / 1080.0f});
        w = static_cast<int>(1920 * k);
        h = static_cast<int>(1080 * k);
    }
}

// A volume slider follows the pointer held on it: its value is where the
// pointer stands along the bar.
struct SliderDrag {
    GameObject held;
    void Press(World& world, Vec2 p) {
        held = {};
        for (Node* n = world.HitTest(p); n; n = n->parent())
            if (auto* s = n->GetComponent<Slider>(); s && s->interactable) {
                held = n->handle();
                break;
            }
        Move(world, p);
    }
    void Move(World& world, Vec2 p) const {
        Node* n = held.get();
        Slider* s = n ? n->GetComponent<Slider>() : nullptr;
        if (!s || !s->interactable)
            return;
        const World::Box box = world.WorldRect(*n);
        if (box.x1 <= box.x0)
            return;
        const float t = std::clamp((p.x - box.x0) / (box.x1 - box.x0), 0.0f, 1.0f);
        s->SetValue(s->minValue + t * (s->maxValue - s->minValue));
    }
    void Release() { held = {}; }
};

double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(
        static_cast<double>(v.size() - 1), std::ceil(q * static_cast<double>(v.size())) - 1));
    return v[i];
}

int run(int argc, char** argv) {
    const Clock::time_point mainStart = Clock::now();
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--data-dir" || a == "--script") && i + 1 < argc) {
            (a == "--data-dir" ? opt.dataDir : opt.script) = argv[++i];
        } else if (a == "--stats") {
            opt.stats = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "akkuwerk: unbekannte oder unvollständige Option \"" << a << "\"\n" << kUsage;
            return 2;
        }
    }

    std::optional<ScriptRunner> script;
    if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) {
            std::cerr << "akkuwerk: Skript " << opt.script << " lässt sich nicht lesen\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto commands = ParseScript(text.str(), error);
        if (!commands) {
            std::cerr << "akkuwerk: " << opt.script << ", " << error << "\n";
            return 2;
        }
        script.emplace(std::move(*commands));
    }

    // Touches come as finger events only; the mouse is its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer hands its frames straight to the window system
    // rather than through an OpenGL texture (which on machines without a GPU
    // is itself emulated in software and costs more than the drawing).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "akkuwerk: kein Bildschirm verfügbar (" << SDL_GetError()
                  << "). Das Spiel braucht eine grafische Sitzung (X11 oder Wayland); "
                     "ohne Bildschirm, etwa in Tests, mit xvfb-run starten.\n";
        return 1;
    }
    // SDL falls back to drivers that show nothing when no display answers;
    // the game refuses them rather than run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0)) {
        std::cerr << "akkuwerk: kein Bildschirm verfügbar (nur der Videotreiber \"" << driver
                  << "\" ließ sich starten, und der zeigt kein Fenster). Das Spiel braucht eine grafische "
                     "Sitzung (X11 oder Wayland); ohne Bildschirm, etwa in Tests, mit xvfb-run starten.\n";
        SDL_Quit();
        return 1;
    }

    if (opt.dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("Akkuwerk", "Akkuwerk")) {
            opt.dataDir = pref;
            SDL_free(pref);
        }
        if (opt.dataDir.empty()) {
            std::cerr << "akkuwerk: kein Ordner für den Spielstand (" << SDL_GetError()
                      << "); bitte --data-dir angeben\n";
            SDL_Quit();
            return 1;
        }
    }
    while (opt.dataDir.size() > 1 && opt.dataDir.back() == '/')
        opt.dataDir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (!std::filesystem::is_directory(opt.dataDir)) {
        std::cerr << "akkuwerk: der Ordner " << opt.dataDir << " lässt sich nicht anlegen\n";
        SDL_Quit();
        return 1;
    }

    int winW = 0, winH = 0;
    initialWindowSize(winW, winH);
    SDL_Window* window = SDL_CreateWindow("Akkuwerk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                                          winH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        std::cerr << "akkuwerk: das Fenster lässt sich nicht öffnen: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 640, 360);
    // SDL_RENDER_DRIVER, if set, picks the renderer; otherwise a hardware one
    // is tried first and the software renderer is the fallback.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "akkuwerk: kein Renderer verfügbar: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Vsync where the hardware offers it (not while measuring: its wait would
    // count as frame time); the frame cap below holds 60 fps everywhere else.
    if (accelerated && !opt.stats)
        SDL_RenderSetVSync(renderer, 1);

    if (TTF_Init() != 0) {
        std::cerr << "akkuwerk: SDL_ttf lässt sich nicht starten: " << TTF_GetError() << "\n";
        return 1;
    }
    int exitCode = 0;
    {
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

        std::vector<double> frameMs;
        double startupMs = -1;
        bool running = true;
        // Fingers down now: where they are and where they were last frame.
        std::map<SDL_FingerID, std::pair<Vec2, Vec2>> fingers;
        bool hasPrimary = false;
        SliderDrag sliderDrag;
        SDL_FingerID primaryFinger = 0;
        Clock::time_point last = Clock::now();
        auto leave = [&world] {
            world.ApplicationLeaving();
            SaveSystem::WaitForWrites();
        };

        while (running) {
            const Clock::time_point frameStart = Clock::now();
            const int fps = std::max(1, world.services.targetFrameRate);
            // Scripted runs use a fixed frame time, so they replay the same way.
            float dt = script ? 1.0f / static_cast<float>(fps)
                              : std::min(0.1f, std::chrono::duration<float>(frameStart - last).count());
            last = frameStart;

            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                case SDL_QUIT:
                case SDL_APP_TERMINATING:
                    running = false;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    leave();
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        leave();
                    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GetRendererOutputSize(renderer, &world.services.screenWidth,
                                                  &world.services.screenHeight);
                        scene.UpdateViewport();
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID) {
                        const Vec2 p =
                            scene.ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                        world.PointerMove(p);
                        sliderDrag.Move(world, p);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        const Vec2 p =
                            scene.ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                        if (e.type == SDL_MOUSEBUTTONDOWN) {
                            world.PointerDown(p);
                            sliderDrag.Press(world, p);
                        } else {
                            world.PointerUp(p);
                            sliderDrag.Release();
                        }
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window, &w, &h);
                    const Vec2 p = scene.ToCanvas(e.tfinger.x * static_cast<float>(w),
                                                  e.tfinger.y * static_cast<float>(h));
                    const SDL_FingerID id = e.tfinger.fingerId;
                    if (e.type == SDL_FINGERDOWN) {
                        fingers[id] = {p, p};
                        // The first finger is also the pointer that taps buttons and tiles.
                        if (!hasPrimary) {
                            hasPrimary = true;
                            primaryFinger = id;
                            world.PointerDown(p);
                            sliderDrag.Press(world, p);
                        }
                    } else if (e.type == SDL_FINGERMOTION) {
                        if (auto it = fingers.find(id); it != fingers.end())
                            it->second.first = p;
                        if (hasPrimary && primaryFinger == id) {
                            world.PointerMove(p);
                            sliderDrag.Move(world, p);
                        }
                    } else {
                        fingers.erase(id);
                        if (hasPrimary && primaryFinger == id) {
                            world.PointerUp(p);
                            sliderDrag.Release();
                            hasPrimary = false;
                        }
                    }
                    break;
                }
                default:
                    break;
                }
            }
            if (!running)
                break;

            world.touch.touches.clear();
            for (auto& [id, pos] : fingers) {
                Touch t;
                t.fingerId = static_cast<std::int32_t>(id);
                t.position = pos.first;
                t.deltaPosition = {pos.first.x - pos.second.x, pos.first.y - pos.second.y};
                pos.second = pos.first;
                world.touch.touches.push_back(t);
            }

            std::vector<std::string> shots;
            if (script) {
                script->BeforeFrame(world);
                shots = script->TakeShots();
            }

            world.Frame(dt, [&] {
                scene.Draw(world);
                for (const std::string& file : shots) {
                    png::Image img;
                    std::string error;
                    if (!scene.ReadPixels(img.width, img.height, img.rgb) || !png::Write(file, img, error))
                        std::cerr << "akkuwerk: Bildschirmfoto " << file
                                  << " misslungen: " << (error.empty() ? SDL_GetError() : error) << "\n";
                }
            });
            SDL_RenderPresent(renderer);

            const Clock::time_point frameEnd = Clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
            if (startupMs < 0)
                startupMs = msSinceProcessStart(mainStart);

            if (script && script->quitRequested())
                running = false;
            // The frame cap: sleep away what is left of this frame's share.
            const auto budget =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            const auto spent = Clock::now() - frameStart;
            if (running && spent < budget)
                std::this_thread::sleep_for(budget - spent);
        }
        // Closing the window, as a player would: the game keeps its progress.
        leave();

        if (opt.stats) {
            std::vector<double> sorted = frameMs;
            std::printf("startup_ms: %.0f\nframes: %zu\nframe_ms_median: %.2f\nframe_ms_p99: %.2f\n",
                        std::max(0.0, startupMs), frameMs.size(), percentile(sorted, 0.5),
                        percentile(sorted, 0.99));
            std::printf("renderer: %s\n", info.name ? info.name : "?");
            std::fflush(stdout);
        }
    }
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

} // namespace
} // namespace akk

int main(int argc, char** argv) {
    return akk::run(argc, argv);
}
