/*
 * Polls the cannon button, fires a projectile from the held weapon and keeps a dial in step with
 * the cooldown. HandleInput gates on the character's condition and passes a press to SkillStart,
 * which tests the cooldown again because it can also be called directly. SkillStart starts the
 * cooldown only once a shell exists, so a failed attempt costs nothing. ProcessAbility copies the
 * charge to the dial and then advances the cooldown.
 */
#include "player/MyCharacterFireCannon.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Projectile.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "player/MyGUIManager.h"
#include "player/MyInputManager.h"

namespace ff {

void MyCharacterFireCannon::Initialization() {
    CharacterAbility::Initialization();
    cooldown.Initialization();
    myInputManager_ = dynamic_cast<MyInputManager*>(inputManager());
    if (!bar)
        if (MyGUIManager* gui = MyGUIManager::MyInstance()) bar = gui->barX;
}

void MyCharacterFireCannon::HandleInput() {
    const Character* ch = character();
    if (!ch || ch->condition() != CharacterConditions::Normal || !cooldown.Ready()) return;
    // The lookup is repeated while the reference is empty, so an input manager that appears after
    // Initialization is still picked up.
    if (!myInputManager_) myInputManager_ = dynamic_cast<MyInputManager*>(inputManager());
    MyInputManager* im = myInputManager_.get();
    if (im && im->CannonButton().IsDown()) SkillStart();
}

bool MyCharacterFireCannon::SkillStart() {
    if (!cooldown.Ready()) return false;
    auto* handle = entity()->GetComponentInChildren<CharacterHandleWeapon>(true);
    Weapon* weapon = handle ? handle->CurrentWeapon() : nullptr;
    if (!weapon) return false;
    Templates& templates = engine().Service<Templates>();
    const Template* t = cannon.Get(templates);
    if (!t) return false;
    Vec2 at = weapon->entity()->position();
    if (auto* shooter = dynamic_cast<ProjectileWeapon*>(weapon)) {
        // The spawn position has to be determined before it is read; a weapon that is not a
        // ProjectileWeapon fires from its own position.
        shooter->DetermineSpawnPosition();
        at = shooter->spawnPosition();
    }
    Entity* shell = templates.Instantiate(*t, at);
    if (!shell) return false;
    // Our projectiles face their flight themselves, so the aim is the way it goes whichever
    // way the character faces.
    auto* aim = weapon->entity()->GetComponentInChildren<WeaponAim>(true);
    Vec2 direction = aim ? aim->currentAim() : Vec2{};
    // An aim with almost no length has no usable direction, so the shot goes right; an aim of (0,
    // 2) becomes (0, 1).
    direction = direction.SqrLength() > 1e-12f ? direction.Normalized() : Vec2{1.f, 0.f};
    float life = 5.f;
    if (auto* p = shell->GetComponent<Projectile>()) {
        p->SetOwner(entity());
        p->SetDirection(direction);
        life = p->lifeTime;
    }
    // A shell is no pool's: once its flight is over (it switches itself off) it goes for good.
    Ref<Entity> flying = shell;
    Scene* room = scene();
    // The weak reference lets the callback do nothing if the shell is already gone; a lifeTime of
    // 2 s means removal after 2.5 s.
    room->timers().After(life + 0.5f, [room, flying] {
        if (Entity* e = flying.get()) room->Destroy(e);
    });
    cooldown.Start();
    ++fired_;
    PlayAbilityStartSfx();
    return true;
}

void MyCharacterFireCannon::ProcessAbility() {
    Image* dial = bar.get();
    const Character* ch = character();
    if (dial && ch && ch->IsPlayer()) {
        float full = cooldown.consumptionDuration;
        dial->fillAmount = full > 0.f ? cooldown.CurrentDurationLeft() / full : 0.f;
    }
    cooldown.Update(time().deltaTime);
}

}  // namespace ff
