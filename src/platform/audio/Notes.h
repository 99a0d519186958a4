#pragma once
/// Note names and pitches of the tracker: "C4" is middle C (MIDI 60), "A4" is 440 Hz, sharps
/// with '#', flats with 'b' ("F#3", "Bb2"), octaves -1 to 9.
#include <optional>
#include <string>
#include <string_view>

namespace ff::notes {

/// The MIDI number of a note name, or nothing when it is not one.
std::optional<int> Parse(std::string_view name);
/// "C#4" for 61; sharps only.
std::string Name(int midi);
/// Frequency in Hz of a (possibly fractional) MIDI number, equal temperament on A4 = 440 Hz.
double ToHz(double midi);

}  // namespace ff::notes
