#pragma once
/// The ability that holds a character's weapon: equips a weapon template as a child of the
/// weapon attachment (the child named by `weaponAttachment`, else the character itself), makes
/// the character its owner, and fires it: a player character on its input manager's shoot
/// button going down, anyone through `ShootStart` (enemy tasks, the player's weapon slots).
/// The weapon entity belongs to the attachment; changing the weapon destroys the old one.
#include <string>

#include "platform/character/CharacterAbility.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Entity;
class Template;
class Weapon;

class CharacterHandleWeapon : public CharacterAbility {
public:
    /// Equipped when the ability initialises; empty for none.
    TemplateRef initialWeapon;
    /// Where weapons are held; default the character's own entity.
    Ref<Entity> weaponAttachment;
    /// A player fires on the shoot button; off for characters driven only by `ShootStart`.
    bool shootOnButton = true;

    Weapon* CurrentWeapon() const { return currentWeapon_.get(); }
    /// Equips a clone of `weaponTemplate` (null: unequips) and records the item it came from.
    void ChangeWeapon(const Template* weaponTemplate, std::string itemID);
    /// One shot request to the current weapon, if the character may act.
    void ShootStart();

    void Initialization() override;
    void HandleInput() override;
    void OnDestroy() override;

private:
    Ref<Weapon> currentWeapon_;
    unsigned seenPresses_ = 0;
};

}  // namespace ff
