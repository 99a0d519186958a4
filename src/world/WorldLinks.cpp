/*
 * Turns each request of the world into a lookup and one call. The target is looked up again on
 * every call and nothing is cached, so a manager or component that appears, goes or is replaced
 * between two calls needs no notice here. Functions that return something answer with a fallback
 * when the target is missing: not dashing, no health, or the key itself.
 */
#include "world/WorldLinks.h"

#include "achievements/AchievementManager.h"
#include "foundation/LanguageDataManager.h"
#include "interface/MessageBoxUp.h"
#include "interface/消息框多按钮.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/character/CharacterDash2D.h"
#include "platform/character/CheckPoint.h"
#include "platform/character/Health.h"
#include "platform/character/LevelManager.h"
#include "platform/render/Camera.h"
#include "world/CameraFollowPlayer.h"
#include "world/RoomManager.h"

namespace ff::world_links {

void SettlePlayTime() {
    if (auto* a = AchievementManager::Instance.get()) a->结算游戏时间();
}

void ShowMessage(const std::string& text) {
    if (auto* box = MessageBoxUp::Instance.get()) box->ShowText(text);
}

void ShowChoice(const std::string& message, std::vector<std::string> buttonTexts,
                std::vector<std::function<void()>> actions) {
    // The box traces what it shows and what is pressed.
    if (auto* box = 消息框多按钮::Instance.get()) box->显示消息(message, buttonTexts, actions, true);
}

void StopDash(Entity& player) {
    if (auto* dash = player.GetComponentInChildren<CharacterDash2D>(true)) dash->DashStop();
}

bool IsDashing(const Entity& player) {
    // The cast lets a const caller use the child search; the component found is only asked for its
    // state.
    auto* dash = const_cast<Entity&>(player).GetComponentInChildren<CharacterDash2D>(true);
    return dash && dash->dashing();
}

void ShowPlayerDialog(Scene& scene, const std::string& text, float seconds) {
    // The hook is tested before the scene is searched, so without one no search for the player
    // takes place.
    if (!RoomManager::CharacterDialog) return;
    if (Entity* player = scene.FindWithTag("Player")) RoomManager::CharacterDialog(*player, text, seconds);
}

void SetInitialSpawnPoint(Entity& marker) {
    LevelManager* levels = LevelManager::Instance();
    auto* point = marker.GetComponent<CheckPoint>();
    if (levels && point) levels->SetInitialSpawnPoint(point);
}

void ChangeCameraBound(CameraFollowPlayer* camera, Vec2i leftUpPos, Vec2i rightDownPos) {
    if (camera) camera->ChangeBound(leftUpPos, rightDownPos);
}

void SetCameraViewSize(CameraFollowPlayer* camera, float size) {
    if (!camera) return;
    if (auto* c = camera->GetComponent<Camera>()) c->orthographicSize = size;
}

// `health` is written only when the result is true; on false it keeps the caller's old value, so
// the result has to be checked first.
bool CurrentHealth(const Entity& character, float& health) {
    if (auto* h = character.GetComponent<Health>()) {
        health = float(h->currentHealth);
        return true;
    }
    return false;
}

std::string Text(std::string_view key) {
    auto* lang = LanguageDataManager::Instance.get();
    return lang ? lang->GetContent(key) : std::string(key);
}

}  // namespace ff::world_links
