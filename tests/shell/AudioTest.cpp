// Sound effects through the effect source, the volume sliders' decibels and
// the record, and the sounds the factory plays.
#include "shell/Audio.h"
#include "floor/FloorFixture.h"
#include "support/FactoryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace akk {
namespace {

// Follows a sound from a call or slider down to the audio output, in three settings: a lone effect
// source in a bare world, the slider-to-decibel conversion by itself, and the complete factory
// scene. A RecordingAudio takes the place of the output in each world, so the tests read back
// played clips and mixer levels. Volumes exist twice, as linear slider values in the player record
// and as decibels in the mixer, and the factory tests check which of the two each call changes.
// The scene must be started before its sound and volume components are used.
class EffectSource : public ::testing::Test {
protected:
    void SetUp() override {
        world.services.audio = &audio;
        Node& n = *world.Create("SoundManager");
        sm = &n.AddComponent<SoundManager>();
        sm->_AudioSourceEffekts = &n.AddComponent<AudioSource>();
        // Clip ids sit ten above their position, so a test can tell the effect number from the
        // clip it selects: number 3 must play clip 13.
        sm->_AudioClipsEffects = {10, 11, 12, 13, 14, 15, 16};
    }
    World world;
    RecordingAudio audio;
    SoundManager* sm = nullptr;
};

TEST_F(EffectSource, PlaysTheConfiguredClipOfEachNumber) {
    for (std::int32_t i = 0; i < 7; ++i)
        sm->PlayClipEffekt(i);
    EXPECT_EQ(audio.played, (std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16}));
    // The source keeps the clip it played last, here that of number 6.
    EXPECT_EQ(sm->_AudioSourceEffekts->clip, 16);
}

TEST_F(EffectSource, ANewEffectCutsOffTheOneSounding) {
    sm->PlayClipEffekt(3);
    // Playing on an idle source does not count as a stop; only the second effect, which finds
    // number 3 still sounding, raises the count to 1.
    EXPECT_EQ(sm->_AudioSourceEffekts->stops(), 0);
    sm->PlayClipEffekt(6);
    EXPECT_EQ(sm->_AudioSourceEffekts->stops(), 1);
    EXPECT_TRUE(sm->_AudioSourceEffekts->isPlaying());
    // Cutting an effect off does not take it out of the recording, so both clips are listed in
    // playing order.
    EXPECT_EQ(audio.played, (std::vector<std::int32_t>{13, 16}));
}

TEST_F(EffectSource, NumbersOutsideTheListPlayNothing) {
    // The values just outside the valid range 0 to 6 on either side.
    sm->PlayClipEffekt(-1);
    sm->PlayClipEffekt(7);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_FALSE(sm->_AudioSourceEffekts->isPlaying());
}

TEST(VolumeDecibels, FromSliderValues) {
    struct Case {
        float slider, db;
    };
    // Expected values follow 20 * log10(slider): 0.1 gives -20, and 0.5 gives 20 * -0.30103 =
    // -6.0206. Zero has no logarithm and 1e-9 would come to -180, so both land on the silent
    // floor.
    const Case cases[] = {{1, 0},
                          {0.1f, -20},
                          {0.01f, -40},
                          {0.5f, -6.0206f},
                          {0, SetVolume::kSilentDecibels},
                          {1e-9f, SetVolume::kSilentDecibels}};
    for (const Case& c : cases)
        EXPECT_NEAR(SetVolume::ToDecibels(c.slider), c.db, 1e-3f) << c.slider;
    // A plain logarithm of 0 would be minus infinity, which must not reach the mixer.
    EXPECT_TRUE(std::isfinite(SetVolume::ToDecibels(0)));
}

class FactorySound : public testing::FactoryFixture {
protected:
    // Dereferences without a check, so each test here calls StartNewGame first.
    SetVolume& volume() const { return *fm->SETVInstance; }
};

