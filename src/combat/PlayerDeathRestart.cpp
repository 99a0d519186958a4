#include "combat/PlayerDeathRestart.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/EventBus.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"

namespace ff {

void PlayerDeathRestart::Awake() {
    engine().events().Listen<HealthDeathEvent>(this, [this](const HealthDeathEvent& e) {
        Entity* who = e.health ? e.health->entity() : nullptr;
        if (who && who->CompareTag("Player")) OnPlayerDied();
    });
}

void PlayerDeathRestart::OnDestroy() {
    if (timer_ && scene()) scene()->timers().Cancel(timer_);
}

void PlayerDeathRestart::OnPlayerDied() {
    if (dead_) return;
    dead_ = true;
    auto* world = WorldManager::Instance.get();
    engine().trace().Write("death", {{"level", world ? world->CurrentLevel : 0},
                                     {"difficulty", int(PlayerDataUtility::当前游戏难度)}});
    timer_ = scene()->timers().After(delay, [this] { ShowRestart(); }, true, this);
}

void PlayerDeathRestart::ShowRestart() {
    timer_ = 0;
    Ref<PlayerDeathRestart> self(this);
    world_links::ShowChoice(world_links::Text("DeathIsOnlyTheBeginning"), {world_links::Text("通关消息重生")}, {[self] {
                                // The start scene loads once the box has closed, not inside its button.
                                if (!self) return;
                                self->scene()->timers().After(0.f, [self] {
                                    if (!self) return;
                                    world_links::SettlePlayTime();
                                    self->engine().trace().Write("restart", {});
                                    self->engine().scenes().LoadScene(0);
                                }, true, self.get());
                            }});
}

}  // namespace ff
