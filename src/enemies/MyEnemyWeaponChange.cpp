/*
 * Steps an enemy through its weapon list, with a minimum wait between changes.
 */
#include "enemies/MyEnemyWeaponChange.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Engine.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"

namespace ff {

void MyEnemyWeaponChange::Awake() {
    if (!handleWeapon) handleWeapon = GetComponent<CharacterHandleWeapon>();
    lastWeaponChangeTime = -1000.0;
}

bool MyEnemyWeaponChange::CanChangeWeapon() const {
    // The starting value of -1000 makes the first change due at once: at time 0, 1000 is more than
    // 5.
    return time().time - lastWeaponChangeTime > double(minTimeToChangeWeapon);
}

Weapon* MyEnemyWeaponChange::ChangeWeaponIfCan() {
    if (!CanChangeWeapon()) return nullptr;
    CharacterHandleWeapon* handler = handleWeapon.get();
    if (!handler || weapons.empty()) {
        // This exit leaves the index and time alone, so each later call tries again, but the
        // warning is logged only once.
        if (!warned_)
            Log::Warning("MyEnemyWeaponChange on \"" + entity()->name() + "\": " +
                         (handler ? "no weapons to change to" : "no CharacterHandleWeapon to hold a weapon"));
        warned_ = true;
        return nullptr;
    }
    int next = currentIndex + 1;
    // With three weapons the index runs from -1 to 0, 1, 2 and back to 0.
    if (next < 0 || next >= int(weapons.size())) next = 0;
    // Index and time advance before the template is fetched, so an entry that fails to load still
    // uses up its turn and the wait.
    currentIndex = next;
    lastWeaponChangeTime = time().time;
    // A template that does not load is logged once by the loader; the enemy keeps its weapon.
    const Template* t = weapons[size_t(next)].Get(engine().Service<Templates>());
    if (!t) return nullptr;
    handler->ChangeWeapon(t, t->name());
    return handler->CurrentWeapon();
}

}  // namespace ff
