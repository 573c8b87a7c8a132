#pragma once
// Sound on the web page through plain SDL2 audio: the game makes its sounds
// itself, so one callback mixes the effect channel (a new effect cuts off
// the one before, as on the desktop) and the music loop. The browser starts
// the sound only after the player's first touch; until then nothing plays.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "view/Services.h"

namespace akk {

class WebAudio : public AudioOutput {
public:
    // Opens the device; on failure writes one line to the log and stays silent.
    explicit WebAudio(DebugLog& log);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void PlayClip(std::int32_t clip) override;
    void SetMixerDecibels(const std::string& parameter, float db) override;
    float GetMixerDecibels(const std::string& parameter) const override;
    void PlayMusic(bool loop) override;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);
    void applyVolumes();

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    std::vector<std::vector<float>> clips_;
    std::vector<float> music_;
    // Under the device lock: what plays and how loud.
    int clip_ = -1;
    std::size_t clipAt_ = 0;
    bool musicOn_ = false, musicLoops_ = false;
    std::size_t musicAt_ = 0;
    float effectGain_ = 1, musicGain_ = 1;
    std::map<std::string, float> db_;
};

} // namespace akk
