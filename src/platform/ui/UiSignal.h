#pragma once
/// A widget's event (a button's click, a slider's new value): a list of listeners called in the
/// order they were added. A listener bound to an owner is dropped once the owner is destroyed,
/// so a listener never outlives what it captured. The widget owns its signals.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace ff {

template <class... Args>
class UiSignal {
public:
    UiSignal() = default;
    UiSignal(const UiSignal& other) : listeners_(other.listeners_) {}
    UiSignal& operator=(const UiSignal& other) {
        listeners_ = other.listeners_;
        return *this;
    }
    // A listener may destroy the widget, and so this signal, while it is being called (a click
    // that loads another scene): the rest of the call must not touch it then.
    ~UiSignal() { *alive_ = false; }

    void AddListener(std::function<void(Args...)> fn, Object* owner = nullptr) {
        listeners_.push_back({owner != nullptr, Ref<Object>(owner),
                              std::make_shared<std::function<void(Args...)>>(std::move(fn))});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // A listener may add listeners: those hear the next invocation.
        size_t count = listeners_.size();
        bool dropped = false;
        std::shared_ptr<bool> alive = alive_;
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].hasOwner && !listeners_[i].owner) {
                dropped = true;
                continue;
            }
            // Held by a share, not copied: the list may grow under the call, and a button's held
            // signal fires every frame, where a copy of the function could allocate.
            std::shared_ptr<std::function<void(Args...)>> fn = listeners_[i].fn;
            (*fn)(args...);
            if (!*alive) return;
        }
        if (dropped) std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && !e.owner; });
    }

private:
    struct Entry {
        bool hasOwner;
        Ref<Object> owner;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    std::vector<Entry> listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ff
