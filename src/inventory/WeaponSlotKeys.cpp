/*
 * Turns button states into the press, hold and release calls that the on-screen weapon slots take.
 * Each frame ends last frame's tap first, then serves Fire, the three slot buttons, the switch
 * buttons and Interact in that order. Two references carry state between frames: the slot that
 * Fire went down on, and the slot that was tapped and still needs its release.
 */
#include "inventory/WeaponSlotKeys.h"

#include <string>

#include "inventory/MyWeaponButton.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ff {

void WeaponSlotKeys::Press(MyWeaponButton* slot, bool down, bool held, bool up) {
    if (!slot) return;
    if (down) slot->ButtonFirstPressed();
    if (held) slot->ButtonPressed();
    if (up) slot->ButtonReleased();
}

// With no active slot the search starts just outside the range, so step +1 visits 0, 1, 2 and step
// -1 visits 2, 1, 0. Adding 3 before the second modulo keeps the index positive: from slot 0 with
// step -1, -1 becomes 2.
MyWeaponButton* WeaponSlotKeys::Neighbour(int step) const {
    MyWeaponButton* current = MyWeaponButton::Current();
    int from = current ? current->weaponIndex : (step > 0 ? -1 : 3);
    for (int k = 1; k <= 3; ++k) {
        int i = ((from + step * k) % 3 + 3) % 3;
        MyWeaponButton* slot = MyWeaponButton::ByIndex(i);
        if (slot && slot != current && !slot->IsEmpty()) return slot;
    }
    return nullptr;
}

void WeaponSlotKeys::Update() {
    const Input* input = engine().FindService<Input>();
    if (!input || time().timeScale == 0.f) return;

    // A tap from last frame is let go now.
    if (MyWeaponButton* t = tapped_.get()) {
        t->ButtonReleased();
        tapped_ = nullptr;
    }

    const auto& id = buttons_.In(*input);
    // Fire stays with the slot it went down on until it is let go.
    if (input->GetButtonDown(id[kFire])) fireSlot_ = MyWeaponButton::Current();
    if (MyWeaponButton* s = fireSlot_.get()) {
        // Button edges go unread while time stands still, so a button that is no longer down also
        // counts as released; otherwise the slot would stay held after a pause.
        bool up = input->GetButtonUp(id[kFire]) || !input->GetButton(id[kFire]);
        Press(s, false, !up, up);
        if (up) fireSlot_ = nullptr;
    }

    for (int i = 0; i < 3; ++i) {
        MyWeaponButton* slot = MyWeaponButton::ByIndex(i);
        const Input::ButtonId b = id[size_t(kSlot1 + i)];
        Press(slot, input->GetButtonDown(b), input->GetButton(b), input->GetButtonUp(b));
    }

    auto tap = [this](MyWeaponButton* slot) {
        if (!slot) return;
        // A tap sends only press and hold here; the release follows at the start of the next frame
        // that runs.
        Press(slot, true, true, false);
        tapped_ = slot;
    };
    if (input->GetButtonDown(id[kSwitch])) tap(Neighbour(+1));
    else if (input->GetButtonDown(id[kPrevious])) tap(Neighbour(-1));

    if (input->GetButtonDown(id[kInteract])) {
        MyWeaponButton* into = nullptr;
        for (int i = 0; i < 3 && !into; ++i)
            if (MyWeaponButton* s = MyWeaponButton::ByIndex(i); s && s->state() == MyWeaponButton::States::Pick && s->IsEmpty())
                into = s;
        if (!into)
            if (MyWeaponButton* s = MyWeaponButton::Current(); s && s->state() == MyWeaponButton::States::Pick) into = s;
        if (into) tap(into);
    }
}

}  // namespace ff
