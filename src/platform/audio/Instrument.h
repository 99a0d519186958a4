#pragma once
/// A playable instrument of a tune: one voice, or several voices layered on each note (a kick's
/// thump and click, a lead with a sub an octave down). Written in a tune file as a voice object,
/// or as {"layers": [voice, ...]}; {"base": "other", ...} starts from another single-voice
/// instrument of the same file and changes some of its values.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Voice.h"

namespace ff {

struct Instrument {
    std::vector<VoiceParams> layers;

    /// Seconds from the start of a note held `gate` seconds to the end of its last layer.
    double Seconds(double gate) const;
};

/// Reads one instrument; `known` holds the instruments read before it (for "base").
bool ParseInstrument(const PresetJson& json, PresetReader& reader, const std::map<std::string, Instrument>& known,
                     Instrument& out);

}  // namespace ff
