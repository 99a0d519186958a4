/*
 * Waits a random time in a routine begun at Start, then enables the animator if the reference
 * still holds one.
 */
#include "combat/MySpike.h"

#include "platform/core/Random.h"
#include "platform/render/Animator.h"

namespace ff {

void MySpike::Start() { StartRoutine(StartLater()); }

Routine MySpike::StartLater() {
    co_await WaitSeconds(Random::Range(0.f, kMaxDelay));
    if (Animator* a = anim.get()) a->SetEnabled(true);
}

}  // namespace ff
