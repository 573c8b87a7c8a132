// Start-up of a new factory game (scene build, 240 tiles, catalogues, first
// save) and one idle frame of the running scene.
#include "bench/BenchSupport.h"
#include "persistence/SaveSystem.h"
#include "scene/FactoryScene.h"
#include "view/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_NewGameStartUp(benchmark::State& state) {
    const std::string dir = akk::bench::FreshDirectory();
    akk::SeededRandom random(1);
    akk::RecordingAudio audio;
    for (auto _ : state) {
        akk::World world;
        akk::bench::UseServices(world, random, audio, dir);
        akk::FaktoryManager& fm = akk::BuildFactoryScene(world);
        world.Frame(0.0f);
        benchmark::DoNotOptimize(fm._AllValidPositions->Count());
    }
    akk::SaveSystem::WaitForWrites();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NewGameStartUp)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    const std::string dir = akk::bench::FreshDirectory();
    akk::SeededRandom random(1);
    akk::RecordingAudio audio;
    akk::World world;
    akk::bench::UseServices(world, random, audio, dir);
    akk::BuildFactoryScene(world);
    world.Frame(0.0f);
    // A sixtieth of a second per frame: one autosave every 60 frames is included.
    for (auto _ : state)
        world.Frame(1.0f / 60.0f);
    akk::SaveSystem::WaitForWrites();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
