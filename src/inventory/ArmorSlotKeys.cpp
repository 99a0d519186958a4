/*
 * Turns two input buttons into press, hold and release calls on the armour button, and does
 * nothing while the game is paused.
 */
#include "inventory/ArmorSlotKeys.h"

#include "inventory/MyArmorButton.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ff {

void ArmorSlotKeys::Update() {
    const Input* input = engine().FindService<Input>();
    MyArmorButton* button = MyArmorButton::Instance.get();
    if (!input || !button || time().timeScale == 0.f) return;

    // A tap from last frame is let go now.
    if (tapped_) {
        // Released before new input is read, so it cannot cancel the pick lock that a press in
        // this frame sets.
        button->ButtonReleased();
        tapped_ = false;
    }
    const auto& id = buttons_.In(*input);
    if (input->GetButtonDown(id[kSkill])) button->ButtonFirstPressed();
    if (input->GetButton(id[kSkill])) button->ButtonPressed();
    if (input->GetButtonUp(id[kSkill])) button->ButtonReleased();

    if (input->GetButtonDown(id[kInteract]) && button->state() == MyArmorButton::States::Pick) {
        button->ButtonFirstPressed();
        tapped_ = true;
    }
}

}  // namespace ff
