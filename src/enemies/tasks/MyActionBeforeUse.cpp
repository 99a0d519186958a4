/*
 * Moves the enemy into the wind-up phase with its walking speed at zero, and gives the speed back
 * at the end. Start sets both, the updates only trace the speed to the log, and the end restores
 * the speed but leaves the phase alone.
 */
#include "enemies/tasks/MyActionBeforeUse.h"

#include <charconv>
#include <cstring>

#include "platform/character/CharacterMovement.h"
#include "platform/core/Log.h"

namespace ff {

CharacterMovement* MyActionBeforeUse::Movement() {
    if (!movement_) movement_ = GetComponent<CharacterMovement>();
    return movement_.get();
}

void MyActionBeforeUse::OnStart() {
    if (!attackState_) attackState_ = GetComponent<MyCharacterAttackState>();
    if (!attackState_ && entity()) attackState_ = entity()->AddComponent<MyCharacterAttackState>();
    if (MyCharacterAttackState* s = attackState_.get()) s->ChangeState(MyCharacterAttackState::States::BeforeUse);
    if (CharacterMovement* m = Movement()) m->SetMovementSpeed(m->walkSpeed * 0.f);
    // Differs from the 0 just set, so the first update after each start writes a line.
    loggedSpeed_ = -1.f;
    Log::Print("stop");
}

BehaviorStatus MyActionBeforeUse::OnUpdate() {
    // Only when the speed changed: a line every tick of every wind-up drowns the log.
    const float speed = Movement() ? movement_->MovementSpeed() : 0.f;
    if (speed == loggedSpeed_) return BehaviorStatus::Running;
    loggedSpeed_ = speed;
    char line[48] = "speed";
    const size_t head = std::strlen(line);
    // to_chars adds no terminator, so the length comes from r.ptr: a speed of 0 gives "speed0", 6
    // characters.
    auto r = std::to_chars(line + head, line + sizeof line, speed);
    Log::Print(std::string_view(line, size_t(r.ptr - line)));
    return BehaviorStatus::Running;
}

void MyActionBeforeUse::OnEnd() {
    // Goes back to walkSpeed, not to whatever speed was set before the start.
    if (CharacterMovement* m = Movement()) m->SetMovementSpeed(m->walkSpeed);
    Log::Print("resume");
}

}  // namespace ff
