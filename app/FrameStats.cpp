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

// Milliseconds the process has been running. The kernel counts from the
// process start in clock ticks (10 ms), so this errs on the long side.
double msSinceProcessStart(FrameStats::Clock::time_point mainStart) {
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
    return std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - mainStart).count();
}

double percentile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(
        static_cast<double>(v.size() - 1), std::ceil(q * static_cast<double>(v.size())) - 1));
    return v[i];
}

} // namespace

void FrameStats::FrameDone(Clock::time_point frameStart, Clock::time_point frameEnd) {
    frameMs_.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
    if (startupMs_ < 0)
        startupMs_ = msSinceProcessStart(mainStart_);
}

void FrameStats::Print(std::FILE* out, const char* rendererName) const {
    std::fprintf(out, "startup_ms: %.0f\nframes: %zu\nframe_ms_median: %.2f\nframe_ms_p99: %.2f\n",
                 std::max(0.0, startupMs_), frameMs_.size(), percentile(frameMs_, 0.5),
                 percentile(frameMs_, 0.99));
    std::fprintf(out, "renderer: %s\n", rendererName);
    std::fflush(out);
}

} // namespace akk
