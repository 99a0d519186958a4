/*
 * Reads a tune preset and renders it to stereo samples. Parse works in a fixed order, because each
 * part refers to the one before: instruments, then channels that point at them by index, then
 * patterns whose steps are read against a channel, then the order that lays the patterns end to
 * end. The result is a flat list of notes timed in beats, which Seconds, Describe and Render walk.
 * A note's pitches are MIDI numbers on a plain channel but indexes into the kit on a kit channel,
 * so readers of them have to check ch.kit first.
 */
#include "platform/audio/Tune.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/audio/Notes.h"

namespace ff {

namespace {

// One word of a channel's text. The pitches are filled for a Note only, with more than one for a
// chord, and velocity scales the loudness of them all.
struct Step {
    enum Kind { Note, Hold, Rest } kind = Rest;
    std::vector<int> pitches;
    float velocity = 1.f;
};

// Splits at any white space, line breaks included. A "|" standing alone is dropped and takes no
// time, so "C4 | E4" is two steps.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        if (w != "|") words.push_back(w);
    return words;
}

// Keeps empty parts and returns at least one: "C4+" gives "C4" and "", so a stray separator
// reaches the caller's lookup and is not silently lost.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// Turns the text into one Step per word, stopping at the first bad one. Step numbers in the
// messages start at 1 and do not count bar lines.
bool ParseSteps(const std::string& text, const TuneChannel& ch, PresetReader& r, std::vector<Step>& out) {
    out.clear();
    auto words = SplitWords(text);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        Step step;
        if (w == ".") {
            step.kind = Step::Rest;
        } else if (w == "-") {
            step.kind = Step::Hold;
        } else {
            step.kind = Step::Note;
            std::string body = w;
            // The loudness follows the chord and holds for all of it: "C4+E4:0.5" plays both notes
            // at 0.5.
            if (auto colon = w.find(':'); colon != std::string::npos) {
                body = w.substr(0, colon);
                std::string vel = w.substr(colon + 1);
                char* end = nullptr;
                double v = std::strtod(vel.c_str(), &end);
                // The number has to use up the whole text, so "C4:" and "C4:0.5x" are both
                // refused.
                if (vel.empty() || *end != '\0' || v < 0 || v > 4)
                    return r.Fail("step " + std::to_string(i + 1) + ": \"" + w + "\" has a bad loudness after ':'");
                step.velocity = float(v);
            }
            for (const std::string& part : Split(body, '+')) {
                if (!ch.kit.empty()) {
                    auto hit = std::find_if(ch.kit.begin(), ch.kit.end(), [&](const KitHit& k) { return k.key == part; });
                    if (hit == ch.kit.end())
                        return r.Fail("step " + std::to_string(i + 1) + ": \"" + part + "\" is not a key of the kit");
                    // The position in the kit stands in for a pitch, so the kit must keep its
                    // order once steps have been read.
                    step.pitches.push_back(int(hit - ch.kit.begin()));
                } else {
                    auto midi = notes::Parse(part);
                    if (!midi)
                        return r.Fail("step " + std::to_string(i + 1) + ": \"" + part +
                                      "\" is not a note (C4, F#3, Bb2), '-', '.' or '|'");
                    step.pitches.push_back(*midi);
                }
            }
        }
        out.push_back(std::move(step));
    }
    return true;
}

