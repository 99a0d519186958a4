/*
 * Checks the game's own presets from the assets folder: that the expected sounds exist, render
 * alike each time, keep to their scales and can be written out as a WAV file. Clips come from the
 * library of a test scene by resource path, without the file extension. Reading a preset and
 * rendering it are separate steps, and the samples are made only when pcm() is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Notes.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "support/TestScene.h"
#include "support/TempPath.h"

using namespace ff;

namespace {

// Turns each JSON file directly in the Audio folder into a resource path, so Coin.json becomes
// "Audio/Coin"; subfolders are not entered. A directory iterator gives no fixed order, so the list
// is sorted to make runs alike.
std::vector<std::string> PresetPaths() {
    std::vector<std::string> paths;
    for (auto& e : std::filesystem::directory_iterator(std::string(FF_ASSETS_DIR) + "/Audio"))
        if (e.path().extension() == ".json") paths.push_back("Audio/" + e.path().stem().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

TEST(Presets, TheGameHasItsSounds) {
    test::TestScene t;
    auto& lib = t.engine().Service<ClipLibrary>();
    for (const char* tune : {"Title", "Floor1", "Floor2", "Floor3", "Floor4", "Boss"}) {
        auto clip = lib.Get(std::string("Audio/") + tune);
        ASSERT_TRUE(clip) << tune;
        EXPECT_TRUE(clip->isTune() && clip->loops()) << tune;
        EXPECT_GT(clip->length(), 20.0) << tune;
    }
    for (const char* fx : {"Shot", "EnemyShot", "Hit", "PlayerHurt", "Explosion", "EnemyDeath", "Coin", "Potion",
                           "ChestOpen", "Dash", "Click", "Upgrade", "Award", "Cheer", "Freeze", "Footstep", "Shield",
                           "Fire", "Cannon", "Portal", "Door", "Pickup", "Switch", "Deny", "RoomClear", "PlayerDeath",
                           "ShotSling", "ShotBow", "ShotPistol", "ShotSpore", "ShotStaff", "ShotShotgun", "ShotRifle",
                           "ShotCrossbow", "ShotCannon", "ShotGatling", "ShotMagic", "ShotBoss", "Break", "Impact",
                           "FrostBurst", "Reload", "Empty"}) {
        auto clip = lib.Get(std::string("Audio/") + fx);
        ASSERT_TRUE(clip) << fx;
        // TimeNecklace is kept out of this list and checked below, because it must loop.
        EXPECT_FALSE(clip->loops()) << fx;
    }
    auto necklace = lib.Get("Audio/TimeNecklace");
    ASSERT_TRUE(necklace);
    EXPECT_TRUE(necklace->loops());
}

// Every preset reads without a warning, renders the same bytes twice, is as long as it says,
// is not silence and never reaches full scale.
TEST(Presets, EveryPresetRendersCleanAndTheSameEveryTime) {
    auto paths = PresetPaths();
    // Without this, an empty folder would let the test pass with nothing checked.
    ASSERT_GE(paths.size(), 30u);
    for (const std::string& path : paths) {
        LogCapture log;
        // Two scenes have two libraries, so the second clip is read and rendered on its own and
        // the comparison of samples means something.
        test::TestScene a, b;
        auto first = a.engine().Service<ClipLibrary>().Get(path);
        auto second = b.engine().Service<ClipLibrary>().Get(path);
        ASSERT_TRUE(first && second) << path;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << path << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        // Must come before the call to pcm(), which does the rendering.
        EXPECT_FALSE(first->rendered()) << "rendered before it was asked to";
        const PcmBuffer& pcm = first->pcm();
        EXPECT_EQ(pcm.samples, second->pcm().samples) << path;
        // Length is in seconds, so times the sample rate it gives frames; one frame of difference
        // is allowed for rounding.
        EXPECT_NEAR(double(pcm.frames()), first->length() * kSampleRate, 1.0) << path;
        EXPECT_GT(pcm.Peak(), 3000) << path << " is (nearly) silent";
        EXPECT_LT(pcm.Peak(), 32767) << path << " clips";
    }
}

// The tunes keep to their keys: every note of a melodic channel is in the tune's scale (with the
// borrowed notes each tune's harmony uses), so a slip of a note name shows up here.
TEST(Presets, TunesStayInTheirKeys) {
    struct Case {
        const char* tune;
        std::vector<const char*> notes;
    } cases[] = {
        {"Title", {"A", "B", "C", "D", "E", "F", "G", "G#"}},
        {"Floor1", {"G", "A", "B", "C", "D", "E", "F#"}},
        {"Floor2", {"D", "E", "F", "G", "A", "Bb", "C", "C#"}},
        {"Floor3", {"E", "F#", "G", "A", "B", "C", "D", "F", "D#"}},
        {"Floor4", {"F", "G", "Ab", "Bb", "C", "Db", "Eb", "E"}},
        {"Boss", {"C", "D", "Eb", "F", "G", "Ab", "Bb", "B", "Db"}},
    };
    test::TestScene t;
    for (auto& c : cases) {
        std::set<int> allowed;
        // The octave is dropped by the remainder: the same note an octave higher lies 12 semitones
        // up and gives the same value, so parsing each name in octave 4 covers them all.
        for (const char* n : c.notes) allowed.insert(notes::Parse(std::string(n) + "4").value() % 12);
        auto clip = t.engine().Service<ClipLibrary>().Get(std::string("Audio/") + c.tune);
        ASSERT_TRUE(clip && clip->tune()) << c.tune;
        const Tune& tune = *clip->tune();
        int checked = 0;
        for (const TuneNote& n : tune.notes()) {
            const TuneChannel& ch = tune.channels()[size_t(n.channel)];
            // A kit channel picks instruments by key instead of playing a melody, so its pitches
            // say nothing about the scale.
            if (!ch.kit.empty()) continue;
            for (int p : n.pitches) {
                // The transpose is added so that the sounding pitch is tested: a shift of 12
                // changes nothing, while one of 7 turns a C into a G. The failure message names
                // the pitch before the shift.
                EXPECT_TRUE(allowed.count((p + ch.transpose) % 12))
                    << c.tune << ": " << notes::Name(p) << " in " << ch.name << " at beat " << n.startBeat;
                ++checked;
            }
        }
        // Guards against a tune that passes because hardly any of its notes were looked at.
        EXPECT_GT(checked, 100) << c.tune;
        // Whole bars, so the loop keeps the beat.
        EXPECT_DOUBLE_EQ(std::fmod(tune.beats(), 4.0), 0.0) << c.tune;
    }
}

TEST(Presets, ATuneRendersToAWavFileThatIsMusicNotSilence) {
    test::TestScene t;
    auto clip = t.engine().Service<ClipLibrary>().Get("Audio/Boss");
    ASSERT_TRUE(clip);
    const std::string file = ff::test::TempPath("ff_audio_boss.wav").string();
    ASSERT_TRUE(WriteWav(file, clip->pcm()));

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A plain PCM WAV file has a 44-byte header with the samples right behind it. Bytes 4 to 7
    // hold a size, which the checks below step over.
    ASSERT_EQ(bytes.size(), 44 + clip->pcm().bytes());
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    // Joins two bytes into a sample, low byte first as WAV stores them: 0x34, 0x12 gives 0x1234.
    // The cast to uint8_t matters because char may be signed, and a negative low byte would
    // overwrite the high one.
    auto sampleAt = [&](size_t i) {
        return int16_t(uint16_t(uint8_t(bytes[44 + 2 * i])) | uint16_t(uint8_t(bytes[45 + 2 * i])) << 8);
    };
    const size_t samples = (bytes.size() - 44) / 2;
    int peak = 0;
    double energy = 0;
    int silentSeconds = 0;
    // Left and right samples alternate, so one second is 2 * kSampleRate values. Only whole
    // seconds are visited; a shorter rest at the end counts towards neither the peak nor the
    // energy.
    for (size_t s = 0; s + 2 * kSampleRate <= samples; s += 2 * kSampleRate) {
        double secondEnergy = 0;
        for (size_t i = s; i < s + 2 * kSampleRate; ++i) {
            int v = sampleAt(i);
            peak = std::max(peak, std::abs(v));
            secondEnergy += double(v) * v;
        }
        energy += secondEnergy;
        // Adds one for a second whose root mean square is below 300, about 1 percent of full
        // scale. A gap in the music would be lost in the average over the whole tune, so each
        // second is judged by itself.
        silentSeconds += std::sqrt(secondEnergy / (2 * kSampleRate)) < 300;
    }
    EXPECT_LT(peak, 32767);
    EXPECT_GT(std::sqrt(energy / samples), 2000.0);
    EXPECT_EQ(silentSeconds, 0) << "the music drops out";
    std::filesystem::remove(file);
}
