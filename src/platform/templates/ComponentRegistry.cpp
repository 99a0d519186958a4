/*
 * Stores type and enum descriptions and looks them up by name or C++ type. Insert and InsertEnum
 * return a reference that the builders go on filling; the lookups then serve creation, field
 * access and error messages. A refused registration gets a scratch entry instead, so the caller's
 * builder chain still runs but no lookup finds its result.
 */
#include "platform/templates/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace ff {

ComponentRegistry::ComponentRegistry(Engine& /*engine*/) {}
ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

TypeInfo& ComponentRegistry::Insert(std::string name, std::type_index type, bool component) {
    if (name.empty() || byName_.count(name)) {
        Log::Error("type \"" + name + "\" is registered twice (or has no name); the later registration is ignored");
        discarded_ = TypeInfo{};
        return discarded_;
    }
    // Held by pointer so that its address stays fixed while byType_ and the builders refer to it.
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->isComponent = component;
    TypeInfo& ref = *info;
    byName_.emplace(std::move(name), std::move(info));
    byType_.emplace(type, &ref);  // a type registered under two names is found by type as the first
    return ref;
}

EnumInfo& ComponentRegistry::InsertEnum(std::string name, std::type_index type) {
    // Keyed by type alone, so two different enums may share a name.
    if (enums_.count(type)) {
        Log::Error("enum \"" + name + "\" is registered twice; the later registration is ignored");
        discardedEnum_ = EnumInfo{};
        return discardedEnum_;
    }
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    EnumInfo& ref = *info;
    enums_.emplace(type, std::move(info));
    return ref;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const TypeInfo* info = Find(name);
    // Records are refused too: their `create` is empty, and calling it would throw.
    if (!info || !info->isComponent) {
        Log::Error("unknown component type \"" + std::string(name) + "\"");
        return nullptr;
    }
    return info->create();
}

const TypeInfo* ComponentRegistry::TypeOf(const Component& c) const {
    // Matches the exact dynamic type; an unregistered subclass of a registered component gives
    // null.
    const TypeInfo* info = Find(std::type_index(typeid(c)));
    return info && info->isComponent ? info : nullptr;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) return info->name;
    if (auto it = enums_.find(type); it != enums_.end()) return it->second->name;
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && plain) ? plain : type.name();
    // __cxa_demangle allocates with malloc, so its result is freed here, after the copy; on
    // failure it is null, which free accepts.
    std::free(plain);
    return out;
}

}  // namespace ff
