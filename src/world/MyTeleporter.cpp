/*
 * Turns a player's contact into either a prompt or the end of the run. A trigger contact is
 * resolved to the player's entity and handed to `PlayerEntered`, where `entered` and the
 * `waitToGo` countdown hold off repeats. Up to `WorldManager::kLastLevel` the answer goes to the
 * world manager; past it, the run-end screen or a one-button box leads to the same closing steps.
 */
#include "world/MyTeleporter.h"

#include "interface/RunEnd.h"

#include "foundation/GameDifficulty.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "world/PlayerBody.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"

namespace ff {

void MyTeleporter::Awake() {
    if (enterLevel == 0) {
        // Without a world manager the current level counts as 1, so 0 becomes 2; on level 3 it
        // becomes 4.
        auto* world = WorldManager::Instance.get();
        enterLevel = (world ? world->CurrentLevel : 1) + 1;
    }
}

void MyTeleporter::Update() { waitToGo -= time().deltaTime; }

void MyTeleporter::OnTriggerEnter2D(Collider2D& other) {
    if (Entity* p = PlayerOf(other)) PlayerEntered(*p);
}

void MyTeleporter::PlayerEntered(Entity& player) {
    // A refused contact is not stored; it takes another call to open the prompt.
    if (entered || waitToGo > 0.f || !player.CompareTag("Player") || world_links::IsDashing(player)) return;
    entered = true;
    using world_links::Text;

    if (enterLevel <= WorldManager::kLastLevel) {
        Ref<MyTeleporter> self(this);
        const int next = enterLevel;
        // The accepting button carries just the level number and needs no teleporter; the
        // declining one changes this object, so it holds a `Ref` and checks it.
        world_links::ShowChoice(Text("冒险地消息"), {Text("冒险地确定"), Text("冒险地取消")},
                                {[next] {
                                     if (auto* w = WorldManager::Instance.get()) w->PlayerEnterNewLevel(next);
                                 },
                                 [self] {
                                     if (!self) return;
                                     // Declining reopens the teleporter, but not before five
                                     // seconds have been counted down.
                                     self->waitToGo = 5.f;
                                     self->entered = false;
                                 }});
        return;
    }

    const char* key = nullptr;
    switch (PlayerDataUtility::当前游戏难度) {
        case 游戏难度::简单: key = "简单通关消息"; break;
        case 游戏难度::普通: key = "普通通关消息已解锁"; break;
        case 游戏难度::困难: key = "困难通关消息"; break;
    }
    if (!key) return;
    const int difficulty = int(PlayerDataUtility::当前游戏难度);
    Ref<MyTeleporter> self(this);
    auto next = [self, difficulty] {
        if (!self) return;
        Engine& e = self->engine();
        world_links::SettlePlayTime();
        e.trace().Write("run_ended", {{"difficulty", difficulty}});
        e.scenes().LoadScene(0);
    };
    // True means the run-end screen has taken over and `next` is its way out; otherwise the plain
    // box follows.
    if (RunEnd::Show(*scene(), RunEnd::Kind::Cleared, Text(key), next)) return;
    world_links::ShowChoice(Text(key), {Text("通关消息重生")}, {[self, difficulty] {
                                // The start scene loads once the box has closed, not inside its button.
                                if (!self) return;
                                self->scene()->timers().After(
                                    0.f,
                                    [self, difficulty] {
                                        // Checked a second time, since the teleporter may go
                                        // between the button and the timer.
                                        if (!self) return;
                                        Engine& e = self->engine();
                                        world_links::SettlePlayTime();
                                        e.trace().Write("run_ended", {{"difficulty", difficulty}});
                                        e.scenes().LoadScene(0);
                                    },
                                    true, self.get());
                            }});
}

}  // namespace ff
