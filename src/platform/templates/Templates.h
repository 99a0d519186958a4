#pragma once
/// The template service: loads templates by resource path (parsed and validated once, then
/// cached), clones them into the scene, clones live entity trees, and builds scenes from scene
/// files. Reach it with `engine.Service<Templates>()`. It owns the templates; the scene owns the
/// entities it builds.
///
/// A clone is built inactive, every component gets all its fields and references, an optional
/// `configure` callback runs on the root, and only then is the root activated as the template
/// says, so the first Awake already sees the whole tree set up. The root of a clone is named
/// "<name>(Clone)". A template that does not load (missing file, bad JSON, unknown component type
/// or field, wrong value type, unknown layer, bad reference path, a template that includes
/// itself) is logged once, naming the file and the key, and Instantiate returns null.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Template.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Templates : public EngineService {
public:
    /// Runs on the built root after fields are set and before any Awake or OnEnable.
    using Configure = std::function<void(Entity& root)>;

    struct Options {
        Entity* parent = nullptr;
        /// The scene to build in when there is no parent; default the active scene.
        Scene* scene = nullptr;
        /// World position of the root; default the template's position (local to the parent).
        std::optional<Vec2> position;
        Configure configure;
    };

    static constexpr int kMaxIncludeDepth = 16;  // templates including templates
    static constexpr int kMaxTreeDepth = 64;     // nesting of children in one tree

    explicit Templates(Engine& engine);
    ~Templates() override;

    /// The template at `path` ("Enemy/M_1_3" is assets/Enemy/M_1_3.json), or null when it does
    /// not load (logged once). The same path returns the same Template.
    const Template* Load(const std::string& path);

    Entity* Instantiate(const std::string& path, Entity* parent = nullptr);
    Entity* Instantiate(const Template& t, Entity* parent = nullptr);
    Entity* Instantiate(const std::string& path, Vec2 position, Entity* parent = nullptr);
    Entity* Instantiate(const Template& t, Vec2 position, Entity* parent = nullptr);
    Entity* Instantiate(const std::string& path, Entity* parent, const Configure& configure);
    Entity* Instantiate(const Template& t, Entity* parent, const Configure& configure);
    Entity* Instantiate(const std::string& path, const Options& options);
    Entity* Instantiate(const Template& t, const Options& options);

    /// Clones a live entity tree through the registry (every component type must be registered;
    /// an unregistered one is logged by name and nothing is cloned). References inside the tree
    /// point at the clone's own parts; references to outside objects are kept.
    Entity* Clone(const Entity& live, Entity* parent = nullptr);

    /// Builds the entities of a scene file ({"entities": [ nodes ]}) into `scene`, names as
    /// written. False (logged, nothing built) when the file does not load.
    bool BuildScene(Scene& scene, const std::string& path);
    /// The parsed scene file at `path`, or null (logged) when it does not load; cached like
    /// templates. For reading a scene's settings without building it.
    const Template* LoadScene(const std::string& path);

    /// Parses template JSON given in code (tools, tests); `file` names it in messages. Not cached.
    std::unique_ptr<Template> Parse(const Json& json, const std::string& file);

    /// A clone's name without one trailing "(Clone)": "Coin(Clone)" is "Coin".
    static std::string BaseName(std::string_view name);

    Engine& engine() const { return engine_; }
    ComponentRegistry& registry() const { return registry_; }

private:
    friend class TemplateParser;
    std::unique_ptr<Template> LoadFile(const std::string& path);
    bool Validate(const Template& t);
    std::vector<Entity*> Build(const Template& t, Scene& scene, const Options& options, bool cloneName, bool activate);

    Engine& engine_;
    ComponentRegistry& registry_;
    std::unordered_map<std::string, std::unique_ptr<Template>> cache_;  // null: known bad
    std::unordered_map<std::string, std::unique_ptr<Template>> scenes_;
    std::vector<std::string> loading_;  // paths being loaded, to catch a template including itself
    std::unique_ptr<Scene> scratch_;    // validation builds go here and never wake
};

}  // namespace ff
