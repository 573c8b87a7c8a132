#pragma once
// What --stats reports at exit: start-up time and where it went, the time to
// produce a frame (frames that drew and frames that had nothing to draw told
// apart), and how the hall came up when the game entered it.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace akk {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;
    // The steps of start-up, in their order; the first presented frame ends it.
    enum class Step { SdlReady, RendererChosen, FontsOpened, SceneBuilt, kCount };

    explicit FrameStats(Clock::time_point mainStart) : mainStart_(mainStart) {}

    // Notes that a step of start-up is done (the first time only). Costs a
    // clock reading: nothing of the accounting happens before Print.
    void StepDone(Step step) {
        auto& at = steps_[static_cast<int>(step)];
        if (at == Clock::time_point{})
            at = Clock::now();
    }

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
    Clock::time_point steps_[static_cast<int>(Step::kCount)] = {};
    Clock::time_point firstFrame_{};
    std::vector<Frame> frames_;
    std::size_t inPart_ = 0;
};

} // namespace akk
