// Save-file inspector:
//   akkuwerk-save dump FILE          prints the whole record, one value a line
//   akkuwerk-save roundtrip IN OUT   reads and writes back under the input's library name
//   akkuwerk-save resave IN OUT      reads and writes back as the game writes (its own library name)
//   akkuwerk-save new OUT            writes the save of a new game
//   akkuwerk-save bench FILE N       reads and writes the file N times, prints medians, and the
//                                    median of copying its bytes in memory (the floor of both)
// An unreadable file gives one line on standard error and exit status 1.
#include "persistence/SaveFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int usage() {
    std::cerr
        << "usage: akkuwerk-save dump FILE | roundtrip IN OUT | resave IN OUT | new OUT | bench FILE N\n";
    return 2;
}

// Loads and decodes, or reports why not.
bool load(const std::string& path, akk::DecodedPlayer& decoded) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readFile(path, bytes, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    decoded = akk::DecodePlayer(bytes);
    if (!decoded.ok()) {
        std::cerr << path << ": " << decoded.error << "\n";
        return false;
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int bench(const std::string& path, long n) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readFile(path, bytes, error)) {
        std::cerr << path << ": " << error << "\n";
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> reads, writes;
    akk::DecodedPlayer decoded;
    for (long i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        decoded = akk::DecodePlayer(bytes);
        reads.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        if (!decoded.ok()) {
            std::cerr << path << ": " << decoded.error << "\n";
            return 1;
        }
    }
    std::vector<std::uint8_t> out;
    for (long i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        akk::EncodePlayer(*decoded.player, out, decoded.libraryName);
        writes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // Copying the same bytes into memory already in use, as the writer's buffer
    // is; timed 64 at a time, as one copy is not much longer than reading the clock.
    std::vector<double> copies;
    std::vector<std::uint8_t> copy(bytes.size());
    for (long i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        for (int k = 0; k < 64; ++k) {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            asm volatile("" : : "r"(copy.data()) : "memory"); // the copy is used
        }
        copies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / 64);
    }
    std::printf("read_us: %.1f\nwrite_us: %.1f\nbytes: %zu\ncopy_us: %.2f\n", median(reads), median(writes),
                out.size(), median(copies));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string cmd = argv[1];
    if (cmd == "dump" && argc == 3) {
        akk::DecodedPlayer d;
        if (!load(argv[2], d))
            return 1;
        std::cout << akk::DumpPlayer(*d.player);
        return 0;
    }
    if ((cmd == "roundtrip" || cmd == "resave") && argc == 4) {
        akk::DecodedPlayer d;
        if (!load(argv[2], d))
            return 1;
        const auto bytes =
            cmd == "roundtrip" ? akk::EncodePlayer(*d.player, d.libraryName) : akk::EncodePlayer(*d.player);
        if (!writeFile(argv[3], bytes)) {
            std::cerr << argv[3] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (cmd == "new" && argc == 3) {
        akk::PlayerInfo fresh;
        if (!writeFile(argv[2], akk::EncodePlayer(fresh))) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (cmd == "bench" && argc == 4) {
        char* end = nullptr;
        const long n = std::strtol(argv[3], &end, 10);
        if (!end || *end || n < 1)
            return usage();
        return bench(argv[2], n);
    }
    return usage();
}
