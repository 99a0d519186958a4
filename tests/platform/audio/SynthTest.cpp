#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Notes.h"
#include "platform/audio/SoundEffect.h"
#include "platform/audio/Voice.h"

using namespace ff;

namespace {

// Upward zero crossings per second of a mono signal, skipping the first and last 10%.
double MeasureHz(const std::vector<float>& s) {
    size_t from = s.size() / 10, to = s.size() - s.size() / 10;
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(kSampleRate) / double(last - first) : 0;
}

float PeakOf(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(Notes, NamesAndPitches) {
    struct Case {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Db4", 61}, {"Bb2", 46}, {"B#3", 60}, {"C-1", 0}, {"G9", 127}};
    for (auto& c : cases) {
        auto m = notes::Parse(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(*m, c.midi) << c.name;
    }
    for (const char* bad : {"", "H4", "C", "C10", "c4", "C#", "Cx4", "C-2"}) EXPECT_FALSE(notes::Parse(bad)) << bad;
    EXPECT_DOUBLE_EQ(notes::ToHz(69), 440.0);
    EXPECT_NEAR(notes::ToHz(60), 261.6256, 1e-3);
    EXPECT_EQ(notes::Name(61), "C#4");
    EXPECT_EQ(notes::Name(notes::Parse("Bb2").value()), "A#2");
}

TEST(Voice, EveryWaveSoundsAtThePlayedPitch) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        VoiceParams v;
        v.wave = w;
        v.sustain = 1;
        v.filter = FilterType::LowPass;  // a square's edges would add crossings of their own
        v.cutoff = 600;
        std::vector<float> out;
        RenderVoice(v, {notes::ToHz(69), 0.5, 1.f, 3}, out);
        EXPECT_NEAR(MeasureHz(out), 440.0, 2.0) << int(w);
    }
}

TEST(Voice, TransposeFixedPitchAndSlide) {
    VoiceParams v;
    v.wave = Wave::Sine;
    v.sustain = 1;
    v.transpose = 12;
    std::vector<float> out;
    RenderVoice(v, {220.0, 0.5, 1.f, 1}, out);
    EXPECT_NEAR(MeasureHz(out), 440.0, 2.0);

    v.transpose = 0;
    v.fixedHz = 1000;  // a drum ignores the note it is played at
    RenderVoice(v, {220.0, 0.5, 1.f, 1}, out);
    EXPECT_NEAR(MeasureHz(out), 1000.0, 4.0);

    // An octave slide down over the note ends an octave lower.
    v.fixedHz = 0;
    v.pitchFrom = 0;
    v.pitchTo = -12;
    v.pitchTime = 0.1f;
    RenderVoice(v, {880.0, 0.6, 1.f, 1}, out);
    std::vector<float> tail(out.begin() + kSampleRate * 3 / 10, out.begin() + kSampleRate * 6 / 10);
    EXPECT_NEAR(MeasureHz(tail), 440.0, 3.0);
}

TEST(Voice, EnvelopeShapesLengthAndLoudness) {
    VoiceParams v;
    v.wave = Wave::Sine;
    v.attack = 0.01f;
    v.decay = 0.1f;
    v.sustain = 0.5f;
    v.release = 0.2f;
    std::vector<float> out;
    RenderVoice(v, {440.0, 0.5, 1.f, 1}, out);
    EXPECT_NEAR(v.Seconds(0.5), 0.7, 1e-6);
    EXPECT_EQ(out.size(), size_t(std::ceil(v.Seconds(0.5) * kSampleRate)));
    const size_t ms = kSampleRate / 1000;
    EXPECT_GT(PeakOf(out, 10 * ms, 20 * ms), 0.9f);                     // full after the attack
    EXPECT_NEAR(PeakOf(out, 200 * ms, 400 * ms), 0.5f, 0.02f);          // held at the sustain level
    EXPECT_LT(PeakOf(out, 690 * ms, 700 * ms), 0.01f);                  // released to silence
    EXPECT_LT(std::fabs(out[0]), 1e-3f);                                // no click at the start

    // Sustain 0: the sound ends when it has decayed, however long the note is held.
    v.sustain = 0;
    EXPECT_NEAR(v.Seconds(5.0), 0.11, 1e-6);
    v.oneShot = true;  // and a one-shot rings through its decay even for a short note
    EXPECT_NEAR(v.Seconds(0.01), 0.11, 1e-6);
}

TEST(Voice, NoiseIsSeededNotShared) {
    VoiceParams v;
    v.wave = Wave::Noise;
    v.fixedHz = 22050;
    v.sustain = 1;
    std::vector<float> a, b, c;
    RenderVoice(v, {440.0, 0.1, 1.f, 7}, a);
    RenderVoice(v, {440.0, 0.1, 1.f, 7}, b);
    RenderVoice(v, {440.0, 0.1, 1.f, 8}, c);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_GT(PeakOf(a, 0, a.size()), 0.5f);
}

TEST(SoundEffect, RepeatsAndLoopingTailsWrap) {
    PresetReader r("tick.json");
    auto json = PresetJson::parse(R"({"type": "effect", "loop": true, "length": 0.5, "peak": 0.5,
        "layers": [{"wave": "sine", "note": "A5", "delay": 0.45, "duration": 0.02, "decay": 0.2, "sustain": 0}]})");
    auto fx = SoundEffect::Parse(json, r);
    ASSERT_TRUE(fx) << r.error();
    PcmBuffer pcm = fx->Render();
    ASSERT_EQ(pcm.frames(), size_t(kSampleRate / 2));
    // The tick starts 50 ms before the end and rings on into the start of the next round.
    int startPeak = 0;
    for (size_t f = 0; f < size_t(kSampleRate / 100); ++f) startPeak = std::max(startPeak, std::abs(int(pcm.samples[2 * f])));
    EXPECT_GT(startPeak, 1000);
    EXPECT_NEAR(pcm.Peak(), 0.5 * 32767, 2);

    auto repeated = PresetJson::parse(R"({"type": "effect", "layers": [
        {"wave": "square", "note": "C5", "duration": 0.05, "release": 0.01, "repeat": 3, "repeatEvery": 0.1}]})");
    PresetReader r2("blips.json");
    auto blips = SoundEffect::Parse(repeated, r2);
    ASSERT_TRUE(blips) << r2.error();
    EXPECT_NEAR(blips->Seconds(), 0.2 + 0.06, 1e-4);
}
