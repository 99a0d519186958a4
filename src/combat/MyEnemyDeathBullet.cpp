/*
 * Waits for the entity's Health to report its death, then calls Shoot, and calls it again from
 * Update for as long as it returns false. The flag waitingForClear_ links the two and drops at the
 * first success.
 */
#include "combat/MyEnemyDeathBullet.h"

#include "combat/MyHealth.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/character/Health.h"
#include "platform/core/Entity.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"

namespace ff {

void MyEnemyDeathBullet::Start() {
    if (auto* health = GetComponent<Health>())
        health->OnDeath(this, [this] { waitingForClear_ = !Shoot(); });
}

void MyEnemyDeathBullet::Update() {
    if (waitingForClear_) waitingForClear_ = !Shoot();
}

bool MyEnemyDeathBullet::Shoot() {
    int index = 0;
    WorldManager* w = WorldManager::Instance.get();
    int level = w ? w->CurrentLevel : 0;
    if (level == 4) {
        RoomManager* rooms = RoomManager::Instance.get();
        // Leaves before any effect has run, so the repeated tries cannot play the barrage or cheer
        // twice.
        if (rooms && rooms->GetCurentEnemyCount() != 0) return false;
        index = 2;
    }
    if (MyHealth::BulletScreenShoot) MyHealth::BulletScreenShoot(index);
    if (解锁通关) 解锁通关(level);
    if (!欢呼声.empty()) engine().Service<SoundManager>().PlaySound(欢呼声, entity()->position());
    return true;
}

}  // namespace ff