// Fills both effects and leaves their wet level alone when a block is absent. A block without a
// "mix" gets a level above 0, so naming an effect is enough to turn it on.
bool ParseEffects(const PresetJson& json, PresetReader& r, ReverbParams& reverb, EchoParams& echo, double tempo) {
    if (auto it = json.find("reverb"); it != json.end()) {
        auto s = r.At("reverb");
        if (!r.ExpectObject(*it)) return false;
        r.CheckKeys(*it, {"mix", "size", "damp"});
        reverb.mix = float(r.Number(*it, "mix", 0.3, 0, 2));
        reverb.size = float(r.Number(*it, "size", reverb.size, 0, 1));
        reverb.damp = float(r.Number(*it, "damp", reverb.damp, 0, 1));
    }
    if (auto it = json.find("echo"); it != json.end()) {
        auto s = r.At("echo");
        if (!r.ExpectObject(*it)) return false;
        r.CheckKeys(*it, {"mix", "beats", "feedback"});
        echo.mix = float(r.Number(*it, "mix", 0.5, 0, 2));
        // Beats become seconds here, which is why the tempo has to be read first: 0.75 beats at
        // 120 give 0.375 s.
        echo.seconds = float(r.Number(*it, "beats", 0.75, 0.01, 16) * 60.0 / tempo);
        echo.feedback = float(r.Number(*it, "feedback", echo.feedback, 0, 0.9));
    }
    return r.ok();
}

}  // namespace

