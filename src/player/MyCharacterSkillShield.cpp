/*
 * Runs a timed shield state with a visible clone. SkillStart sets the flag and zeroes the clock;
 * ProcessAbility advances the clock, blinks the clone near the end and calls SkillStop on expiry;
 * ResetAbility ends a running shield early. The flag skillUsing, not the clone, marks the shield
 * as up, so the state runs even with no template set.
 */
#include "player/MyCharacterSkillShield.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/templates/Templates.h"

namespace ff {

void MyCharacterSkillShield::SkillStart() {
    if (!shieldSkillGO && !shieldSkillBlueprint.empty()) {
        if (const Template* t = shieldSkillBlueprint.Get(engine().Service<Templates>()))
            shieldSkillGO = engine().Service<Templates>().Instantiate(*t, entity());
    }
    PlayAbilityStartSfx();
    skillUsing = true;
    nowSkillDuration = 0.f;
    // A restart can come while a blink has the clone hidden, so it is switched on again here.
    if (Entity* s = shieldSkillGO.get()) s->SetActive(true);
}

void MyCharacterSkillShield::SkillStop() {
    PlayAbilityStopSfx();
    if (Entity* s = shieldSkillGO.get(); s && scene()) scene()->Destroy(s);
    shieldSkillGO = nullptr;
    skillUsing = false;
}

void MyCharacterSkillShield::ProcessAbility() {
    // Only a shield that is up counts its time, so a shield that ended stops once, not every frame.
    if (!skillUsing) return;
    nowSkillDuration += time().deltaTime;
    if (nowSkillDuration > skillDuration) {
        SkillStop();
        return;
    }
    // With the default times blinking begins after 2 s: at 2.2 s the remainder is 0.1 and the
    // clone is hidden, at 2.3 s it is 0.2 and the clone shows.
    bool blinkOff = skillDuration - nowSkillDuration < flashTime &&
                    std::fmod(nowSkillDuration, kBlinkPeriod) < kBlinkHidden;
    if (Entity* s = shieldSkillGO.get(); s && s->activeSelf() == blinkOff) s->SetActive(!blinkOff);
}

bool MyCharacterSkillShield::ShieldShown() const {
    const Entity* s = shieldSkillGO.get();
    return skillUsing && s && s->activeSelf();
}

void MyCharacterSkillShield::ResetAbility() {
    if (skillUsing) SkillStop();
}

void MyCharacterSkillShield::OnDestroy() {
    if (Entity* s = shieldSkillGO.get(); s && scene()) scene()->Destroy(s);
}

}  // namespace ff
