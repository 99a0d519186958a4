#pragma once
/// The attack phase of an enemy: ready, wind-up, firing, recovery, cooldown, dead. The enemy's
/// tree sets the phase through its tasks; nothing here restricts which phase follows which. The
/// component says the wind-up line once, when the first wind-up starts near the player, and the
/// firing line at every firing phase, and tells the enemy's animator whether it winds up.
///
/// Lines are said through `ShowDialog`, a class-wide hook to the enemy's speech component; the
/// player and the animator are held by weak reference.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"

namespace ff {

class Animator;
class Entity;

class MyCharacterAttackState : public Component {
public:
    enum class States { Ready, BeforeUse, Use, AfterUse, CoolDown, Death };

    /// The phases by name, as tree files write them ("BeforeUse").
    static std::vector<std::pair<std::string, int>> StateNames() {
        return {{"Ready", 0}, {"BeforeUse", 1}, {"Use", 2}, {"AfterUse", 3}, {"CoolDown", 4}, {"Death", 5}};
    }

    /// The situations of the speech component's lines that this component asks for.
    static constexpr int kDialogBeforeAttack = 1;
    static constexpr int kDialogAttack = 2;
    /// Wind-up lines are said only while the player is closer than this.
    static constexpr float kBeforeAttackDistance = 10.f;
    /// The animator bool that is true during the wind-up only.
    static constexpr const char* kWindUpParameter = "WindUp";

    /// The speaker's speech component says a line of the situation (`MyCharacterDialog.DialogType`:
    /// None 0, BeforeAttack 1, Attack 2, Hurt 3, HardHurt 4, Die 5, KillPlayer 6), if it may.
    static inline std::function<void(Entity& speaker, int dialogType)> ShowDialog;

    /// The player, looked up at creation (again at a wind-up while there is none).
    Ref<Entity> player;
    /// The wind-up line has been said.
    bool beforeUseDialogShowed = false;

    /// Builds the phase machine and enters `state`; later calls do nothing.
    void Init(States state);
    /// Enters `state`; the current one again does nothing. Before Init it initialises in `state`.
    void ChangeState(States state);
    States CurrentState() const { return fsm_.State(); }
    bool initialised() const { return initialised_; }

    void Awake() override;

private:
    void BeforeUse_Enter();
    void Use_Enter();
    void SetWindUp(bool on);
    Entity* FindPlayer();

    StateMachine<States> fsm_{this};
    Ref<Animator> animator_;
    bool initialised_ = false;
};

}  // namespace ff
