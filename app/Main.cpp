// The game in a window: akkuwerk [--data-dir DIR] [--script FILE] [--stats] [--help] [--version]
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/FrameLoop.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Window.h"
#include "core/GameTexts.h"
#include "shell/DataFolderLock.h"

#include <SDL.h>

namespace akk {
namespace {

int run(int argc, char** argv) {
    FrameStats stats(FrameStats::Clock::now());
    Options opt;
    if (auto code = ParseOptions(argc, argv, opt, std::cout, std::cerr))
        return *code;

    GameWindow window;
    std::string error;
    // Vsync where the hardware offers it, but not while measuring: its wait
    // would count as frame time. The frame cap holds 60 fps everywhere else.
    if (!window.InitVideo(error) || !ResolveDataDirectory(opt.dataDir, error)) {
        std::cerr << "akkuwerk: " << error << "\n";
        return 1;
    }
    // Taken before the save is read, and held until the program ends.
    DataFolderLock folderLock;
    if (folderLock.Take(opt.dataDir, error) == DataFolderLock::Result::HeldByAnotherGame) {
        std::cerr << "akkuwerk: " << error << "\n";
        // A scripted run has nobody to close a message box.
        if (!opt.script)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION,
                                     std::string(texts::kAlreadyRunningTitle).c_str(),
                                     std::string(texts::kAlreadyRunning).c_str(), nullptr);
        return 1;
    }
    if (!window.Open(!opt.stats, error, LoadWindowState(opt.dataDir))) {
        std::cerr << "akkuwerk: " << error << "\n";
        return 1;
    }
    const int code = RunFrameLoop(window, opt, stats);
    if (code == 0 && opt.stats)
        stats.Print(stdout, window.rendererName(), window.rendererChoice());
    return code;
}

} // namespace
} // namespace akk

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], akk::kGlRendererProbe) == 0)
        akk::NameGlRendererAndExit();
    return akk::run(argc, argv);
}
