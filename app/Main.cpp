// The game in a window: akkuwerk [--data-dir DIR] [--script FILE] [--stats] [--help] [--version]
#include <cstdio>
#include <iostream>

#include "app/FrameLoop.h"
#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/Window.h"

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
    if (!window.InitVideo(error) || !ResolveDataDirectory(opt.dataDir, error) ||
        !window.Open(!opt.stats, error, LoadWindowState(opt.dataDir))) {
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
    return akk::run(argc, argv);
}
