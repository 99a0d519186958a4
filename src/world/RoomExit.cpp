/*
 * Sends the player on to the next room and manages the signpost at the exit. Collision and trigger
 * contacts both end in `PlayerTouched`, which hands the side and the target index to the world
 * manager, directly or after the difficulty choice. The signpost methods share `指路标示`; sealing
 * drops it and makes the later ones do nothing.
 */
#include "world/RoomExit.h"

#include <algorithm>

#include "foundation/GameDifficulty.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/WorldText.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Text.h"
#include "world/PlayerBody.h"
#include "world/RoomManager.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"

namespace ff {

ExitDirection RoomExit::方向() {
    // Works on a copy: "*Left" is parsed as "Left" while the entity keeps its name.
    std::string name = entity()->name();
    std::erase(name, '*');
    if (auto d = ParseExitDirection(name)) {
        _exitDirection = *d;
    } else {
        Log::Error("RoomExit on \"" + entity()->name() + "\": the name is no side (Up, Down, Left, Right)");
        _exitDirection = ExitDirection::Center;
    }
    return _exitDirection;
}

void RoomExit::已封(bool sealed) {
    // Passing false lifts the flag but brings no signpost back; `设定指路标示` has to be called again
    // for that.
    _已封 = sealed;
    if (sealed && 指路标示) {
        scene()->Destroy(指路标示.get());
        指路标示.reset();
    }
}

void RoomExit::设定指路标示(const std::string& text) {
    if (_已封) return;
    auto& templates = engine().Service<Templates>();
    Entity* sign = templates.Instantiate(kSignpostTemplate, entity()->position(), entity());
    if (!sign) return;  // the loader named the missing template
    sign->SetRotation(0.f);
    指路标示 = sign;
    sign->SetActive(true);
    if (SignpostDialog && SignpostDialog(*sign, text, kSignpostSeconds)) return;
    // No speech bubble: the first text in the signpost holds the label.
    if (auto* label = sign->GetComponentInChildren<Text>(true)) label->text = text;
    else if (auto* world = sign->GetComponentInChildren<WorldText>(true)) world->text = text;
    else Log::Warning(std::string(kSignpostTemplate) + ".json: no text to show \"" + text + "\"");
}

std::string RoomExit::SignpostText() const {
    if (!指路标示) return {};
    // Looks in the order in which `设定指路标示` writes, interface text before world text, so it reads
    // the label that was set.
    if (auto* label = 指路标示->GetComponentInChildren<Text>(true)) return label->text;
    auto* world = 指路标示->GetComponentInChildren<WorldText>(true);
    return world ? world->text : std::string();
}

void RoomExit::显示指路标示() {
    if (!_已封 && 指路标示) 指路标示->SetActive(true);
}

void RoomExit::隐藏指路标示() {
    if (!_已封 && 指路标示) 指路标示->SetActive(false);
}

void RoomExit::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider) {
        if (Entity* p = PlayerOf(*collision.collider)) PlayerTouched(*p);
    }
}

void RoomExit::OnTriggerEnter2D(Collider2D& other) {
    if (Entity* p = PlayerOf(other)) PlayerTouched(*p);
}

void RoomExit::PlayerTouched(Entity& body) {
    // An index of 0 stops here, which covers the way back from room 1, whose index is 1 - 1 = 0.
    if (_已封 || GoToRoomIndex == 0 || !body.CompareTag("Player")) return;
    WorldManager* world = WorldManager::Instance.get();
    RoomManager* rooms = RoomManager::Instance.get();
    if (!world) return;
    ExitDirection side = 方向();
    int goTo = GoToRoomIndex;

    if (world->CurrentLevel == 1 && goTo == 1 && rooms && rooms->CurrentRoomIndex == 0) {
        // Leaving the spawn room starts the run proper: the difficulty holds until the run ends.
        auto choose = [side, goTo](游戏难度 d) {
            // Runs after this call has returned, so it carries side, index and difficulty by value
            // and fetches the world manager anew. The difficulty is set before `PlayerEnterExit`,
            // so that whatever the move builds already finds it.
            return [side, goTo, d] {
                PlayerDataUtility::当前游戏难度 = d;
                if (auto* w = WorldManager::Instance.get()) w->PlayerEnterExit(side, goTo);
            };
        };
        using world_links::Text;
        world_links::ShowChoice(Text("请选择难度"), {Text("简单"), Text("普通"), Text("地狱")},
                                {choose(游戏难度::简单), choose(游戏难度::普通), choose(游戏难度::困难)});
        return;
    }
    world->PlayerEnterExit(side, goTo);
}

}  // namespace ff

