/*
 * Loads templates from JSON, tests them with a throw-away build and turns them into live entities.
 * Load answers from a cache; on a miss the file is parsed and Validate runs Build in a scratch
 * scene. Clones, scenes and that test all go through Build, which works in passes: entities first,
 * then components, then field values, and last the position, the configure callback and
 * activation. Clone writes a live tree into a temporary Template and sends it down the same path.
 * Scene files have a cache of their own and get no test build, so their field values are checked
 * when the scene is built.
 */
#include "platform/templates/Templates.h"

#include "platform/core/Log.h"
#include "platform/templates/TemplateParser.h"

namespace ff {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

// Pairs a new entity with the node it came from. The node pointer leads into the template, which
// must therefore stay in place until Build is done.
struct Built {
    const TemplateNode* node;
    Entity* entity;
};

/// Creates the entities of `node`'s subtree under `parent` (the subtree is inactive: the caller
/// made the top inactive first) and lists them parent before children.
void CreateTree(const TemplateNode& node, Entity* e, std::vector<Built>& out) {
    e->SetTag(node.tag);
    e->SetLayer(node.layer);
    e->SetLocalPosition(node.position);
    e->SetLocalRotation(node.rotation);
    e->SetLocalScale(node.scale);
    out.push_back({&node, e});
    for (const TemplateNode& child : node.children) {
        Entity* c = e->scene()->CreateEntity(child.name, e);
        // A child can take its own flag at once because the inactive root above it keeps it from
        // waking; only the root's flag has to wait for the end of Build.
        c->SetActive(child.active);
        CreateTree(child, c, out);
    }
}

// Climbs `up` parents, stopping early at an entity that has none: 0 gives `e` itself, 2 its
// grandparent.
Entity* Ancestor(Entity* e, int up) {
    while (up-- > 0 && e->parent()) e = e->parent();
    return e;
}
}  // namespace

Templates::Templates(Engine& engine) : engine_(engine), registry_(engine.Service<ComponentRegistry>()) {}

Templates::~Templates() = default;

std::string Templates::BaseName(std::string_view name) {
    // The length is compared first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix. Only one suffix goes: "Coin(Clone)(Clone)" becomes "Coin(Clone)".
    if (name.size() >= kCloneSuffix.size() && name.substr(name.size() - kCloneSuffix.size()) == kCloneSuffix)
        name.remove_suffix(kCloneSuffix.size());
    return std::string(name);
}

const Template* Templates::Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
    auto t = LoadFile(path);
    const Template* out = t.get();
    // A failed load is stored as null, so the next call for that path finds the entry and returns
    // null without reading or logging again.
    cache_[path] = std::move(t);
    return out;
}

