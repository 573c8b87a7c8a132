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

// The game stops before its window opens: one line on standard error, and
// for a player who started it from the desktop a message box. A scripted run
// has nobody to close the box.
int refuse(const Options& opt, std::string_view title, const std::string& text, const std::string& line) {
    std::cerr << "akkuwerk: " << line << "\n";
    if (!opt.script)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, std::string(title).c_str(), text.c_str(), nullptr);
    return 1;
}

// The message as one line: each paragraph break becomes a space.
std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool paragraph = text.compare(at, 2, "\n\n") == 0;
        line += paragraph ? ' ' : text[at];
        at += paragraph ? 1 : 0;
    }
    return line;
}

int run(int argc, char** argv) {
    FrameStats stats(FrameStats::Clock::now());
    Options opt;
    if (auto code = ParseOptions(argc, argv, opt, std::cout, std::cerr))
        return *code;

    GameWindow window;
    std::string error;
    // Vsync where the hardware offers it, but not while measuring: its wait
    // would count as frame time. The frame cap holds 60 fps everywhere else.
    if (!window.InitVideo(error)) {
        std::cerr << "akkuwerk: " << error << "\n";
        return 1;
    }
    stats.StepDone(FrameStats::Step::SdlReady);
    if (!ResolveDataDirectory(opt.dataDir, error))
        return refuse(opt, texts::kDataFolderTitle, error, oneLine(error));
    // Taken before the save is read, and held until the program ends.
    DataFolderLock folderLock;
    switch (folderLock.Take(opt.dataDir, error)) {
    case DataFolderLock::Result::HeldByAnotherGame:
        return refuse(opt, texts::kAlreadyRunningTitle, std::string(texts::kAlreadyRunning), error);
    case DataFolderLock::Result::Unavailable: {
        const std::string notice = DataFolderLock::UnavailableNotice(opt.dataDir);
        return refuse(opt, texts::kDataFolderTitle, notice, oneLine(notice) + " (" + error + ")");
    }
    case DataFolderLock::Result::Taken:
        // One of the two locks is enough; the other's trouble is worth a line.
        if (!error.empty())
            std::cerr << "akkuwerk: " << error << "; the data folder is locked the other way\n";
        break;
    }
    if (!window.Open(!opt.stats, error, LoadWindowState(opt.dataDir), opt.dataDir)) {
        std::cerr << "akkuwerk: " << error << "\n";
        return 1;
    }
    stats.StepDone(FrameStats::Step::RendererChosen);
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
