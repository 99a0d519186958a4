/*
 * Keeps one ordered list of entries with the newest at the back and answers questions about the
 * open panels from it. Prune drops entries whose owner is gone or no longer shown, so a panel
 * hidden without a Remove does not stay on top. Push and Remove set the time scale; CloseTop runs
 * the top entry's action and uses Remove for what that leaves behind, and OnEscape lets this
 * happen once per frame.
 */
#include "interface/PanelStack.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ff {

namespace {

bool Shown(const Component& owner, const PanelStack::Options& o) {
    if (o.isOpen) return o.isOpen();
    const Entity* e = owner.entity();
    return e && e->activeInHierarchy();
}

}  // namespace

void PanelStack::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner || !Shown(*e.owner, e.options); });
}

// Removing a panel that did not pause leaves the clock alone: a scale of 0.5 stays 0.5 unless a
// pausing panel is still shown.
void PanelStack::SettleTime(Engine& engine, bool removedPausing) {
    if (AnyPausing())
        engine.time().timeScale = 0.f;
    else if (removedPausing)
        engine.time().timeScale = 1.f;
}

void PanelStack::Push(Component& owner, Options options) {
    // Dropping the owner's earlier entry first keeps one entry per owner.
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
    const bool pauses = options.pauses;
    // If closing entry 3 pushes the same owner again as 4, CloseTop no longer finds 3 and leaves 4
    // in place.
    entries_.push_back({Ref<Component>(&owner), std::move(options), ++pushes_});
    if (pauses) owner.engine().time().timeScale = 0.f;
}

void PanelStack::Remove(Component& owner) {
    bool pausing = false;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.owner.get() != &owner) return !e.owner;
        pausing |= e.options.pauses;
        return true;
    });
    Prune();
    SettleTime(owner.engine(), pausing);
}

bool PanelStack::Contains(const Component& owner) {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner.get() == &owner; });
}

bool PanelStack::CloseTop() {
    Prune();
    if (entries_.empty()) return false;
    // A copy, because the close action may change entries_ and destroy the entry while its
    // function runs.
    Entry top = entries_.back();
    if (!top.options.close) return true;
    top.options.close();
    // A close action that did not take its panel off still does, so the next press goes on;
    // unless the panel was shown anew by it (a hint leading to the next).
    if (Component* c = top.owner.get())
        if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial == top.serial; }))
            Remove(*c);
    return true;
}

namespace {

/// The frame whose Escape press was handled, kept per engine.
struct EscapeFrame : EngineService {
    explicit EscapeFrame(Engine&) {}
    long frame = -1;
};

}  // namespace

PanelStack::Escape PanelStack::OnEscape(Engine& engine) {
    auto& handled = engine.Service<EscapeFrame>();
    const long frame = long(engine.time().frameCount);
    if (handled.frame == frame) return Escape::AlreadyHandled;
    // Marked before closing, so a call made from inside the close action gets AlreadyHandled.
    handled.frame = frame;
    return CloseTop() ? Escape::ClosedPanel : Escape::NothingOpen;
}

int PanelStack::Count() {
    Prune();
    return int(entries_.size());
}

Component* PanelStack::Top() {
    Prune();
    return entries_.empty() ? nullptr : entries_.back().owner.get();
}

bool PanelStack::TopIsModal() {
    Prune();
    return !entries_.empty() && entries_.back().options.modal;
}

bool PanelStack::AnyModal() {
    Prune();
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.options.modal; });
}

bool PanelStack::AnyPausing() {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.owner && e.options.pauses && Shown(*e.owner, e.options); });
}

void PanelStack::Clear() { entries_.clear(); }

}  // namespace ff