std::optional<Tune> Tune::Parse(const PresetJson& json, PresetReader& r) {
    Tune t;
    r.CheckKeys(json, {"type", "tempo", "stepsPerBeat", "beatsPerBar", "loop", "peak", "reverb", "echo",
                       "instruments", "channels", "patterns", "order"});
    // The lower bound keeps the tempo away from 0, as beat lengths are found by dividing by it.
    t.tempo_ = r.Number(json, "tempo", 120, 20, 400);
    const double defaultSteps = r.Number(json, "stepsPerBeat", 4, 0.0625, 16);
    t.beatsPerBar_ = int(r.Number(json, "beatsPerBar", 4, 1, 16));
    t.loop_ = r.Bool(json, "loop", true);
    t.peak_ = float(r.Number(json, "peak", t.peak_, 0.01, 0.99));
    if (!ParseEffects(json, r, t.reverb_, t.echo_, t.tempo_)) return std::nullopt;

    // Instruments, in file order, so one may build on another defined above it.
    std::map<std::string, Instrument> byName;
    {
        auto it = json.find("instruments");
        auto s = r.At("instruments");
        if (it == json.end() || !it->is_object() || it->empty()) {
            r.Fail("expected an object of named instruments");
            return std::nullopt;
        }
        for (auto in = it->begin(); in != it->end(); ++in) {
            auto si = r.At(in.key());
            Instrument inst;
            if (!ParseInstrument(in.value(), r, byName, inst)) return std::nullopt;
            byName[in.key()] = inst;
            t.instrumentNames_.push_back(in.key());
            // Names and instruments are pushed in pairs, so an index found in one list fits the
            // other.
            t.instruments_.push_back(std::move(inst));
        }
    }
    // Gives the position of a name among the instruments read so far, or -1 when it is unknown;
    // the callers turn that into an error.
    auto instrumentIndex = [&](const std::string& name) {
        auto found = std::find(t.instrumentNames_.begin(), t.instrumentNames_.end(), name);
        return found == t.instrumentNames_.end() ? -1 : int(found - t.instrumentNames_.begin());
    };

    // Channels.
    {
        auto it = json.find("channels");
        auto s = r.At("channels");
        if (it == json.end() || !it->is_array() || it->empty()) {
            r.Fail("expected a list of channels");
            return std::nullopt;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            auto si = r.At(i);
            const auto& cj = (*it)[i];
            if (!r.ExpectObject(cj)) return std::nullopt;
            r.CheckKeys(cj, {"name", "instrument", "kit", "stepsPerBeat", "transpose", "volume", "pan", "gate", "arp",
                             "echo", "reverb"});
            TuneChannel ch;
            ch.name = r.String(cj, "name", "");
            if (ch.name.empty()) {
                r.Fail("a channel needs a \"name\"");
                return std::nullopt;
            }
            // Patterns find their channels by name, so a second one of the same name could never
            // be reached.
            for (auto& other : t.channels_)
                if (other.name == ch.name) {
                    r.Fail("a second channel named \"" + ch.name + "\"");
                    return std::nullopt;
                }
            ch.stepsPerBeat = r.Number(cj, "stepsPerBeat", defaultSteps, 0.0625, 16);
            ch.transpose = int(r.Number(cj, "transpose", 0, -48, 48));
            ch.volume = float(r.Number(cj, "volume", 1, 0, 4));
            ch.pan = float(r.Number(cj, "pan", 0, -1, 1));
            ch.gate = float(r.Number(cj, "gate", 1, 0.05, 1));
            ch.arpBeats = float(r.Number(cj, "arp", 0, 0, 4));
            ch.echoSend = float(r.Number(cj, "echo", 0, 0, 2));
            ch.reverbSend = float(r.Number(cj, "reverb", 0, 0, 2));
            if (auto kit = cj.find("kit"); kit != cj.end()) {
                auto sk = r.At("kit");
                if (!kit->is_object() || kit->empty()) {
                    r.Fail("expected an object of kit keys");
                    return std::nullopt;
                }
                for (auto k = kit->begin(); k != kit->end(); ++k) {
                    auto skk = r.At(k.key());
                    // These characters have a meaning in the step text. A key "hi+hat" would be
                    // split into a chord of "hi" and "hat" and never match.
                    if (k.key().empty() || k.key().find_first_of("+:.-| ") != std::string::npos) {
                        r.Fail("a kit key must be a word without '+', ':', '.', '-' or '|'");
                        return std::nullopt;
                    }
                    KitHit hit;
                    hit.key = k.key();
                    if (k->is_string()) {
                        hit.instrument = instrumentIndex(k->get<std::string>());
                    } else if (k->is_object()) {
                        r.CheckKeys(*k, {"instrument", "note", "volume"});
                        hit.instrument = instrumentIndex(r.String(*k, "instrument", ""));
                        if (auto n = k->find("note"); n != k->end()) {
                            auto midi = n->is_string() ? notes::Parse(n->get<std::string>()) : std::nullopt;
                            if (!midi) {
                                auto sn = r.At("note");
                                r.Fail("expected a note name such as \"C2\"");
                                return std::nullopt;
                            }
                            hit.midi = *midi;
                        }
                        hit.volume = float(r.Number(*k, "volume", 1, 0, 4));
                    }
                    if (hit.instrument < 0) {
                        r.Fail("expected the name of an instrument of this tune");
                        return std::nullopt;
                    }
                    ch.kit.push_back(std::move(hit));
                }
            } else {
                std::string name = r.String(cj, "instrument", "");
                ch.instrument = instrumentIndex(name);
                if (ch.instrument < 0) {
                    auto sn = r.At("instrument");
                    r.Fail(name.empty() ? "a channel needs an \"instrument\" or a \"kit\""
                                        : "no instrument \"" + name + "\" in this tune");
                    return std::nullopt;
                }
            }
            if (!r.ok()) return std::nullopt;
            t.channels_.push_back(std::move(ch));
        }
    }

    // Patterns: per channel its steps, checked against the channel's kit or as notes.
    struct Pattern {
        // Length of the longest channel in the pattern, which sets how far the order moves on.
        double beats = 0;
        // One slot per channel of the tune, in the same order. An empty slot means the pattern
        // does not name that channel.
        std::vector<std::optional<std::vector<Step>>> channels;
    };
    std::map<std::string, Pattern> patterns;
    {
        auto it = json.find("patterns");
        auto s = r.At("patterns");
        if (it == json.end() || !it->is_object() || it->empty()) {
            r.Fail("expected an object of named patterns");
            return std::nullopt;
        }
        for (auto p = it->begin(); p != it->end(); ++p) {
            auto sp = r.At(p.key());
            if (!r.ExpectObject(p.value())) return std::nullopt;
            Pattern pattern;
            pattern.channels.resize(t.channels_.size());
            for (auto c = p->begin(); c != p->end(); ++c) {
                // Keys that begin with an underscore are passed over before the channel lookup, so
                // they need not name a channel or hold text.
                if (!c.key().empty() && c.key()[0] == '_') continue;
                auto sc = r.At(c.key());
                auto ch = std::find_if(t.channels_.begin(), t.channels_.end(),
                                       [&](const TuneChannel& x) { return x.name == c.key(); });
                if (ch == t.channels_.end()) {
                    r.Fail("no channel \"" + c.key() + "\"");
                    return std::nullopt;
                }
                if (!c->is_string()) {
                    r.Fail("expected the channel's steps as text");
                    return std::nullopt;
                }
                std::vector<Step> steps;
                if (!ParseSteps(c->get<std::string>(), *ch, r, steps)) return std::nullopt;
                // 16 steps at 4 per beat last 4 beats, so channels with different step sizes can
                // share a pattern.
                pattern.beats = std::max(pattern.beats, steps.size() / ch->stepsPerBeat);
                pattern.channels[size_t(ch - t.channels_.begin())] = std::move(steps);
            }
            if (pattern.beats <= 0) {
                r.Fail("the pattern has no steps");
                return std::nullopt;
            }
            // A shorter channel repeats when it fits a whole number of times; otherwise it is a slip.
            for (size_t ci = 0; ci < t.channels_.size(); ++ci) {
                auto& steps = pattern.channels[ci];
                if (!steps || steps->empty()) continue;
                double own = steps->size() / t.channels_[ci].stepsPerBeat;
                // With a pattern of 4 beats, 8 steps at 4 per beat last 2 beats and fit 2 times. 3
                // such steps last 0.75 beats and fit 5.33 times, which brings the warning. The
                // small tolerance absorbs rounding in the divisions.
                double times = pattern.beats / own;
                if (std::fabs(times - std::round(times)) > 1e-6) {
                    auto sc = r.At(t.channels_[ci].name);
                    r.Warn("lasts " + std::to_string(own) + " beats, the pattern " + std::to_string(pattern.beats) +
                           "; the rest of the pattern is silent");
                    continue;
                }
                // The copy is needed because a vector cannot insert a range of its own elements:
                // growing may move them, and the end would shift with each round.
                std::vector<Step> once = *steps;
                for (int k = 1; k < int(std::round(times)); ++k) steps->insert(steps->end(), once.begin(), once.end());
            }
            patterns[p.key()] = std::move(pattern);
        }
    }

    // The order: lays the patterns end to end and turns steps into notes.
    auto order = json.find("order");
    {
        auto s = r.At("order");
        if (order == json.end() || !order->is_array() || order->empty()) {
            r.Fail("expected a list of pattern names");
            return std::nullopt;
        }
    }
    // Holds indexes into notes_, as pointers would break when the list grows. The values live on
    // from one pattern to the next, so a "-" at the start of a pattern lengthens the last note of
    // the one before.
    std::vector<int> open(t.channels_.size(), -1);  // the note each channel is holding
    double at = 0;
    for (size_t i = 0; i < order->size(); ++i) {
        auto s = r.At("order");
        auto si = r.At(i);
        const auto& name = (*order)[i];
        auto found = name.is_string() ? patterns.find(name.get<std::string>()) : patterns.end();
        if (found == patterns.end()) {
            r.Fail(name.is_string() ? "no pattern \"" + name.get<std::string>() + "\"" : "expected a pattern name");
            return std::nullopt;
        }
        const Pattern& p = found->second;
        for (size_t ci = 0; ci < t.channels_.size(); ++ci) {
            const double stepBeats = 1.0 / t.channels_[ci].stepsPerBeat;
            const auto& steps = p.channels[ci];
            if (!steps) {
                // A channel the pattern leaves out is silent for its length, so a later hold must
                // not lengthen a note from before the gap.
                open[ci] = -1;
                continue;
            }
            for (size_t k = 0; k < steps->size(); ++k) {
                const Step& st = (*steps)[k];
                if (st.kind == Step::Hold) {
                    // At 4 steps per beat "C4 - -" makes one note that grows from 0.25 to 0.75
                    // beats. A hold after a rest, or with nothing before it, stays silent.
                    if (open[ci] >= 0) t.notes_[size_t(open[ci])].lengthBeats += stepBeats;
                } else if (st.kind == Step::Rest) {
                    open[ci] = -1;
                } else {
                    TuneNote n;
                    n.channel = int(ci);
                    // In a pattern that begins at beat 4, step index 6 at 4 steps per beat starts
                    // at beat 5.5.
                    n.startBeat = at + k * stepBeats;
                    n.lengthBeats = stepBeats;
                    n.pitches = st.pitches;
                    n.velocity = st.velocity;
                    open[ci] = int(t.notes_.size());
                    t.notes_.push_back(std::move(n));
                }
            }
            // A channel that stopped short of the pattern's end (a slip warned above) lets go.
            if (steps->size() * stepBeats < p.beats - 1e-9) open[ci] = -1;
        }
        at += p.beats;
    }
    t.beats_ = at;
    // Sorting has to wait until the loop is done, since open refers to notes by index. Being
    // stable, it keeps notes of the same beat in the order they were added. Render takes its seeds
    // from the final positions, so a change of order here changes the seeds too.
    std::stable_sort(t.notes_.begin(), t.notes_.end(),
                     [](const TuneNote& a, const TuneNote& b) { return a.startBeat < b.startBeat; });
    // Catches values that were refused along the way without an early return.
    if (!r.ok()) return std::nullopt;
    return t;
}

