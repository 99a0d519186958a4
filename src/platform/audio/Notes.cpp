/*
 * Converts between note names, MIDI numbers and frequencies.
 */
#include "platform/audio/Notes.h"

#include <cmath>

namespace ff::notes {

std::optional<int> Parse(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Semitones above C; octaves turn over at C, so A and B sit at the top with 9 and 11.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit must remain. The length is tested first, so "C#" fails before name[i] is
    // read past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    if (negative) {
        if (octave != 1) return std::nullopt;
        octave = -1;
    }
    // "Bb2" gives (2 + 1) * 12 + 10 = 46.
    return (octave + 1) * 12 + semitone;
}

std::string Name(int midi) {
    static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Rounds down for negative numbers too: -1 gives octave -2 and step 11, "B-2".
    int octave = (midi >= 0 ? midi / 12 : (midi - 11) / 12) - 1;
    int step = ((midi % 12) + 12) % 12;
    return std::string(kNames[step]) + std::to_string(octave);
}

double ToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

}  // namespace ff::notes
