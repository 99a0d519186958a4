/*
 * Fills a tree's slots from its asset and finds them by name. Reset seeds the name map with the
 * asset's main variables only, so its other slots are reached by index; SlotFor adds names later.
 */
#include "platform/behavior/Blackboard.h"

#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/core/Log.h"

namespace ff {

void Blackboard::Reset(const BehaviorTreeAsset& asset, std::string label) {
    label_ = std::move(label);
    entries_.clear();
    entries_.reserve(asset.variables().size());
    for (const auto& v : asset.variables()) entries_.push_back({v.name, v.type, v.initial});
    byName_ = asset.mainVariables();
}

int Blackboard::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

int Blackboard::SlotFor(std::string_view name, const ValueType& type) {
    int slot = Find(name);
    if (slot >= 0) {
        const Entry& e = entries_[size_t(slot)];
        if (e.type == type) return slot;
        Log::Warning(label_ + ": variable \"" + std::string(name) + "\" is " + e.type.Name() + ", not " +
                     type.Name() + "; the value is not set");
        return -1;
    }
    // The new slot goes at the end, so existing indices stay valid, but growth can invalidate
    // references taken from ValueOf.
    slot = int(entries_.size());
    entries_.push_back({std::string(name), type, type.Default()});
    byName_.emplace(std::string(name), slot);
    return slot;
}

}  // namespace ff