// A loop lasts exactly its beats, 16 beats at 120 being 8 s, and its tails wrap round. Otherwise
// the end moves out to the note that rings longest, which need not be the last one to start.
double Tune::Seconds() const {
    const double secPerBeat = 60.0 / tempo_;
    double end = beats_ * secPerBeat;
    if (loop_) return end;
    for (const TuneNote& n : notes_) {
        const TuneChannel& ch = channels_[size_t(n.channel)];
        // The gate is the held part of the note: 1 beat at 120 with a gate of 0.5 is held for 0.25
        // s, and the release follows that.
        double gate = n.lengthBeats * secPerBeat * ch.gate;
        for (int p : n.pitches) {
            int inst = ch.kit.empty() ? ch.instrument : ch.kit[size_t(p)].instrument;
            end = std::max(end, n.startBeat * secPerBeat + instruments_[size_t(inst)].Seconds(gate));
        }
    }
    if (reverb_.mix > 0) end += 0.4 + 1.6 * reverb_.size;
    return end;
}

// Writes one line per note in order of time. Plain notes are shown after the channel's transpose,
// kit hits by their key.
std::string Tune::Describe() const {
    std::ostringstream out;
    char line[160];
    for (const TuneNote& n : notes_) {
        const TuneChannel& ch = channels_[size_t(n.channel)];
        std::string what;
        for (size_t i = 0; i < n.pitches.size(); ++i) {
            if (i) what += "+";
            what += ch.kit.empty() ? notes::Name(n.pitches[i] + ch.transpose) : ch.kit[size_t(n.pitches[i])].key;
        }
        // Bars and beats count from 1: start beat 5.5 with 4 beats per bar is bar 2, beat 2.50.
        int bar = int(n.startBeat / beatsPerBar_) + 1;
        double beat = std::fmod(n.startBeat, beatsPerBar_) + 1;
        std::snprintf(line, sizeof line, "bar %3d beat %5.2f  %-8s %-16s %.2f beats\n", bar, beat, ch.name.c_str(),
                      what.c_str(), n.lengthBeats);
        out << line;
    }
    return out.str();
}

