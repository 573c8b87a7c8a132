/*
 * Computes sound effects and a music loop as mono float samples, with no recorded audio. Two
 * generators, a pitched tone and a decaying noise, each add their part into a shared buffer at a
 * given start time and lengthen it when needed. Effects and music are therefore just lists of
 * overlapping calls, whose order does not matter beyond rounding. Nothing random enters, so the
 * same arguments give the same samples.
 */
#include "app/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace akk {

namespace {

constexpr float kPi = 3.14159265f;

// Equal temperament: 12 semitones double the frequency. note(0) is 440 Hz, note(3) about 523 Hz
// and note(-12) 220 Hz.
float note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A mono voice rendered into a float buffer: sine with a few overtones and an envelope.
void tone(std::vector<float>& out, int rate, float start, float length, float freq, float gain, float attack,
          float release, float bright = 0.3f, float freqEnd = 0) {
    const int s0 = static_cast<int>(start * static_cast<float>(rate));
    const int n = static_cast<int>(length * static_cast<float>(rate));
    // The buffer only grows, with silence, so a short voice added after a long one does not cut it
    // off.
    if (static_cast<int>(out.size()) < s0 + n)
        out.resize(static_cast<std::size_t>(s0 + n), 0.0f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float f = freqEnd > 0 ? freq + (freqEnd - freq) * t / length : freq;
        // Phase is summed step by step instead of computed as frequency times time; with a gliding
        // pitch the product would sweep too fast and miss freqEnd.
        phase += 2 * kPi * f / static_cast<float>(rate);
        float env = 1;
        if (t < attack)
            env = t / attack;
        const float left = length - t;
        // Multiplied onto the attack, so the two ramps may overlap in a short tone. The fade
        // reaches zero at the tone's end, which avoids a click.
        if (left < release)
            env *= std::max(0.0f, left / release);
        // The overtones sit at two and three times the pitch. With bright = 0.3 their weights are
        // 0.3 and 0.15, so a sample stays within 1.45 times the gain.
        const float v = std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.5f * std::sin(3 * phase);
        out[static_cast<std::size_t>(s0 + i)] += v * env * gain;
    }
}

void noise(std::vector<float>& out, int rate, float start, float length, float gain) {
    const int s0 = static_cast<int>(start * static_cast<float>(rate));
    const int n = static_cast<int>(length * static_cast<float>(rate));
    if (static_cast<int>(out.size()) < s0 + n)
        out.resize(static_cast<std::size_t>(s0 + n), 0.0f);
    std::uint32_t seed = 0x1234567u;
    float low = 0;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps, which the generator relies on. The upper 24 bits fit a float
        // exactly and are scaled to -1 up to just under 1.
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        low += (white - low) * 0.15f; // a dull thud rather than hiss
        // Falls by a factor e every quarter of the length, to about 2 percent at the end.
        const float env = std::exp(-static_cast<float>(i) / (static_cast<float>(rate) * length * 0.25f));
        out[static_cast<std::size_t>(s0 + i)] += low * env * gain;
    }
}

} // namespace

std::vector<float> SynthesizeEffect(int clip, int rate) {
    std::vector<float> o;
    switch (clip) {
    case 0: // machines stop
        tone(o, rate, 0, 0.45f, 330, 0.35f, 0.01f, 0.25f, 0.4f, 150);
        break;
    case 1: // machine placed
        noise(o, rate, 0, 0.18f, 0.9f);
        tone(o, rate, 0, 0.22f, 140, 0.45f, 0.003f, 0.18f, 0.2f, 90);
        tone(o, rate, 0.08f, 0.12f, note(3), 0.18f, 0.002f, 0.1f, 0.6f);
        break;
    case 2: // machines start
        tone(o, rate, 0, 0.55f, 160, 0.30f, 0.05f, 0.15f, 0.6f, 420);
        tone(o, rate, 0.10f, 0.45f, 80, 0.20f, 0.05f, 0.15f, 0.8f, 210);
        break;
    case 3: // contract finished: a bell
        tone(o, rate, 0, 0.7f, note(15), 0.30f, 0.005f, 0.6f, 0.2f);
        tone(o, rate, 0.15f, 0.8f, note(19), 0.30f, 0.005f, 0.7f, 0.2f);
        break;
    // A rising C major arpeggio, C E G C; the notes start 0.09 s apart but last 0.45 s, so they
    // ring into each other.
    case 4: // module unlocked
        for (int i = 0; i < 4; ++i)
            tone(o, rate, 0.09f * static_cast<float>(i), 0.45f,
                 note(std::array<int, 4>{3, 7, 10, 15}[static_cast<std::size_t>(i)]), 0.22f, 0.005f, 0.35f,
                 0.3f);
        break;
    case 5: // level up
        for (int i = 0; i < 5; ++i)
            tone(o, rate, 0.07f * static_cast<float>(i), 0.6f,
                 note(std::array<int, 5>{-2, 3, 7, 10, 15}[static_cast<std::size_t>(i)]), 0.20f, 0.005f,
                 0.45f, 0.5f);
        // Starts at 5 times 0.07 s, keeping the run's spacing, and sets the effect's length at
        // 1.05 s.
        tone(o, rate, 0.35f, 0.7f, note(22), 0.18f, 0.01f, 0.6f, 0.5f);
        break;
    case 6: // coin
        tone(o, rate, 0, 0.08f, note(14), 0.30f, 0.002f, 0.02f, 0.8f);
        tone(o, rate, 0.07f, 0.30f, note(19), 0.30f, 0.002f, 0.25f, 0.8f);
        break;
    default:
        break;
    }
    return o;
}

std::vector<float> SynthesizeMusicLoop(int rate) {
    std::vector<float> o;
    const float beat = 0.5f; // 120 beats a minute
    const std::array<std::array<int, 3>, 4> chords = {
        {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}}};
    // Each bass note is the chord's first note an octave down, for example -9 - 12 = -21; the two
    // tables must be changed together.
    const std::array<int, 4> bass = {-21, -24, -28, -26};
    for (std::size_t c = 0; c < 4; ++c) {
        const float t0 = static_cast<float>(c) * 4 * beat;
        // Each pad chord fades in and out within its own two seconds, so the loop begins and ends
        // in silence.
        for (int n : chords[c])
            tone(o, rate, t0, 4 * beat, note(n), 0.05f, 0.3f, 0.4f, 0.1f);
        for (int b = 0; b < 4; ++b)
            tone(o, rate, t0 + static_cast<float>(b) * beat, beat * 0.9f, note(bass[c]), 0.10f, 0.01f, 0.3f,
                 0.3f);
        for (int s = 0; s < 8; ++s) {
            // Walks through the chord an octave up, with steps 3 and 7 another octave higher. The
            // first chord gives 3, 7, 10, 15, 7, 10, 3, 19.
            const int n = chords[c][static_cast<std::size_t>(s % 3)] + (s % 4 == 3 ? 12 : 0) + 12;
            tone(o, rate, t0 + static_cast<float>(s) * beat / 2, beat * 0.45f, note(n), 0.045f, 0.005f, 0.2f,
                 0.4f);
        }
    }
    // Fixes the length at four chords of four beats, whatever the voices' rounding left: 352800
    // samples at a rate of 44100.
    o.resize(static_cast<std::size_t>(16 * beat * static_cast<float>(rate)));
    return o;
}

} // namespace akk
