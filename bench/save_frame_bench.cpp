// What the once-a-second autosave adds to a frame of a late game: the real
// factory scene restored from a full save (16 machines, 6 running contracts,
// every table filled), run at 60 frames a second. Each benchmark iteration
// is one second of play. A frame's time is what the game's thread spends on
// its logic, headless; between frames the thread waits as at the frame-rate
// cap, so each frame starts with what the caches kept. Arg 0 saves nothing
// (the noise), arg 1 saves as the window does (the frame notes the autosave,
// the writer serializes it during the wait, see SaveSystem::BeginIdle), arg 2
// serializes it in the frame, as headless runs do. The medians of the frames
// that save and of the others are reported, the slowest frame that saved,
// and what the game's thread spends handing the record over and taking it
// back around the wait (`idle_us`, saving frames only).
#include "bench/BenchSupport.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "persistence/SaverInformation.h"
#include "scene/FactoryScene.h"
#include "tests/persistence/FullGame.h"
#include "view/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LateGameFrameWithAutosave(benchmark::State& state) {
    const std::string dir = akk::bench::FreshDirectory();
    {
        const auto bytes = akk::EncodePlayer(*akk::testing::MakeFullGame());
        std::ofstream(dir + "/player.acc", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    akk::SeededRandom random(1);
    akk::RecordingAudio audio;
    akk::World world;
    akk::bench::UseServices(world, random, audio, dir);
    akk::FaktoryManager& fm = akk::BuildFactoryScene(world);
    world.Frame(0.0f); // start-up restores the late game
    if (fm.SIInstance->notLoaded)
        state.SkipWithError("the late game did not load");
    // Without saving: the frames at which the autosave would come, for comparison.
    fm.SIInstance->saveOutOfReach = state.range(0) == 0;
    akk::SaveSystem::SerializeAutosavesWhileIdle(state.range(0) == 1);

    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::microseconds(16667);
    std::vector<double> saving, ordinary, idle;
    const auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            const float sinceSave = fm._TimePassedSinceSave;
            const auto t0 = Clock::now();
            world.Frame(1.0f / 60.0f);
            const auto t1 = Clock::now();
            const bool saved = fm._TimePassedSinceSave < sinceSave;
            (saved ? saving : ordinary).push_back(us(t1 - t0));
            // The rest of the frame is the window's; the game's thread waits for the next.
            akk::SaveSystem::BeginIdle();
            const auto t2 = Clock::now();
            std::this_thread::sleep_until(t0 + frameTime);
            const auto t3 = Clock::now();
            akk::SaveSystem::EndIdle();
            if (saved)
                idle.push_back(us(t2 - t1) + us(Clock::now() - t3));
        }
    }
    akk::SaveSystem::SerializeAutosavesWhileIdle(false);
    akk::SaveSystem::WaitForWrites();
    std::filesystem::remove_all(dir);
    state.counters["saving_frame_us"] = median(saving);
    state.counters["ordinary_frame_us"] = median(ordinary);
    state.counters["added_us"] = median(saving) - median(ordinary);
    state.counters["saves"] = static_cast<double>(saving.size());
    state.counters["idle_us"] = median(idle);
    state.counters["slowest_saving_us"] =
        saving.empty() ? 0 : *std::max_element(saving.begin(), saving.end());
}
BENCHMARK(BM_LateGameFrameWithAutosave)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
