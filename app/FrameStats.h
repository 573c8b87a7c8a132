#pragma once
// What --stats reports at exit: start-up time, the time to produce a frame
// (frames that drew and frames that had nothing to draw told apart), and how
// the hall came up when the game entered it.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace akk {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameStats(Clock::time_point mainStart) : mainStart_(mainStart) {}

    // One frame produced (input, logic, routines, drawing, present), without
    // the frame cap's wait; whether it drew and presented a picture (and
    // whether only the places that changed), and the scene before and after
    // it. The first drawn one fixes the start-up time.
    void FrameDone(Clock::time_point frameStart, Clock::time_point frameEnd, bool drawn, bool inPart,
                   int sceneBefore, int sceneAfter);
    // Prints the figures on out, one "name: value" a line.
    void Print(std::FILE* out, const char* rendererName, const std::string& rendererChoice) const;

private:
    struct Frame {
        double ms;
        bool drawn;
        int sceneBefore, sceneAfter;
    };
    Clock::time_point mainStart_;
    std::vector<Frame> frames_;
    double startupMs_ = -1;
    std::size_t inPart_ = 0;
};

} // namespace akk
