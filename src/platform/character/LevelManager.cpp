/*
 * Finds or creates the player. Both `Start` and `SetInitialSpawnPoint` lead to
 * `SpawnPlayerIfMissing`, so the spawn point may be set before or after the start. That method
 * tries the scene's tagged entity, then the remembered one, and only then instantiates the
 * template, so repeated calls return the existing player.
 */
#include "platform/character/LevelManager.h"

#include <string>

#include "platform/character/CheckPoint.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void LevelManager::Awake() { instance_ = this; }

void LevelManager::Start() {
    if (initialSpawnPoint) SpawnPlayerIfMissing();
}

void LevelManager::SetInitialSpawnPoint(CheckPoint* point) {
    initialSpawnPoint = point;
    // A null point only clears the setting; a player already made stays.
    if (point) SpawnPlayerIfMissing();
}

Entity* LevelManager::SpawnPlayerIfMissing() {
    Scene* s = scene();
    if (!s) return nullptr;
    if (Entity* existing = s->FindWithTag(kPlayerTag)) {
        player_ = existing;
        return existing;
    }
    // One made earlier but inactive at the moment is still the player.
    if (Entity* made = player_.get(); made && !made->IsDestroying()) return made;
    const CheckPoint* point = initialSpawnPoint.get();
    if (!point) return nullptr;
    if (playerPrefab.empty()) {
        Log::Error("LevelManager: no player template set");
        return nullptr;
    }
    Templates& templates = engine().Service<Templates>();
    const Template* t = playerPrefab.Get(templates);
    if (!t) {
        Log::Error("LevelManager: the player template \"" + playerPrefab.path() + "\" does not load");
        return nullptr;
    }
    Templates::Options options;
    options.scene = s;
    options.position = point->SpawnPosition();
    options.configure = [](Entity& root) {
        // This tag is what `FindWithTag` above looks for on later calls.
        root.SetTag(kPlayerTag);
        root.SetLayer(Layers::Player);
    };
    Entity* made = templates.Instantiate(*t, options);
    player_ = made;
    return made;
}

}  // namespace ff
