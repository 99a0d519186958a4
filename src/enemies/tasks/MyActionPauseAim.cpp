/*
 * Signals a freeze of the aim to other tasks through tree variables, raised at the start and
 * lowered at the end.
 */
#include "enemies/tasks/MyActionPauseAim.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"

namespace ff {

void MyActionPauseAim::OnStart() {
    if (!GetInput<bool>("beforeUseAimStop")) return;
    SetOutput("pauseAim", true);
    auto* handler = GetComponent<CharacterHandleWeapon>();
    Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
    // Without a weapon or an aim the pause is still set, and `pauseAimVector` keeps its earlier
    // value.
    if (WeaponAim* aim = weapon ? weapon->weaponAim() : nullptr) SetOutput("pauseAimVector", aim->currentAim());
}

void MyActionPauseAim::OnEnd() {
    if (GetInput<bool>("beforeUseAimStop")) SetOutput("pauseAim", false);
}

}  // namespace ff
