#pragma once
/// A field naming another template by its resource path ("Items/Coin"), so one template can name
/// others: an enemy its weapon, a room builder its rooms. The path is resolved on first use and
/// the result cached; the template itself is owned by the `Templates` service and lives as long
/// as it does.
#include <string>
#include <utility>

#include "platform/templates/FieldCodec.h"

namespace ff {

class Template;
class Templates;
class Entity;

class TemplateRef {
public:
    TemplateRef() = default;
    /// A reference made in code; `templates` may be given later through Bind or Get(Templates&).
    explicit TemplateRef(std::string path, Templates* templates = nullptr)
        : path_(std::move(path)), templates_(templates) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    void Bind(Templates* templates) {
        templates_ = templates;
        resolved_ = false;
    }

    /// The template, loaded on first call; null when empty, unbound or when it does not load
    /// (logged by the loader).
    const Template* Get() const;
    const Template* Get(Templates& templates) const;
    /// Clones the template under `parent` (null: a root of the active scene).
    Entity* Instantiate(Entity* parent = nullptr) const;

    bool operator==(const TemplateRef& o) const { return path_ == o.path_; }

private:
    std::string path_;
    mutable Templates* templates_ = nullptr;
    mutable const Template* cached_ = nullptr;
    mutable bool resolved_ = false;
};

/// A resource path string, or null for none.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& out, FieldReader& r) {
        if (j.is_null()) {
            out = TemplateRef();
            return true;
        }
        if (!j.is_string()) return r.Fail("expected a template path");
        out = TemplateRef(j.get<std::string>(), r.templates());
        return true;
    }
    static Json Write(const TemplateRef& v, FieldWriter&) { return v.empty() ? Json() : Json(v.path()); }
};

}  // namespace ff
