/*
 * Binds the fight's enums and components to the names that templates use, so that their values can
 * be set from data. One function makes all the registrations through the registry's chained
 * builders: enums first, then each component with its fields. Plain fields hand over a member
 * pointer, while properties go through a getter and a setter. The two layer helpers convert
 * between lists of layer names and bit masks, and the touch damage component uses them to offer
 * its mask as readable names.
 */
#include "platform/character/WeaponComponents.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/HealthBar.h"
#include "platform/character/Projectile.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/ProgressBar.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Log.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

// Combines the masks of the named layers with a bitwise or, so order does not matter and a
// repeated name changes nothing. An empty list gives 0, and so does a list in which every name is
// unknown.
LayerMask LayerMaskFromNames(const std::vector<std::string>& names, const std::string& where) {
    LayerMask mask = 0;
    for (const std::string& n : names) {
        int layer = Layers::NameToLayer(n);
        if (layer < 0) {
            // One misspelt name costs only its own layer; the remaining names still reach the
            // mask. The caller's `where` text leads the message so that the faulty field can be
            // found.
            Log::Error(where + ": unknown layer \"" + n + "\" skipped");
            continue;
        }
        mask |= Layers::Mask(layer);
    }
    return mask;
}

// Walks the 32 layer numbers upward, so names come out in layer order, not in the order they were
// once given. A set bit whose layer has no name is left out, so turning a mask into names and back
// can lose such bits.
std::vector<std::string> LayerNamesOf(LayerMask mask) {
    std::vector<std::string> out;
    for (int i = 0; i < 32; ++i)
        if ((mask & Layers::Mask(i)) && !Layers::LayerToName(i).empty()) out.emplace_back(Layers::LayerToName(i));
    return out;
}