std::unique_ptr<Template> Templates::LoadFile(const std::string& path) {
    const Json* json = engine_.resources().LoadJson(path);  // logs a missing or malformed file
    if (!json) {
        Log::Error("template \"" + path + "\" did not load");
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    loading_.push_back(path);
    TemplateParser parser(*this, registry_);
    bool ok = false;
    try {
        ok = parser.ParseTemplate(*json, path, path + ".json", *t);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(engine_.resources().FilePath(path, ".json") + ": " + e.what());
    }
    // Reached after a JSON exception too, since the catch above absorbs it; otherwise the path
    // would stay listed as being loaded.
    loading_.pop_back();
    // The test build runs only on a template that parsed, and after the path has left `loading_`.
    if (!ok || !Validate(*t)) {
        Log::Error("template \"" + path + "\" did not load");
        return nullptr;
    }
    return t;
}

// Same parse and test build as LoadFile, but with an empty path and no entry in `loading_` or
// `cache_`; the caller owns the result.
std::unique_ptr<Template> Templates::Parse(const Json& json, const std::string& file) {
    auto t = std::make_unique<Template>();
    TemplateParser parser(*this, registry_);
    bool ok = false;
    try {
        ok = parser.ParseTemplate(json, "", file, *t);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(file + ": " + e.what());
    }
    if (!ok || !Validate(*t)) return nullptr;
    return t;
}

bool Templates::Validate(const Template& t) {
    // A dry build in a scene of our own checks every value and reference; nothing in it ever
    // wakes, since the tree stays inactive and is destroyed at once.
    if (!scratch_) scratch_ = std::make_unique<Scene>(engine_, "(template check)", -1);
    Options options;
    options.scene = scratch_.get();
    std::vector<Entity*> roots = Build(t, *scratch_, options, false, false);
    // An empty list means a failed build, but also a template without roots, so such a template is
    // refused here.
    if (roots.empty()) return false;
    for (Entity* r : roots) scratch_->DestroyImmediate(r);
    return true;
}

// Returns the roots in the template's order. If anything fails, every root made so far is
// destroyed and the list is empty, so the caller never gets a partial tree.
std::vector<Entity*> Templates::Build(const Template& t, Scene& scene, const Options& options, bool cloneName,
                                      bool activate) {
    std::vector<Entity*> roots;
    std::vector<Built> built;
    for (const TemplateNode& node : t.roots()) {
        std::string name = cloneName ? node.name + std::string(kCloneSuffix) : node.name;
        Entity* root = scene.CreateEntity(std::move(name), options.parent);
        root->SetActive(false);  // nothing wakes before every field is set
        CreateTree(node, root, built);
        roots.push_back(root);
    }

    // Every component exists before any field is read, so references can name any of them.
    std::vector<Component*> made;
    bool ok = true;
    for (const Built& b : built)
        for (const ComponentDef& def : b.node->components) {
            std::unique_ptr<Component> c = def.type->create();
            c->SetEnabled(def.enabled);
            Component* raw = b.entity->Attach(std::move(c));
            if (!raw) ok = false;
            // A refused component is stored as null to keep `made` in step with the definitions.
            // With two components on the first entity and one on the second, the slots are 0, 1
            // and 2, whichever of them failed.
            made.push_back(raw);
        }

    FieldReader reader(registry_, this);
    reader.SetExternals(&t.externals_);
    if (t.scene_) reader.SetSceneRoots(&roots);
    size_t k = 0;
    for (const Built& b : built)
        for (const ComponentDef& def : b.node->components) {
            // This loop visits the definitions in the same order as the one that filled `made`, so
            // a running index is enough. It advances before the null check, or every later
            // component would get its neighbour's values.
            Component* c = made[k++];
            if (!c) continue;
            void* object = def.type->asObject(c);
            // Value sets are applied in their stored order, so where two sets hold the same field,
            // the later one is read last.
            for (const ComponentDef::Values& v : def.values) {
                reader.SetFile(v.file, v.pointer);
                // Each set carries its own distance to the entity its references start from:
                // `rootUp` 2 on a grandchild of the root means the root.
                reader.SetRefRoot(Ancestor(b.entity, v.rootUp));
                // Field names are looked up on the first build and the results kept with the
                // template, so later clones skip the search. An unknown name is kept as null to
                // hold its place. The results are matched to the keys by position, so the keys
                // must not change after a build.
                if (v.fieldInfos.size() != v.fields.size()) {
                    v.fieldInfos.clear();
                    for (auto it = v.fields.begin(); it != v.fields.end(); ++it)
                        v.fieldInfos.push_back(def.type->FindField(it.key()));
                }
                size_t n = 0;
                for (auto it = v.fields.begin(); it != v.fields.end(); ++it) {
                    auto s = reader.AtKeptKey(it.key());
                    const FieldInfo* f = v.fieldInfos[n++];
                    if (!f) {
                        reader.Fail("unknown field of " + def.type->name);
                        // Carrying on after an error lets one run report every bad field; the
                        // failure is acted on after the loops.
                        continue;
                    }
                    // A codec that lets a JSON fault through refuses this field, not the whole run.
                    try {
                        f->read(object, it.value(), reader);
                    } catch (const nlohmann::json::exception& e) {
                        reader.Fail(std::string("bad value: ") + e.what());
                    }
                }
            }
        }
    if (!ok || reader.failed()) {
        for (Entity* r : roots) scene.DestroyImmediate(r);
        return {};
    }

    // Set after the fields, as a world position that replaces the template's local one. With more
    // than one root it is ignored, since it would put them all on the same spot.
    if (options.position && roots.size() == 1) roots.front()->SetPosition(*options.position);
    if (options.configure)
        for (Entity* r : roots) options.configure(*r);
    // The configure callback, or an earlier root waking up, may have destroyed a root, hence the
    // check before touching it. Root `i` was made from `t.roots()[i]`, so the index finds its
    // active flag.
    if (activate)
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->IsAlive() && !roots[i]->IsDestroying()) roots[i]->SetActive(t.roots()[i].active);
    return roots;
}

Entity* Templates::Instantiate(const Template& t, const Options& options) {
    // The parent's scene comes first, so `options.scene` counts only without a parent, and the
    // active scene only when neither is given.
    Scene* scene = options.parent ? options.parent->scene() : (options.scene ? options.scene : engine_.activeScene());
    if (!scene) {
        Log::Error("cannot clone \"" + t.name() + "\": there is no scene");
        return nullptr;
    }
    std::vector<Entity*> roots = Build(t, *scene, options, true, true);
    // All roots are built, but only the first is returned.
    return roots.empty() ? nullptr : roots.front();
}

Entity* Templates::Instantiate(const std::string& path, const Options& options) {
    const Template* t = Load(path);
    return t ? Instantiate(*t, options) : nullptr;
}

// This overload and those below only pack their arguments into Options; the work is done by the
// two overloads above that take Options.
Entity* Templates::Instantiate(const std::string& path, Entity* parent) {
    Options o;
    o.parent = parent;
    return Instantiate(path, o);
}

Entity* Templates::Instantiate(const Template& t, Entity* parent) {
    Options o;
    o.parent = parent;
    return Instantiate(t, o);
}

Entity* Templates::Instantiate(const std::string& path, Vec2 position, Entity* parent) {
    Options o;
    o.parent = parent;
    o.position = position;
    return Instantiate(path, o);
}

