#pragma once
/// The open panels of the interface, oldest first: the menu, the talent tree, the room map, the
/// prompts. A panel pushes itself when it shows (with its close action, whether it is modal and
/// whether it pauses the game) and removes itself when it hides. Escape, the pad's Start and the
/// phone's back button close the topmost panel first (`CloseTop`); a panel without a close action
/// wants an answer and stays. While any pausing panel is open the time scale is 0; when the last
/// one goes it is set back to exactly 1, whatever it was before.
///
/// Class-wide: the entries hold weak references to their owners, so a panel destroyed with its
/// scene drops out by itself.
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace ff {

class Component;
class Engine;

class PanelStack {
public:
    struct Options {
        /// What Escape does to it; empty: it cannot be dismissed (a prompt waiting for an answer).
        std::function<void()> close;
        bool modal = false;
        bool pauses = false;
        /// Whether it is still shown; empty: its owner's entity is active in the hierarchy.
        std::function<bool()> isOpen;
    };

    PanelStack() = delete;

    /// Puts `owner`'s panel on top (moved there when it is on the stack already).
    static void Push(Component& owner, Options options);
    /// Takes `owner`'s panel off and settles the time scale.
    static void Remove(Component& owner);
    static bool Contains(const Component& owner);
    /// Closes the topmost open panel. True when a panel was on top (also one that cannot be
    /// dismissed: the key is used up by it), false when nothing was open.
    static bool CloseTop();
    /// What a press of Escape did this frame.
    enum class Escape { ClosedPanel, NothingOpen, AlreadyHandled };
    /// The one handling of an Escape press in a frame: the first reader of the key this frame
    /// closes the topmost panel (`CloseTop`); later readers are told it was handled, so the
    /// press that closed a panel never also opens the menu.
    static Escape OnEscape(Engine& engine);
    /// Open panels after dropping those that are gone or hidden.
    static int Count();
    static Component* Top();
    /// The topmost open panel is modal (keyboard and pad then work its buttons).
    static bool TopIsModal();
    /// A modal panel is open (hints and touches behind it are blocked).
    static bool AnyModal();
    static bool AnyPausing();
    /// Empties the stack (a new scene, tests).
    static void Clear();

private:
    struct Entry {
        Ref<Component> owner;
        Options options;
        long serial = 0;  // which push made it: a panel shown again meanwhile is a new one
    };
    static void Prune();
    static void SettleTime(Engine& engine, bool removedPausing);
    static inline std::vector<Entry> entries_;
    static inline long pushes_ = 0;
};

}  // namespace ff
