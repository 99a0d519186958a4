#pragma once
/// Tree assets by resource path ("Behaviors/M_1_1" is assets/Behaviors/M_1_1.xml), parsed once
/// and shared by every enemy that runs them. A file that is missing or refused is logged once
/// and remembered as bad, so a room full of enemies of that kind does not repeat the error.
/// An engine service; it parses against the engine's task registry.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/core/Engine.h"

namespace ff {

class BehaviorTaskRegistry;

class BehaviorTreeLibrary : public EngineService {
public:
    explicit BehaviorTreeLibrary(Engine& engine);

    /// The asset of `path`, or null when it cannot be read or is refused.
    std::shared_ptr<const BehaviorTreeAsset> Load(const std::string& path);
    /// Parses `xml` as the file of `path` and caches it there (tools and tests).
    std::shared_ptr<const BehaviorTreeAsset> Put(const std::string& path, std::string_view xml);
    /// Forgets every asset; instances already built keep theirs.
    void Clear() { cache_.clear(); }

private:
    Engine& engine_;
    BehaviorTaskRegistry& registry_;
    std::map<std::string, std::shared_ptr<const BehaviorTreeAsset>, std::less<>> cache_;  // null: bad
};

}  // namespace ff
