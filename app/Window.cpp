#include "app/Window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace akk {
namespace {

const char* kNeedsDisplay =
    "Das Spiel braucht eine grafische Sitzung (X11 oder Wayland); ohne Bildschirm, etwa "
    "in Tests, mit xvfb-run starten.";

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

// Whether an OpenGL rasterizer draws on the processor: then SDL's software
// renderer does the same work faster and with less memory.
bool rasterizesInSoftware(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string::npos)
            return true;
    return false;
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
        error = std::string("kein Bildschirm verfügbar (") + SDL_GetError() + "). " + kNeedsDisplay;
        return false;
    }
    sdl_ = true;
    // SDL falls back to drivers that show nothing when no display answers;
    // the game refuses them rather than run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0)) {
        error = std::string("kein Bildschirm verfügbar (nur der Videotreiber \"") + driver +
                "\" ließ sich starten, und der zeigt kein Fenster). " + kNeedsDisplay;
        return false;
    }
    return true;
}

bool GameWindow::Open(bool vsync, std::string& error, const std::optional<WindowState>& remembered) {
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
        error = std::string("das Fenster lässt sich nicht öffnen: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    // Until it is moved or resized, the window is where it was asked to be.
    windowed_ = {x, y, w, h};
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    // SDL_RENDER_DRIVER, if set, picks the renderer; otherwise a hardware one
    // is tried first, and the software renderer is taken when there is none
    // or when the hardware one turns out to rasterize on the processor.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverAsked = asked && *asked;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_) {
        SDL_GetRendererInfo(renderer_, &info_);
        const std::string gl = glRendererString(info_);
        if (driverAsked) {
            choice_ = std::string("SDL_RENDER_DRIVER=") + asked;
        } else if (rasterizesInSoftware(gl)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            choice_ = "software, as the OpenGL renderer rasterizes on the processor (" + gl + ")";
        } else {
            choice_ = std::string(info_.name ? info_.name : "?") + (gl.empty() ? "" : " (" + gl + ")");
        }
    }
    if (!renderer_) {
        if (choice_.empty())
            choice_ = driverAsked ? std::string("software, SDL_RENDER_DRIVER=") + asked + " did not open"
                                  : std::string("software, no hardware renderer");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("kein Renderer verfügbar: ") + SDL_GetError();
        return false;
    }
    SDL_GetRendererInfo(renderer_, &info_);
    if (vsync && (info_.flags & SDL_RENDERER_ACCELERATED) != 0)
        SDL_RenderSetVSync(renderer_, 1);
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf lässt sich nicht starten: ") + TTF_GetError();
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

bool ResolveDataDirectory(std::string& dir, std::string& error) {
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("Akkuwerk", "Akkuwerk")) {
            dir = pref;
            SDL_free(pref);
        }
        if (dir.empty()) {
            error = std::string("kein Ordner für den Spielstand (") + SDL_GetError() +
                    "); bitte --data-dir angeben";
            return false;
        }
    }
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir)) {
        error = "der Ordner " + dir + " lässt sich nicht anlegen";
        return false;
    }
    return true;
}

} // namespace akk
