#pragma once
// What the benchmarks share: a fresh data folder and the services a headless
// factory scene needs.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "view/World.h"

namespace akk::bench {

// A new empty folder under the system's temporary directory.
inline std::string FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "akk-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// The random source, the sound sink and the data folder of a headless game.
inline void UseServices(World& world, RandomSource& random, AudioOutput& audio, const std::string& dataDir) {
    world.services.random = &random;
    world.services.audio = &audio;
    world.services.dataDirectory = dataDir;
}

} // namespace akk::bench
