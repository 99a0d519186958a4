/*
 * Maps resource paths to atlases and references to sprites. Both Find overloads end in Atlas,
 * which loads a path on first use and remembers the result, even a failure. Create and Reload
 * change existing atlases in place, so sprite pointers held elsewhere stay good.
 */
#include "platform/render/SpriteLibrary.h"

#include "platform/core/Log.h"

namespace ff {

SpriteLibrary::SpriteLibrary(Engine& engine) : engine_(engine) {}

SpriteAtlas* SpriteLibrary::Atlas(std::string_view path) {
    if (auto it = atlases_.find(path); it != atlases_.end()) return it->second.get();
    std::string key(path);
    auto atlas = std::make_unique<SpriteAtlas>(key, nextId_++);
    const Resources& res = engine_.resources();
    // A failed load is stored as null, so later calls neither read the disk nor log again.
    if (!atlas->Load(res.FilePath(key, ".png"), res.FilePath(key, ".json"))) atlas.reset();
    return atlases_.emplace(std::move(key), std::move(atlas)).first->second.get();
}

SpriteAtlas& SpriteLibrary::Create(std::string_view path, SurfacePtr rgba, float pixelsPerUnit) {
    auto& slot = atlases_[std::string(path)];
    if (!slot) slot = std::make_unique<SpriteAtlas>(std::string(path), nextId_++);
    // The size is read before the surface is moved away.
    int w = rgba ? rgba->w : 0, h = rgba ? rgba->h : 0;
    slot->SetImage(std::move(rgba));
    slot->AddFrame("", {0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit);
    return *slot;
}

const Sprite* SpriteLibrary::Find(std::string_view reference) {
    size_t colon = reference.rfind(':');
    size_t slash = reference.rfind('/');
    // A colon before the last slash belongs to the path, so only one after it starts a frame name.
    if (colon == std::string_view::npos || (slash != std::string_view::npos && colon < slash))
        return Find(reference, "");
    return Find(reference.substr(0, colon), reference.substr(colon + 1));
}

const Sprite* SpriteLibrary::Find(std::string_view atlasPath, std::string_view frame) {
    if (atlasPath.empty()) return nullptr;
    SpriteAtlas* atlas = Atlas(atlasPath);
    const Sprite* s = atlas ? atlas->Find(frame) : nullptr;
    if (!s && atlas) {
        std::string ref = std::string(atlasPath) + ":" + std::string(frame);
        if (reportedMissing_.emplace(ref, true).second)
            Log::Error("sprite \"" + std::string(frame) + "\" is not in the atlas " + std::string(atlasPath));
    }
    return s;
}

void SpriteLibrary::Reload() {
    const Resources& res = engine_.resources();
    for (auto& [path, atlas] : atlases_) {
        if (!atlas) continue;
        // An atlas whose PNG is absent, such as one made by Create, keeps its image.
        if (res.Exists(path, ".png")) atlas->Load(res.FilePath(path, ".png"), res.FilePath(path, ".json"));
    }
}

}  // namespace ff
