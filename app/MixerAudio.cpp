/*
 * Sounds are computed rather than loaded: tone and noise add voices into mono float buffers, which
 * become raw samples for the effects and a WAV image in memory for the music. The constructor
 * opens the device and prepares the effects, while the music is rendered on the first PlayMusic
 * that needs it. Without a device open_ stays false and playback calls return early, but volume
 * settings are still stored in db_ and can be read back.
 */
#include "app/MixerAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace akk {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kEffectChannel = 0;

// Twelve semitones double the frequency: note(-12) is 220 Hz and note(3) about 523 Hz.
float note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A mono voice rendered into a float buffer: sine with a few overtones and an envelope.
void tone(std::vector<float>& out, int rate, float start, float length, float freq, float gain, float attack,
          float release, float bright = 0.3f, float freqEnd = 0) {
    const int s0 = static_cast<int>(start * static_cast<float>(rate));
    const int n = static_cast<int>(length * static_cast<float>(rate));
    // The buffer only grows, and samples are added to what is there, so voices may overlap and be
    // written in any order.
    if (static_cast<int>(out.size()) < s0 + n)
        out.resize(static_cast<std::size_t>(s0 + n), 0.0f);
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // A freqEnd of 0 means a steady pitch. Otherwise the pitch slides evenly: from 330 to 150
        // Hz it stands at 240 halfway through.
        const float f = freqEnd > 0 ? freq + (freqEnd - freq) * t / length : freq;
        // The phase is summed step by step so that the wave stays continuous while the frequency
        // changes.
        phase += 2 * kPi * f / static_cast<float>(rate);
        float env = 1;
        if (t < attack)
            env = t / attack;
        const float left = length - t;
        // Multiplying lets fade-in and fade-out both apply where they overlap in a short tone. The
        // fade towards zero avoids a click at the end.
        if (left < release)
            env *= std::max(0.0f, left / release);
        const float v = std::sin(phase) + bright * std::sin(2 * phase) + bright * 0.5f * std::sin(3 * phase);
        out[static_cast<std::size_t>(s0 + i)] += v * env * gain;
    }
}

void noise(std::vector<float>& out, int rate, float start, float length, float gain) {
    const int s0 = static_cast<int>(start * static_cast<float>(rate));
    const int n = static_cast<int>(length * static_cast<float>(rate));
    if (static_cast<int>(out.size()) < s0 + n)
        out.resize(static_cast<std::size_t>(s0 + n), 0.0f);
    // The fixed seed makes the noise identical on every call. The generator relies on unsigned
    // arithmetic wrapping at 32 bits.
    std::uint32_t seed = 0x1234567u;
    float low = 0;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits, which a float holds exactly, are scaled to the range from -1 to just
        // under 1.
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        low += (white - low) * 0.15f; // a dull thud rather than hiss
        // The level falls by a factor of e in each quarter of the length, leaving about 2 percent
        // at the end.
        const float env = std::exp(-static_cast<float>(i) / (static_cast<float>(rate) * length * 0.25f));
        out[static_cast<std::size_t>(s0 + i)] += low * env * gain;
    }
}

// The seven effects, by the numbers the game plays them with.
std::vector<float> effect(int clip, int rate) {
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
    case 4: // module unlocked
        // Notes start 0.09 seconds apart but last 0.45, so they ring together as a chord.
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
        tone(o, rate, 0.35f, 0.7f, note(22), 0.18f, 0.01f, 0.6f, 0.5f);
        break;
    case 6: // coin
        tone(o, rate, 0, 0.08f, note(14), 0.30f, 0.002f, 0.02f, 0.8f);
        tone(o, rate, 0.07f, 0.30f, note(19), 0.30f, 0.002f, 0.25f, 0.8f);
        break;
    // An unknown number yields an empty buffer.
    default:
        break;
    }
    return o;
}

// Eight seconds of calm factory music: a chord pad, a bass and a plucked
// pattern over C, A minor, F and G; it loops without a seam.
std::vector<float> musicLoop(int rate) {
    std::vector<float> o;
    const float beat = 0.5f; // 120 beats a minute
    const std::array<std::array<int, 3>, 4> chords = {
        {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}}};
    const std::array<int, 4> bass = {-21, -24, -28, -26};
    for (std::size_t c = 0; c < 4; ++c) {
        // Each chord lasts four beats, or two seconds, so the third one starts at second 4.
        const float t0 = static_cast<float>(c) * 4 * beat;
        for (int n : chords[c])
            tone(o, rate, t0, 4 * beat, note(n), 0.05f, 0.3f, 0.4f, 0.1f);
        for (int b = 0; b < 4; ++b)
            tone(o, rate, t0 + static_cast<float>(b) * beat, beat * 0.9f, note(bass[c]), 0.10f, 0.01f, 0.3f,
                 0.3f);
        for (int s = 0; s < 8; ++s) {
            // The pattern cycles through the three chord notes an octave up, and every fourth step
            // rises one octave more. In the first chord, step 0 gives -9 + 12 = 3 and step 3 gives
            // -9 + 12 + 12 = 15.
            const int n = chords[c][static_cast<std::size_t>(s % 3)] + (s % 4 == 3 ? 12 : 0) + 12;
            tone(o, rate, t0 + static_cast<float>(s) * beat / 2, beat * 0.45f, note(n), 0.045f, 0.005f, 0.2f,
                 0.4f);
        }
    }
    // The length is pinned to 16 beats, 176400 samples at 22050 Hz, so that the repeat falls on
    // the beat.
    o.resize(static_cast<std::size_t>(16 * beat * static_cast<float>(rate)));
    return o;
}

