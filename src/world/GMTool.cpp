/*
 * Registers five debug buttons in Awake and polls them in Update, passing a press to the world for
 * a level change or to the current room for a kill. Both targets are looked up through their
 * Instance at each call, so a press while one is absent does nothing.
 */
#include "world/GMTool.h"

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

// Entry i of this array and of the key array belongs to level i + 1, so both must keep the same
// order.
constexpr const char* kToLevel[4] = {"GMToLevel1", "GMToLevel2", "GMToLevel3", "GMToLevel4"};
constexpr SDL_Scancode kToLevelKeys[4] = {SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3, SDL_SCANCODE_F4};
constexpr const char* kKillAll = "GMKillAll";

}  // namespace

void GMTool::Awake() {
    Input& input = engine().Service<Input>();
    input_ = &input;
    for (int i = 0; i < 4; ++i) {
        ButtonBinding b;
        b.keys = {kToLevelKeys[i], SDL_SCANCODE_UNKNOWN};
        toLevel_[size_t(i)] = input.AddButton(kToLevel[i], b);
    }
    ButtonBinding kill;
    kill.keys = {SDL_SCANCODE_F5, SDL_SCANCODE_UNKNOWN};
    killAll_ = input.AddButton(kKillAll, kill);
}

void GMTool::Update() {
    // The request is cleared before the jump so that it fires once; asking for the level already
    // entered just drops it.
    if (startLevel > 0 && WorldManager::Instance && WorldManager::Instance->CurrentLevel > 0) {
        const int level = startLevel;
        startLevel = 0;
        if (level != WorldManager::Instance->CurrentLevel) ToLevel(level);
    }
    if (!input_) return;
    for (int i = 0; i < 4; ++i)
        if (input_->GetButtonDown(toLevel_[size_t(i)])) ToLevel(i + 1);
    if (input_->GetButtonDown(killAll_)) KillAll();
}

void GMTool::ToLevel(int level) {
    if (auto* world = WorldManager::Instance.get()) world->PlayerEnterNewLevel(level);
}

void GMTool::KillAll() {
    auto* rooms = RoomManager::Instance.get();
    if (!rooms || !rooms->roomGrid) return;
    Entity* enemies = rooms->roomGrid->Find("Enemies");
    if (!enemies) return;
    for (int i = 0; i < enemies->ChildCount(); ++i) scene()->Destroy(enemies->Child(i));
}

}  // namespace ff
