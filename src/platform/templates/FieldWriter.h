#pragma once
/// The context a field codec writes JSON in, the getter side of the registry: it turns a live
/// component's fields back into template JSON, so a live entity tree can be cloned. References into
/// the tree being written become child-index paths from its root; references to anything outside
/// it are kept as they are (listed in `externals`, written as {"$extern": n}).
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"

namespace ff {

using Json = nlohmann::ordered_json;

class ComponentRegistry;
class Entity;

class FieldWriter {
public:
    /// `root` is the top of the tree being written; null writes every reference as external.
    FieldWriter(ComponentRegistry& registry, const Entity* root);

    ComponentRegistry& registry() const { return registry_; }

    /// `target` is an Entity or a Component (null writes null).
    Json WriteRef(Object* target);
    Json WriteRecord(const void* object, std::type_index type);
    Json WriteEnum(long long value, std::type_index type);

    /// Logs an error about what could not be written and marks the write failed.
    void Fail(const std::string& message);
    bool failed() const { return failed_; }

    const std::vector<Ref<Object>>& externals() const { return externals_; }

private:
    ComponentRegistry& registry_;
    const Entity* root_;
    std::vector<Ref<Object>> externals_;
    bool failed_ = false;
};

}  // namespace ff
