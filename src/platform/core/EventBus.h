#pragma once
/// A typed event bus: components listen for an event type and anything may raise one. A listener
/// bound to an owner is forgotten once the owner is destroyed, so no one has to unsubscribe.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace ff {

class EventBus {
public:
    using ListenerId = uint64_t;

    template <class E>
    ListenerId Listen(Object* owner, std::function<void(const E&)> fn) {
        auto& list = lists_[std::type_index(typeid(E))];
        ListenerId id = nextId_++;
        list.push_back({id, owner != nullptr, Ref<Object>(owner),
                        [f = std::move(fn)](const void* e) { f(*static_cast<const E*>(e)); }});
        return id;
    }
    void Unlisten(ListenerId id) {
        for (auto& [type, list] : lists_)
            for (auto& l : list)
                if (l.id == id) l.removed = true;
    }
    template <class E>
    void Raise(const E& event) {
        auto it = lists_.find(std::type_index(typeid(E)));
        if (it == lists_.end()) return;
        auto& list = it->second;
        size_t count = list.size();  // listeners added while raising hear the next event
        ++raising_;
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            if (list[i].removed || (list[i].hasOwner && !list[i].owner)) {
                list[i].removed = true;
                continue;
            }
            // A deque keeps this element in place even if the listener adds listeners.
            list[i].fn(&event);
        }
        if (--raising_ == 0) std::erase_if(list, [](const Entry& e) { return e.removed; });
    }

private:
    struct Entry {
        ListenerId id;
        bool hasOwner;
        Ref<Object> owner;
        std::function<void(const void*)> fn;
        bool removed = false;
    };
    std::unordered_map<std::type_index, std::deque<Entry>> lists_;
    ListenerId nextId_ = 1;
    int raising_ = 0;
};

}  // namespace ff
