#pragma once
// What --stats reports at exit: start-up time and the time to produce a frame.
#include <chrono>
#include <cstdio>
#include <vector>

namespace akk {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point mainStart) : mainStart_(mainStart) {}

    // One frame produced (input, logic, routines, drawing, present), without
    // the frame cap's wait. The first one also fixes the start-up time.
    void FrameDone(Clock::time_point frameStart, Clock::time_point frameEnd);
    // Prints the figures on out, one "name: value" a line.
    void Print(std::FILE* out, const char* rendererName) const;

private:
    Clock::time_point mainStart_;
    std::vector<double> frameMs_;
    double startupMs_ = -1;
};

} // namespace akk
