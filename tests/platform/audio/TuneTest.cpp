#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/Notes.h"
#include "platform/audio/Tune.h"
#include "platform/core/Log.h"

using namespace ff;

namespace {

std::optional<Tune> ParseTune(const std::string& text, PresetReader& r) {
    return Tune::Parse(PresetJson::parse(text), r);
}

int Midi(const char* n) { return notes::Parse(n).value(); }

}  // namespace

// Steps become notes: holds lengthen, rests end, chords and drum hits stack, a shorter channel
// repeats, and a hold at the start of a pattern carries the note on from the one before.
TEST(Tune, StepsBecomeNotes) {
    PresetReader r("t.json");
    auto tune = ParseTune(R"({"type": "tune", "tempo": 120, "stepsPerBeat": 1,
        "instruments": {"i": {"wave": "sine"}, "k": {"wave": "noise", "oneShot": true}},
        "channels": [{"name": "m", "instrument": "i"}, {"name": "d", "kit": {"k": "k", "h": "k"}}],
        "patterns": {"A": {"m": "C4 - . E4+G4:0.5", "d": "k k+h"}, "B": {"m": "- D4 | . ."}},
        "order": ["A", "B"]})", r);
    ASSERT_TRUE(tune) << r.error();
    EXPECT_DOUBLE_EQ(tune->beats(), 8.0);
    EXPECT_DOUBLE_EQ(tune->Seconds(), 4.0);

    std::vector<const TuneNote*> melody, drums;
    for (auto& n : tune->notes()) (n.channel == 0 ? melody : drums).push_back(&n);
    ASSERT_EQ(melody.size(), 3u);
    EXPECT_EQ(melody[0]->pitches, std::vector<int>{Midi("C4")});
    EXPECT_DOUBLE_EQ(melody[0]->lengthBeats, 2.0);
    EXPECT_EQ(melody[1]->pitches, (std::vector<int>{Midi("E4"), Midi("G4")}));
    EXPECT_DOUBLE_EQ(melody[1]->startBeat, 3.0);
    EXPECT_DOUBLE_EQ(melody[1]->lengthBeats, 2.0);  // held over into pattern B
    EXPECT_FLOAT_EQ(melody[1]->velocity, 0.5f);
    EXPECT_DOUBLE_EQ(melody[2]->startBeat, 5.0);
    // "k k+h" fills the four beats of A twice; B has no drums.
    ASSERT_EQ(drums.size(), 4u);
    EXPECT_DOUBLE_EQ(drums[3]->startBeat, 3.0);
    EXPECT_EQ(drums[3]->pitches, (std::vector<int>{0, 1}));
    EXPECT_NE(tune->Describe().find("bar   1 beat  4.00  m        E4+G4"), std::string::npos) << tune->Describe();
}

TEST(Tune, AChannelThatDoesNotFitItsPatternWarns) {
    LogCapture log;
    PresetReader r("t.json");
    auto tune = ParseTune(R"({"type": "tune", "stepsPerBeat": 1, "instruments": {"i": {}},
        "channels": [{"name": "a", "instrument": "i"}, {"name": "b", "instrument": "i"}],
        "patterns": {"A": {"a": "C4 D4 E4 F4", "b": "C3 C3 C3"}}, "order": ["A"]})", r);
    ASSERT_TRUE(tune) << r.error();
    EXPECT_TRUE(log.Contains("t.json: /patterns/A/b: lasts 3", LogLevel::Warning));
}

// The tail of the last note of a looping tune rings on into its first beat, so the loop has no
// seam; the same tune not looping is longer by that tail instead.
TEST(Tune, ALoopingTuneWrapsItsTailsRoundToTheStart) {
    const char* text = R"({"type": "tune", "tempo": 60, "stepsPerBeat": 1, "loop": %s,
        "instruments": {"i": {"wave": "sine", "sustain": 1, "release": 0.5}},
        "channels": [{"name": "a", "instrument": "i"}],
        "patterns": {"A": {"a": ". . . C5"}}, "order": ["A"]})";
    char looped[1024], once[1024];
    std::snprintf(looped, sizeof looped, text, "true");
    std::snprintf(once, sizeof once, text, "false");
    PresetReader r("t.json");
    auto loop = ParseTune(looped, r);
    auto single = ParseTune(once, r);
    ASSERT_TRUE(loop && single) << r.error();
    PcmBuffer a = loop->Render();
    EXPECT_EQ(a.frames(), size_t(4 * kSampleRate));
    int start = 0;
    for (size_t f = 0; f < size_t(kSampleRate / 10); ++f) start = std::max(start, std::abs(int(a.samples[2 * f])));
    EXPECT_GT(start, 3000) << "the release did not wrap to the start";
    EXPECT_NEAR(single->Seconds(), 4.5, 1e-3);
    PcmBuffer b = single->Render();
    int head = 0;
    for (size_t f = 0; f < size_t(kSampleRate / 10); ++f) head = std::max(head, std::abs(int(b.samples[2 * f])));
    EXPECT_EQ(head, 0);
}
