// The frame update of a late-game factory at full load: a saved game with 16
// machines and 6 running contracts is restored headless into the real scene,
// the running-contracts panel is open, every walking figure is kept under way,
// and ten game-minutes run at a sixtieth of a second a frame (contracts end,
// coins come up, autosaves are written). Each frame is timed on its own; the
// frames that autosave are also reported apart from the others.
#include "bench/BenchSupport.h"
#include "economy/WorkerRunning.h"
#include "persistence/SaveSystem.h"
#include "scene/FactoryScene.h"
#include "tests/persistence/FullGame.h"
#include "view/DrawList.h"
#include "view/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Sends idle walking figures towards the machines, so that all of them walk.
void keepFiguresWalking(akk::World& world, akk::WorkerRunning& walkers, akk::PanelGroup& arrival,
                        const std::vector<akk::Vector3>& goals, std::size_t& next) {
    for (const akk::GameObject& figure : walkers.workers)
        if (figure && !figure->activeSelf()) {
            walkers.Animate(goals[next++ % goals.size()], &arrival);
            return; // one a frame, as hires come in one by one
        }
    (void)world;
}

void BM_LateGameFrame(benchmark::State& state) {
    constexpr int kFrames = 10 * 60 * 60; // ten game-minutes at 60 frames a second
    std::vector<double> frameUs, savingUs, ordinaryUs;
    frameUs.reserve(kFrames);
    double tweens = 0;
    double buildUs = 0, restoreUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = akk::bench::FreshDirectory();
        akk::SaveSystem::SaveAccountInformation(*akk::testing::MakeFullGame(), dir);
        akk::SaveSystem::WaitForWrites();
        akk::SeededRandom random(7);
        akk::RecordingAudio audio;
        {
            akk::World world;
            akk::bench::UseServices(world, random, audio, dir);
            const auto b0 = std::chrono::steady_clock::now();
            akk::FaktoryManager& fm = akk::BuildFactoryScene(world);
            const auto b1 = std::chrono::steady_clock::now();
            world.Frame(0.0f); // start-up restores the save
            const auto b2 = std::chrono::steady_clock::now();
            buildUs = std::chrono::duration<double, std::micro>(b1 - b0).count();
            restoreUs = std::chrono::duration<double, std::micro>(b2 - b1).count();
            fm.ActivateTimePanel();
            auto* walkers = world.FindObjectOfType<akk::WorkerRunning>();
            // A group that is shown already: an arrival changes nothing on it.
            akk::PanelGroup* arrival = nullptr;
            for (akk::PanelGroup* g : world.FindObjectsOfType<akk::PanelGroup>())
                if (g->alpha == 1 && g->node().activeInHierarchy()) {
                    arrival = g;
                    break;
                }
            std::vector<akk::Vector3> goals;
            for (int i = 0; i < 16; ++i)
                goals.push_back({400.0f + 90.0f * static_cast<float>(i % 4),
                                 300.0f + 120.0f * static_cast<float>(i / 4), 0});
            std::size_t next = 0;
            frameUs.clear();
            savingUs.clear();
            ordinaryUs.clear();
            tweens = 0;
            state.ResumeTiming();
            for (int frame = 0; frame < kFrames; ++frame) {
                const float sinceSave = fm._TimePassedSinceSave;
                const auto t0 = std::chrono::steady_clock::now();
                if (walkers && arrival)
                    keepFiguresWalking(world, *walkers, *arrival, goals, next);
                world.Frame(1.0f / 60.0f);
                const double us =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                tweens += static_cast<double>(world.tweenCount());
                frameUs.push_back(us);
                (fm._TimePassedSinceSave < sinceSave ? savingUs : ordinaryUs).push_back(us);
            }
            state.PauseTiming();
            akk::SaveSystem::WaitForWrites();
        }
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    std::vector<double> sorted = frameUs;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
    };
    // How many figures were under way on average: twelve when all of them walk.
    state.counters["walking"] = tweens / static_cast<double>(sorted.size());
    // Entering the hall: building the scene, then its first frame (start-up and restore).
    state.counters["scene_build_us"] = buildUs;
    state.counters["restore_frame_us"] = restoreUs;
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["mean_us"] =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["slowest_us"] = sorted.back();
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["saves"] = static_cast<double>(savingUs.size());
    state.counters["saving_median_us"] = median(savingUs);
    state.counters["ordinary_median_us"] = median(ordinaryUs);
}
BENCHMARK(BM_LateGameFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a frame of the late-game hall at rest costs the window besides the
// logic: taking the list of what is visible and finding it unchanged (the
// frame then draws nothing). Argument 1: the running-contracts panel is open.
void BM_IdleHallFrameWithDrawList(benchmark::State& state) {
    const std::string dir = akk::bench::FreshDirectory();
    akk::PlayerInfoPtr p = akk::testing::MakeFullGame();
    akk::testing::PayOutEveryContract(*p);
    akk::SaveSystem::SaveAccountInformation(*p, dir);
    akk::SaveSystem::WaitForWrites();
    akk::SeededRandom random(7);
    akk::RecordingAudio audio;
    {
        akk::World world;
        akk::bench::UseServices(world, random, audio, dir);
        akk::FaktoryManager& fm = akk::BuildFactoryScene(world);
        world.Frame(0.0f);
        if (state.range(0) != 0)
            fm.ActivateTimePanel();
        akk::DrawList list;
        const akk::Viewport viewport{1, 0, 0, 1920, 1080};
        bool changed = false;
        auto collect = [&] { changed = list.Collect(world, viewport); };
        // The workers walking back arrive first.
        for (int i = 0; i < 60 * 60; ++i)
            world.Frame(1.0f / 60.0f, collect);
        std::int64_t drawn = 0;
        for (auto _ : state) {
            world.Frame(1.0f / 60.0f, collect);
            drawn += changed;
        }
        state.counters["items"] = static_cast<double>(list.items().size());
        state.counters["drawn_frames"] = static_cast<double>(drawn);
        akk::SaveSystem::WaitForWrites();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IdleHallFrameWithDrawList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
