#pragma once
/// The engine's sprite atlases, loaded by resource path on first use and kept for the engine's
/// life (sprites handed out stay valid). A sprite is named "atlasPath:frame" ("Sprites/Dungeon:floor_0");
/// a bare atlas path names its sprite "" (a PNG without sheet). Missing or broken files are logged
/// once and answer null.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/render/SpriteAtlas.h"

namespace ff {

class SpriteLibrary : public EngineService {
public:
    explicit SpriteLibrary(Engine& engine);

    /// The atlas at `path` (no extension), loaded on first use; null if it cannot be read.
    SpriteAtlas* Atlas(std::string_view path);
    /// An atlas made in memory under `path` (tests, generated pictures); replaces one of that path.
    SpriteAtlas& Create(std::string_view path, SurfacePtr rgba, float pixelsPerUnit = 16.f);
    /// "atlasPath:frame" or "atlasPath"; null (logged once) if missing.
    const Sprite* Find(std::string_view reference);
    const Sprite* Find(std::string_view atlasPath, std::string_view frame);
    /// Reads every loaded atlas again from disk (artists' live edits).
    void Reload();

private:
    Engine& engine_;
    int nextId_ = 1;
    std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases_;  // null: known bad
    std::map<std::string, bool, std::less<>> reportedMissing_;
};

}  // namespace ff
