/*
 * Makes three component types known to a registry under text names, each with the fields the
 * registry may reach. Each field pairs a text name with a member pointer, so the registry can find
 * a member by its name.
 */
#include "enemies/EnemiesComponents.h"

#include "enemies/MyCharacterAttackState.h"
#include "enemies/MyEnemyWeapon.h"
#include "enemies/MyEnemyWeaponChange.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterAttackComponents(ComponentRegistry& registry) {
    // Field is chained on what Add returns, so the fields belong to the Add above them until the
    // semicolon.
    registry.Add<MyCharacterAttackState>("MyCharacterAttackState")
        .Field("beforeUseDialogShowed", &MyCharacterAttackState::beforeUseDialogShowed);
    // The compiler checks the member pointers but not the strings, so a misspelled name still
    // builds. A member added to the class is not registered here until it gets a line of its own.
    registry.Add<MyEnemyWeapon>("MyEnemyWeapon")
        .Field("chaseDistance", &MyEnemyWeapon::chaseDistance)
        .Field("useAStar", &MyEnemyWeapon::useAStar)
        .Field("attackWhenSeeTarget", &MyEnemyWeapon::attackWhenSeeTarget)
        .Field("shootTimesContinue", &MyEnemyWeapon::shootTimesContinue)
        .Field("beforeUseTime", &MyEnemyWeapon::beforeUseTime)
        .Field("afterUseTime", &MyEnemyWeapon::afterUseTime)
        .Field("coolDownTime", &MyEnemyWeapon::coolDownTime)
        .Field("beforeUseTimeSpeedMultiplier", &MyEnemyWeapon::beforeUseTimeSpeedMultiplier)
        .Field("attackTimeSpeedMultiplier", &MyEnemyWeapon::attackTimeSpeedMultiplier)
        .Field("afterUseTimeSpeedMultiplier", &MyEnemyWeapon::afterUseTimeSpeedMultiplier)
        .Field("coolDownTimeSpeedMultiplier", &MyEnemyWeapon::coolDownTimeSpeedMultiplier)
        .Field("beforeUseAimStop", &MyEnemyWeapon::beforeUseAimStop);
    registry.Add<MyEnemyWeaponChange>("MyEnemyWeaponChange")
        .Field("weapons", &MyEnemyWeaponChange::weapons)
        .Field("handleWeapon", &MyEnemyWeaponChange::handleWeapon)
        .Field("minTimeToChangeWeapon", &MyEnemyWeaponChange::minTimeToChangeWeapon);
}

}  // namespace ff
