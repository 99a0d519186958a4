#include "platform/audio/ClipLibrary.h"

#include "platform/audio/AudioDevice.h"

namespace ff {

std::shared_ptr<const AudioClip> ClipLibrary::Get(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (const auto* json = engine_.resources().LoadJson(path))  // logs a missing or broken file itself
        clip = AudioClip::FromPreset(path, *json, engine_.resources().FilePath(path, ".json"));
    clips_.emplace(path, clip);
    // Headless runs never mix, so they never pay for rendering.
    const AudioDevice* device = engine_.FindService<AudioDevice>();
    if (clip && clip->isTune() && device && device->isOpen()) clip->RenderInBackground();
    return clip;
}

void ClipLibrary::Preload(const std::string& path) {
    if (auto clip = Get(path)) clip->RenderInBackground();
}

void ClipLibrary::Clear() {
    clips_.clear();
    engine_.resources().ClearCache();
}

}  // namespace ff
