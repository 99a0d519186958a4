/*
 * Turns parsed JSON into the node tree of a Template, checking keys and types on the way.
 * ParseTemplate and ParseScene set the file on r_ and give each root to ParseNode, which recurses
 * into children and leaves components to ParseComponents. A node with "template" starts as a copy
 * of another template's root, loaded through templates_. Many faults are logged and passed over so
 * that one run reports several, which means a false result can come with a partly filled output.
 */
#include "platform/templates/TemplateParser.h"

#include <algorithm>
#include <optional>

#include "platform/core/Layers.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"

namespace ff {

TemplateParser::TemplateParser(Templates& templates, ComponentRegistry& registry)
    : templates_(templates), registry_(registry), r_(registry, &templates) {}

bool TemplateParser::ParseTemplate(const Json& json, const std::string& path, const std::string& file, Template& out) {
    r_.SetFile(file, "");
    out.path_ = path;
    out.file_ = file;
    out.roots_.clear();
    out.scene_ = false;
    // The root is named after the file unless it says otherwise.
    std::string baseName = file;
    // "Enemy/M_1_3.json" loses its last five characters here and its folder on the next line,
    // leaving "M_1_3". A file called just ".json" keeps its name, as cutting it would leave
    // nothing.
    if (baseName.size() > 5 && baseName.ends_with(".json")) baseName.resize(baseName.size() - 5);
    if (auto slash = baseName.find_last_of('/'); slash != std::string::npos) baseName = baseName.substr(slash + 1);
    TemplateNode root;
    bool ok = ParseNode(json, 0, baseName, root);
    // Added even when parsing failed, because Template::name() and root() take the first element
    // without checking that there is one.
    out.roots_.push_back(std::move(root));
    return ok;
}

// An empty "entities" array is accepted and leaves no roots, so root() and name() must not be
// called on such a result.
bool TemplateParser::ParseScene(const Json& json, const std::string& path, const std::string& file, Template& out) {
    r_.SetFile(file, "");
    out.path_ = path;
    out.file_ = file;
    out.roots_.clear();
    out.scene_ = true;
    if (!json.is_object()) return r_.Fail("expected an object with \"entities\"");
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "entities") {
            auto s = r_.At(it.key());
            ok = r_.Fail("unknown key");
        }
    auto entities = json.find("entities");
    if (entities == json.end()) return r_.Fail("missing \"entities\"");
    auto s = r_.At("entities");
    if (!entities->is_array()) return r_.Fail("expected an array of entities");
    for (size_t i = 0; i < entities->size(); ++i) {
        auto si = r_.At(i);
        TemplateNode node;
        // Each entity starts again at depth 0, so relative reference paths in it begin at that
        // entity.
        if (!ParseNode((*entities)[i], 0, "Entity", node)) ok = false;
        out.roots_.push_back(std::move(node));
    }
    return ok;
}

bool TemplateParser::ParseLayer(const Json& j, int& out) {
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        int layer = Layers::NameToLayer(name);
        if (layer < 0) return r_.Fail("unknown layer \"" + name + "\"");
        out = layer;
        return true;
    }
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        // Checked while still a long long: 4294967296 would narrow to 0 and pass for a valid
        // layer.
        if (v < 0 || v > 31) return r_.Fail("layer out of range 0..31");
        out = int(v);
        return true;
    }
    return r_.Fail("expected a layer name or 0..31");
}

