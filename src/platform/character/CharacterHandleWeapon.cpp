/*
 * Equips, swaps and fires the weapon a character holds. ChangeWeapon removes the old weapon,
 * instantiates the new template and links the Weapon found in it to this ability. Shots from the
 * button and from other code both go through ShootStart, which checks authorisation before it asks
 * the weapon to fire.
 */
#include "platform/character/CharacterHandleWeapon.h"

#include "platform/character/Character.h"
#include "platform/character/InputManager.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"

namespace ff {

void CharacterHandleWeapon::Initialization() {
    CharacterAbility::Initialization();
    // Starts from the present press count, so presses made before initialisation do not fire a
    // shot on the first HandleInput.
    if (InputManager* input = inputManager()) seenPresses_ = input->ShootButton().pressCount();
    // A weapon equipped before initialisation is kept, and the initial one is then not loaded.
    if (!currentWeapon_ && !initialWeapon.empty()) {
        const Template* t = initialWeapon.Get(engine().Service<Templates>());
        if (t)
            ChangeWeapon(t, "");
        else
            Log::Warning("CharacterHandleWeapon on \"" + entity()->name() + "\": initial weapon \"" +
                         initialWeapon.path() + "\" does not load");
    }
}

void CharacterHandleWeapon::ChangeWeapon(const Template* weaponTemplate, std::string itemID) {
    // The old weapon goes before the new one is tried, so a null template, a failed instantiation
    // or a template without a Weapon leaves the character unarmed.
    if (Weapon* old = currentWeapon_.get()) {
        old->TurnWeaponOff();
        Entity* e = old->entity();
        e->SetActive(false);  // gone from play now; destroyed at the end of the frame
        scene()->Destroy(e);
        currentWeapon_.reset();
    }
    if (!weaponTemplate) return;
    Entity* parent = weaponAttachment ? weaponAttachment.get() : entity();
    Entity* e = engine().Service<Templates>().Instantiate(*weaponTemplate, parent);
    if (!e) return;
    e->SetLocalPosition({});
    Weapon* w = e->GetComponentInChildren<Weapon>(true);
    if (!w) {
        Log::Warning("CharacterHandleWeapon on \"" + entity()->name() + "\": template \"" + weaponTemplate->path() +
                     "\" has no Weapon; nothing equipped");
        scene()->Destroy(e);
        return;
    }
    // The item ID and owner are set first; CurrentWeapon() still returns null while SetOwner runs.
    w->weaponID = std::move(itemID);
    w->SetOwner(character(), this);
    currentWeapon_ = w;
}

void CharacterHandleWeapon::ShootStart() {
    if (!AbilityAuthorized()) return;
    if (Weapon* w = currentWeapon_.get()) w->WeaponInputStart();
}

void CharacterHandleWeapon::HandleInput() {
    if (!shootOnButton) return;
    InputManager* input = inputManager();
    if (!input) return;
    // Every press is one shot, also one made after this ability read its input last frame.
    const unsigned presses = input->ShootButton().pressCount();
    if (presses != seenPresses_) {
        // Stored even if ShootStart then refuses, so a press refused while the character is frozen
        // is not fired later.
        seenPresses_ = presses;
        ShootStart();
    }
}

void CharacterHandleWeapon::OnDestroy() { currentWeapon_.reset(); }

}  // namespace ff
