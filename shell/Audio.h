#pragma once
// The game's sound effects and volume controls: an effect source that plays one
// clip at a time, and the two volume sliders wired to the mixer and the record.
#include "view/Components.h"
#include "view/World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace akk {

class FaktoryManager;

// One playing voice. The backend plays effects on a single channel, so a new
// clip cuts off the one before there as well.
class AudioSource : public Component {
public:
    std::int32_t clip = -1;
    bool isPlaying() const { return playing_; }
    void Play();
    void Stop() { playing_ = false; }
    std::int32_t stops() const { return stops_; } // times a sounding clip was cut off

private:
    bool playing_ = false;
    std::int32_t stops_ = 0;
    friend class SoundManager;
};

// Effect numbers the game plays.
inline constexpr std::int32_t kSoundMachinesStop = 0;
inline constexpr std::int32_t kSoundMachinePlaced = 1;
inline constexpr std::int32_t kSoundMachinesStart = 2;
inline constexpr std::int32_t kSoundContractFinished = 3;
inline constexpr std::int32_t kSoundModuleUnlocked = 4;
inline constexpr std::int32_t kSoundLevelUp = 5;
inline constexpr std::int32_t kSoundCoin = 6;

class SoundManager : public Component {
public:
    std::vector<std::int32_t> _AudioClipsEffects; // clip of each effect number
    AudioSource* _AudioSourceEffekts = nullptr;

    // A new effect always cuts off the one before. Unknown numbers play nothing.
    void PlayClipEffekt(std::int32_t index);
};

class SetVolume : public Component {
public:
    std::string MusicMixer = "MusicVolume";
    std::string SoundEffectMixer = "SoundEffectVolume";
    Slider* _MusicSlider = nullptr;
    Slider* _SoundEffectSlider = nullptr;
    FaktoryManager* FMInstance = nullptr;

    void Start() override;
    void SetLevelMusic(float sliderValue);
    void SetLevelSoundEffects(float sliderValue);
    void SetLevelMusicInstant(float sliderValue);
    void SetLevelSoundEffectsInstant(float sliderValue);

    // Silence for a slider at 0, which has no decibel form.
    static constexpr float kSilentDecibels = -80.0f;
    static float ToDecibels(float sliderValue);

private:
    void setMixer(const std::string& parameter, float sliderValue);
    bool applyingSaved_ = false; // the sliders' handlers leave the record alone
};

} // namespace akk
