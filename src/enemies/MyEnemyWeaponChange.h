#pragma once
/// Rotates an enemy through its weapons: at most one change every `minTimeToChangeWeapon`
/// seconds of game time, each change handing the next template of `weapons` (wrapping round) to
/// the enemy's weapon handler, which clones it and destroys the weapon it held. The first call
/// always picks the first entry. The templates belong to the template service; the weapon in
/// hand to the handler's attachment.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class CharacterHandleWeapon;
class Weapon;

class MyEnemyWeaponChange : public Component {
public:
    std::vector<TemplateRef> weapons;
    Ref<CharacterHandleWeapon> handleWeapon;
    int currentIndex = -1;
    double lastWeaponChangeTime = -1000.0;
    int minTimeToChangeWeapon = 5;

    /// More than `minTimeToChangeWeapon` seconds have passed since the last change.
    bool CanChangeWeapon() const;
    /// Equips the next entry when a change is due; the weapon now in hand (made from that entry,
    /// so its figures are the created, possibly halved ones), or null when no change happened.
    Weapon* ChangeWeaponIfCan();

    void Awake() override;

private:
    bool warned_ = false;
};

}  // namespace ff
