#pragma once
/// Knows every component type by name and its typed fields: makes a component from its name and
/// sets its fields from template JSON, and reads them back (the getter side) so a live entity can
/// be cloned. Plain records (structs edited inside components) and enum names register the same
/// way. An engine service: `engine.Service<ComponentRegistry>()`; each module has a registration
/// function (`RegisterPhysicsComponents(reg)`) that the app calls at start-up:
///
///     reg.Add<BoxCollider2D>("BoxCollider2D")
///         .Field("size", &BoxCollider2D::size)
///         .Field("isTrigger", &BoxCollider2D::isTrigger)
///         .Property("radius", &CircleCollider2D::GetRadius, &CircleCollider2D::SetRadius);
///     reg.Record<Biome>("Biome").Field("rooms", &Biome::rooms);
///     reg.Enum<SkillStates>("SkillStates").Value("Normal", SkillStates::Normal).Value(...);
///     reg.Add<MyHealth>("MyHealth").Inherit<Health>().Field("revives", &MyHealth::revives);
///
/// The registry owns the type descriptions; they live as long as the engine.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/templates/FieldCodec.h"

namespace ff {

/// One field of a registered type. `object` is a pointer to the registered type itself.
struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, FieldReader& r)> read;
    std::function<Json(const void* object, FieldWriter& w)> write;
};

/// A registered component or record type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    /// Components only: makes a fresh one.
    std::function<std::unique_ptr<Component>()> create;
    /// Components only: the registered type's address inside a component of that type.
    void* (*asObject)(Component*) = nullptr;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const {
        for (auto& f : fields)
            if (f.name == field) return &f;
        return nullptr;
    }
};

/// Names of an enum's values, for reading "Frozen" instead of 1.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

class ComponentRegistry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(ComponentRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    /// A data member of T (or of a base of T).
    template <class M, class B>
    TypeBuilder& Field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>, "the member belongs to another type");
        Put({std::move(name),
             [member](void* o, const Json& j, FieldReader& r) {
                 return FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, r);
             },
             [member](const void* o, FieldWriter& w) {
                 return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, w);
             }});
        return *this;
    }

    /// A value read through a getter and written through a setter (both members of T or a base).
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, T&>>;
        Put({std::move(name),
             [getter, setter](void* o, const Json& j, FieldReader& r) {
                 // Start from the current value, so a record that names only some fields keeps the rest.
                 V value = std::invoke(getter, *static_cast<T*>(o));
                 if (!FieldCodec<V>::Read(j, value, r)) return false;
                 std::invoke(setter, *static_cast<T*>(o), std::move(value));
                 return true;
             },
             [getter](const void* o, FieldWriter& w) {
                 // Getters need not be const; reading one changes nothing.
                 return FieldCodec<V>::Write(std::invoke(getter, *static_cast<T*>(const_cast<void*>(o))), w);
             }});
        return *this;
    }

    /// Takes over the fields of the registered base type B (register B first).
    template <class B>
    TypeBuilder& Inherit();

private:
    void Put(FieldInfo f);
    ComponentRegistry& registry_;
    TypeInfo& info_;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& Value(std::string name, E value) {
        info_.values.emplace_back(std::move(name), static_cast<long long>(value));
        return *this;
    }

private:
    EnumInfo& info_;
};

class ComponentRegistry : public EngineService {
public:
    explicit ComponentRegistry(Engine& engine);
    ComponentRegistry();
    ~ComponentRegistry() override;

    /// Registers a component type under `name` (the "type" of template component entries).
    template <class C>
    TypeBuilder<C> Add(std::string name) {
        static_assert(std::is_base_of_v<Component, C>, "Add is for components; use Record for plain structs");
        static_assert(std::is_default_constructible_v<C>, "a component made by name needs a default constructor");
        TypeInfo& info = Insert(std::move(name), typeid(C), true);
        info.create = [] { return std::unique_ptr<Component>(new C()); };
        info.asObject = [](Component* c) -> void* { return static_cast<C*>(c); };
        return TypeBuilder<C>(*this, info);
    }

    /// Registers a plain record (a struct inside components) so it can be a field.
    template <class R>
    TypeBuilder<R> Record(std::string name) {
        static_assert(std::is_default_constructible_v<R>, "a record needs a default constructor");
        return TypeBuilder<R>(*this, Insert(std::move(name), typeid(R), false));
    }

    /// Registers the names of an enum's values.
    template <class E>
    EnumBuilder<E> Enum(std::string name) {
        static_assert(std::is_enum_v<E>);
        return EnumBuilder<E>(InsertEnum(std::move(name), typeid(E)));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    const EnumInfo* FindEnum(std::type_index type) const;

    /// A fresh component of the named type, or null (logged) when no such type is registered.
    std::unique_ptr<Component> Create(std::string_view name) const;
    /// The registered type of a live component (by its dynamic type), or null.
    const TypeInfo* TypeOf(const Component& c) const;

    /// Registered name, or the demangled C++ name.
    std::string NameOf(std::type_index type) const;

private:
    template <class T> friend class TypeBuilder;
    TypeInfo& Insert(std::string name, std::type_index type, bool component);
    EnumInfo& InsertEnum(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
    TypeInfo discarded_;  // a second registration of a name writes here and is dropped
    EnumInfo discardedEnum_;
};

template <class T>
void TypeBuilder<T>::Put(FieldInfo f) {
    if (&info_ == &registry_.discarded_) return;
    for (auto& existing : info_.fields)
        if (existing.name == f.name) {
            existing = std::move(f);  // a subtype's own field shadows the base's
            return;
        }
    info_.fields.push_back(std::move(f));
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = registry_.Find(std::type_index(typeid(B)));
    if (!base) {
        Log::Error("component type \"" + info_.name + "\" inherits from an unregistered type; register " +
                   registry_.NameOf(typeid(B)) + " first");
        return *this;
    }
    for (const FieldInfo& f : base->fields) {
        auto read = f.read;
        auto write = f.write;
        Put({f.name,
             [read](void* o, const Json& j, FieldReader& r) {
                 return read(static_cast<B*>(static_cast<T*>(o)), j, r);
             },
             [write](const void* o, FieldWriter& w) {
                 return write(static_cast<const B*>(static_cast<const T*>(o)), w);
             }});
    }
    return *this;
}

}  // namespace ff