Entity* Templates::Instantiate(const Template& t, Vec2 position, Entity* parent) {
    Options o;
    o.parent = parent;
    o.position = position;
    return Instantiate(t, o);
}

Entity* Templates::Instantiate(const std::string& path, Entity* parent, const Configure& configure) {
    Options o;
    o.parent = parent;
    o.configure = configure;
    return Instantiate(path, o);
}

Entity* Templates::Instantiate(const Template& t, Entity* parent, const Configure& configure) {
    Options o;
    o.parent = parent;
    o.configure = configure;
    return Instantiate(t, o);
}

namespace {
/// Writes a live subtree as template nodes; false (logged) at an unregistered component type.
bool Snapshot(const Entity& e, int depth, const std::string& pointer, const std::string& file,
              ComponentRegistry& registry, FieldWriter& writer, TemplateNode& out) {
    out.name = e.name();
    out.tag = e.tag();
    out.layer = e.layer();
    out.active = e.activeSelf();
    out.position = e.localPosition();
    out.rotation = e.localRotation();
    out.scale = e.localScale();
    for (size_t i = 0; i < e.components().size(); ++i) {
        const Component& c = *e.components()[i];
        const TypeInfo* type = registry.TypeOf(c);
        if (!type) {
            Log::Error(file + ": component type " + registry.NameOf(typeid(c)) + " on \"" + e.name() +
                       "\" is not registered");
            return false;
        }
        ComponentDef def{type, c.enabled(), {}};
        ComponentDef::Values v;
        // Starts as an object so that a type without fields still yields an empty object rather
        // than a JSON null.
        v.fields = Json::object();
        v.file = file;
        // Gives messages a place in the tree: the second component of the first child is
        // "/children/0/components/1".
        v.pointer = pointer + "/components/" + std::to_string(i);
        // The depth is the number of steps back to the top of the copied tree, so when the clone
        // is built its references are resolved from the clone's own root.
        v.rootUp = depth;
        // `asObject` takes a mutable component; the cast is harmless as long as the result is only
        // read, which the const pointer enforces.
        const void* object = type->asObject(const_cast<Component*>(&c));
        // Every registered field is written, even one that still has its default value.
        for (const FieldInfo& f : type->fields) v.fields[f.name] = f.write(object, writer);
        def.values.push_back(std::move(v));
        out.components.push_back(std::move(def));
    }
    for (int i = 0; i < e.ChildCount(); ++i) {
        TemplateNode child;
        if (!Snapshot(*e.Child(i), depth + 1, pointer + "/children/" + std::to_string(i), file, registry, writer, child))
            return false;
        out.children.push_back(std::move(child));
    }
    return true;
}
}  // namespace

Entity* Templates::Clone(const Entity& live, Entity* parent) {
    Template snap;
    snap.file_ = "clone of \"" + live.name() + "\"";
    FieldWriter writer(registry_, &live);
    TemplateNode root;
    // The snapshot has to finish before the writer is asked whether it failed, because each field
    // write can add an error.
    if (!Snapshot(live, 0, "", snap.file_, registry_, writer, root) || writer.failed()) {
        Log::Error("cannot clone \"" + live.name() + "\"");
        return nullptr;
    }
    snap.roots_.push_back(std::move(root));
    // Taken after the snapshot, when the writer has met every reference. Build hands this list to
    // its reader so the values can find those outside objects again.
    snap.externals_ = writer.externals();
    Options o;
    o.parent = parent;
    // Without a parent the clone goes into the original's scene, not the active one; with a
    // parent, Instantiate uses the parent's scene.
    o.scene = live.scene();
    return Instantiate(snap, o);
}

const Template* Templates::LoadScene(const std::string& path) {
    auto it = scenes_.find(path);
    if (it == scenes_.end()) {
        std::unique_ptr<Template> t;
        if (const Json* json = engine_.resources().LoadJson(path)) {
            t = std::make_unique<Template>();
            TemplateParser parser(*this, registry_);
            bool parsed = false;
            try {
                parsed = parser.ParseScene(*json, path, path + ".json", *t);
            } catch (const nlohmann::json::exception& e) {
                Log::Error(engine_.resources().FilePath(path, ".json") + ": " + e.what());
            }
            // A half-parsed scene is dropped, and the null is cached below just like a file that
            // could not be read.
            if (!parsed) t.reset();
        }
        it = scenes_.emplace(path, std::move(t)).first;
    }
    return it->second.get();
}

bool Templates::BuildScene(Scene& scene, const std::string& path) {
    const Template* t = LoadScene(path);
    if (!t) {
        Log::Error("scene \"" + path + "\" did not load");
        return false;
    }
    Options o;
    o.scene = &scene;
    // A scene without entities is valid and must return here, because an empty list from Build is
    // taken as failure below.
    if (t->roots().empty()) return true;
    // Names stay as written, without the clone suffix, and each root gets its active flag at the
    // end.
    if (Build(*t, scene, o, false, true).empty()) {
        Log::Error("scene \"" + path + "\" was not built");
        return false;
    }
    return true;
}

}  // namespace ff
