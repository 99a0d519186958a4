#include "player/MyCharacterDash2D.h"

#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "player/MyGUIManager.h"

namespace ff {

void MyCharacterDash2D::Initialization() {
    CharacterDash2D::Initialization();
    if (!bar)
        if (MyGUIManager* gui = MyGUIManager::MyInstance()) bar = gui->barB;
}

void MyCharacterDash2D::DashStart() {
    bool was = dashing();
    CharacterDash2D::DashStart();
    // Only a dash that really began may lift protection later.
    if (was || !dashing()) return;
    CancelVulnerableTimer();  // a dash inside the grace of the last one keeps its protection
    if (Health* h = health()) h->invulnerable = true;
}

void MyCharacterDash2D::DashStop() {
    bool was = dashing();
    CharacterDash2D::DashStop();
    // A stop outside a dash (every room change asks for one) leaves the health as it is.
    if (!was) return;
    CancelVulnerableTimer();
    vulnerableTimer_ = scene()->timers().After(
        kInvulnerableAfterDash,
        [this] {
            vulnerableTimer_ = 0;
            if (Health* h = health()) h->invulnerable = false;
        },
        false, this);
}

void MyCharacterDash2D::CancelVulnerableTimer() {
    if (vulnerableTimer_) scene()->timers().Cancel(vulnerableTimer_);
    vulnerableTimer_ = 0;
}

void MyCharacterDash2D::UpdateDashBar() {
    Image* dial = bar.get();
    const Character* ch = character();
    if (!dial || !ch || !ch->IsPlayer()) return;
    float full = cooldown.consumptionDuration;
    dial->fillAmount = full > 0.f ? cooldown.CurrentDurationLeft() / full : 1.f;
}

}  // namespace ff
