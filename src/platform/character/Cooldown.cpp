/*
 * Runs a charge through consuming, resting empty and refilling, and back to idle. Start and Stop
 * change the state at once, while Update moves time on and must be called regularly by the owner,
 * or the charge never becomes ready again.
 */
#include "platform/character/Cooldown.h"

#include <algorithm>

namespace ff {

void Cooldown::Initialization() {
    state_ = States::Idle;
    left_ = consumptionDuration;
    pauseTimer_ = 0.f;
}

bool Cooldown::Start() {
    if (!Ready()) return false;
    // The state stays idle, so Stop and Update have nothing to do.
    if (unlimited) return true;
    state_ = States::Consuming;
    left_ = consumptionDuration;
    pauseTimer_ = 0.f;
    return true;
}

void Cooldown::Stop() {
    if (state_ != States::Consuming || !canInterruptConsumption) return;
    left_ = 0.f;
    state_ = States::PauseOnEmpty;
    pauseTimer_ = 0.f;
}

void Cooldown::Update(float dt) {
    if (unlimited) return;
    switch (state_) {
        case States::Idle:
            break;
        case States::Consuming:
            left_ -= dt;
            if (left_ <= 0.f) {
                left_ = 0.f;
                state_ = States::PauseOnEmpty;
                pauseTimer_ = 0.f;
            }
            break;
        case States::PauseOnEmpty:
            pauseTimer_ += dt;
            // Each Update makes at most one state change, so even a pause of zero lasts one call.
            if (pauseTimer_ >= pauseOnEmptyDuration) state_ = States::Refilling;
            break;
        case States::Refilling:
            // A refill of no duration is instant; a consumption of none has nothing to refill.
            if (refillDuration <= 0.f || consumptionDuration <= 0.f)
                left_ = consumptionDuration;
            else
                left_ = std::min(consumptionDuration, left_ + dt * consumptionDuration / refillDuration);
            // With the defaults, 0.2 refilled over 1 second, a step of 0.1 adds 0.02. The cap
            // above makes the full charge exact, so this test is met.
            if (left_ >= consumptionDuration) state_ = States::Idle;
            break;
    }
}

}  // namespace ff
