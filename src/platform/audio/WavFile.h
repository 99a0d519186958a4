#pragma once
/// Writes a clip's samples as a 16-bit stereo WAV file, for listening to presets outside the game.
#include <string>

#include "platform/audio/Pcm.h"

namespace ff {

/// False (logged) when the file cannot be written.
bool WriteWav(const std::string& path, const PcmBuffer& pcm);

}  // namespace ff
