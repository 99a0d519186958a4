#pragma once
/// Registers the audio components with the template registry, so templates can carry them:
///     {"type": "AudioSource", "clip": "Audio/Tick", "loop": true, "volume": 0.6}
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace ff
