#pragma once
/// The wind-up standing still: enters the `BeforeUse` phase and stops the enemy's walking while
/// it runs; when it ends the enemy walks at its walk speed again.
#include "enemies/MyCharacterAttackState.h"
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class CharacterMovement;

class MyActionBeforeUse : public BehaviorTask {
protected:
    void OnStart() override;
    BehaviorStatus OnUpdate() override;
    void OnEnd() override;

private:
    CharacterMovement* Movement();

    Ref<MyCharacterAttackState> attackState_;
    Ref<CharacterMovement> movement_;
    float loggedSpeed_ = -1.f;  // the speed last written to the log
};

}  // namespace ff
