/*
 * Drives a character's freeze through a state machine whose enter and exit hooks do the visible
 * work. Awake gathers the components, which may be absent, and sets the hooks; Start enters
 * Normal. SetFrozen enters Frozen and books FrozenToNormal on the scene's timers, with thaw_
 * holding the pending one.
 */
#include "combat/CharacterSkillState.h"

#include "combat/HurtLightSelf.h"
#include "platform/audio/SoundManager.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/templates/Templates.h"

namespace ff {

void CharacterSkillState::Awake() {
    health_ = GetComponent<Health>();
    controller_ = GetComponent<TopDownController2D>();
    character_ = GetComponent<Character>();
    orientation_ = GetComponent<CharacterOrientation2D>();
    movement_ = GetComponent<CharacterMovement>();
    animator_ = entity()->GetComponentInChildren<Animator>(true);
    hurtLightSelf_ = GetComponent<HurtLightSelf>();
    lastFrozenTime = -1000.0;
    fsm.Configure(SkillStates::Frozen).Enter([this] { Frozen_Enter(); }).Exit([this] { Frozen_Exit(); });
    fsm.Configure(SkillStates::Die).Enter([this] { Die_Enter(); });
}

void CharacterSkillState::Start() { fsm.ChangeState(SkillStates::Normal); }

void CharacterSkillState::SetFrozen(float frozenTime) {
    // A freeze begun at 10.0 refuses another at 12.9 and lets one through at 13.0.
    if (time().time - lastFrozenTime < double(kRefreezeGuard)) return;
    // A refusal here leaves lastFrozenTime alone, so the next hit may roll again at once.
    if (IsBoss && Random::Range(0, 100) < 20) return;
    if (fsm.State() == SkillStates::Die) return;  // the dead stay dead
    fsm.ChangeState(SkillStates::Frozen);
    // A long freeze can still have its thaw pending. After 5 seconds of ice from time 0 and 5 more
    // from time 4, the old timer would thaw at 5 instead of 9.
    scene()->timers().Cancel(thaw_);
    thaw_ = scene()->timers().After(frozenTime, [this] { FrozenToNormal(); }, false, this);
}

void CharacterSkillState::FrozenToNormal() {
    // A direct call may come before the countdown ends; the timer must not fire into a later
    // freeze.
    scene()->timers().Cancel(thaw_);
    thaw_ = 0;
    if (fsm.State() == SkillStates::Die) return;
    fsm.ChangeState(SkillStates::Normal);
}

void CharacterSkillState::Frozen_Enter() {
    lastFrozenTime = time().time;
    if (Character* c = character_.get()) c->SetCondition(CharacterConditions::Frozen);
    if (TopDownController2D* ctl = controller_.get()) ctl->Stop();
    if (Animator* a = animator_.get()) a->SetEnabled(false);
    if (HurtLightSelf* h = hurtLightSelf_.get()) h->Frozen();
    if (const Template* t = frozenFX.Get(engine().Service<Templates>())) {
        Entity* fx = engine().Service<Templates>().Instantiate(*t, entity()->position(), entity());
        if (fx) fx->SetRotation(0.f);
        frozenGO = fx;
    }
    if (!frozenAudioClip.empty()) {
        Camera* cam = Camera::Main(*scene());
        Vec2 at = cam ? cam->entity()->position() : entity()->position();
        engine().Service<SoundManager>().PlaySound(frozenAudioClip, at);
    }
}

void CharacterSkillState::Frozen_Exit() {
    Character* c = character_.get();
    Health* h = health_.get();
    // Health is asked first, so a character that died in the ice becomes Dead, not Normal. The
    // animator stays off in this branch, and Die_Enter switches it on.
    if (h && h->currentHealth <= 0) {
        if (c) c->SetCondition(CharacterConditions::Dead);
    } else if (c) {
        // Read before SetCondition changes it, because the animator test below needs the old
        // condition.
        CharacterConditions was = c->condition();
        if (was == CharacterConditions::Frozen) c->SetCondition(CharacterConditions::Normal);
        if (was == CharacterConditions::Frozen || was == CharacterConditions::Dead) {
            if (Animator* a = animator_.get()) a->SetEnabled(true);
        } else {
            return;  // some other condition took over: the ice stays
        }
    }
    if (Entity* fx = frozenGO.get()) scene()->Destroy(fx);
    frozenGO.reset();
}

void CharacterSkillState::Die_Enter() {
    if (Animator* a = animator_.get()) {
        // Death during a freeze finds the animator disabled by Frozen_Enter, so it is enabled
        // before the parameter is set.
        a->SetEnabled(true);
        a->SetBool("Alive", false);
    }
}

}  // namespace ff
