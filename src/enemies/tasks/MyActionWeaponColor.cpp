/*
 * Starts the warning blink on the weapon held at the moment the task starts.
 */
#include "enemies/tasks/MyActionWeaponColor.h"

#include "combat/MyWeaponWarning.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Weapon.h"

namespace ff {

void MyActionWeaponColor::OnStart() {
    auto* handler = GetComponent<CharacterHandleWeapon>();
    Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
    // With no weapon there is no blink, but the task still runs on and does not fail.
    if (!weapon) return;
    if (auto* warning = weapon->entity()->GetComponentInChildren<MyWeaponWarning>(true))
        warning->ShowWarning(GetInput<float>("warningTime"));
}

}  // namespace ff
