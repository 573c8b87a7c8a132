/*
 * Plays effects through one source and turns slider positions into mixer levels. A slider move
 * goes through SetVolume to the mixer and then to the controller's record, while the Instant
 * methods go the other way, from a saved value to mixer and slider.
 */
#include "shell/Audio.h"

#include "controller/FaktoryManager.h"

#include <algorithm>
#include <cmath>

namespace akk {

void AudioSource::Play() {
    // Set before the output is asked, so the state is kept even with no audio output or no clip.
    playing_ = true;
    if (AudioOutput* audio = world().services.audio; audio && clip >= 0)
        audio->PlayClip(clip);
}

void SoundManager::PlayClipEffekt(std::int32_t index) {
    // An unknown number returns before anything is stopped, so the clip that is playing goes on.
    if (!_AudioSourceEffekts || index < 0 || index >= static_cast<std::int32_t>(_AudioClipsEffects.size()))
        return;
    AudioSource& source = *_AudioSourceEffekts;
    if (source.isPlaying()) {
        source.Stop();
        ++source.stops_;
    }
    source.clip = _AudioClipsEffects[static_cast<std::size_t>(index)];
    source.Play();
}

float SetVolume::ToDecibels(float sliderValue) {
    // Written as a negation so that NaN counts as silence too, along with 0 and negative values.
    if (!(sliderValue > 0))
        return kSilentDecibels;
    // A slider at 0.5 gives about -6 dB; 0.00001 would give -100 and is raised to -80.
    return std::max(kSilentDecibels, 20.0f * std::log10(sliderValue));
}

void SetVolume::Start() {
    FMInstance = node().GetComponent<FaktoryManager>();
}

void SetVolume::setMixer(const std::string& parameter, float sliderValue) {
    if (AudioOutput* audio = world().services.audio)
        audio->SetMixerDecibels(parameter, ToDecibels(sliderValue));
}

void SetVolume::SetLevelMusic(float sliderValue) {
    setMixer(MusicMixer, sliderValue);
    if (FMInstance && !applyingSaved_)
        FMInstance->SaveMusicVolume(sliderValue);
}

void SetVolume::SetLevelSoundEffects(float sliderValue) {
    setMixer(SoundEffectMixer, sliderValue);
    if (FMInstance && !applyingSaved_)
        FMInstance->SaveSoundEffectVolume(sliderValue);
}

// Applying a saved volume moves the slider without its handler writing the
// record back.
void SetVolume::SetLevelMusicInstant(float sliderValue) {
    setMixer(MusicMixer, sliderValue);
    if (_MusicSlider) {
        // The slider's handler runs inside SetValue, so the flag needs to be set just around that
        // call.
        applyingSaved_ = true;
        _MusicSlider->SetValue(sliderValue);
        applyingSaved_ = false;
    }
}

void SetVolume::SetLevelSoundEffectsInstant(float sliderValue) {
    setMixer(SoundEffectMixer, sliderValue);
    if (_SoundEffectSlider) {
        applyingSaved_ = true;
        _SoundEffectSlider->SetValue(sliderValue);
        applyingSaved_ = false;
    }
}

} // namespace akk
