// Reading and writing the save file, and what autosaving costs a frame.
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "tests/persistence/FullGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

std::vector<std::uint8_t> vector(const char* name) {
    std::ifstream in(std::string(AKK_VECTORS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void readBytes(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        akk::DecodedPlayer d = akk::DecodePlayer(bytes);
        benchmark::DoNotOptimize(d.player);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void writeRecord(benchmark::State& state, const akk::PlayerInfo& p) {
    std::vector<std::uint8_t> out;
    for (auto _ : state) {
        akk::EncodePlayer(p, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}

// 16 machines, 6 running contracts, every table filled.
void BM_ReadFullGame(benchmark::State& state) {
    readBytes(state, akk::EncodePlayer(*akk::testing::MakeFullGame()));
}
void BM_WriteFullGame(benchmark::State& state) {
    writeRecord(state, *akk::testing::MakeFullGame());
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
BENCHMARK(BM_ReadSampleVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSampleVector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopLongestFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
