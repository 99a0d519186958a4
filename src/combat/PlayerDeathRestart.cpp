#include "combat/PlayerDeathRestart.h"

#include "combat/MyHealth.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/RunEnd.h"
#include "platform/character/Character.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/EventBus.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/templates/Templates.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

/// The kind of enemy behind a hit: the shooter of a shot, the owner of a hazard, the enemy whose
/// part (its touch) or body it was; else what hit, by name; "" when nothing is known.
std::string KillerKind(Entity* by) {
    if (!by) return {};
    Entity* who = by;
    if (auto* shot = by->GetComponent<Projectile>(); shot && shot->owner()) who = shot->owner();
    else if (auto* touch = by->GetComponent<DamageOnTouch>(); touch && touch->owner) who = touch->owner.get();
    // The enemy is the character the part belongs to (its touch zone is tagged as an enemy too).
    if (auto* c = who->GetComponentInParent<Character>(); c && c->characterType == CharacterTypes::AI)
        return Templates::BaseName(c->entity()->name());
    Entity* enemy = nullptr;
    for (Entity* e = who; e; e = e->parent())
        if (e->CompareTag("Enemy")) enemy = e;
    return Templates::BaseName((enemy ? enemy : who)->name());
}

}  // namespace

void PlayerDeathRestart::Awake() {
    engine().events().Listen<HealthDeathEvent>(this, [this](const HealthDeathEvent& e) {
        Entity* who = e.health ? e.health->entity() : nullptr;
        if (who && who->CompareTag("Player")) OnPlayerDied(*e.health);
    });
}

void PlayerDeathRestart::OnDestroy() {
    if (timer_ && scene()) scene()->timers().Cancel(timer_);
}

void PlayerDeathRestart::OnPlayerDied(Health& health) {
    if (dead_) return;
    dead_ = true;
    auto* world = WorldManager::Instance.get();
    if (engine().trace().IsOpen()) {
        auto* mine = dynamic_cast<MyHealth*>(&health);
        Entity* by = mine ? mine->lastInstigator() : nullptr;
        engine().trace().Write("death", {{"level", world ? world->CurrentLevel : 0},
                                         {"difficulty", int(PlayerDataUtility::当前游戏难度)},
                                         {"killer", KillerKind(by)},
                                         {"by", by ? Templates::BaseName(by->name()) : std::string()}});
    }
    timer_ = scene()->timers().After(delay, [this] { ShowRestart(); }, true, this);
}

void PlayerDeathRestart::ShowRestart() {
    timer_ = 0;
    Ref<PlayerDeathRestart> self(this);
    auto next = [self] {
        if (!self) return;
        world_links::SettlePlayTime();
        self->engine().trace().Write("restart", {});
        self->engine().scenes().LoadScene(0);
    };
    if (RunEnd::Show(*scene(), RunEnd::Kind::Died, world_links::Text("DeathIsOnlyTheBeginning"), next)) return;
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
