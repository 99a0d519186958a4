#include "world/WorldLinks.h"

#include "foundation/LanguageDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "world/StandInHealth.h"

namespace ff::world_links {

void SettlePlayTime() {}

void ShowMessage(const std::string& text) { (void)text; }

void ShowChoice(Engine& engine, const std::string& key, const std::string& message,
                std::vector<std::string> buttonTexts, std::vector<std::function<void()>> actions) {
    (void)message;
    (void)buttonTexts;
    (void)actions;
    engine.trace().Write("prompt_shown", {{"key", key}});
}

void StopDash(Entity& player) { (void)player; }

bool IsDashing(const Entity& player) {
    (void)player;
    return false;
}

void ShowPlayerDialog(Scene& scene, const std::string& text, float seconds) {
    (void)scene;
    (void)text;
    (void)seconds;
}

void SetInitialSpawnPoint(Entity& marker) { (void)marker; }

void ChangeCameraBound(CameraFollowPlayer* camera, Vec2i leftUpPos, Vec2i rightDownPos) {
    (void)camera;
    (void)leftUpPos;
    (void)rightDownPos;
}

void SetCameraViewSize(CameraFollowPlayer* camera, float size) {
    (void)camera;
    (void)size;
}

bool CurrentHealth(const Entity& character, float& health) {
    if (auto* h = character.GetComponent<StandInHealth>()) {
        health = h->currentHealth;
        return true;
    }
    return false;
}

std::string Text(std::string_view key) {
    auto* lang = LanguageDataManager::Instance.get();
    return lang ? lang->GetContent(key) : std::string(key);
}

}  // namespace ff::world_links
