/*
 * Gives the in-memory services their behaviour: random draws from an engine or a script,
 * searchable log lines, and mixer levels kept as name and value pairs.
 */
#include "view/Services.h"

#include <algorithm>

namespace akk {

std::int32_t SeededRandom::Range(std::int32_t min, std::int32_t max) {
    // An empty or reversed range returns min without advancing the engine; Range(0, 3) yields 0, 1
    // or 2.
    if (max <= min)
        return min;
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<std::int32_t>(dist(engine_));
}

std::int32_t ScriptedRandom::Range(std::int32_t min, std::int32_t max) {
    std::int32_t v;
    if (values_.empty()) {
        v = fallback_.Range(min, max);
    } else {
        v = values_.front();
        values_.pop_front();
        // A scripted 9 asked for in [0, 4) becomes 3 and is recorded as 3; an empty range still
        // uses up a value.
        v = max <= min ? min : std::clamp(v, min, max - 1);
    }
    draws_.push_back({min, max, v});
    return v;
}

void DebugLog::Log(std::string line) {
    if (echo)
        echo(line);
    lines_.push_back(std::move(line));
}

bool DebugLog::Contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void RecordingAudio::SetMixerDecibels(const std::string& parameter, float db) {
    for (auto& [name, value] : mixer)
        if (name == parameter) {
            value = db;
            return;
        }
    mixer.emplace_back(parameter, db);
}

float RecordingAudio::GetMixerDecibels(const std::string& parameter) const {
    for (const auto& [name, value] : mixer)
        if (name == parameter)
            return value;
    // A parameter that was never set reads the same as one set to 0 dB.
    return 0.0f;
}

} // namespace akk
