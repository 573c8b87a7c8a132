#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace akk {
namespace {

// Milliseconds from the process start to main's start. The kernel counts
// from the process start in clock ticks (10 ms), so this errs on the long
// side by up to a tick; 0 where the kernel does not tell.
double msBeforeMain(FrameStats::Clock::time_point mainStart) {
    std::ifstream stat("/proc/self/stat");
    std::string content;
    std::getline(stat, content);
    const auto close = content.rfind(')');
    timespec boot{};
    const auto now = FrameStats::Clock::now();
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return 0;
    std::istringstream rest(content.substr(close + 2));
    std::string field;
    // Fields after the command name: state is field 3, start time field 22.
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks))
        return 0;
    const double startMs = static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double nowMs = static_cast<double>(boot.tv_sec) * 1000.0 + static_cast<double>(boot.tv_nsec) / 1e6;
    return std::max(0.0,
                    nowMs - startMs - std::chrono::duration<double, std::milli>(now - mainStart).count());
}

// Nearest-rank percentile on a sorted copy, so the result is a measured value, not an average. For
// q = 0.5, four values give index ceil(2) - 1 = 1, the lower middle one; five give index 2. An
// empty list gives 0.
double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(
        static_cast<double>(v.size() - 1), std::ceil(q * static_cast<double>(v.size())) - 1));
    return v[i];
}

} // namespace

void FrameStats::FrameDone(Clock::time_point frameStart, Clock::time_point frameEnd, bool drawn, bool inPart,
                           int sceneBefore, int sceneAfter) {
    inPart_ += drawn && inPart;
    frames_.push_back({std::chrono::duration<double, std::milli>(frameEnd - frameStart).count(), drawn,
                       sceneBefore, sceneAfter});
    if (drawn && firstFrame_ == Clock::time_point{})
        firstFrame_ = frameEnd;
}

void FrameStats::Print(std::FILE* out, const char* rendererName, const std::string& rendererChoice) const {
    std::vector<double> all, drawn;
    for (const Frame& f : frames_) {
        all.push_back(f.ms);
        if (f.drawn)
            drawn.push_back(f.ms);
    }
    // Start-up, and what each of its steps took: the first from the process
    // start, each further one from the end of the step before.
    const double beforeMain = msBeforeMain(mainStart_);
    const auto sinceStart = [&](Clock::time_point t) {
        return beforeMain + std::chrono::duration<double, std::milli>(t - mainStart_).count();
    };
    const double startup = firstFrame_ == Clock::time_point{} ? 0 : sinceStart(firstFrame_);
    std::fprintf(out, "startup_ms: %.0f\n", startup);
    static const char* const kStepNames[] = {"sdl", "renderer", "fonts", "scene"};
    double before = 0;
    for (int i = 0; i < static_cast<int>(Step::kCount); ++i) {
        if (steps_[i] == Clock::time_point{})
            continue;
        const double at = sinceStart(steps_[i]);
        std::fprintf(out, "startup_%s_ms: %.1f\n", kStepNames[i], std::max(0.0, at - before));
        before = at;
    }
    if (startup > 0)
        std::fprintf(out, "startup_first_frame_ms: %.1f\n", std::max(0.0, startup - before));
    std::fprintf(out, "frames: %zu\nframe_ms_median: %.2f\nframe_ms_p99: %.2f\n", all.size(),
                 percentile(all, 0.5), percentile(all, 0.99));
    std::fprintf(
        out,
        "drawn_frames: %zu\nskipped_frames: %zu\ndrawn_frame_ms_median: %.2f\ndrawn_frame_ms_p99: %.2f\n",
        drawn.size(), all.size() - drawn.size(), percentile(drawn, 0.5), percentile(drawn, 0.99));
    std::fprintf(out, "drawn_in_part_frames: %zu\n", inPart_);
    // Entering the factory: from the frame that builds it to a second after it first shows.
    constexpr int kFactory = 1;
    for (std::size_t k = 0; k < frames_.size(); ++k) {
        if (frames_[k].sceneBefore == kFactory || frames_[k].sceneAfter != kFactory)
            continue;
        std::size_t shown = k + 1;
        while (shown < frames_.size() && !frames_[shown].drawn)
            ++shown;
        if (shown >= frames_.size())
            break;
        double longest = 0;
        for (std::size_t i = k; i < frames_.size() && i <= shown + 60; ++i)
            longest = std::max(longest, frames_[i].ms);
        std::fprintf(out,
                     "first_hall_frame_ms: %.2f\nhall_entry_longest_frame_ms: %.2f\nhall_entry_frames: %zu\n",
                     frames_[shown].ms, longest, shown - k);
        break;
    }
    std::fprintf(out, "renderer: %s\nrenderer_choice: %s\n", rendererName, rendererChoice.c_str());
    std::fflush(out);
}

} // namespace akk
