/*
 * Builds the fonts, session, sound and browser opener, then repeats one cycle until something asks
 * to quit: window events, scripted input, one session frame, its statistics, and the wait for the
 * next. Events and scripted keys both yield a session request, which is carried out here because
 * the window and the running flag are out of the session's reach. Progress and window state are
 * saved through one shared routine, on the way out and whenever the session asks for it.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/Browser.h"
#include "app/GameSession.h"
#include "app/MixerAudio.h"
#include "app/Png.h"
#include "persistence/SaveSystem.h"
#include "shell/Links.h"
#include "shell/WindowState.h"

namespace akk {
namespace {

using Clock = std::chrono::steady_clock;

// Writes the frame just drawn as a PNG for each file asked for.
void takeShots(const SceneRenderer& scene, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        png::Image img;
        std::string error;
        // ReadPixels gives no text of its own, so an empty error means the reason has to come from
        // SDL.
        if (!scene.ReadPixels(img.width, img.height, img.rgb) || !png::Write(file, img, error))
            std::cerr << "akkuwerk: Bildschirmfoto " << file
                      << " misslungen: " << (error.empty() ? SDL_GetError() : error) << "\n";
    }
}

// Sleeps away what is left of this frame's share of a second.
void capFrameRate(Clock::time_point frameStart, int fps) {
    // At 60 frames a second the budget is about 16.7 ms; a frame that took 5 ms sleeps for the
    // remaining 11.7 ms, and one over budget not at all.
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto spent = Clock::now() - frameStart;
    if (spent < budget)
        std::this_thread::sleep_for(budget - spent);
}

} // namespace

int RunFrameLoop(GameWindow& window, const Options& opt, FrameStats& stats) {
    Fonts fonts;
    std::string fontError;
    if (!fonts.Init(fontError)) {
        std::cerr << "akkuwerk: " << fontError << "\n";
        return 1;
    }
    stats.StepDone(FrameStats::Step::FontsOpened);
    GameSession session(window.renderer(), fonts, opt.verbose);
    World& world = session.world();
    MixerAudio audio(session.warnings());
    SystemBrowser urls(world.services.log);
    world.services.pages = ReadPageAddresses(opt.dataDir, GameShareFolder(), world.services.log);
    session.Start(audio, urls, opt.dataDir);
    stats.StepDone(FrameStats::Step::SceneBuilt);

    std::optional<ScriptRunner> script;
    if (opt.script)
        script.emplace(*opt.script);
    // This can run more than once: minimizing the window requests it while the loop carries on.
    auto leave = [&session, &world, &window, &opt] {
        session.Leave();
        // The window's place is kept beside the save, apart from it.
        std::string error;
        if (!SaveWindowState(opt.dataDir, window.State(), error))
            world.services.log.Log("Fensterzustand nicht gespeichert: " + error);
        SaveSystem::WaitForWrites();
    };
    // Quit only clears the flag; the loop itself decides where to stop, and the saving follows
    // after it.
    auto act = [&](GameSession::Request request, bool& running) {
        switch (request) {
        case GameSession::Request::Quit:
            running = false;
            break;
        case GameSession::Request::Leave:
            leave();
            break;
        case GameSession::Request::ToggleFullscreen:
            window.ToggleFullscreen();
            break;
        case GameSession::Request::None:
            break;
        }
    };

    bool running = true;
    Clock::time_point last = Clock::now();
    SaveSystem::SerializeAutosavesWhileIdle(true);
    while (running) {
        const Clock::time_point frameStart = Clock::now();
        // At least 1, since both the scripted frame time and the frame cap divide by it.
        const int fps = std::max(1, world.services.targetFrameRate);
        // Scripted runs use a fixed frame time, so they replay the same way.
        const float dt = script ? 1.0f / static_cast<float>(fps)
                                : std::min(0.1f, std::chrono::duration<float>(frameStart - last).count());
        // Measured from start to start, so the next dt includes this frame's wait. After a stall
        // of 2 s the game still advances by only 0.1 s.
        last = frameStart;

        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The window only takes note here; the session gets the same event below for its
            // viewport and redraw.
            if (e.type == SDL_WINDOWEVENT)
                window.NoteWindowEvent(e.window);
            act(session.Handle(e), running);
        }
        // The remaining events were still handled, but no further frame is produced after a quit.
        if (!running)
            break;

        FrameCapture capture;
        // Called by the session after drawing and before presenting, while the picture can still
        // be read back.
        capture.writeShots = takeShots;
        if (script) {
            script->BeforeFrame(world, session.input());
            capture.shots = script->TakeShots();
            capture.wholeShots = script->TakeWholeShots();
            capture.boxDumps = script->TakeBoxDumps();
            for (const std::string& key : script->TakeKeys())
                act(session.PressKey(key), running);
        }
        int sceneBefore = 0;
        const bool drawn = session.Frame(dt, capture, sceneBefore);
        stats.FrameDone(frameStart, Clock::now(), drawn, session.scene().drewInPart(), sceneBefore,
                        world.currentScene());

        // Checked after the frame, so screenshots and layout lists requested along with the quit
        // are still written.
        if (script && script->quitRequested())
            running = false;
        // The wait for the next frame is when the writer serializes this frame's autosave.
        SaveSystem::BeginIdle();
        if (running)
            capFrameRate(frameStart, fps);
        // Closes the idle stretch before the next frame touches the world again; the last frame
        // passes through here too, without the sleep.
        SaveSystem::EndIdle();
    }
    // Closing the window, as a player would: the game keeps its progress.
    leave();
    SaveSystem::SerializeAutosavesWhileIdle(false);
    return 0;
}

} // namespace akk
