#pragma once
/// The level manager: one component of the game scene that brings the player into the level.
/// Given its initial spawn point (a `CheckPoint`), it creates the player from `playerPrefab` at
/// that point, as a root of the scene, tagged "Player" on the layer "Player", unless a player
/// already exists; it never makes a second one. Stores itself in `Instance()` when created.
/// The scene owns the player it creates; the manager holds it by weak reference.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class CheckPoint;
class Entity;

class LevelManager : public Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    TemplateRef playerPrefab{"Player/Player"};
    Ref<CheckPoint> initialSpawnPoint;

    static LevelManager* Instance() { return instance_.get(); }

    /// Makes `point` the initial spawn point and creates the player there if there is none yet.
    void SetInitialSpawnPoint(CheckPoint* point);
    /// The player: the entity tagged "Player", made at the initial spawn point when missing.
    /// Null when there is no spawn point or the template does not load (logged).
    Entity* SpawnPlayerIfMissing();
    /// The player last made or found, or null.
    Entity* player() const { return player_.get(); }

    void Awake() override;
    void Start() override;

private:
    static inline Ref<LevelManager> instance_;
    Ref<Entity> player_;
};

}  // namespace ff
