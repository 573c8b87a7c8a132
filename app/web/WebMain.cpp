// The game as a web page: the same session as the desktop window, its frames
// run by the browser's animation frames. The page (web/index.html) has loaded
// the data folder from IndexedDB into /akkuwerk before main runs, holds the
// lock against a second tab, and stores the folder back after saves.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Renderer.h"
#include "app/web/WebAudio.h"
#include "app/web/WebLinks.h"
#include "app/web/WebTransfer.h"
#include "core/GameTexts.h"
#include "persistence/SaveSystem.h"
#include "scene/MainMenu.h"
#include "scene/SaveTransfer.h"
#include "shell/Links.h"

namespace akk {
namespace {

// The folder the page mirrors into IndexedDB.
constexpr const char* kDataDirectory = "/akkuwerk";
// Where a layout list asked for by the page is written (memory only).
constexpr const char* kBoxesFile = "/tmp/akkuwerk-boxes.txt";
// The logic runs 60 frames a second whatever the display's rate; a display
// faster than that sees frames in between that do nothing. The margin lets a
// 60 Hz display's frames, which arrive a little early now and then, all run.
constexpr double kLogicFrameMs = 1000.0 / 60.0;
constexpr double kEarlyMarginMs = 4.0;

// What the page's measurement hook reads: frames since the last reset.
struct WebStats {
    std::vector<double> frameMs;
    std::uint64_t drawn = 0, skipped = 0, saves = 0;
    double longestSaveFrameMs = 0;

    void Reset() { *this = WebStats{}; }
    double Percentile(double p) const {
        if (frameMs.empty())
            return 0;
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    }
};

struct WebGame {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Fonts fonts;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<WebAudio> audio;
    std::unique_ptr<WebLinks> links;
    WebTransfer transfer;
    // The page asked for the next frame's layout list (window.akkuwerk.boxes()).
    bool boxesAsked = false;
    double lastFrame = -1;
    bool firstDrawn = false;
    int shownScene = -1;
    std::uint64_t filesWritten = 0;
    WebStats stats;
    std::string statsJson;
};

WebGame* game = nullptr;

// Tells the page that the folder changed, so that it stores it.
void folderChanged() {
    EM_ASM({
        if (Module.akkuwerkFolderChanged)
            Module.akkuwerkFolderChanged();
    });
}

void frame() {
    WebGame& g = *game;
    const double start = emscripten_get_now();
    if (g.lastFrame >= 0 && start - g.lastFrame < kLogicFrameMs - kEarlyMarginMs)
        return;
    const float dt = g.lastFrame < 0 ? static_cast<float>(kLogicFrameMs / 1000.0)
                                     : static_cast<float>(std::min(100.0, start - g.lastFrame) / 1000.0);
    g.lastFrame = start;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const GameSession::Request request = g.session->Handle(e);
        if (request == GameSession::Request::Leave)
            g.session->Leave();
        else if (request == GameSession::Request::ToggleFullscreen)
            EM_ASM({
                if (Module.akkuwerkToggleFullscreen)
                    Module.akkuwerkToggleFullscreen();
            });
        // Closing the tab is the page's: the game has saved on the way (pagehide).
    }
    FrameCapture capture;
    const bool boxes = g.boxesAsked;
    if (boxes) {
        g.boxesAsked = false;
        capture.boxDumps.push_back(kBoxesFile);
    }
    int sceneBefore = 0;
    const bool drawn = g.session->Frame(dt, capture, sceneBefore);
    if (boxes)
        EM_ASM(
            {
                if (Module.akkuwerkBoxesReady)
                    Module.akkuwerkBoxesReady(UTF8ToString($0));
            },
            kBoxesFile);
    const double ms = emscripten_get_now() - start;

    g.stats.frameMs.push_back(ms);
    ++(drawn ? g.stats.drawn : g.stats.skipped);
    const std::uint64_t written = SaveSystem::FilesWritten();
    if (written != g.filesWritten) {
        g.filesWritten = written;
        ++g.stats.saves;
        g.stats.longestSaveFrameMs = std::max(g.stats.longestSaveFrameMs, ms);
        folderChanged();
    }
    // The page puts its full-screen button over the game only where the scene leaves room.
    if (g.session->world().currentScene() != g.shownScene) {
        g.shownScene = g.session->world().currentScene();
        EM_ASM(
            {
                if (Module.akkuwerkScene)
                    Module.akkuwerkScene($0 != 0);
            },
            g.shownScene == kMainMenuSceneIndex);
    }
    if (drawn && !g.firstDrawn) {
        g.firstDrawn = true;
        EM_ASM({
            if (Module.akkuwerkFirstFrame)
                Module.akkuwerkFirstFrame();
        });
    }
}

// Tells the page why the game cannot start, in the page's own message line.
int fail(const std::string& message) {
    std::fprintf(stderr, "akkuwerk: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.akkuwerkFailed)
                Module.akkuwerkFailed(UTF8ToString($0));
        },
        message.c_str());
    return 1;
}

} // namespace
} // namespace akk