void RegisterWeaponComponents(ComponentRegistry& reg) {
    // The quoted texts are the names seen from data, separate from the C++ names. Renaming an
    // enumerator here in code leaves templates working, but changing its text does not.
    reg.Enum<WeaponStates>("WeaponStates")
        .Value("WeaponIdle", WeaponStates::WeaponIdle)
        .Value("WeaponUse", WeaponStates::WeaponUse)
        .Value("WeaponDelayBetweenUses", WeaponStates::WeaponDelayBetweenUses)
        .Value("WeaponReload", WeaponStates::WeaponReload);
    reg.Enum<HealthBarTypes>("HealthBarTypes").Value("Prefab", HealthBarTypes::Prefab).Value("Drawn", HealthBarTypes::Drawn);
    // The knockback enums are registered ahead of DamageOnTouch below, whose type and direction
    // fields use them.
    reg.Enum<KnockbackStyles>("KnockbackStyles")
        .Value("NoKnockback", KnockbackStyles::NoKnockback)
        .Value("AddForce", KnockbackStyles::AddForce);
    reg.Enum<KnockbackDirections>("KnockbackDirections")
        .Value("BasedOnOwnerPosition", KnockbackDirections::BasedOnOwnerPosition)
        .Value("BasedOnSpeed", KnockbackDirections::BasedOnSpeed);

    reg.Add<Feedbacks>("Feedbacks")
        .Field("sound", &Feedbacks::sound)
        .Field("soundVolume", &Feedbacks::soundVolume)
        .Field("shakeDuration", &Feedbacks::shakeDuration)
        .Field("shakeAmplitude", &Feedbacks::shakeAmplitude)
        .Field("shakeFrequency", &Feedbacks::shakeFrequency)
        .Field("spawn", &Feedbacks::spawn)
        .Field("hitStopFrames", &Feedbacks::hitStopFrames);

    // The model may be left out of a template: fields are set before Awake, and Awake then fills
    // an empty model with the weapon's own entity.
    reg.Add<WeaponAim>("WeaponAim")
        .Field("model", &WeaponAim::model)
        .Field("flipWhenAimingLeft", &WeaponAim::flipWhenAimingLeft);

    // Only tunable values are listed. The weaponID, the owner and the use count are not, since
    // they belong to one equipped weapon and not to its template.
    reg.Add<Weapon>("Weapon")
        .Field("timeBetweenUses", &Weapon::timeBetweenUses)
        .Field("CoolDownTime", &Weapon::CoolDownTime)
        .Field("magazineBased", &Weapon::magazineBased)
        .Field("magazineSize", &Weapon::magazineSize)
        .Field("ammoConsumedPerShot", &Weapon::ammoConsumedPerShot)
        .Field("autoReload", &Weapon::autoReload)
        .Field("reloadTime", &Weapon::reloadTime)
        .Field("currentAmmoLoaded", &Weapon::currentAmmoLoaded)
        .Field("weaponUseSfx", &Weapon::weaponUseSfx)
        .Field("reloadSfx", &Weapon::reloadSfx)
        .Field("weaponUsedFeedback", &Weapon::weaponUsedFeedback);
    // Inherit brings in the fields of Weapon, so only those that ProjectileWeapon adds are listed.
    // The last field has a non-ASCII name; the quoted text has to stay the same, character for
    // character, as the key in the templates.
    reg.Add<ProjectileWeapon>("ProjectileWeapon")
        .Inherit<Weapon>()
        .Field("projectile", &ProjectileWeapon::projectile)
        .Field("poolSize", &ProjectileWeapon::poolSize)
        .Field("projectilesPerShot", &ProjectileWeapon::projectilesPerShot)
        .Field("spread", &ProjectileWeapon::spread)
        .Field("randomSpread", &ProjectileWeapon::randomSpread)
        .Field("projectileSpawnOffset", &ProjectileWeapon::projectileSpawnOffset)
        .Field("连发数", &ProjectileWeapon::连发数);

    reg.Add<Projectile>("Projectile")
        .Field("speed", &Projectile::speed)
        .Field("acceleration", &Projectile::acceleration)
        .Field("direction", &Projectile::direction)
        .Field("朝向", &Projectile::朝向)
        .Field("lifeTime", &Projectile::lifeTime);

    // The target mask can be reached in two ways: as the raw number through targetLayerMask, or as
    // layer names through targetLayers. Both write the same member, so if a template gives both,
    // the one applied last decides.
    reg.Add<DamageOnTouch>("DamageOnTouch")
        .Field("targetLayerMask", &DamageOnTouch::targetLayerMask)
        .Property(
            "targetLayers", [](DamageOnTouch& d) { return LayerNamesOf(d.targetLayerMask); },
            [](DamageOnTouch& d, const std::vector<std::string>& names) {
                // Replaces the whole mask and adds nothing to the old one; an empty list therefore
                // leaves no target layers.
                d.targetLayerMask = LayerMaskFromNames(names, "DamageOnTouch.targetLayers");
            })
        .Field("ignoredEntities", &DamageOnTouch::ignoredEntities)
        .Field("damageCaused", &DamageOnTouch::damageCaused)
        .Field("invincibilityDuration", &DamageOnTouch::invincibilityDuration)
        .Field("damageCausedKnockbackForce", &DamageOnTouch::damageCausedKnockbackForce)
        .Field("damageCausedKnockbackType", &DamageOnTouch::damageCausedKnockbackType)
        .Field("damageCausedKnockbackDirection", &DamageOnTouch::damageCausedKnockbackDirection)
        .Field("damageTakenEveryTime", &DamageOnTouch::damageTakenEveryTime)
        .Field("damageTakenDamageable", &DamageOnTouch::damageTakenDamageable)
        .Field("damageTakenNonDamageable", &DamageOnTouch::damageTakenNonDamageable)
        .Field("hitDamageableFeedback", &DamageOnTouch::hitDamageableFeedback)
        .Field("hitNonDamageableFeedback", &DamageOnTouch::hitNonDamageableFeedback);

    {
        // The three ability fields are declared in CharacterAbility, so their member pointers name
        // that class. They are listed by hand here, so a new field there has to be added here too
        // before templates can set it.
        auto b = reg.Add<CharacterHandleWeapon>("CharacterHandleWeapon");
        b.Field("initialWeapon", &CharacterHandleWeapon::initialWeapon)
            .Field("weaponAttachment", &CharacterHandleWeapon::weaponAttachment)
            .Field("shootOnButton", &CharacterHandleWeapon::shootOnButton)
            .Field("abilityPermitted", &CharacterAbility::abilityPermitted)
            .Field("abilityStartSfx", &CharacterAbility::abilityStartSfx)
            .Field("abilityStopSfx", &CharacterAbility::abilityStopSfx);
    }

    // Progress and sorting are properties because a change must run the bar's setters; a plain
    // field would write the member and skip them. The lambda gives SetSortingLayerName the const
    // string reference parameter that the property's setter is written with.
    reg.Add<ProgressBar>("ProgressBar")
        .Field("size", &ProgressBar::size)
        .Field("backgroundColor", &ProgressBar::backgroundColor)
        .Field("foregroundColor", &ProgressBar::foregroundColor)
        .Field("borderColor", &ProgressBar::borderColor)
        .Property("progress", &ProgressBar::progress, &ProgressBar::SetProgress)
        .Property("sortingLayerName", &ProgressBar::sortingLayerName,
                  [](ProgressBar& d, const std::string& name) { d.SetSortingLayerName(name); })
        .Property("sortingOrder", &ProgressBar::sortingOrder, &ProgressBar::SetSortingOrder);
    // All of these are plain fields, unlike the sorting values of ProgressBar above: setting one
    // stores the value and runs no code of the health bar.
    reg.Add<HealthBar>("HealthBar")
        .Field("healthBarType", &HealthBar::healthBarType)
        .Field("healthBarPrefab", &HealthBar::healthBarPrefab)
        .Field("healthBarOffset", &HealthBar::healthBarOffset)
        .Field("alwaysVisible", &HealthBar::alwaysVisible)
        .Field("displayDurationOnHurt", &HealthBar::displayDurationOnHurt)
        .Field("size", &HealthBar::size)
        .Field("foregroundColor", &HealthBar::foregroundColor)
        .Field("backgroundColor", &HealthBar::backgroundColor)
        .Field("sortingLayerName", &HealthBar::sortingLayerName)
        .Field("sortingOrder", &HealthBar::sortingOrder);
}

}  // namespace ff