// Each mono sample is repeated for every channel, interleaved: with two channels, sample 3 lands
// at 6 and 7. Summed voices can exceed 1, so they are clamped before scaling to stay within 16
// bits.
std::vector<Sint16> toPcm(const std::vector<float>& mono, int channels) {
    std::vector<Sint16> pcm(mono.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const float v = std::clamp(mono[i], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c)
            pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<Sint16>(v * 32000.0f);
    }
    return pcm;
}

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order: 0x1234 in
// two bytes becomes 34 12.
void put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> wav(const std::vector<float>& mono, int rate) {
    const std::vector<Sint16> pcm = toPcm(mono, 1);
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    put(b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(b, 16, 4);
    put(b, 1, 2); // PCM
    put(b, 1, 2); // mono
    put(b, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, followed by bytes per sample frame and bits per sample. All three follow
    // from mono 16-bit samples and must change together with them.
    put(b, static_cast<std::uint32_t>(rate * 2), 4);
    put(b, 2, 2);
    put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(b, dataBytes, 4);
    for (Sint16 s : pcm)
        put(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

// 0 dB is full volume, -20 dB is a gain of 0.1 and gives 13 of 128. Positive values are capped at
// the maximum.
int toMixVolume(float db) {
    const float gain = std::pow(10.0f, db / 20.0f);
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

MixerAudio::MixerAudio(DebugLog& log) {
    db_["MusicVolume"] = 0;
    db_["SoundEffectVolume"] = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Log(std::string("Kein Audiogerät, das Spiel läuft ohne Ton: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Log(std::string("Kein Audiogerät, das Spiel läuft ohne Ton: ") + Mix_GetError());
        // Undoes the successful init above, since the destructor does nothing while open_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    // The device may have opened with another rate or channel count. The effects must be built for
    // the actual values because raw chunks are played without conversion.
    Mix_QuerySpec(&rate_, &format, &channels_);
    open_ = true;
    Mix_AllocateChannels(2);
    for (int clip = 0; clip < 7; ++clip) {
        pcm_.push_back(toPcm(effect(clip, rate_), channels_));
        auto& samples = pcm_.back();
        // The chunk refers to these samples without copying them. Growth of pcm_ moves the inner
        // vectors but not their sample storage; resizing one of them would leave its chunk
        // dangling.
        clips_.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                           static_cast<Uint32>(samples.size() * sizeof(Sint16))));
    }
    applyVolumes();
}

MixerAudio::~MixerAudio() {
    if (!open_)
        return;
    // Playback stops before chunks and music are freed, and both are freed before the mixer
    // closes. The sample buffers are members and outlive this body.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* c : clips_)
        Mix_FreeChunk(c);
    if (music_)
        Mix_FreeMusic(music_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::PlayClip(std::int32_t clip) {
    // A clip that failed to load keeps its null entry, so the numbers of the others do not shift.
    if (!open_ || clip < 0 || clip >= static_cast<std::int32_t>(clips_.size()) ||
        !clips_[static_cast<std::size_t>(clip)])
        return;
    // Playing on the one effect channel stops what it was playing.
    Mix_PlayChannel(kEffectChannel, clips_[static_cast<std::size_t>(clip)], 0);
}

void MixerAudio::SetMixerDecibels(const std::string& parameter, float db) {
    db_[parameter] = db;
    applyVolumes();
}

float MixerAudio::GetMixerDecibels(const std::string& parameter) const {
    auto it = db_.find(parameter);
    return it == db_.end() ? 0.0f : it->second;
}

void MixerAudio::applyVolumes() {
    if (!open_)
        return;
    Mix_VolumeMusic(toMixVolume(db_["MusicVolume"]));
    Mix_Volume(kEffectChannel, toMixVolume(db_["SoundEffectVolume"]));
}

void MixerAudio::PlayMusic(bool loop) {
    // Once the music has started, further calls leave it running instead of restarting it.
    if (!open_ || musicPlaying_)
        return;
    if (!music_) {
        musicWav_ = wav(musicLoop(22050), 22050);
        // The stream reads straight from musicWav_, which must stay unchanged while music_ exists.
        // The 1 passed below hands the stream to the mixer to close. If loading fails, music_
        // stays null and the next call tries again.
        SDL_RWops* rw = SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size()));
        music_ = Mix_LoadMUS_RW(rw, 1);
        if (!music_)
            return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
    musicPlaying_ = true;
    applyVolumes();
}

} // namespace akk
