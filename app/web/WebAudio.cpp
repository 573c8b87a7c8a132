/*
 * Plays synthesized effects and music through an SDL callback that pulls mono samples and copies
 * them to each output channel. The constructor renders the effects at the rate the device reports,
 * while the music waits for its first request. Play and volume calls change the playback state
 * under the device lock, because SDL may run the callback on another thread. Without a device,
 * playing does nothing, but decibel settings are still stored and can be read back.
 */
#include "app/web/WebAudio.h"

#include <algorithm>
#include <cmath>

#include "app/SoundSynth.h"
#include "core/GameTexts.h"

namespace akk {
namespace {

// Converts decibels to an amplitude factor: 0 dB gives 1, -20 dB gives 0.1, and anything above 0
// dB is held at 1.
float gainOf(float db) {
    return std::clamp(std::pow(10.0f, db / 20.0f), 0.0f, 1.0f);
}

} // namespace

WebAudio::WebAudio(DebugLog& log) {
    db_["MusicVolume"] = 0;
    db_["SoundEffectVolume"] = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Log(std::string(texts::kNoAudioDevice) + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &WebAudio::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0 || have.format != AUDIO_F32SYS) {
        log.Log(std::string(texts::kNoAudioDevice) + SDL_GetError());
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may differ from the request in rate and channel count, so synthesis and mixing
    // use what it reports.
    rate_ = have.freq;
    channels_ = std::max<int>(1, have.channels);
    for (int clip = 0; clip < kSynthesizedEffects; ++clip)
        clips_.push_back(SynthesizeEffect(clip, rate_));
    applyVolumes();
    // SDL opens devices paused; starting last means the callback first runs with clips and gains
    // ready.
    SDL_PauseAudioDevice(device_, 0);
}

WebAudio::~WebAudio() {
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WebAudio::callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<WebAudio*>(self);
    // With two channels, 8192 bytes are 2048 floats, or 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / audio->channels_;
    audio->mix(reinterpret_cast<float*>(stream), frames);
}

void WebAudio::mix(float* out, int frames) {
    const std::vector<float>* clip = clip_ >= 0 && clip_ < static_cast<int>(clips_.size())
                                         ? &clips_[static_cast<std::size_t>(clip_)]
                                         : nullptr;
    for (int i = 0; i < frames; ++i) {
        float v = 0;
        if (clip && clipAt_ < clip->size())
            v += (*clip)[clipAt_++] * effectGain_;
        if (musicOn_ && !music_.empty()) {
            // The end is noticed one frame after the last sample: looping music rewinds and plays
            // on, other music switches off.
            if (musicAt_ >= music_.size()) {
                musicAt_ = 0;
                musicOn_ = musicLoops_;
            }
            if (musicOn_)
                v += music_[musicAt_++] * musicGain_;
        }
        // Effect and music at full gain can add up to more than 1.
        v = std::clamp(v, -1.0f, 1.0f);
        for (int c = 0; c < channels_; ++c)
            *out++ = v;
    }
}

void WebAudio::PlayClip(std::int32_t clip) {
    if (device_ == 0 || clip < 0 || clip >= static_cast<std::int32_t>(clips_.size()))
        return;
    // The one effect channel: a new effect stops the one before.
    SDL_LockAudioDevice(device_);
    clip_ = clip;
    clipAt_ = 0;
    SDL_UnlockAudioDevice(device_);
}

void WebAudio::SetMixerDecibels(const std::string& parameter, float db) {
    db_[parameter] = db;
    applyVolumes();
}

float WebAudio::GetMixerDecibels(const std::string& parameter) const {
    auto it = db_.find(parameter);
    return it == db_.end() ? 0.0f : it->second;
}

void WebAudio::applyVolumes() {
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    musicGain_ = gainOf(db_["MusicVolume"]);
    effectGain_ = gainOf(db_["SoundEffectVolume"]);
    SDL_UnlockAudioDevice(device_);
}

void WebAudio::PlayMusic(bool loop) {
    // Music already playing goes on untouched, and the new loop choice is ignored.
    if (device_ == 0 || musicOn_)
        return;
    // Made when first asked for, at the device's own rate.
    if (music_.empty())
        music_ = SynthesizeMusicLoop(rate_);
    SDL_LockAudioDevice(device_);
    musicOn_ = true;
    musicLoops_ = loop;
    musicAt_ = 0;
    SDL_UnlockAudioDevice(device_);
}

} // namespace akk
