#pragma once
/// The freeze state of a character: `Normal`, `Frozen` (stopped, animation held, tinted blue,
/// an ice effect on it) and `Die`. A freeze is refused within 3 seconds of the start of the last
/// one, and a boss shrugs off one in five; a freeze that lands restarts the thaw countdown. The
/// ice effect is a child of the character, destroyed at the thaw.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Timers.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Animator;
class Character;
class CharacterMovement;
class CharacterOrientation2D;
class Entity;
class Health;
class HurtLightSelf;
class TopDownController2D;

enum class SkillStates { Normal = 0, Frozen = 1, Die = 2 };

class CharacterSkillState : public Component {
public:
    /// Seconds after the start of a freeze during which no new one takes.
    static constexpr float kRefreezeGuard = 3.f;

    StateMachine<SkillStates> fsm{this};
    bool IsBoss = false;
    TemplateRef frozenFX;
    AudioClipRef frozenAudioClip;
    Ref<Entity> frozenGO;
    /// Game time of the last freeze start.
    double lastFrozenTime = -1000.0;

    void SetFrozen(float frozenTime);
    void FrozenToNormal();
    SkillStates State() const { return fsm.State(); }

    void Awake() override;
    void Start() override;

private:
    void Frozen_Enter();
    void Frozen_Exit();
    void Die_Enter();

    Ref<Health> health_;
    Ref<TopDownController2D> controller_;
    Ref<Character> character_;
    Ref<CharacterOrientation2D> orientation_;
    Ref<CharacterMovement> movement_;
    Ref<Animator> animator_;
    Ref<HurtLightSelf> hurtLightSelf_;
    TimerId thaw_ = 0;
};

}  // namespace ff