using akk::game;

extern "C" {

// The page is hidden or closed: the game saves now, and the page stores the folder.
EMSCRIPTEN_KEEPALIVE void akk_web_leave() {
    if (!game || !game->session)
        return;
    game->session->Leave();
    akk::SaveSystem::WaitForWrites();
    game->filesWritten = akk::SaveSystem::FilesWritten();
}

// The figures of window.akkuwerk.stats() as JSON, since the last reset.
EMSCRIPTEN_KEEPALIVE const char* akk_web_stats() {
    if (!game)
        return "{}";
    const akk::WebStats& s = game->stats;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\":%zu,\"drawnFrames\":%llu,\"skippedFrames\":%llu,\"frameMsMedian\":%.3f,"
                  "\"frameMsP99\":%.3f,\"longestSaveFrameMs\":%.3f,\"saves\":%llu}",
                  s.frameMs.size(), static_cast<unsigned long long>(s.drawn),
                  static_cast<unsigned long long>(s.skipped), s.Percentile(0.5), s.Percentile(0.99),
                  s.longestSaveFrameMs, static_cast<unsigned long long>(s.saves));
    game->statsJson = buf;
    return game->statsJson.c_str();
}

// The next frame is drawn in full and lists what it drew (see Module.akkuwerkBoxesReady).
EMSCRIPTEN_KEEPALIVE void akk_web_request_boxes() {
    if (game)
        game->boxesAsked = true;
}

// A save file the player picked: checked, and if good put in place of the
// current one (kept aside first). Returns null when it was taken, else the
// German reason it was not; nothing has changed then.
EMSCRIPTEN_KEEPALIVE const char* akk_web_import(const std::uint8_t* bytes, int size) {
    static std::string result;
    if (!game || !game->session || size < 0)
        return "";
    result = akk::ImportSave(game->session->world(), std::vector<std::uint8_t>(bytes, bytes + size));
    // What the import wrote is stored now, not at the next save.
    game->filesWritten = akk::SaveSystem::FilesWritten();
    akk::folderChanged();
    return result.empty() ? nullptr : result.c_str();
}

EMSCRIPTEN_KEEPALIVE void akk_web_reset_stats() {
    if (game)
        game->stats.Reset();
}

// How storing the folder in IndexedDB went (quota: the browser's storage is full).
EMSCRIPTEN_KEEPALIVE void akk_web_store_outcome(int ok, int quota, const char* error) {
    akk::SaveSystem::NoteStoreOutcome(ok != 0, quota ? EDQUOT : EIO, error ? error : "");
}

// How many files the game has written into the folder so far.
EMSCRIPTEN_KEEPALIVE double akk_web_files_written() {
    return static_cast<double>(akk::SaveSystem::FilesWritten());
}

} // extern "C"

int main() {
    using namespace akk;
    // Touches come as finger events only, and the mouse events the browser
    // makes of a touch are held back by the page: a tap acts once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string(texts::kNoSdl) + SDL_GetError());
    game = new WebGame;
    // The canvas fills the page (its size is the page's, in CSS pixels), at
    // the screen's own pixel density.
    game->window =
        SDL_CreateWindow("Akkuwerk", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!game->window)
        return fail(std::string(texts::kNoWindow) + SDL_GetError());
    // WebGL where the browser has it, else SDL's software renderer on a 2D canvas.
    game->renderer = SDL_CreateRenderer(game->window, -1, SDL_RENDERER_ACCELERATED);
    std::string choice = "WebGL";
    if (!game->renderer) {
        choice = std::string("software, no WebGL (") + SDL_GetError() + ")";
        game->renderer = SDL_CreateRenderer(game->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!game->renderer)
        return fail(std::string(texts::kNoRenderer) + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(game->renderer, &info);
    EM_ASM(
        {
            Module.akkuwerkRenderer = UTF8ToString($0);
            Module.akkuwerkRendererChoice = UTF8ToString($1);
        },
        info.name ? info.name : "?", choice.c_str());
    if (TTF_Init() != 0)
        return fail(std::string(texts::kNoTextRenderer) + TTF_GetError());
    std::string error;
    if (!game->fonts.Init(error))
        return fail(error);

    // No writer thread here: a save is a copy into memory, made at once.
    SaveSystem::WriteOnCallersThread(true);
    game->session = std::make_unique<GameSession>(game->renderer, game->fonts, false);
    game->audio = std::make_unique<WebAudio>(game->session->warnings());
    game->links = std::make_unique<WebLinks>(game->session->world().services.log);
    game->session->world().services.saveTransfer = &game->transfer;
    // The shipped pages lie beside the page itself.
    game->session->world().services.pages =
        ReadPageAddresses(kDataDirectory, "", game->session->world().services.log);
    game->session->Start(*game->audio, *game->links, kDataDirectory);
    game->filesWritten = SaveSystem::FilesWritten();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
