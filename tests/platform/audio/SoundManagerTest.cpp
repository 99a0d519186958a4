#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

using namespace ff;

namespace {

struct SoundFixture : ::testing::Test {
    test::TestScene t;
    SoundManager& sounds = t.engine().Service<SoundManager>();
    AudioDevice& device = t.engine().Service<AudioDevice>();

    AudioSource* MusicSource(const char* name, double seconds = 20.0) {
        auto* s = t.scene().CreateEntity(name)->AddComponent<AudioSource>();
        s->SetClip(test::ToneClip(name, seconds));
        return s;
    }
    /// Effect entities switched on; finished ones are kept switched off for reuse.
    int TempEntities(bool includeKept = false) {
        int n = 0;
        for (int i = 0; i < t.scene().RootCount(); ++i) {
            Entity* e = t.scene().Root(i);
            n += e->name() == "TempAudio" && (includeKept || e->activeSelf());
        }
        return n;
    }
};

}  // namespace

TEST_F(SoundFixture, MusicVolumeZeroMutesAndRaisingItUnmutes) {
    AudioSource* music = MusicSource("level1");
    sounds.PlayBackgroundMusic(*music);
    sounds.设定音乐音量(0.f);
    EXPECT_TRUE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.f);
    EXPECT_FLOAT_EQ(device.Volume(music->voice()), 0.f);
    EXPECT_TRUE(music->isPlaying());  // muted, not stopped: it comes back where it is

    sounds.设定音乐音量(0.5f);
    EXPECT_FALSE(music->mute());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_FLOAT_EQ(device.Volume(music->voice()), 0.5f);
    EXPECT_FLOAT_EQ(sounds.musicVolume(), 0.5f);

    sounds.设定音乐音量(0.01f);  // only exactly 0 mutes
    EXPECT_FALSE(music->mute());
}

TEST_F(SoundFixture, NewBackgroundMusicStopsTheOldAndTakesTheMusicVolume) {
    sounds.设定音乐音量(0.7f);
    AudioSource* level1 = MusicSource("level1");
    AudioSource* boss = MusicSource("boss");
    sounds.PlayBackgroundMusic(*level1);
    EXPECT_TRUE(level1->isPlaying());
    EXPECT_TRUE(level1->loop());
    EXPECT_FLOAT_EQ(level1->volume(), 0.7f);
    sounds.PlayBackgroundMusic(*boss);
    EXPECT_FALSE(level1->isPlaying());
    EXPECT_TRUE(boss->isPlaying());
    EXPECT_EQ(sounds.backgroundMusic(), boss);
    EXPECT_FLOAT_EQ(device.Volume(boss->voice()), 0.7f);

    // One source switched to another clip, as the level music does: it restarts on the new clip.
    t.StepSeconds(1.f);
    boss->SetClip(test::ToneClip("level2", 20.0));
    sounds.PlayBackgroundMusic(*boss);
    EXPECT_TRUE(boss->isPlaying());
    EXPECT_LT(boss->time(), 0.05);
    EXPECT_EQ(device.ActiveCount(), 1);
}

TEST_F(SoundFixture, MusicSwitchedOffPlaysNothingUntilSwitchedOn) {
    AudioSource* level1 = MusicSource("level1");
    sounds.PlayBackgroundMusic(*level1);
    sounds.SetMusicOn(false);
    EXPECT_FALSE(level1->isPlaying());
    AudioSource* level2 = MusicSource("level2");
    sounds.PlayBackgroundMusic(*level2);
    t.Step();
    EXPECT_EQ(device.ActiveCount(), 0);
    sounds.SetMusicOn(true);  // the last music asked for plays
    EXPECT_TRUE(level2->isPlaying());
    EXPECT_FALSE(level1->isPlaying());
}

TEST_F(SoundFixture, ATuneLoopsAsMusic) {
    auto* source = t.scene().CreateEntity("BackgroundMusic")->AddComponent<AudioSource>();
    source->SetClip(AudioClipRef("Audio/Boss"));
    sounds.PlayBackgroundMusic(*source);
    auto clip = source->ResolvedClip();
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->rendered());  // headless: the music is tracked, never mixed
    t.StepSeconds(float(clip->length()) + 1.f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0, 0.05);
}

TEST_F(SoundFixture, EffectsDoNotDisturbTheMusic) {
    AudioSource* music = MusicSource("level1");
    sounds.设定音乐音量(0.6f);
    sounds.PlayBackgroundMusic(*music);
    t.StepSeconds(0.5f);
    sounds.设定音效音量(0.3f);
    for (int i = 0; i < 40; ++i) sounds.PlaySound(test::ToneClip("hit", 0.2), {1.f, 2.f});
    t.StepSeconds(0.5f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0, 0.05);
    EXPECT_FLOAT_EQ(device.Volume(music->voice()), 0.6f);
}

