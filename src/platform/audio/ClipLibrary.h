#pragma once
/// The clips of the game by resource path: "Audio/Coin" is made from assets/Audio/Coin.json by
/// the synthesiser, once, and shared from then on. A path that is missing or malformed is logged
/// once (naming the file and the fault) and gives no clip from then on. An engine service; it owns
/// the cache, callers share the clips.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace ff {

class ClipLibrary : public EngineService {
public:
    explicit ClipLibrary(Engine& engine) : engine_(engine) {}

    /// The clip of `path`, or null when it cannot be made. With a device open, a tune starts
    /// rendering in the background at once, so it is ready by the time it plays.
    std::shared_ptr<const AudioClip> Get(const std::string& path);
    /// Gets the clip and renders it in the background even without a device (the app shell may
    /// warm the music up before opening one).
    void Preload(const std::string& path);
    /// Forgets every clip (playing voices keep theirs), so edited presets are read again.
    void Clear();
    size_t size() const { return clips_.size(); }

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;  // null: known bad
};

}  // namespace ff
