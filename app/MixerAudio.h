#pragma once
// Sound through SDL2_mixer: one channel for the effects (a new effect cuts
// off the one before), the music loop on the music stream. Both are
// synthesized at start. Without an audio device the game stays silent.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "view/Services.h"

namespace akk {

class MixerAudio : public AudioOutput {
public:
    // Opens the device and makes the sounds on a thread of its own, so that
    // the first picture does not wait for them (an audio system can take a
    // tenth of a second to answer that there is no device). Until then no
    // effect plays, and the music and volumes asked for follow once the
    // device is open. On failure it writes one line to the log and stays silent.
    explicit MixerAudio(DebugLog& log);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void PlayClip(std::int32_t clip) override;
    void SetMixerDecibels(const std::string& parameter, float db) override;
    float GetMixerDecibels(const std::string& parameter) const override;
    void PlayMusic(bool loop) override;

private:
    void openDevice(DebugLog& log);
    // With the mutex held.
    void applyVolumes();
    void startMusic();

    mutable std::mutex mutex_;
    bool ready_ = false; // the opening is over (open_ says whether a device is there)
    bool open_ = false;
    bool musicWanted_ = false, musicLoop_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    std::vector<std::vector<Sint16>> pcm_; // keeps the samples the chunks point at
    std::vector<Mix_Chunk*> clips_;
    std::vector<std::uint8_t> musicWav_;
    Mix_Music* music_ = nullptr;
    bool musicPlaying_ = false;
    std::map<std::string, float> db_;
    std::thread opener_;
};

} // namespace akk