// Notes go dry into the mix and, by each channel's send levels, into separate echo and reverb
// buses. Every note has to be on the buses before the effects run over them once.
PcmBuffer Tune::Render() const {
    const double secPerBeat = 60.0 / tempo_;
    const size_t frames = size_t(std::llround(Seconds() * kSampleRate));
    StereoMix mix(frames);
    const bool anyEcho = echo_.mix > 0 && std::any_of(channels_.begin(), channels_.end(),
                                                      [](const TuneChannel& c) { return c.echoSend > 0; });
    const bool anyReverb = reverb_.mix > 0 && std::any_of(channels_.begin(), channels_.end(),
                                                          [](const TuneChannel& c) { return c.reverbSend > 0; });
    // An unused bus stays empty, so the flag has to be tested before anything is mixed into it.
    std::vector<float> echoBus(anyEcho ? mix.samples.size() : 0, 0.f);
    std::vector<float> reverbBus(anyReverb ? mix.samples.size() : 0, 0.f);
    std::vector<float> scratch;

    // Sounds one pitch through all layers of an instrument. Each layer is rendered once into the
    // shared scratch buffer, then mixed into up to three places with the same pan and start.
    auto play = [&](const TuneChannel& ch, const Instrument& inst, double startBeat, double hz, double gate, float gain,
                    uint32_t seed) {
        size_t start = size_t(std::llround(startBeat * secPerBeat * kSampleRate));
        for (size_t li = 0; li < inst.layers.size(); ++li) {
            const VoiceParams& v = inst.layers[li];
            VoiceNote note{hz, gate, gain, seed * 31u + uint32_t(li)};
            RenderVoice(v, note, scratch);
            // The sum can leave the range, so a channel at 0.8 with a layer at 0.5 ends up at 1.
            float pan = std::clamp(ch.pan + v.pan, -1.f, 1.f);
            MixMono(scratch, 1.f, pan, mix.samples, start, loop_);
            if (anyEcho && ch.echoSend > 0) MixMono(scratch, ch.echoSend, pan, echoBus, start, loop_);
            if (anyReverb && ch.reverbSend > 0) MixMono(scratch, ch.reverbSend, pan, reverbBus, start, loop_);
        }
    };

    for (size_t ni = 0; ni < notes_.size(); ++ni) {
        const TuneNote& n = notes_[ni];
        const TuneChannel& ch = channels_[size_t(n.channel)];
        // Seeds come from the note's position only, so the same tune gets the same ones on every
        // render. The product may wrap, which is well defined for unsigned numbers.
        const uint32_t seed = uint32_t(ni) * 2654435761u + 12345u;
        if (!ch.kit.empty()) {
            for (int k : n.pitches) {
                const KitHit& hit = ch.kit[size_t(k)];
                // Kit hits sound at the pitch set in the kit; the channel's transpose is not
                // applied to them.
                play(ch, instruments_[size_t(hit.instrument)], n.startBeat, notes::ToHz(hit.midi),
                     n.lengthBeats * secPerBeat * ch.gate, ch.volume * hit.volume * n.velocity, seed + uint32_t(k));
            }
            continue;
        }
        const Instrument& inst = instruments_[size_t(ch.instrument)];
        if (ch.arpBeats > 0 && n.pitches.size() > 1) {
            // A chord broken into a run of its notes, round and round for as long as it is held.
            int count = std::max(1, int(std::floor(n.lengthBeats / ch.arpBeats + 1e-6)));
            for (int i = 0; i < count; ++i) {
                int pitch = n.pitches[size_t(i) % n.pitches.size()] + ch.transpose;
                // The gate works on each arp step here, not on the whole chord, so a small gate
                // leaves gaps between the notes of the run.
                play(ch, inst, n.startBeat + i * ch.arpBeats, notes::ToHz(pitch), ch.arpBeats * secPerBeat * ch.gate,
                     ch.volume * n.velocity, seed + uint32_t(i) * 977u);
            }
            continue;
        }
        // The notes of a chord start together, each at full volume, so a chord is louder than a
        // single note until the peak is set.
        for (size_t p = 0; p < n.pitches.size(); ++p)
            play(ch, inst, n.startBeat, notes::ToHz(n.pitches[p] + ch.transpose), n.lengthBeats * secPerBeat * ch.gate,
                 ch.volume * n.velocity, seed + uint32_t(p) * 7u);
    }
    // Both effects add into the mix from their own bus, so the echo's repeats get no reverb.
    if (anyEcho) ApplyEcho(echo_, echoBus, mix.samples, loop_);
    if (anyReverb) ApplyReverb(reverb_, reverbBus, mix.samples, loop_);
    // The peak is set last because the effects raise the level; doing it earlier would let them go
    // past it.
    mix.NormaliseTo(peak_);
    return PcmBuffer::FromMix(mix);
}

}  // namespace ff
