// Reading and writing the save file, and what autosaving costs a frame.
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "tests/persistence/FullGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::vector<std::uint8_t> vector(const char* name) {
    std::ifstream in(std::string(AKK_VECTORS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Clock = std::chrono::steady_clock;

// The floor of reading and writing: copying the same bytes in memory already
// in use, in microseconds (the median of many, 64 copies timed at a time).
double copyMicros(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> copy(bytes.size());
    std::vector<double> times;
    for (int i = 0; i < 501; ++i) {
        const auto t0 = Clock::now();
        for (int k = 0; k < 64; ++k) {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::ClobberMemory();
        }
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / 64);
    }
    std::nth_element(times.begin(), times.begin() + 250, times.end());
    return times[250];
}

// The time of one round in copies of the same bytes measured in the same run
// (`x_copy`): a figure that holds on any machine, unlike the time itself.
void compareWithCopy(benchmark::State& state, Clock::duration spent, const std::vector<std::uint8_t>& bytes) {
    const double us = std::chrono::duration<double, std::micro>(spent).count() /
                      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double copy = copyMicros(bytes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["copy_us"] = copy;
    state.counters["x_copy"] = us / copy;
}

void readBytes(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    const auto t0 = Clock::now();
    for (auto _ : state) {
        akk::DecodedPlayer d = akk::DecodePlayer(bytes);
        benchmark::DoNotOptimize(d.player);
    }
    compareWithCopy(state, Clock::now() - t0, bytes);
}

void writeRecord(benchmark::State& state, const akk::PlayerInfo& p) {
    std::vector<std::uint8_t> out;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        akk::EncodePlayer(p, out);
        benchmark::DoNotOptimize(out.data());
    }
    compareWithCopy(state, Clock::now() - t0, out);
}

// 16 machines, 6 running contracts, every table filled: the late-game save
// the comparison with .NET (bench/save_vs_mono.sh) reads and writes too.
void BM_ReadFullGame(benchmark::State& state) {
    readBytes(state, akk::EncodePlayer(*akk::testing::MakeFullGame()));
}
void BM_WriteFullGame(benchmark::State& state) {
    writeRecord(state, *akk::testing::MakeFullGame());
}
// The same bytes copied in memory, the floor the two above are held against.
void BM_CopyFullGame(benchmark::State& state) {
    const auto bytes = akk::EncodePlayer(*akk::testing::MakeFullGame());
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
void BM_ReadSampleVector(benchmark::State& state) {
    readBytes(state, vector("sample.acc"));
}
void BM_WriteSampleVector(benchmark::State& state) {
    writeRecord(state, *akk::DecodePlayer(vector("sample.acc")).player);
}

// A frame loop at 60 frames a second with some per-frame work on the record;
// with autosave on, the full record is autosaved once a second as the game does.
// The longest frame is what the player would notice.
void BM_FrameLoopLongestFrame(benchmark::State& state) {
    const bool autosave = state.range(0) != 0;
    char tmpl[] = "/tmp/akk-bench-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    akk::PlayerInfoPtr p = akk::testing::MakeFullGame();
    // As the game starts: the save is read (or a new game's first save is
    // written) before the first frame.
    benchmark::DoNotOptimize(akk::DecodePlayer(akk::EncodePlayer(*p)).player);
    double longest = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            const auto t0 = Clock::now();
            for (const auto& [contract, running] : *p->RunningContractInfoByContract) {
                running->timeSinceContractStart += 1.0f / 60.0f;
                running->timeLeftTillFinish -= 1.0f / 60.0f;
            }
            p->currentMoneyAmount += 1;
            if (autosave && frame % 60 == 0)
                akk::SaveSystem::Autosave(*p, dir);
            longest = std::max(longest, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
        }
    }
    akk::SaveSystem::WaitForWrites();
    std::system(("rm -rf " + dir).c_str());
    state.counters["longest_frame_us"] = longest;
}

} // namespace

BENCHMARK(BM_ReadFullGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFullGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyFullGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadSampleVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSampleVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopLongestFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
