#include "app/Window.h"

#include "app/AppIcon.h"
#include "core/GameTexts.h"
#include "shell/DataFolder.h"
#include "shell/RendererMemory.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

extern char** environ;

namespace akk {
namespace {

// The name of the rasterizer behind an OpenGL renderer (empty when there is
// none or it cannot be asked), read from the renderer's current context.
std::string glRendererString(const SDL_RendererInfo& info) {
    if (std::strncmp(info.name ? info.name : "", "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The rasterizer's name as a copy of the game in a process of its own reads
// it: loading OpenGL (with Mesa's compiler) into the game itself would keep
// tens of megabytes in it for good, even when the software renderer is taken.
// Nothing when that copy cannot say within two seconds.
std::optional<std::string> glRendererOfOwnProcess() {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char self[] = "/proc/self/exe";
    char flag[64];
    std::snprintf(flag, sizeof flag, "%s", kGlRendererProbe);
    char* argv[] = {self, flag, nullptr};
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, self, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string name;
    bool complete = false;
    if (started) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        char buf[256];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            pollfd p{out[0], POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
                break;
            const ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) {
                complete = n == 0;
                break;
            }
            name.append(buf, static_cast<std::size_t>(n));
        }
        if (!complete)
            kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        complete = complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(out[0]);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    if (!complete || name.empty())
        return std::nullopt;
    return name;
}

// Whether a renderer draws at all: a pixel it cleared reads back in the
// colour it was cleared with. Where it cannot be read back, that is no sign.
bool drawsSomething(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0x20, 0x80, 0xE0, 0xFF);
    SDL_RenderClear(r);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    const bool read = SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0xFF);
    SDL_RenderClear(r);
    return !read || (pixel & 0xFFFFFF) == 0x2080E0;
}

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

} // namespace

GameWindow::~GameWindow() {
    if (ttf_)
        TTF_Quit();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdl_)
        SDL_Quit();
}

bool GameWindow::InitVideo(std::string& error) {
    // Touches come as finger events only; the mouse is its own pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer hands its frames straight to the window system
    // rather than through an OpenGL texture (which on machines without a GPU
    // is itself emulated in software and costs more than the drawing).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string(texts::kNoDisplay[0]) + SDL_GetError() + std::string(texts::kNoDisplay[1]) +
                std::string(texts::kNeedsDisplay);
        return false;
    }
    sdl_ = true;
    // SDL falls back to drivers that show nothing when no display answers;
    // the game refuses them rather than run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0)) {
        error = std::string(texts::kOnlyHiddenVideoDriver[0]) + driver +
                std::string(texts::kOnlyHiddenVideoDriver[1]) + std::string(texts::kNeedsDisplay);
        return false;
    }
    return true;
}

// A hardware renderer where a GPU can draw, else SDL's software renderer,
// which is also taken where OpenGL turns out to rasterize on the processor.
// Which one, is remembered in the data folder under what identifies the
// OpenGL driver; only when nothing is known for the driver is OpenGL asked,
// by a copy of the game in a process of its own, so that OpenGL is loaded
// into the game only when it is to draw. A hardware renderer is checked as it
// opens; one that fails is never kept, and a remembered answer that led to it
// is forgotten, so that the next start asks again.
void GameWindow::chooseRenderer(const std::string& dataDirectory) {
    GlDriverPlaces places;
    // Tests give a folder of their own for the render nodes, with none or a made-up one.
    if (const char* nodes = std::getenv("AKKUWERK_RENDER_NODES")) {
        places.renderNodes = nodes;
        places.gpuDevices.clear();
    }
    const std::vector<std::string> nodes = RenderNodes(places.renderNodes);
    const bool gpu = GpuCanBeThere(places, nodes);
    std::string key;
    std::optional<RendererMemory> memory;
    if (gpu) {
        const char* video = SDL_GetCurrentVideoDriver();
        key = GlDriverKey(places, nodes, video ? video : "",
                          [](const char* name) { return std::getenv(name); });
        if (!dataDirectory.empty())
            memory = LoadRendererMemory(dataDirectory);
    }
    const auto remember = [&](bool software, const std::string& opengl) {
        const RendererMemory learnt{key, software, opengl};
        std::string error;
        if (!dataDirectory.empty() && learnt != memory && !SaveRendererMemory(dataDirectory, learnt, error))
            std::fprintf(stderr, "akkuwerk: %s\n", error.c_str());
    };
    const std::string onProcessor = "software, as the OpenGL renderer rasterizes on the processor (";
    switch (PlanRenderer(gpu, memory, key)) {
    case RendererPlan::NoGpu:
        choice_ = "software, as no GPU can draw here (no render node)";
        return;
    case RendererPlan::RememberedSoftware:
        choice_ = memory->opengl.empty() ? "software, as remembered for this driver"
                                         : onProcessor + memory->opengl + "), remembered";
        return;
    case RendererPlan::RememberedHardware: {
        std::string why;
        if (openHardware(why)) {
            choice_ += ", remembered";
            remember(false, glRendererString(info_));
            return;
        }
        choice_ = "software, as the remembered hardware renderer " + why + " (asked again at the next start)";
        if (!dataDirectory.empty())
            ForgetRendererMemory(dataDirectory);
        return;
    }
    case RendererPlan::Ask:
        break;
    }
    const std::optional<std::string> probed = glRendererOfOwnProcess();
    if (probed && RasterizesInSoftware(*probed)) {
        choice_ = onProcessor + *probed + ")";
        remember(true, *probed);
        return;
    }
    std::string why;
    if (openHardware(why)) {
        remember(false, glRendererString(info_));
        return;
    }
    choice_ = "software, as the hardware renderer " + why;
    remember(true, probed ? *probed : "");
}

