#pragma once
// The platform services the game asks for, each behind a small interface.
// Headless runs and tests use the doubles defined here; the window backend
// supplies its own implementations.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace akk {

// Random integers in the half-open range [min, max).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
};

// Seedable pseudo-random numbers (the real game seeds it from the clock).
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = 12345) : engine_(seed) {}
    std::int32_t Range(std::int32_t min, std::int32_t max) override;

private:
    std::mt19937_64 engine_;
};

// Tests script the draws: each call takes the next value (clamped into the
// range asked for); when the script runs out the fallback answers. The asked
// ranges are recorded so a test can check the order of draws.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<std::int32_t> values) : values_(values.begin(), values.end()) {}
    void Push(std::int32_t v) { values_.push_back(v); }
    std::int32_t Range(std::int32_t min, std::int32_t max) override;

    struct Draw {
        std::int32_t min, max, value;
    };
    const std::vector<Draw>& Draws() const { return draws_; }

private:
    std::deque<std::int32_t> values_;
    std::vector<Draw> draws_;
    SeededRandom fallback_{7};
};

// Free-text debug lines; tests read them back.
class DebugLog {
public:
    void Log(std::string line);
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    void Clear() { lines_.clear(); }
    // Set by the backend to echo lines (for example to standard error).
    std::function<void(const std::string&)> echo;

private:
    std::vector<std::string> lines_;
};

// Sound effects by clip number, and the two mixer groups' volumes in decibels.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayClip(std::int32_t clip) = 0;
    virtual void SetMixerDecibels(const std::string& parameter, float db) = 0;
    virtual float GetMixerDecibels(const std::string& parameter) const = 0;
    virtual void PlayMusic(bool /*loop*/) {}
};

// The headless sink: records what was played and the mixer's settings.
class RecordingAudio : public AudioOutput {
public:
    void PlayClip(std::int32_t clip) override { played.push_back(clip); }
    void SetMixerDecibels(const std::string& parameter, float db) override;
    float GetMixerDecibels(const std::string& parameter) const override;
    void PlayMusic(bool loop) override {
        musicPlaying = true;
        musicLoops = loop;
    }

    std::vector<std::int32_t> played;
    std::vector<std::pair<std::string, float>> mixer;
    bool musicPlaying = false;
    bool musicLoops = false;
};

// Opens a web address in the system browser. Open answers at once: false
// when no opener could be started at all. Whether the opener then found a
// browser is known only later, and no frame waits for it: TakeFailed gives
// the addresses whose opener gave up since it was last asked.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
    virtual std::vector<std::string> TakeFailed() { return {}; }
};
// Records every address asked for; `browserMissing` makes every opening fail
// at once, `failsLater` as an opener that finds no browser does.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        if (failsLater)
            failed_.push_back(url);
        return !browserMissing;
    }
    std::vector<std::string> TakeFailed() override { return std::exchange(failed_, {}); }
    std::vector<std::string> opened;
    bool browserMissing = false;
    bool failsLater = false;

private:
    std::vector<std::string> failed_;
};

// The addresses behind the options panel's three links; the backend reads
// them from the settings.
struct PageAddresses {
    std::string privacy, imprint, homepage;
};

// All services of one running game, owned by the world.
// Moving a save between devices, where the platform offers it (the web
// page): a file handed to the player as a download, and the platform's file
// chooser opened; the file picked comes back to the game from the platform.
class SaveTransfer {
public:
    virtual ~SaveTransfer() = default;
    virtual void Download(const std::string& fileName, const std::vector<std::uint8_t>& bytes) = 0;
    virtual void ChooseFile() = 0;
};

struct Services {
    RandomSource* random = nullptr;
    AudioOutput* audio = nullptr;
    UrlOpener* urls = nullptr;
    SaveTransfer* saveTransfer = nullptr; // none on the desktop
    PageAddresses pages;
    DebugLog log;
    std::string dataDirectory; // persistent data directory, no trailing slash
    int screenWidth = 1920;
    int screenHeight = 1080;
    int targetFrameRate = 60;
    // Scene loading by build index; the backend or a test installs the loader.
    std::function<void(int)> loadScene;
    std::vector<int> loadedScenes; // every request, for tests
};

} // namespace akk
