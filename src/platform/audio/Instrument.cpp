/*
 * Builds instruments from preset JSON and works out how long their notes ring. ParseInstrument
 * accepts a list of layers or a single voice, which may start as a copy of an earlier instrument,
 * and leaves the voice values to ParseVoice. After a false return the output may be empty or
 * partly filled, so it must not be used.
 */
#include "platform/audio/Instrument.h"

#include <algorithm>

namespace ff {

double Instrument::Seconds(double gate) const {
    double longest = 0;
    for (auto& v : layers) longest = std::max(longest, v.Seconds(gate));
    return longest;
}

bool ParseInstrument(const PresetJson& json, PresetReader& r, const std::map<std::string, Instrument>& known,
                     Instrument& out) {
    if (!r.ExpectObject(json)) return false;
    out.layers.clear();
    if (auto it = json.find("layers"); it != json.end()) {
        // In this form a "base" or a voice value beside "layers" only draws a warning and has no
        // effect.
        r.CheckKeys(json, {"layers"});
        auto s = r.At("layers");
        if (!it->is_array() || it->empty()) return r.Fail("expected a list of voices");
        for (size_t i = 0; i < it->size(); ++i) {
            auto si = r.At(i);
            VoiceParams v;
            if (!ParseVoice((*it)[i], r, v)) return false;
            out.layers.push_back(std::move(v));
        }
        return true;
    }
    VoiceParams v;
    if (auto b = json.find("base"); b != json.end()) {
        auto s = r.At("base");
        if (!b->is_string()) return r.Fail("expected the name of an instrument defined above");
        auto found = known.find(b->get<std::string>());
        if (found == known.end()) return r.Fail("no instrument \"" + b->get<std::string>() + "\" defined above");
        // This check also guarantees that layers[0] exists below.
        if (found->second.layers.size() != 1) return r.Fail("a base must be a single voice");
        v = found->second.layers[0];
    }
    if (!ParseVoice(json, r, v, {"base"})) return false;
    out.layers.push_back(std::move(v));
    return true;
}

}  // namespace ff