// Opens SDL's first hardware renderer and checks it: OpenGL that rasterizes
// on the processor, or a renderer that draws nothing, is let go again. False
// with the reason ("… did not open") then.
bool GameWindow::openHardware(std::string& why) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        why = "did not open";
        return false;
    }
    SDL_GetRendererInfo(renderer_, &info_);
    const std::string name = info_.name ? info_.name : "?";
    const std::string gl = glRendererString(info_);
    if (RasterizesInSoftware(gl))
        why = name + " rasterizes on the processor (" + gl + ")";
    else if (!drawsSomething(renderer_))
        why = name + " drew nothing";
    if (!why.empty()) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    choice_ = name + (gl.empty() ? "" : " (" + gl + ")");
    return true;
}

bool GameWindow::Open(bool vsync, std::string& error, const std::optional<WindowState>& remembered,
                      const std::string& dataDirectory) {
    int w = 0, h = 0;
    initialWindowSize(w, h);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (remembered) {
        std::vector<WindowRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayUsableBounds(i, &b) == 0)
                displays.push_back({b.x, b.y, b.w, b.h});
        }
        const WindowRect r = FitToDisplays(remembered->windowed, displays);
        x = r.x;
        y = r.y;
        w = r.w;
        h = r.h;
        if (remembered->fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("Akkuwerk", x, y, w, h, flags);
    if (!window_) {
        error = std::string(texts::kNoWindow) + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    // The task bar and the window list show the game's own icon.
    if (SDL_Surface* icon = DrawAppIcon(64)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // Until it is moved or resized, the window is where it was asked to be.
    windowed_ = {x, y, w, h};
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    // SDL_RENDER_DRIVER, if set, picks the renderer; otherwise the game chooses.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        choice_ = renderer_ ? std::string("SDL_RENDER_DRIVER=") + asked
                            : std::string("software, SDL_RENDER_DRIVER=") + asked + " did not open";
    } else {
        chooseRenderer(dataDirectory);
    }
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string(texts::kNoRenderer) + SDL_GetError();
        return false;
    }
    SDL_GetRendererInfo(renderer_, &info_);
    if (vsync && (info_.flags & SDL_RENDERER_ACCELERATED) != 0)
        SDL_RenderSetVSync(renderer_, 1);
    if (TTF_Init() != 0) {
        error = std::string(texts::kNoTextRenderer) + TTF_GetError();
        return false;
    }
    ttf_ = true;
    return true;
}

void GameWindow::ToggleFullscreen() {
    if (!window_)
        return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Back to the window it was: not every window manager (or none at all)
    // gives the old size back by itself. Until it has, the sizes passing by
    // are not the window's own.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    restoring_ = true;
}

void GameWindow::NoteWindowEvent(const SDL_WindowEvent& e) {
    if (!window_ || (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED))
        return;
    const Uint32 f = SDL_GetWindowFlags(window_);
    if (f &
        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (restoring_) {
        if (w != windowed_.w || h != windowed_.h)
            return;
        restoring_ = false;
    }
    windowed_.w = w;
    windowed_.h = h;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
}

WindowState GameWindow::State() const {
    WindowState s;
    s.windowed = windowed_;
    s.fullscreen = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return s;
}

void NameGlRendererAndExit() {
    // Ends with _exit: nothing of this process is to be kept or cleaned up,
    // and OpenGL's own memory is not the game's to account for.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        _exit(1);
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = w ? SDL_GL_CreateContext(w) : nullptr;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name || !*name)
        _exit(1);
    std::printf("%s\n", reinterpret_cast<const char*>(name));
    std::fflush(stdout);
    _exit(0);
}

bool ResolveDataDirectory(std::string& dir, std::string& error) {
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("Akkuwerk", "Akkuwerk")) {
            dir = pref;
            SDL_free(pref);
        }
        // SDL makes the folder itself and gives nothing when it cannot: the
        // folder is named all the same, and making it again says why.
        if (dir.empty())
            dir = PlatformDataFolder();
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (std::optional<std::string> problem = MakeDataFolder(dir)) {
        error = *problem;
        return false;
    }
    return true;
}

} // namespace akk
