#pragma once
/// Keyboard and pad work the topmost modal panel (the title, the menu, prompts, the talent
/// screen, the end-of-run screen): the arrows, WASD, the d-pad or the left stick move a
/// highlight to the nearest button, toggle, slider or scrolling list that way; Enter, Space or
/// the pad's A press it. Left and right move a lit slider; up and down scroll a lit list (and
/// leave it at its ends); a lit button inside a list is scrolled into view. The highlight shows
/// from the first such key and goes when a pointer is used; a confirm press with nothing lit
/// presses the panel's first button (top left, a close button never), so Enter on the title
/// starts. A panel that is not modal (the room map) leaves the keys to the player's movement.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class ScrollRect;

class PanelNavigator : public Component {
public:
    /// Held this long, a direction repeats every `kRepeatEvery` seconds (real time: menus pause).
    static constexpr float kRepeatAfter = 0.4f;
    static constexpr float kRepeatEvery = 0.14f;
    /// How far the highlight's frame reaches out of the widget, in canvas pixels.
    static constexpr float kFrameMargin = 6.f;
    /// Left or right on a lit slider moves it this share of its range.
    static constexpr float kSliderStep = 0.1f;
    /// Up or down on a lit list scrolls it this share of its visible height.
    static constexpr float kScrollStep = 0.5f;

    /// The widget lit now (a selectable or a scrolling list; null when none is).
    Component* highlighted() const;
    /// The frame drawn around it (null before the first highlight).
    Entity* frame() const { return frame_.get(); }

    void Update() override;
    void OnDisable() override;

private:
    /// The panel's usable buttons, toggles, sliders and lists, shown now, in reading order.
    void Gather(Component& panel);
    /// Where the highlight starts: the first in reading order that does not close the panel.
    Component* First() const;
    Component* Nearest(const Component& from, Vec2 direction) const;
    void Light(Component* c);
    void PlaceFrame(Component& c);
    /// Scrolls the list holding `c` (if any) so that `c` shows whole.
    static void ScrollIntoView(Component& c);
    /// Scrolls a lit list one step up (-1) or down (+1); false at that end (nothing moved).
    static bool Scroll(ScrollRect& list, int way);
    /// What a press asks: 0 up, 1 down, 2 left, 3 right, or confirm.
    static constexpr int kConfirm = 4;
    static constexpr int kMaxActions = 16;
    /// The presses since the last frame, in order; their count.
    int Presses(int (&out)[kMaxActions]) const;
    /// A direction from a stick pushed over, or the repeat of a held one; -1 none.
    int HeldStep();
    Component* TopPanel() const;
    void Act(int action);
    void Press(Component& c);

    Ref<Component> panel_;
    Ref<Component> lit_;
    Ref<Entity> frame_;
    std::vector<Component*> widgets_;
    int heldDirection_ = -1;
    float heldFor_ = 0;
    float nextRepeat_ = 0;
    bool waitForRelease_ = false;
    bool pressedThisFrame_ = false;
};

}  // namespace ff
