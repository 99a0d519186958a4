#pragma once
/// A template: a parsed and validated entity tree with its components' field values, the
/// definition a clone is built from (kept apart from live entities, never edited once loaded).
/// The `Templates` service owns every template it loads and keeps it for its own lifetime.
///
/// Template file format (assets/<path>.json, loaded by resource path "Enemy/M_1_3"):
///
///     { "name": "M_1_3",                 // default: the file's base name (a child: "Entity")
///       "tag": "Enemy",                  // default "Untagged"
///       "layer": "Enemies",              // a name from Layers.h, or 0..31; default 0
///       "active": true,                  // activeSelf; default true
///       "position": [0, 0],              // local, default [0, 0]
///       "rotation": 0,                   // local degrees, counter-clockwise; default 0
///       "scale": [1, 1],                 // local, default [1, 1]
///       "components": [ { "type": "CircleCollider2D", "enabled": true, "radius": 0.4 }, ... ],
///       "children": [ { ...a node like this one... } ],
///       "template": "Items/Coin"         // optional: this node is a clone of that template
///     }
///
/// A component entry names a registered "type"; "enabled" is optional; every other key is a
/// registered field of that type (see FieldCodec.h for the value forms). Reference fields
/// (Ref<Entity>, Ref<SomeComponent>) are paths of child names from the root of the file they are
/// written in ("Body/Gun"; "" or "." is the root), resolved once the whole tree is built.
///
/// A node with "template" starts as a copy of that template's tree; its own keys override: name,
/// tag, layer, active, position, rotation and scale replace the included root's values, each of
/// its "components" entries sets fields on the included root's n-th component of that type (or
/// adds the component when the root has no such n-th one), and its "children" are added after
/// the included root's children.
///
/// A scene file is { "entities": [ node, ... ] }; there a reference path may also start with "/"
/// and name a top-level entity first ("/Canvas/HealthBar").
///
/// Any unknown key, component type or field, a value of the wrong type, an unknown layer, a
/// reference path that does not resolve, or a template that includes itself makes the whole
/// template fail to load, with one error line per fault naming the file and a JSON pointer:
/// "Enemy/M_1_3.json: /children/0/components/1/radius: expected a number".
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/templates/FieldReader.h"

namespace ff {

struct TypeInfo;
struct FieldInfo;

/// One component of a node: its type, and its field values in layers (the values written with
/// the component first, then those of each template that includes it and overrides them).
struct ComponentDef {
    struct Values {
        Json fields;          // the entry's object without "type" and "enabled"
        std::string file;     // "Enemy/M_1_3.json", for messages
        std::string pointer;  // "/children/0/components/1", for messages
        int rootUp = 0;       // parents up from this node to the root of `file` (references start there)
        // The field of each entry of `fields`, in order, found on the first build (the values
        // never change once parsed; a count unlike the entries' means not found yet).
        mutable std::vector<const FieldInfo*> fieldInfos;
    };
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<Values> values;
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    std::vector<ComponentDef> components;
    std::vector<TemplateNode> children;
};

class Template {
public:
    /// The resource path it was loaded from ("Enemy/M_1_3"); a snapshot of a live tree has none.
    const std::string& path() const { return path_; }
    /// The file name used in messages ("Enemy/M_1_3.json").
    const std::string& file() const { return file_; }
    const std::string& name() const { return roots_.front().name; }
    const TemplateNode& root() const { return roots_.front(); }
    /// A template has one root; a scene file has one per top-level entity.
    const std::vector<TemplateNode>& roots() const { return roots_; }

    /// The last value written for a field of the root's first component of a type, or null;
    /// for reading a setting of a template without cloning it.
    const Json* FindValue(std::string_view componentType, std::string_view field) const;

private:
    friend class Templates;
    friend class TemplateParser;
    std::string path_;
    std::string file_;
    std::vector<TemplateNode> roots_;
    bool scene_ = false;
    std::vector<Ref<Object>> externals_;  // a live tree's references to outside objects
};

}  // namespace ff