TEST_F(FactorySound, StartUpFindsTheEffectSourceAndTheVolumes) {
    StartNewGame();
    ASSERT_NE(fm->SMInstance, nullptr);
    ASSERT_NE(fm->SETVInstance, nullptr);
    EXPECT_EQ(volume().FMInstance, fm);
    ASSERT_NE(volume()._MusicSlider, nullptr);
    EXPECT_TRUE(volume()._MusicSlider->interactable);
    // The scene's clips are the output's effects of the same number.
    EXPECT_EQ(fm->SMInstance->_AudioClipsEffects, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(FactorySound, SlidersSetTheMixerAndTheRecord) {
    StartNewGame();
    // SetValue alone has to reach both places: the mixer receives -20 decibels while the record
    // keeps the linear 0.1.
    volume()._MusicSlider->SetValue(0.1f);
    volume()._SoundEffectSlider->SetValue(0.01f);
    EXPECT_NEAR(audio.GetMixerDecibels("MusicVolume"), -20, 1e-3f);
    EXPECT_NEAR(audio.GetMixerDecibels("SoundEffectVolume"), -40, 1e-3f);
    EXPECT_FLOAT_EQ(record()._MusicVolume, 0.1f);
    EXPECT_FLOAT_EQ(record()._SoundEffectVolume, 0.01f);
}

TEST_F(FactorySound, AHandlerGivenZeroSilencesAndKeepsZero) {
    StartNewGame();
    volume().SetLevelMusic(0);
    EXPECT_FLOAT_EQ(audio.GetMixerDecibels("MusicVolume"), SetVolume::kSilentDecibels);
    // The record holds the linear 0, not the decibel floor sent to the mixer.
    EXPECT_FLOAT_EQ(record()._MusicVolume, 0.0f);
}

TEST_F(FactorySound, ApplyingASavedVolumeMovesTheSliderButLeavesTheRecord) {
    StartNewGame();
    // Chosen to differ from the values applied below, so a write-back by either Instant method
    // would replace 0.7 or 0.8 and show up.
    record()._MusicVolume = 0.7f;
    record()._SoundEffectVolume = 0.8f;
    volume().SetLevelMusicInstant(0.1f);
    volume().SetLevelSoundEffectsInstant(0.01f);
    EXPECT_FLOAT_EQ(volume()._MusicSlider->value(), 0.1f);
    EXPECT_FLOAT_EQ(volume()._SoundEffectSlider->value(), 0.01f);
    EXPECT_NEAR(audio.GetMixerDecibels("MusicVolume"), -20, 1e-3f);
    EXPECT_NEAR(audio.GetMixerDecibels("SoundEffectVolume"), -40, 1e-3f);
    EXPECT_FLOAT_EQ(record()._MusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(record()._SoundEffectVolume, 0.8f);
}

// The volumes are written with the regular save and come back at the next
// start on the sliders and the mixer, without the record being touched.
TEST_F(FactorySound, SavedVolumesComeBackOnTheSlidersAndTheMixer) {
    StartNewGame();
    volume()._MusicSlider->SetValue(0.1f);
    volume()._SoundEffectSlider->SetValue(0.5f);
    // Time for the regular save to come round; the wait after it makes sure the file is complete
    // before the second world reads it.
    world.Frame(1.0f);
    world.Frame(1.0f);
    SaveSystem::WaitForWrites();

    // A second start on the same data folder with its own output, so levels found in audio2 cannot
    // be left over from the first game.
    World again;
    RecordingAudio audio2;
    again.services.random = &random;
    again.services.audio = &audio2;
    again.services.urls = &urls;
    again.services.dataDirectory = dataDir;
    FaktoryManager& m = BuildFactoryScene(again);
    again.Frame(0.0f);
    // Without a loaded save the checks below would measure a new game's volumes.
    ASSERT_FALSE(m.SIInstance->notLoaded);
    ASSERT_NE(m.SETVInstance, nullptr);
    EXPECT_FLOAT_EQ(m.SETVInstance->_MusicSlider->value(), 0.1f);
    EXPECT_FLOAT_EQ(m.SETVInstance->_SoundEffectSlider->value(), 0.5f);
    EXPECT_NEAR(audio2.GetMixerDecibels("MusicVolume"), -20, 1e-3f);
    EXPECT_NEAR(audio2.GetMixerDecibels("SoundEffectVolume"), -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(m.SIInstance->playerInfo->_MusicVolume, 0.1f);
    // Gives the second game one more frame, then waits so that no write of its own is still
    // running when the test ends.
    again.Frame(0.0f);
    SaveSystem::WaitForWrites();
}

// The factory is already running when a test body starts, so there is no StartNewGame call here.
class PlacingSound : public testing::FloorFixture {};

// Placing a machine cuts off an effect still sounding and plays effect 1.
TEST_F(PlacingSound, PlacingAMachinePlaysItsEffectThroughTheSource) {
    ASSERT_NE(fm->SMInstance, nullptr);
    AudioSource& source = *fm->SMInstance->_AudioSourceEffekts;
    fm->SMInstance->PlayClipEffekt(kSoundCoin);
    // Compared as a difference, since the source may have been stopped before this point.
    const std::int32_t stopsBefore = source.stops();
    PlaceAt(1, {2, 10});
    EXPECT_EQ(source.clip, kSoundMachinePlaced);
    EXPECT_EQ(source.stops(), stopsBefore + 1);
    EXPECT_EQ(audio.played.back(), kSoundMachinePlaced);
}

} // namespace
} // namespace akk
