#pragma once
/// The context a field codec reads JSON in: where in which file it is (so an error names the file
/// and a JSON-pointer-like path), the registry for records and enums, and the entity tree the
/// template is being built into, so references resolve to parts of it. The template builder owns
/// it for one build; codecs only borrow it for the duration of a call.
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace ff {

using Json = nlohmann::ordered_json;

class ComponentRegistry;
class Templates;
class Entity;

class FieldReader {
public:
    FieldReader(ComponentRegistry& registry, Templates* templates);

    ComponentRegistry& registry() const { return registry_; }
    /// The template service that `TemplateRef` fields bind to (null when reading outside one).
    Templates* templates() const { return templates_; }

    /// Logs "<file>: <pointer>: <message>" as an error and marks the read failed. Returns false,
    /// so a codec can `return r.Fail("expected a number");`.
    bool Fail(std::string_view message);
    bool failed() const { return failed_; }
    /// Clears the failure mark (the builder does it between components it reports separately).
    void ClearFailure() { failed_ = false; }

    /// "<file>: <pointer>", the place an error at this point would name.
    std::string Where() const;
    /// The JSON pointer of this point alone ("/children/0/components/1").
    std::string Pointer() const;
    const std::string& file() const { return file_; }

    /// Steps into an object key or an array element for the lifetime of the scope.
    class Scope {
    public:
        Scope(FieldReader& r, size_t depth) : r_(r), depth_(depth) {}
        ~Scope() { r_.depth_ = depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& r_;
        size_t depth_;
    };
    [[nodiscard]] Scope At(std::string_view key);
    [[nodiscard]] Scope At(size_t index);
    /// At(key) for a key whose characters outlive the scope (a key of the template's own JSON):
    /// it is escaped into the pointer only when a message asks for it.
    [[nodiscard]] Scope AtKeptKey(std::string_view key);

    /// Reads a reference value: null (no target), a path of child names relative to the root of
    /// the file the value was written in ("Body/Gun"; "" or "." is that root), in a scene file a
    /// path from the scene's top ("/Canvas/Bar"), or the forms a live clone writes (an array of
    /// child indices, {"$extern": n}). Sets `target` (null for a null value); fails with a message
    /// on a path that does not resolve.
    bool ReadRef(const Json& value, Object*& target);

    /// Reads an object of a registered record type into `object` (a T* for `type`).
    bool ReadRecord(const Json& value, void* object, std::type_index type);
    /// Reads an enumerator: its integer, or its name when the enum's names are registered.
    bool ReadEnum(const Json& value, long long& out, std::type_index type);

    /// The registered name of a type, or its C++ name when it is not registered.
    std::string TypeName(std::type_index type) const;

    // Set by the template builder before each batch of fields.
    void SetFile(const std::string& file, const std::string& pointer);
    void SetRefRoot(Entity* root) { refRoot_ = root; }
    void SetSceneRoots(const std::vector<Entity*>* roots) { sceneRoots_ = roots; }
    void SetExternals(const std::vector<Ref<Object>>* externals) { externals_ = externals; }

private:
    friend class Scope;
    ComponentRegistry& registry_;
    Templates* templates_;
    std::string file_;
    // Pointer segments: the first depth_ are in use; those past it keep their storage, so
    // stepping in and out for every field of every build allocates nothing. A segment is its
    // escaped text, or a kept key not escaped yet.
    struct Segment {
        std::string text;
        std::string_view key;
        bool kept = false;
    };
    std::vector<Segment> path_;
    size_t depth_ = 0;
    Segment& Push();
    bool failed_ = false;
    Entity* refRoot_ = nullptr;
    const std::vector<Entity*>* sceneRoots_ = nullptr;
    const std::vector<Ref<Object>>* externals_ = nullptr;
};

}  // namespace ff
