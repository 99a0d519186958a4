/*
 * Registers the combat component types under string names, so that templates can name them and set
 * their fields. The platform's character components have to be present first, since several
 * entries inherit from platform types; the SkillStates names and the combat entries follow. A
 * member not listed here keeps its C++ default unless code sets it.
 */
#include "combat/CombatComponents.h"

#include "combat/CharacterSkillState.h"
#include "combat/DamageNumberPool.h"
#include "combat/FloatingDamageNumber.h"
#include "combat/HitAnimBehavior.h"
#include "combat/HurtLightSelf.h"
#include "combat/MyBulletImpact.h"
#include "combat/MyCameraMotionBlur.h"
#include "combat/MyCameraShake.h"
#include "combat/MyDamageOnTouch.h"
#include "combat/MyDestroySelf.h"
#include "combat/MyEnableComponent.h"
#include "combat/MyEnemyDeathBullet.h"
#include "combat/MyHealth.h"
#include "combat/MyHealthBar.h"
#include "combat/MyProgressBar.h"
#include "combat/MyProjectile.h"
#include "combat/MyProjectileWeapon.h"
#include "combat/MySpike.h"
#include "combat/MyStaffHanShuangDan.h"
#include "combat/MyStaffWeapon.h"
#include "combat/MyWeaponWarning.h"
#include "combat/PlayerDeathRestart.h"
#include "combat/PlayerHealthHud.h"
#include "combat/ProjectileSelfBoom.h"
#include "combat/SkillOffsetBullet.h"
#include "combat/SpawnEchoEntity.h"
#include "combat/TrailDisable.h"
#include "combat/TryState.h"
#include "combat/WeaponFXInstantiate.h"
#include "platform/character/CharacterComponents.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterCombatComponents(ComponentRegistry& reg) {
    // Health stands for the whole character set: when it is found, the set is taken as registered
    // and is not added a second time.
    if (!reg.Find<Health>()) RegisterCharacterComponents(reg);

    // A new SkillStates value needs its own line here before it can be given by name.
    reg.Enum<SkillStates>("SkillStates")
        .Value("Normal", SkillStates::Normal)
        .Value("Frozen", SkillStates::Frozen)
        .Value("Die", SkillStates::Die);

    // Inherit covers the base type's fields, so just the added member is listed. The string is
    // separate from the C++ member: renaming the member is free, while changing the string breaks
    // data that uses it.
    reg.Add<MyHealth>("MyHealth").Inherit<Health>().Field("玩家进房间无敌", &MyHealth::玩家进房间无敌);
    reg.Add<MyDamageOnTouch>("MyDamageOnTouch")
        .Inherit<DamageOnTouch>()
        .Field("frozenTime", &MyDamageOnTouch::frozenTime)
        .Field("distance", &MyDamageOnTouch::distance);
    // The public fsm, frozenGO and lastFrozenTime are left out because they are run-time state,
    // set up by Awake or by the freeze itself. IsBoss is false unless set, and SetFrozen rolls its
    // refusal only when it is true.
    reg.Add<CharacterSkillState>("CharacterSkillState")
        .Field("IsBoss", &CharacterSkillState::IsBoss)
        .Field("frozenFX", &CharacterSkillState::frozenFX)
        .Field("frozenAudioClip", &CharacterSkillState::frozenAudioClip);
    reg.Add<HurtLightSelf>("HurtLightSelf").Field("resumeDuration", &HurtLightSelf::resumeDuration);
    // An entry without fields still matters, since the name is what lets a template carry the
    // component.
    reg.Add<TryState>("TryState");
    // May be left unset: Start then looks for an animator on the entity and its children.
    reg.Add<HitAnimBehavior>("HitAnimBehavior").Field("animator", &HitAnimBehavior::animator);

    reg.Add<MyProjectile>("MyProjectile").Inherit<Projectile>().Field("slowedTint", &MyProjectile::slowedTint);
    reg.Add<MyProjectileWeapon>("MyProjectileWeapon").Inherit<ProjectileWeapon>();
    // Builds on ProjectileWeapon directly, so a field added to the MyProjectileWeapon entry would
    // not reach it.
    reg.Add<MyStaffWeapon>("MyStaffWeapon").Inherit<ProjectileWeapon>();
    reg.Add<ProjectileSelfBoom>("ProjectileSelfBoom")
        .Field("waitDistanceToBoom", &ProjectileSelfBoom::waitDistanceToBoom)
        .Field("boomFeedBack", &ProjectileSelfBoom::boomFeedBack);
    reg.Add<MyBulletImpact>("MyBulletImpact")
        .Field("impactBlueprint", &MyBulletImpact::impactBlueprint)
        .Field("projectile", &MyBulletImpact::projectile);
    reg.Add<MyStaffHanShuangDan>("MyStaffHanShuangDan")
        .Field("damage", &MyStaffHanShuangDan::damage)
        .Field("invincibilityDuration", &MyStaffHanShuangDan::invincibilityDuration)
        .Field("frozeTime", &MyStaffHanShuangDan::frozeTime)
        .Field("dontShootTag", &MyStaffHanShuangDan::dontShootTag);
    reg.Add<SkillOffsetBullet>("SkillOffsetBullet");
    reg.Add<MySpike>("MySpike").Field("anim", &MySpike::anim);
    reg.Add<MyWeaponWarning>("MyWeaponWarning").Field("spriteRenderer", &MyWeaponWarning::spriteRenderer);
    reg.Add<MyEnemyDeathBullet>("MyEnemyDeathBullet").Field("欢呼声", &MyEnemyDeathBullet::欢呼声);
    reg.Add<SpawnEchoEntity>("SpawnEchoEntity")
        .Field("echo", &SpawnEchoEntity::echo)
        .Field("spawnInterval", &SpawnEchoEntity::spawnInterval);
    reg.Add<TrailDisable>("TrailDisable").Field("TrailEntity", &TrailDisable::TrailEntity);
    reg.Add<WeaponFXInstantiate>("WeaponFXInstantiate")
        .Field("fxBlueprint", &WeaponFXInstantiate::fxBlueprint)
        .Field("spawnPostion", &WeaponFXInstantiate::spawnPostion);
    reg.Add<MyDestroySelf>("MyDestroySelf").Field("waitTime", &MyDestroySelf::waitTime);
    reg.Add<MyCameraShake>("MyCameraShake")
        .Field("shakeTime", &MyCameraShake::shakeTime)
        .Field("amplitude", &MyCameraShake::amplitude);
    reg.Add<MyCameraMotionBlur>("MyCameraMotionBlur");
    reg.Add<MyEnableComponent>("MyEnableComponent");

    reg.Add<MyHealthBar>("MyHealthBar")
        .Inherit<HealthBar>()
        .Field("showIfHurt", &MyHealthBar::showIfHurt)
        .Field("normalColor", &MyHealthBar::normalColor)
        .Field("tagetColor", &MyHealthBar::tagetColor)
        .Field("ArrowCanvas", &MyHealthBar::ArrowCanvas);
    reg.Add<MyProgressBar>("MyProgressBar").Inherit<ProgressBar>().Field("healthText", &MyProgressBar::healthText);
    // The public returnsToPool is not offered to data: DamageNumberPool::Take sets it on the
    // numbers it hands out. With the defaults, a number rises 1 unit per second for 0.8 seconds,
    // so about 0.8 units in all.
    reg.Add<FloatingDamageNumber>("FloatingDamageNumber")
        .Field("text", &FloatingDamageNumber::text)
        .Field("riseSpeed", &FloatingDamageNumber::riseSpeed)
        .Field("lifeTime", &FloatingDamageNumber::lifeTime);
    // Take reads the size when it fills the pool, so a later change has no effect until a
    // different template is asked for.
    reg.Add<DamageNumberPool>("DamageNumberPool").Field("size", &DamageNumberPool::size);
    reg.Add<PlayerDeathRestart>("PlayerDeathRestart").Field("delay", &PlayerDeathRestart::delay);
    reg.Add<PlayerHealthHud>("PlayerHealthHud")
        .Field("fill", &PlayerHealthHud::fill)
        .Field("valueText", &PlayerHealthHud::valueText)
        .Field("shieldMark", &PlayerHealthHud::shieldMark)
        .Field("hurtFlash", &PlayerHealthHud::hurtFlash)
        .Field("hurtFlashAlpha", &PlayerHealthHud::hurtFlashAlpha)
        .Field("hurtFlashFade", &PlayerHealthHud::hurtFlashFade);
}

}  // namespace ff
