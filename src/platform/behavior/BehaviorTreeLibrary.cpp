/*
 * Loads tree files through the engine's resources and keeps the parsed result by path, so later
 * requests share one asset.
 */
#include "platform/behavior/BehaviorTreeLibrary.h"

#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

BehaviorTreeLibrary::BehaviorTreeLibrary(Engine& engine)
    : engine_(engine), registry_(engine.Service<BehaviorTaskRegistry>()) {}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeLibrary::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::shared_ptr<const BehaviorTreeAsset> asset;
    if (auto text = engine_.resources().ReadText(path, ".xml"))  // a missing file is logged there
        asset = BehaviorTreeAsset::Parse(*text, path + ".xml", registry_);
    // Null is stored too, which is what stops a bad file from being read and logged again.
    cache_[path] = asset;
    return asset;
}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeLibrary::Put(const std::string& path, std::string_view xml) {
    auto asset = BehaviorTreeAsset::Parse(xml, path + ".xml", registry_);
    // Replaces an earlier entry, even with null when `xml` is refused.
    cache_[path] = asset;
    return asset;
}

}  // namespace ff
