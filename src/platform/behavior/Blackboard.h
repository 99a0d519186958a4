#pragma once
/// The variables of one tree instance: typed slots that ports read and write by index, and that
/// code reads and sets by name (`SetVariable("ChaseDistance", 6.f)`). A slot's type is fixed
/// when the tree is built (or when code first sets a new name); a value of another type is
/// refused with a warning, never converted. Subtrees' own variables live here too, under
/// scoped names, so they cannot be reached by accident.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behavior/BehaviorValue.h"

namespace ff {

class BehaviorTreeAsset;

class Blackboard {
public:
    /// The slots of `asset`, at their initial values. `label` names the tree in warnings.
    void Reset(const BehaviorTreeAsset& asset, std::string label);

    /// The slot of a main-tree variable, or -1.
    int Find(std::string_view name) const;
    int size() const { return int(entries_.size()); }
    const std::string& NameOf(int slot) const { return entries_[size_t(slot)].name; }
    const ValueType& TypeOf(int slot) const { return entries_[size_t(slot)].type; }
    const BehaviorValue& ValueOf(int slot) const { return entries_[size_t(slot)].value; }
    BehaviorValue& ValueOf(int slot) { return entries_[size_t(slot)].value; }

    /// Sets a variable by name, adding it when the tree has none of that name. False (and a
    /// warning) when it exists with another type.
    template <class T>
    bool Set(std::string_view name, const T& value) {
        int slot = SlotFor(name, BehaviorValueTraits<T>::Type());
        if (slot < 0) return false;
        BehaviorValueTraits<T>::Assign(entries_[size_t(slot)].value, value);
        return true;
    }
    bool Set(std::string_view name, const char* value) { return Set(name, std::string(value)); }

    /// The value of a variable, or nothing when there is none of that name and type.
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        int slot = Find(name);
        if (slot < 0 || !(entries_[size_t(slot)].type == BehaviorValueTraits<T>::Type())) return std::nullopt;
        return BehaviorValueTraits<T>::Unwrap(entries_[size_t(slot)].value);
    }

private:
    struct Entry {
        std::string name;
        ValueType type;
        BehaviorValue value;
    };
    int SlotFor(std::string_view name, const ValueType& type);

    std::vector<Entry> entries_;
    std::map<std::string, int, std::less<>> byName_;
    std::string label_;
};

}  // namespace ff
