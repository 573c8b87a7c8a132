/*
 * Opens the audio device and synthesizes the sounds on a second thread, while the game already
 * calls the public methods. The mutex guards what both sides share. Volumes and a music request
 * that come early are only stored, and openDevice applies them when it publishes its results.
 * After a failed opening ready_ is set but open_ is not, which turns later play calls into no-ops.
 */
#include "app/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/SoundSynth.h"
#include "core/GameTexts.h"

namespace akk {

namespace {

constexpr int kEffectChannel = 0;

// Repeats each mono sample for every channel, side by side: in stereo, sample 3 lands at 6 and 7.
// A value of 0.5 becomes 16000, and the clamp keeps louder input within 16 bits.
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

// Writes v as `bytes` little-endian bytes at p; returns the end.
std::uint8_t* put(std::uint8_t* p, std::uint32_t v, int bytes) {
    // Lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
    for (int i = 0; i < bytes; ++i)
        *p++ = static_cast<std::uint8_t>(v >> (8 * i));
    return p;
}

std::uint8_t* put(std::uint8_t* p, const char (&tag)[5]) {
    std::memcpy(p, tag, 4);
    return p + 4;
}

std::vector<std::uint8_t> wav(const std::vector<float>& mono, int rate) {
    const std::vector<Sint16> pcm = toPcm(mono, 1);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> b(44 + dataBytes);
    std::uint8_t* p = put(b.data(), "RIFF");
    // The size counts what follows this field: the 44 header bytes less the first 8, plus the
    // samples.
    p = put(p, 36 + dataBytes, 4);
    p = put(put(p, "WAVE"), "fmt ");
    p = put(p, 16, 4);
    p = put(p, 1, 2); // PCM
    p = put(p, 1, 2); // mono
    p = put(p, static_cast<std::uint32_t>(rate), 4);
    p = put(p, static_cast<std::uint32_t>(rate * 2), 4);
    p = put(p, 2, 2);
    p = put(p, 16, 2);
    p = put(p, "data");
    p = put(p, dataBytes, 4);
    for (Sint16 s : pcm)
        p = put(p, static_cast<std::uint16_t>(s), 2);
    return b;
}

// 0 dB gives the full 128, -20 dB gives 12.8, rounded to 13, and anything above 0 dB stays at 128.
int toMixVolume(float db) {
    const float gain = std::pow(10.0f, db / 20.0f);
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

MixerAudio::MixerAudio(DebugLog& log) {
    // Set before the thread starts, which reads them through applyVolumes. The log must outlive
    // the opening, as the thread writes to it.
    db_["MusicVolume"] = 0;
    db_["SoundEffectVolume"] = 0;
    opener_ = std::thread([this, &log] {
        openDevice(log);
        // SDL keeps an error text per thread; a thread of the game's own lets go of it itself.
        SDL_TLSCleanup();
    });
}

void MixerAudio::openDevice(DebugLog& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Log(std::string(texts::kNoAudioDevice) + SDL_GetError());
        std::lock_guard lock(mutex_);
        ready_ = true;
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Log(std::string(texts::kNoAudioDevice) + Mix_GetError());
        // Undone here because the destructor returns early when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(mutex_);
        ready_ = true;
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    // The device may run at another rate or channel count than asked for, and the effects are made
    // to match it.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(2);
    std::vector<std::vector<Sint16>> pcm;
    std::vector<Mix_Chunk*> clips;
    for (int clip = 0; clip < kSynthesizedEffects; ++clip) {
        pcm.push_back(toPcm(SynthesizeEffect(clip, rate), channels));
        auto& samples = pcm.back();
        // The chunk points at the samples without copying them. Moving the vectors, here or into
        // pcm_, keeps their buffers in place.
        clips.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                          static_cast<Uint32>(samples.size() * sizeof(Sint16))));
    }
    std::vector<std::uint8_t> musicWav = wav(SynthesizeMusicLoop(22050), 22050);
    // The slow work above runs unlocked so that callers do not wait. PlayMusic takes the same
    // lock, so a request is either found here in musicWanted_ or sees ready_ and starts the music
    // itself.
    std::lock_guard lock(mutex_);
    rate_ = rate;
    channels_ = channels;
    pcm_ = std::move(pcm);
    clips_ = std::move(clips);
    musicWav_ = std::move(musicWav);
    open_ = true;
    ready_ = true;
    applyVolumes();
    if (musicWanted_)
        startMusic();
}

MixerAudio::~MixerAudio() {
    // Once the thread has ended, the fields can be read without the lock. Playback then stops
    // before the chunks and music it uses are freed.
    opener_.join();
    if (!open_)
        return;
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
    std::lock_guard lock(mutex_);
    if (!open_ || clip < 0 || clip >= static_cast<std::int32_t>(clips_.size()) ||
        !clips_[static_cast<std::size_t>(clip)])
        return;
    // Playing on the one effect channel stops what it was playing.
    Mix_PlayChannel(kEffectChannel, clips_[static_cast<std::size_t>(clip)], 0);
}

void MixerAudio::SetMixerDecibels(const std::string& parameter, float db) {
    std::lock_guard lock(mutex_);
    db_[parameter] = db;
    applyVolumes();
}

float MixerAudio::GetMixerDecibels(const std::string& parameter) const {
    std::lock_guard lock(mutex_);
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
    std::lock_guard lock(mutex_);
    if (!ready_) {
        musicWanted_ = true;
        musicLoop_ = loop;
        return;
    }
    musicLoop_ = loop;
    startMusic();
}

void MixerAudio::startMusic() {
    // Music already started is left alone, so a repeated request does not begin it again.
    if (!open_ || musicPlaying_)
        return;
    if (!music_) {
        // Reads straight from musicWav_, which must stay unchanged while music_ exists. The 1
        // below lets the mixer close the reader.
        SDL_RWops* rw = SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size()));
        music_ = Mix_LoadMUS_RW(rw, 1);
        if (!music_)
            return;
    }
    Mix_PlayMusic(music_, musicLoop_ ? -1 : 1);
    musicPlaying_ = true;
    applyVolumes();
}

} // namespace akk
