/*
 * Drives audio sources by stepping a test engine's time, and compares what a source reports with
 * what the device's voice table holds. Play and PlayOneShot take voices from the device, and
 * stopping, switching off or destroying the source must give them back. The clips are tones of
 * known length, so the expected positions follow from the seconds stepped. The last two tests turn
 * to the device: what gives way when its voices run out, and playback through an open mixer.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace ff;

namespace {

// Members are built in the order written, so t must stay first: the others come from its scene and
// engine.
struct SourceFixture : ::testing::Test {
    test::TestScene t;
    Entity* speaker = t.scene().CreateEntity("Speaker");
    AudioSource* source = speaker->AddComponent<AudioSource>();
    AudioDevice& device = t.engine().Service<AudioDevice>();
};

}  // namespace

TEST_F(SourceFixture, AClipPlaysToItsEndAndALoopGoesRound) {
    source->SetClip(test::ToneClip("half", 0.5));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    t.StepSeconds(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3, 0.02);
    t.StepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.ActiveCount(), 0);

    source->SetLoop(true);
    source->Play();
    t.StepSeconds(1.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5);
    // 1.2 s of a 0.5 s loop is two full rounds and 0.2 s more, so time() is the place within the
    // clip, not the total played.
    EXPECT_NEAR(source->time(), 0.2, 0.03);
}

TEST_F(SourceFixture, SoundRunsOnRealTimeWhileTheGameIsPaused) {
    source->SetClip(test::ToneClip("half", 0.5));
    source->Play();
    // Game time stands still from here, so the 0.5 s clip can only end because 0.7 s of real time
    // go by.
    t.time().timeScale = 0;
    t.StepSeconds(0.7f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceFixture, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->SetClip(test::ToneClip("one", 1.0));
    source->Play();
    t.StepSeconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    double at = source->time();
    // Twice the clip's length passes, so a voice that went on counting while paused would have
    // moved or ended.
    t.StepSeconds(2.f);
    EXPECT_DOUBLE_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    t.StepSeconds(0.3f);
    EXPECT_NEAR(source->time(), at + 0.3, 0.02);
    source->Play();  // Play starts over
    EXPECT_DOUBLE_EQ(source->time(), 0.0);
}

TEST_F(SourceFixture, VolumeAndMuteReachWhatPlaysNow) {
    source->SetClip(test::ToneClip("one", 1.0));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(test::ToneClip("blip", 1.0), 0.5f);
    // voice() is the clip's voice, not that of the one-shot started after it, so this reads 0.8
    // and not 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(device.Volume(source->voice()), 0.8f);
    source->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(device.Volume(source->voice()), 0.4f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(device.Volume(source->voice()), 0.f);
    EXPECT_TRUE(source->isPlaying());  // muted is still playing
    source->SetMute(false);
    EXPECT_FLOAT_EQ(device.Volume(source->voice()), 0.4f);
    // A value above the range is cut to 1 rather than ignored, which would have left 0.4.
    source->SetVolume(7.f);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
}

TEST_F(SourceFixture, OneShotsPlayOverTheClipAndStopWithIt) {
    source->SetClip(test::ToneClip("music", 5.0));
    source->Play();
    // Kept so that, once the one-shots have ended, the test can tell that the remaining voice is
    // the music.
    VoiceHandle music = source->voice();
    source->PlayOneShot(test::ToneClip("blip", 0.1));
    source->PlayOneShot(test::ToneClip("blip", 0.1));
    EXPECT_EQ(device.ActiveCount(source), 3);
    t.StepSeconds(0.2f);
    EXPECT_EQ(device.ActiveCount(source), 1);
    EXPECT_TRUE(device.IsActive(music));
    source->PlayOneShot(test::ToneClip("blip", 1.0));
    source->Stop();
    EXPECT_EQ(device.ActiveCount(source), 0);
}

TEST_F(SourceFixture, DisablingOrDestroyingStopsEverything) {
    source->SetClip(test::ToneClip("music", 5.0));
    source->Play();
    speaker->SetActive(false);
    // Read without a step in between: switching the entity off must silence it at once. Destroying
    // it below is checked only after a step.
    EXPECT_EQ(device.ActiveCount(), 0);
    source->Play();  // not active: nothing
    EXPECT_EQ(device.ActiveCount(), 0);
    speaker->SetActive(true);  // play on awake: enabling plays the clip
    EXPECT_TRUE(source->isPlaying());
    t.scene().Destroy(speaker);
    t.Step();
    EXPECT_EQ(device.ActiveCount(), 0);
}

TEST_F(SourceFixture, PlayOnAwakeOnlyWhenAsked) {
    Entity* e = t.scene().CreateEntity("Quiet");
    // Switched off before the source is added, so that the clip and the flag are in place when the
    // source is first enabled.
    e->SetActive(false);
    auto* quiet = e->AddComponent<AudioSource>();
    quiet->SetClip(test::ToneClip("music", 5.0));
    quiet->SetPlayOnAwake(false);
    e->SetActive(true);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(SourceFixture, PitchChangesSpeedAndLength) {
    source->SetClip(test::ToneClip("one", 1.0));
    source->SetPitch(2.f);
    source->Play();
    t.StepSeconds(0.3f);
    // At pitch 2 the clip runs twice as fast: 0.3 s of real time is 0.6 s of clip, and the 0.55 s
    // in total would be 1.1 s, past its end.
    EXPECT_NEAR(source->time(), 0.6, 0.04);
    t.StepSeconds(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

// All voices busy: the oldest sound that would end by itself gives way; loops are never cut.
TEST(AudioDevice, ABusyTableMakesRoomByTheOldestOneShot) {
    test::TestScene t;
    auto& device = t.engine().Service<AudioDevice>();
    auto clip = test::ToneClip("blip", 5.0);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < AudioDevice::kVoices; ++i) voices.push_back(device.Play({clip, 1.f, 1.f, i == 0, 1.f, nullptr}));
    EXPECT_EQ(device.ActiveCount(), AudioDevice::kVoices);
    VoiceHandle extra = device.Play({clip, 1.f, 1.f, false, 1.f, nullptr});
    EXPECT_TRUE(extra.valid());
    EXPECT_TRUE(device.IsActive(voices[0]));   // the loop stays
    EXPECT_FALSE(device.IsActive(voices[1]));  // the oldest one-shot went
    EXPECT_TRUE(device.IsActive(voices[2]));

    // The table holds one loop and kVoices - 1 one-shots here, so this many new loops push out
    // every one-shot and leave nothing that may be cut. The next request then gets an invalid
    // handle and a warning.
    for (int i = 1; i < AudioDevice::kVoices; ++i) EXPECT_TRUE(device.Play({clip, 1.f, 1.f, true, 1.f, nullptr}).valid());
    LogCapture log;
    EXPECT_FALSE(device.Play({clip, 1.f, 1.f, false, 1.f, nullptr}).valid());
    EXPECT_TRUE(log.Contains("voices loop", LogLevel::Warning));
}

// With SDL's dummy driver there is a real mixer: the clip goes through SDL_mixer and the same
// table says what plays.
TEST(AudioDevice, PlaysThroughTheMixerWhenOpen) {
    // Set before the scene exists, because SDL reads the variable when its audio is started.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TestScene t;
    auto& device = t.engine().Service<AudioDevice>();
    if (!device.Open()) GTEST_SKIP() << "no dummy audio driver";
    EXPECT_TRUE(device.isOpen());
    auto* source = t.scene().CreateEntity("Speaker")->AddComponent<AudioSource>();
    source->SetClip(test::ToneClip("tone", 0.3));
    source->SetPitch(1.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    t.Step();
    EXPECT_TRUE(source->isPlaying());
    // Closed while the tone is still going. At pitch 1.5 the 0.3 s clip lasts 0.2 s, so after
    // another 0.5 s the source must report its end even with the mixer gone.
    device.Close();
    EXPECT_FALSE(device.isOpen());
    t.StepSeconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
}