bool TemplateParser::ParseNode(const Json& j, int depth, const std::string& defaultName, TemplateNode& out) {
    if (!j.is_object()) return r_.Fail("expected an object");
    if (depth > Templates::kMaxTreeDepth)
        return r_.Fail("children nest deeper than " + std::to_string(Templates::kMaxTreeDepth));

    bool included = false;
    // Looked up ahead of the key loop because the copy replaces the whole node. Taken in key
    // order, a "name" written before "template" would be lost.
    if (auto t = j.find("template"); t != j.end()) {
        auto s = r_.At("template");
        if (!t->is_string()) return r_.Fail("expected a template path");
        std::string path = t->get<std::string>();
        auto& loading = templates_.loading_;
        // This has to come before Load. With A and B in the list, a request for A is refused with
        // the chain "A -> B -> A".
        if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
            std::string chain;
            for (auto& p : loading) chain += p + " -> ";
            return r_.Fail("\"" + path + "\" includes itself (" + chain + path + ")");
        }
        if (int(loading.size()) >= Templates::kMaxIncludeDepth)
            return r_.Fail("templates include each other deeper than " + std::to_string(Templates::kMaxIncludeDepth));
        const Template* inc = templates_.Load(path);
        if (!inc) return r_.Fail("template \"" + path + "\" did not load");
        // Nodes hold their components and children by value, so the overrides below change this
        // copy and leave the loaded template alone. The included name also stays unless "name" is
        // given.
        out = inc->root();
        included = true;
    } else {
        out.name = defaultName;
    }

    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        auto s = r_.At(key);
        if (key == "template") {
            continue;
        } else if (key == "name") {
            if (v.is_string())
                out.name = v.get<std::string>();
            else
                ok = r_.Fail("expected a string");
        } else if (key == "tag") {
            if (v.is_string())
                out.tag = v.get<std::string>();
            else
                ok = r_.Fail("expected a string");
        } else if (key == "layer") {
            // The call stands left of && so that it runs even when `ok` is already false. The
            // other way round, one fault would hide the later ones and leave their values unread.
            ok = ParseLayer(v, out.layer) && ok;
        } else if (key == "active") {
            ok = FieldCodec<bool>::Read(v, out.active, r_) && ok;
        } else if (key == "position") {
            ok = FieldCodec<Vec2>::Read(v, out.position, r_) && ok;
        } else if (key == "rotation") {
            ok = FieldCodec<float>::Read(v, out.rotation, r_) && ok;
        } else if (key == "scale") {
            ok = FieldCodec<Vec2>::Read(v, out.scale, r_) && ok;
        } else if (key == "components") {
            ok = ParseComponents(v, depth, included, out) && ok;
        } else if (key == "children") {
            if (!v.is_array()) {
                ok = r_.Fail("expected an array of nodes");
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                auto si = r_.At(i);
                TemplateNode child;
                // `child` is appended after any included children, even when it has faults.
                if (!ParseNode(v[i], depth + 1, "Entity", child)) ok = false;
                out.children.push_back(std::move(child));
            }
        } else {
            ok = r_.Fail("unknown key");
        }
    }
    return ok;
}

// `overInclude` says that `out` already holds an included root's components, which entries may
// then change. Without it each valid entry adds a component, also when its type repeats.
bool TemplateParser::ParseComponents(const Json& j, int depth, bool overInclude, TemplateNode& out) {
    if (!j.is_array()) return r_.Fail("expected an array of components");
    bool ok = true;
    std::vector<std::pair<const TypeInfo*, int>> seen;  // per type: entries met so far
    for (size_t i = 0; i < j.size(); ++i) {
        auto si = r_.At(i);
        const Json& entry = j[i];
        if (!entry.is_object()) {
            ok = r_.Fail("expected an object with a \"type\"");
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end()) {
            ok = r_.Fail("missing \"type\"");
            continue;
        }
        const TypeInfo* type = nullptr;
        {
            // The inner block ends this scope before r_.Pointer() is read below, so the stored
            // pointer names the entry and not its "type" key.
            auto st = r_.At("type");
            if (!typeIt->is_string()) {
                ok = r_.Fail("expected a component type name");
                continue;
            }
            std::string name = typeIt->get<std::string>();
            type = registry_.Find(name);
            if (!type) {
                ok = r_.Fail("unknown component type \"" + name + "\"");
                continue;
            }
            if (!type->isComponent) {
                ok = r_.Fail("\"" + name + "\" is a record, not a component");
                continue;
            }
        }
        ComponentDef::Values values;
        values.fields = Json::object();
        values.file = r_.file();
        values.pointer = r_.Pointer();
        // Depth counts from this file's root, so a node two levels down stores 2. Layers copied
        // from an included template keep their own count, and their references still start at that
        // template's root.
        values.rootUp = depth;
        // Stays empty when the key is absent, so an override that doesn't mention "enabled" keeps
        // the included component's state.
        std::optional<bool> enabled;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            auto sk = r_.At(it.key());
            if (it.key() == "enabled") {
                bool on = true;
                if (FieldCodec<bool>::Read(it.value(), on, r_))
                    enabled = on;
                else
                    ok = false;
                continue;
            }
            if (!type->FindField(it.key())) {
                ok = r_.Fail("unknown field of " + type->name);
                continue;
            }
            // Only the field's name has been checked. The value is kept as raw JSON and not read
            // here.
            values.fields[it.key()] = it.value();
        }

        // Over an included template, the n-th entry of a type sets the n-th component of that type.
        ComponentDef* target = nullptr;
        if (overInclude) {
            int n = 0;
            for (auto& [t, count] : seen)
                if (t == type) n = count++;
            if (std::none_of(seen.begin(), seen.end(), [&](auto& p) { return p.first == type; }))
                seen.emplace_back(type, 1);
            for (ComponentDef& c : out.components)
                if (c.type == type && n-- == 0) {
                    target = &c;
                    break;
                }
        }
        if (!target) {
            out.components.push_back(ComponentDef{type, true, {}});
            // The pointer is taken after push_back, which may move the vector's elements. It is
            // used only within this round of the loop.
            target = &out.components.back();
        }
        if (enabled) target->enabled = *enabled;
        // The newest layer goes last, the order Template::FindValue relies on when it searches
        // from the back.
        target->values.push_back(std::move(values));
    }
    return ok;
}

}  // namespace ff