TEST_F(SoundFixture, AnEffectPlaysAtItsPlaceAndCleansUpAfterItself) {
    sounds.设定音效音量(0.5f);
    AudioSource* s = sounds.PlaySound(test::ToneClip("coin", 0.3), {3.f, 4.f}, false, 0.8f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->entity()->position(), (Vec2{3.f, 4.f}));
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(TempEntities(), 1);
    t.StepSeconds(0.5f);
    EXPECT_EQ(TempEntities(), 0);
    EXPECT_EQ(sounds.ActiveSounds(), 0);

    // The effects volume counts for sounds played after it is set, not for those already going.
    AudioSource* before = sounds.PlaySound(test::ToneClip("loop", 1.0), {}, true);
    sounds.设定音效音量(0.2f);
    AudioSource* after = sounds.PlaySound(test::ToneClip("coin", 1.0), {});
    EXPECT_FLOAT_EQ(before->volume(), 0.5f);
    EXPECT_FLOAT_EQ(after->volume(), 0.2f);
}

TEST_F(SoundFixture, ALoopedEffectRunsUntilStoppedOrDestroyed) {
    AudioSource* tick = sounds.PlaySound(test::ToneClip("tick", 1.0, true), {}, true);
    ASSERT_NE(tick, nullptr);
    t.StepSeconds(3.f);
    EXPECT_TRUE(tick->isPlaying());
    sounds.StopLoopingSound(tick);
    t.Step();
    EXPECT_EQ(TempEntities(), 0);
    EXPECT_EQ(device.ActiveCount(), 0);

    // The time necklace's way: it destroys the source it was given; the sound ends with it.
    Ref<AudioSource> necklace = sounds.PlaySound(test::ToneClip("tick", 1.0, true), {}, true);
    t.StepSeconds(1.5f);
    t.scene().Destroy(necklace.get());
    t.Step(2);
    EXPECT_FALSE(necklace);
    EXPECT_EQ(device.ActiveCount(), 0);
    EXPECT_EQ(TempEntities(), 0);
}

TEST_F(SoundFixture, EffectsSwitchedOffPlayNothing) {
    sounds.SetSfxOn(false);
    EXPECT_EQ(sounds.PlaySound(test::ToneClip("coin", 0.3), {}), nullptr);
    EXPECT_EQ(device.ActiveCount(), 0);
    EXPECT_EQ(sounds.PlaySound(AudioClipRef(), {}), nullptr);
    sounds.SetSfxOn(true);
    EXPECT_EQ(sounds.PlaySound(AudioClipRef(), {}), nullptr);
    EXPECT_NE(sounds.PlaySound(AudioClipRef("Audio/Coin"), {}), nullptr);
}

// The manager lives with the engine: its settings hold when the scene is loaded again.
TEST(SoundManager, SettingsOutliveTheScene) {
    test::TestScene t;
    auto& sounds = t.engine().Service<SoundManager>();
    auto* music = t.scene().CreateEntity("Music")->AddComponent<AudioSource>();
    music->SetClip(test::ToneClip("m", 10.0));
    sounds.PlayBackgroundMusic(*music);
    sounds.设定音乐音量(0.25f);
    sounds.设定音效音量(0.75f);
    sounds.PlaySound(test::ToneClip("loop", 1.0), {}, true);
    t.engine().scenes().LoadScene(0);
    t.Step(2);
    EXPECT_EQ(sounds.backgroundMusic(), nullptr);
    EXPECT_EQ(sounds.ActiveSounds(), 0);
    EXPECT_EQ(t.engine().Service<AudioDevice>().ActiveCount(), 0);
    EXPECT_FLOAT_EQ(sounds.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds.sfxVolume(), 0.75f);
}

