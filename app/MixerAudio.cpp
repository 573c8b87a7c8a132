#include "app/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/SoundSynth.h"

namespace akk {

namespace {

constexpr int kEffectChannel = 0;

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

void put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> wav(const std::vector<float>& mono, int rate) {
    const std::vector<Sint16> pcm = toPcm(mono, 1);
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(b, 16, 4);
    put(b, 1, 2); // PCM
    put(b, 1, 2); // mono
    put(b, static_cast<std::uint32_t>(rate), 4);
    put(b, static_cast<std::uint32_t>(rate * 2), 4);
    put(b, 2, 2);
    put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(b, dataBytes, 4);
    for (Sint16 s : pcm)
        put(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    open_ = true;
    Mix_AllocateChannels(2);
    for (int clip = 0; clip < kSynthesizedEffects; ++clip) {
        pcm_.push_back(toPcm(SynthesizeEffect(clip, rate_), channels_));
        auto& samples = pcm_.back();
        clips_.push_back(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                           static_cast<Uint32>(samples.size() * sizeof(Sint16))));
    }
    applyVolumes();
}

MixerAudio::~MixerAudio() {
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
    if (!open_ || musicPlaying_)
        return;
    if (!music_) {
        musicWav_ = wav(SynthesizeMusicLoop(22050), 22050);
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
