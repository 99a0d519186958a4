#pragma once
/// The values a behaviour tree's variables and ports hold: bool, int, float, text, Vec2, and a
/// handle to any scene object (an entity, a component) kept as a weak `Ref`. A handle remembers
/// the exact C++ type it was made for, so a port that wants a `Ref<Entity>` never receives some
/// other object. Enums travel as ints and may be written by name in tree files.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

enum class ValueKind { None, Bool, Int, Float, String, Vec2, Handle };

/// A handle to a scene object with the type it was stored as.
struct ObjectHandle {
    std::type_index type = typeid(void);
    Ref<Object> ref;
};

using BehaviorValue = std::variant<std::monostate, bool, int, float, std::string, Vec2, ObjectHandle>;

/// The declared type of a port or variable.
struct ValueType {
    ValueKind kind = ValueKind::None;
    std::type_index handle = typeid(void);  // Handle only: the object type

    bool operator==(const ValueType& o) const { return kind == o.kind && handle == o.handle; }
    /// "float", "Vec2", "Ref<Entity>"...
    std::string Name() const;
    /// The zero value of the type.
    BehaviorValue Default() const;
};

/// Maps a C++ type to its value kind and in and out of a `BehaviorValue`.
template <class T, class = void>
struct BehaviorValueTraits;

template <class T, ValueKind K>
struct PlainValueTraits {
    static ValueType Type() { return {K, typeid(void)}; }
    static BehaviorValue Wrap(T v) { return BehaviorValue(std::in_place_type<T>, std::move(v)); }
    static T Unwrap(const BehaviorValue& v) {
        const T* p = std::get_if<T>(&v);
        return p ? *p : T{};
    }
    /// Stores into an existing value of the same kind without reallocating where it can.
    static void Assign(BehaviorValue& slot, const T& v) {
        if (T* p = std::get_if<T>(&slot)) *p = v;
        else slot.template emplace<T>(v);
    }
};

template <> struct BehaviorValueTraits<bool> : PlainValueTraits<bool, ValueKind::Bool> {};
template <> struct BehaviorValueTraits<int> : PlainValueTraits<int, ValueKind::Int> {};
template <> struct BehaviorValueTraits<float> : PlainValueTraits<float, ValueKind::Float> {};
template <> struct BehaviorValueTraits<std::string> : PlainValueTraits<std::string, ValueKind::String> {};
template <> struct BehaviorValueTraits<Vec2> : PlainValueTraits<Vec2, ValueKind::Vec2> {};

template <class E>
struct BehaviorValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static ValueType Type() { return {ValueKind::Int, typeid(void)}; }
    static BehaviorValue Wrap(E v) { return BehaviorValue(std::in_place_type<int>, int(v)); }
    static E Unwrap(const BehaviorValue& v) {
        const int* p = std::get_if<int>(&v);
        return p ? E(*p) : E{};
    }
    static void Assign(BehaviorValue& slot, E v) { BehaviorValueTraits<int>::Assign(slot, int(v)); }
};

template <class T>
struct BehaviorValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static ValueType Type() { return {ValueKind::Handle, typeid(T)}; }
    static BehaviorValue Wrap(const Ref<T>& v) {
        return BehaviorValue(std::in_place_type<ObjectHandle>, ObjectHandle{typeid(T), Ref<Object>(v)});
    }
    static Ref<T> Unwrap(const BehaviorValue& v) {
        const ObjectHandle* h = std::get_if<ObjectHandle>(&v);
        if (!h || h->type != typeid(T)) return {};
        return Ref<T>(static_cast<T*>(h->ref.get()));
    }
    static void Assign(BehaviorValue& slot, const Ref<T>& v) {
        if (ObjectHandle* h = std::get_if<ObjectHandle>(&slot)) {
            h->type = typeid(T);
            h->ref = Ref<Object>(v);
        } else {
            slot = Wrap(v);
        }
    }
};

/// The kind a value currently holds, with its handle type.
ValueType TypeOfValue(const BehaviorValue& v);

/// Reads a literal of a tree file ("8", "2.5", "true", "1;2") as `type`. Handles have no
/// literal. On failure returns nothing and says why in `error`.
std::optional<BehaviorValue> ParseLiteral(std::string_view text, const ValueType& type, std::string& error);

}  // namespace ff