// A fight plays the same hit many times a second: a finished effect's entity plays the next one.
TEST_F(SoundFixture, AFinishedEffectIsReusedForTheNextSound) {
    auto hit = test::ToneClip("hit", 0.2);
    Ref<AudioSource> first = sounds.PlaySound(hit, {1.f, 1.f});
    ASSERT_TRUE(first);
    t.StepSeconds(0.4f);
    EXPECT_FALSE(first->entity()->activeSelf());
    EXPECT_EQ(sounds.IdleSounds(), 1);
    EXPECT_EQ(device.ActiveCount(), 0);

    sounds.设定音效音量(0.5f);
    AudioSource* second = sounds.PlaySound(hit, {5.f, 6.f}, false, 0.5f);
    EXPECT_EQ(second, first.get());
    EXPECT_TRUE(second->entity()->activeSelf());
    EXPECT_EQ(second->entity()->position(), (Vec2{5.f, 6.f}));
    EXPECT_FLOAT_EQ(second->volume(), 0.25f);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_LT(second->time(), 0.05);
    EXPECT_EQ(device.ActiveCount(), 1);  // played once, not once on waking and once more
    EXPECT_EQ(sounds.IdleSounds(), 0);
    EXPECT_EQ(TempEntities(true), 1);

    // Another clip on a kept entity plays that clip, looped when asked.
    t.StepSeconds(0.4f);
    AudioSource* loop = sounds.PlaySound(test::ToneClip("tick", 0.2, true), {}, true);
    EXPECT_EQ(loop, first.get());
    EXPECT_EQ(loop->clip().path(), "tick");
    t.StepSeconds(1.f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(sounds.ActiveSounds(), 1);
}

// What is kept stays bounded however many sounds one frame asked for, and goes with its scene.
TEST_F(SoundFixture, KeptEffectsAreBoundedAndGoWithTheirScene) {
    auto hit = test::ToneClip("hit", 0.1);
    for (int i = 0; i < SoundManager::kMaxIdle + 20; ++i) sounds.PlaySound(hit, {});
    t.StepSeconds(0.3f);
    EXPECT_EQ(sounds.IdleSounds(), SoundManager::kMaxIdle);
    EXPECT_EQ(sounds.ActiveSounds(), 0);
    t.Step();
    EXPECT_EQ(TempEntities(true), SoundManager::kMaxIdle);

    // A steady stream reuses what is kept: no entity is made.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 10; ++i) sounds.PlaySound(hit, {});
        t.StepSeconds(0.3f);
    }
    EXPECT_EQ(TempEntities(true), SoundManager::kMaxIdle);

    Ref<Entity> kept = sounds.PlaySound(hit, {})->entity();
    t.engine().scenes().LoadScene(0);
    t.Step();
    EXPECT_FALSE(kept);
    EXPECT_EQ(sounds.IdleSounds(), 0);
    EXPECT_EQ(sounds.ActiveSounds(), 0);
    AudioSource* fresh = sounds.PlaySound(hit, {});  // made in the new scene
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->entity()->scene(), &t.scene());
    EXPECT_TRUE(fresh->isPlaying());
}

// A looped sound stopped goes back to be kept; stopping it again, or stopping all loops, leaves
// the sound that reused its entity alone.
TEST_F(SoundFixture, StoppingALoopKeepsItsEntityAndAStaleStopIsHarmless) {
    AudioSource* tick = sounds.PlaySound(test::ToneClip("tick", 1.0, true), {}, true);
    AudioSource* coin = sounds.PlaySound(test::ToneClip("coin", 5.0), {});
    sounds.StopLoopingSound(tick);
    EXPECT_FALSE(tick->isPlaying());
    EXPECT_FALSE(tick->entity()->activeSelf());
    EXPECT_EQ(sounds.IdleSounds(), 1);
    sounds.StopLoopingSound(tick);
    EXPECT_EQ(sounds.IdleSounds(), 1);

    AudioSource* again = sounds.PlaySound(test::ToneClip("tick", 1.0, true), {}, true);
    EXPECT_EQ(again, tick);
    sounds.StopAllLoopingSounds();
    EXPECT_FALSE(again->isPlaying());
    EXPECT_TRUE(coin->isPlaying());  // a one-shot is not a loop
    AudioSource* other = sounds.PlaySound(test::ToneClip("bell", 5.0), {});
    EXPECT_EQ(other, tick);
    sounds.StopAllLoopingSounds();
    EXPECT_TRUE(other->isPlaying());
    t.Step();
    EXPECT_EQ(sounds.ActiveSounds(), 2);
}

// Effects switched off stop the kept-to-be sounds too; they are reused once effects come back.
TEST_F(SoundFixture, EffectsSwitchedOffPutEveryEffectAway) {
    AudioSource* a = sounds.PlaySound(test::ToneClip("a", 5.0), {});
    AudioSource* b = sounds.PlaySound(test::ToneClip("b", 5.0, true), {}, true);
    sounds.SetSfxOn(false);
    t.Step();
    EXPECT_EQ(sounds.ActiveSounds(), 0);
    EXPECT_EQ(sounds.IdleSounds(), 2);
    EXPECT_EQ(TempEntities(), 0);
    sounds.SetSfxOn(true);
    AudioSource* c = sounds.PlaySound(test::ToneClip("b", 5.0), {});
    EXPECT_TRUE(c == a || c == b);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_FALSE(c->loop());
}
