#pragma once
/// Succeeds while the enemy is frozen (its CharacterSkillState is `Frozen`); an enemy that
/// cannot freeze never is.
#include "combat/CharacterSkillState.h"
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Object.h"

namespace ff {

class MyCharacterStateIsFrozen : public BehaviorTask {
protected:
    void OnAwake() override { characterSkillState = GetComponent<CharacterSkillState>(); }
    BehaviorStatus OnUpdate() override {
        const CharacterSkillState* state = characterSkillState.get();
        return state && state->State() == SkillStates::Frozen ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }

private:
    Ref<CharacterSkillState> characterSkillState;
};

}  // namespace ff
