/*
 * Measures a shot's straight-line distance from where it was enabled and ends the shot once that
 * passes its range. SelfBoom does the ending and can also be called from outside; `boomed` limits
 * it to one run per enabling, and OnEnable resets it together with the origin.
 */
#include "combat/ProjectileSelfBoom.h"

#include "combat/MyDamageOnTouch.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/core/Entity.h"
#include "player/MyCharacterSkillData.h"

namespace ff {

void ProjectileSelfBoom::Awake() {
    projectile_ = GetComponent<Projectile>();
    touch_ = GetComponent<MyDamageOnTouch>();
}

void ProjectileSelfBoom::OnEnable() {
    boomed = false;
    origin = entity()->position();
}

float ProjectileSelfBoom::Range() const {
    Projectile* p = projectile_.get();
    Entity* o = p ? p->owner() : nullptr;
    // A base of 8 with a talent value of 2 gives 10 for the player's shot; without an owner it
    // stays 8.
    return o && o->CompareTag("Player") ? waitDistanceToBoom + float(MyCharacterSkillData::穿杨()) : waitDistanceToBoom;
}

void ProjectileSelfBoom::Update() {
    if (boomed) return;
    if (Vec2::Distance(entity()->position(), origin) > Range()) SelfBoom();
}

void ProjectileSelfBoom::SelfBoom() {
    // This is the touch component's own flag, apart from the one checked next.
    if (MyDamageOnTouch* t = touch_.get(); t && t->boomed) return;
    if (boomed) return;
    // Set before the damage and the effects, so a call back into SelfBoom from either returns at
    // once.
    boomed = true;
    Entity* self = entity();
    if (Health* h = GetComponent<Health>())
        h->Damage(1, self, 0.f, 0.f);
    else if (Projectile* p = projectile_.get())
        p->Expire();  // a shot without health of its own still ends at its range
    if (Feedbacks* f = boomFeedBack.get()) f->PlayFeedbacks(self->position());
}

}  // namespace ff
