/*
 * Looks up one setting of a template's root, going through the component's value layers from last
 * to first so that an override beats the value it replaces.
 */
#include "platform/templates/Template.h"

#include "platform/templates/ComponentRegistry.h"

namespace ff {

const Json* Template::FindValue(std::string_view componentType, std::string_view field) const {
    for (const ComponentDef& c : root().components) {
        if (!c.type || c.type->name != componentType) continue;
        for (auto it = c.values.rbegin(); it != c.values.rend(); ++it)
            if (auto f = it->fields.find(std::string(field)); f != it->fields.end()) return &*f;
        // Later components of the same type are not searched.
        return nullptr;
    }
    return nullptr;
}

}  // namespace ff
