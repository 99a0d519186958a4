/*
 * ParseVoice fills a VoiceParams from preset JSON, RenderVoice turns it and one note into mono
 * samples, and MixMono adds such samples to a stereo buffer. Gate, Seconds and RenderVoice build
 * the same Envelope, so the buffer's length matches the point where the sound dies away.
 * RenderVoice leaves pan alone because its output is mono; MixMono takes the pan as an argument.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Notes.h"
#include "platform/audio/Pcm.h"

namespace ff {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// At 44.1 kHz this is about 0.7 ms. Tremolo and the FM index are also refreshed at this pace,
// while the envelope is worked out for each sample.
constexpr int kControlBlock = 32;  // samples between updates of pitch, duty and filter
// Envelope divides by the attack and release times, so neither may be zero. A preset's attack of 0
// becomes a 1 ms ramp.
constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.004f;

struct Envelope {
    double a, d, s, r;

    // Rises in a straight line to 1, then falls along a square curve to s. With a = 0.002, d = 0.1
    // and s = 0.7, t = 0.052 gives u = 0.5 and a level of 0.7 + 0.3 * 0.25 = 0.775.
    double AttackDecay(double t) const {
        if (t < a) return t / a;
        if (d <= 0) return s;
        double u = (t - a) / d;
        if (u >= 1) return s;
        return s + (1 - s) * (1 - u) * (1 - u);
    }
    // The release starts from the level reached at `gate`, so a note let go during its attack or
    // decay does not jump. The cube makes it drop fast: halfway through the release an eighth of
    // that level is left.
    double Level(double t, double gate) const {
        if (t < gate) return AttackDecay(t);
        double u = (t - gate) / r;
        if (u >= 1) return 0;
        double v = 1 - u;
        return AttackDecay(gate) * v * v * v;
    }
};

// The minimum times are applied only here; build envelopes through this function so that lengths
// and levels agree.
Envelope EnvelopeOf(const VoiceParams& v) {
    return {std::max(v.attack, kMinAttack), std::max(v.decay, 0.f), v.sustain, std::max(v.release, kMinRelease)};
}

// `out` is written only on a match, so an unknown name leaves the caller's wave as it was.
bool ReadWave(const std::string& name, Wave& out) {
    static const std::pair<const char*, Wave> kWaves[] = {{"square", Wave::Square}, {"pulse", Wave::Square},
                                                          {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                          {"sine", Wave::Sine},     {"noise", Wave::Noise},
                                                          {"metal", Wave::Metal}};
    for (auto& [n, w] : kWaves)
        if (name == n) {
            out = w;
            return true;
        }
    return false;
}

bool ReadFilter(const std::string& name, FilterType& out) {
    static const std::pair<const char*, FilterType> kTypes[] = {{"none", FilterType::None},
                                                                {"lowpass", FilterType::LowPass},
                                                                {"highpass", FilterType::HighPass},
                                                                {"bandpass", FilterType::BandPass}};
    for (auto& [n, t] : kTypes)
        if (name == n) {
            out = t;
            return true;
        }
    return false;
}

}  // namespace

// A one-shot is held for exactly attack plus decay, then released from the sustain level.
double VoiceParams::Gate(double gate) const {
    if (!oneShot) return gate;
    Envelope env = EnvelopeOf(*this);
    return env.a + env.d;
}

// With the default envelope a note held 0.5 s lasts 0.5 + 0.08 = 0.58 s, plus any delay.
double VoiceParams::Seconds(double gate) const {
    Envelope env = EnvelopeOf(*this);
    gate = Gate(gate);
    double sounding;
    // With no sustain the level is already zero once the decay ends, so a release would only add
    // silent samples. A note let go earlier still has some level left and needs its release
    // counted.
    if (sustain <= 0.f && gate >= env.a + env.d - 1e-9)
        sounding = env.a + env.d;  // decayed to nothing while still held
    else
        sounding = gate + env.r;
    return delay + sounding;
}

// Fields are written as they are read, so a false return can leave `v` partly changed. The number
// and flag reads are not checked one by one; the closing r.ok() answers for them.
bool ParseVoice(const PresetJson& json, PresetReader& r, VoiceParams& v,
                std::initializer_list<std::string_view> extraKeys) {
    if (!r.ExpectObject(json)) return false;
    r.CheckKeys(json, {"wave",      "duty",        "pwmDepth",   "pwmRate",     "volume",    "attack",
                       "decay",     "sustain",     "release",    "transpose",   "freq",      "note",
                       "delay",     "pitchFrom",   "pitchTo",    "pitchTime",   "pitchCurve", "vibrato",
                       "vibratoRate", "vibratoDelay", "tremolo", "tremoloRate", "arpeggio",  "arpStep",
                       "arpLoop",   "filter",      "cutoff",     "cutoffTo",    "cutoffTime", "resonance",
                       "unison",    "detune",      "fmRatio",    "fmIndex",     "fmIndexTo", "fmTime",
                       "pan",       "drive",       "oneShot"},
                extraKeys);
    std::string wave = r.String(json, "wave", "");
    if (!wave.empty() && !ReadWave(wave, v.wave)) {
        auto s = r.At("wave");
        return r.Fail("unknown wave \"" + wave + "\" (square, triangle, saw, sine, noise, metal)");
    }
    v.duty = float(r.Number(json, "duty", v.duty, 0.01, 0.99));
    v.pwmDepth = float(r.Number(json, "pwmDepth", v.pwmDepth, 0, 0.49));
    v.pwmRate = float(r.Number(json, "pwmRate", v.pwmRate, 0, 100));
    v.volume = float(r.Number(json, "volume", v.volume, 0, 4));
    v.attack = float(r.Number(json, "attack", v.attack, 0, 30));
    v.decay = float(r.Number(json, "decay", v.decay, 0, 30));
    v.sustain = float(r.Number(json, "sustain", v.sustain, 0, 1));
    v.release = float(r.Number(json, "release", v.release, 0, 30));
    v.transpose = float(r.Number(json, "transpose", v.transpose, -96, 96));
    v.fixedHz = float(r.Number(json, "freq", v.fixedHz, 0, 30000));
    // Read after "freq", so a note name wins when both keys are present.
    if (json.contains("note")) {
        auto s = r.At("note");
        const auto& n = json["note"];
        auto midi = n.is_string() ? notes::Parse(n.get<std::string>()) : std::nullopt;
        if (!midi) return r.Fail("expected a note name such as \"C4\" or \"F#5\"");
        v.fixedHz = float(notes::ToHz(*midi));
    }
    v.delay = float(r.Number(json, "delay", v.delay, 0, 60));
    v.oneShot = r.Bool(json, "oneShot", v.oneShot);
    v.pitchFrom = float(r.Number(json, "pitchFrom", v.pitchFrom, -96, 96));
    v.pitchTo = float(r.Number(json, "pitchTo", v.pitchTo, -96, 96));
    v.pitchTime = float(r.Number(json, "pitchTime", v.pitchTime, 0, 60));
    std::string curve = r.String(json, "pitchCurve", "");
    // Without a curve name the value already in `v` stays.
    if (curve.empty()) {
    } else if (curve == "linear")
        v.pitchCurve = PitchCurve::Linear;
    else if (curve == "fast")
        v.pitchCurve = PitchCurve::Fast;
    else {
        auto s = r.At("pitchCurve");
        return r.Fail("unknown curve \"" + curve + "\" (linear, fast)");
    }
    v.vibratoDepth = float(r.Number(json, "vibrato", v.vibratoDepth, 0, 24));
    v.vibratoRate = float(r.Number(json, "vibratoRate", v.vibratoRate, 0, 100));
    v.vibratoDelay = float(r.Number(json, "vibratoDelay", v.vibratoDelay, 0, 60));
    v.tremoloDepth = float(r.Number(json, "tremolo", v.tremoloDepth, 0, 1));
    v.tremoloRate = float(r.Number(json, "tremoloRate", v.tremoloRate, 0, 100));
    if (auto it = json.find("arpeggio"); it != json.end()) {
        auto s = r.At("arpeggio");
        if (!it->is_array() || it->empty()) return r.Fail("expected a list of semitone offsets");
        // A given list replaces inherited offsets instead of adding to them.
        v.arpeggio.clear();
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) {
                auto si = r.At(i);
                return r.Fail("expected a number");
            }
            v.arpeggio.push_back((*it)[i].get<float>());
        }
    }
    // The lower limit keeps RenderVoice from dividing by zero when it picks the arpeggio offset.
    v.arpStep = float(r.Number(json, "arpStep", v.arpStep, 0.005, 10));
    v.arpLoop = r.Bool(json, "arpLoop", v.arpLoop);
    std::string filter = r.String(json, "filter", "");
    if (!filter.empty() && !ReadFilter(filter, v.filter)) {
        auto s = r.At("filter");
        return r.Fail("unknown filter \"" + filter + "\" (lowpass, highpass, bandpass)");
    }
    v.cutoff = float(r.Number(json, "cutoff", v.cutoff, 10, 22050));
    // The range leaves out the negative "no sweep" value, so a preset gets a fixed cutoff by
    // omitting the key, not by writing -1. fmIndexTo works the same way.
    v.cutoffTo = float(r.Number(json, "cutoffTo", v.cutoffTo, 10, 22050));
    v.cutoffTime = float(r.Number(json, "cutoffTime", v.cutoffTime, 0, 60));
    v.resonance = float(r.Number(json, "resonance", v.resonance, 0.1, 20));
    // The limit of 4 matches the fixed arrays of oscillators and detune ratios in RenderVoice;
    // raise them together.
    v.unison = int(r.Number(json, "unison", v.unison, 1, 4));
    v.detune = float(r.Number(json, "detune", v.detune, 0, 100));
    v.fmRatio = float(r.Number(json, "fmRatio", v.fmRatio, 0, 32));
    v.fmIndex = float(r.Number(json, "fmIndex", v.fmIndex, 0, 50));
    v.fmIndexTo = float(r.Number(json, "fmIndexTo", v.fmIndexTo, 0, 50));
    v.fmTime = float(r.Number(json, "fmTime", v.fmTime, 0, 60));
    v.pan = float(r.Number(json, "pan", v.pan, -1, 1));
    v.drive = float(r.Number(json, "drive", v.drive, 0, 1));
    return r.ok();
}

// The signal runs from the summed oscillators through filter and drive to envelope, tremolo and
// gain. As the envelope comes after the drive, a fading note gets quieter without its saturation
// changing.
void RenderVoice(const VoiceParams& v, const VoiceNote& note, std::vector<float>& out) {
    const double sr = kSampleRate;
    const double gate = v.Gate(note.gate);
    const double total = v.Seconds(note.gate);
    const size_t frames = size_t(std::ceil(total * sr));
    out.assign(frames, 0.f);
    const size_t first = size_t(v.delay * sr);
    if (first >= frames) return;
    const double sounding = total - v.delay;

    const Envelope env = EnvelopeOf(v);
    const double baseHz = v.fixedHz > 0 ? v.fixedHz : note.hz;
    const int copies = std::max(1, v.unison);
    // The added constants keep the four seeds different even for a note seed of 0; the unsigned
    // products simply wrap.
    Oscillator osc[4] = {
        Oscillator(v.wave, note.seed * 2654435761u + 1u, 0.0),
        Oscillator(v.wave, note.seed * 2246822519u + 7u, 0.37),
        Oscillator(v.wave, note.seed * 3266489917u + 13u, 0.71),
        Oscillator(v.wave, note.seed * 668265263u + 29u, 0.53),
    };
    double detuneRatio[4] = {1, 1, 1, 1};
    // Spreads the copies evenly around the pitch: three copies with a detune of 20 sit at -10, 0
    // and +10 cents. A single copy must skip this, as copies - 1 would be a zero divisor.
    if (copies > 1)
        for (int c = 0; c < copies; ++c) {
            double cents = v.detune * (double(c) / (copies - 1) - 0.5);
            detuneRatio[c] = std::exp2(cents / 1200.0);
        }
    // Copies that drift apart add up in power, not amplitude, so four of them are scaled by 0.5
    // rather than 0.25.
    const float unisonGain = 1.f / std::sqrt(float(copies));

    Filter filter(v.filter);
    const bool sweep = v.cutoffTo > 0;
    // A time of zero spreads the sweep over the whole sound, release included but delay left out.
    const double sweepTime = v.cutoffTime > 0 ? v.cutoffTime : sounding;
    const double fmSweepTime = v.fmTime > 0 ? v.fmTime : sounding;
    double fmPhase = 0;
    const float driveGain = 1.f + v.drive * 9.f;
    // Scales the curve so that an input of 1 still comes out as 1, however strong the drive.
    const float driveNorm = v.drive > 0 ? 1.f / std::tanh(driveGain) : 1.f;
    const float gain = v.volume * note.gain * unisonGain;

    double step = 0, fmStep = 0, fmIndexNow = 0;
    float duty = v.duty, trem = 1.f;
    for (size_t i = first; i < frames; ++i) {
        const double t = double(i - first) / sr;
        // Counted from `first`, so the first pass sets the oscillator step before it is used.
        if ((i - first) % kControlBlock == 0) {
            double semis = v.transpose;
            if (v.pitchTime > 0) {
                double u = std::min(t / v.pitchTime, 1.0);
                // Sliding from 12 to 0 semitones, the halfway point is at 6 when linear but at 1.5
                // when fast, since the shape is then 0.875. After pitchTime the pitch stays at
                // pitchTo.
                double shape = v.pitchCurve == PitchCurve::Linear ? u : 1 - (1 - u) * (1 - u) * (1 - u);
                semis += v.pitchFrom + (v.pitchTo - v.pitchFrom) * shape;
            } else {
                semis += v.pitchFrom;
            }
            if (!v.arpeggio.empty()) {
                // With three offsets and a step of 0.06 s, t = 0.2 gives k = 3: a loop is back at
                // offset 0, otherwise the last offset, 2, is held.
                size_t k = size_t(t / v.arpStep);
                size_t n = v.arpeggio.size();
                semis += v.arpeggio[v.arpLoop ? k % n : std::min(k, n - 1)];
            }
            if (v.vibratoDepth > 0 && t > v.vibratoDelay) {
                double since = t - v.vibratoDelay;
                double fadeIn = std::min(since / 0.15, 1.0);
                semis += v.vibratoDepth * fadeIn * std::sin(kTwoPi * v.vibratoRate * since);
            }
            const double hz = baseHz * std::exp2(semis / 12.0);
            step = hz / sr;
            duty = v.duty + (v.pwmDepth > 0 ? v.pwmDepth * float(std::sin(kTwoPi * v.pwmRate * t)) : 0.f);
            if (v.filter != FilterType::None) {
                double cutoff = v.cutoff;
                if (sweep) {
                    double u = std::min(t / sweepTime, 1.0);
                    // Moves by equal ratios in equal times, as pitch is heard: from 200 to 3200 Hz
                    // the halfway point is 800 Hz.
                    cutoff = v.cutoff * std::pow(double(v.cutoffTo) / v.cutoff, u);
                }
                filter.Set(cutoff, v.resonance, sr);
            }
            if (v.fmRatio > 0) {
                fmStep = step * v.fmRatio;
                double u = std::min(t / fmSweepTime, 1.0);
                double to = v.fmIndexTo >= 0 ? v.fmIndexTo : v.fmIndex;
                fmIndexNow = v.fmIndex + (to - v.fmIndex) * u;
            }
            // Swings between 1 and 1 - depth, starting at full level, so tremolo never makes a
            // note louder.
            if (v.tremoloDepth > 0)
                trem = 1.f - v.tremoloDepth * 0.5f * float(1 - std::cos(kTwoPi * v.tremoloRate * t));
        }
        double pm = 0;
        if (v.fmRatio > 0) {
            // The index is in radians and phases here count whole cycles, hence the division.
            pm = fmIndexNow / kTwoPi * TableSin(fmPhase);
            fmPhase += fmStep;
            // floor is needed because a step can pass a whole cycle: 2000 Hz at ratio 32 advances
            // about 1.45 per sample.
            if (fmPhase >= 1) fmPhase -= std::floor(fmPhase);
        }
        float s = 0.f;
        for (int c = 0; c < copies; ++c) s += osc[c].Next(step * detuneRatio[c], duty, pm);
        s = filter.Process(s);
        if (v.drive > 0) s = std::tanh(s * driveGain) * driveNorm;
        out[i] = s * float(env.Level(t, gate)) * trem * gain;
    }
}

void MixMono(const std::vector<float>& samples, float gain, float pan, std::vector<float>& stereo, size_t startFrame,
             bool wrap) {
    const size_t frames = stereo.size() / 2;
    // Also protects the modulo below from a zero divisor.
    if (frames == 0) return;
    // Maps pan to an angle from 0 to a quarter turn, so the squares of both gains add up to gain
    // squared; the centre gives each side about 0.707.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.7853981633974483f;
    const float gl = std::cos(angle) * gain, gr = std::sin(angle) * gain;
    size_t f = startFrame;
    if (wrap) f %= frames;
    for (float s : samples) {
        // In a wrapped buffer of 10 frames, five samples from frame 8 land on 8, 9, 0, 1 and 2.
        // Sounds longer than the buffer go round again and add to themselves.
        if (f >= frames) {
            if (!wrap) break;
            f = 0;
        }
        stereo[2 * f] += s * gl;
        stereo[2 * f + 1] += s * gr;
        ++f;
    }
}

}  // namespace ff
