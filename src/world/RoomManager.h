#pragma once
/// The one component of the game scene that builds, hides, shows and watches rooms. For a cell
/// entered the first time it clones a room template of the cell's kind for the level under its
/// own entity (every room of a level lives there), dresses it in the level's biome over three
/// frames and watches it until its enemies are dead; for a cell entered again it shows the stored
/// room as it was left. Reached through `RoomManager::Instance`, set at creation. The rooms are
/// entities under this component's entity; the cells are the world manager's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BiomeType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/templates/TemplateRef.h"
#include "world/Biome.h"
#include "world/ExitDirection.h"
#include "world/MapRoomPoint.h"
#include "world/RoomEnimies.h"
#include "world/RoomTemplateType.h"

namespace ff {

class RoomTilesManager;
class CameraFollowPlayer;

class RoomManager : public Component {
public:
    static inline Ref<RoomManager> Instance;
    /// `MyCharacterDialog.ShowDialog(text, seconds)` of the character: the player's room lines
    /// go to its speech bubble through it; unset, they are not shown.
    static inline std::function<void(Entity& character, const std::string& text, float seconds)> CharacterDialog;
    /// `BulletScreenDataManager.ShootStop()` when the player moves to another room, and
    /// `Shoot(index)` when the barrage room is cleared; unset, no barrage plays.
    static inline std::function<void()> BulletScreenShootStop;
    static inline std::function<void(int index)> BulletScreenShoot;
    /// A room with a boss has been built and its fight begins (the bullet screen's cheer).
    static inline std::function<void()> BossFightStarted;
    /// The barrage the barrage room's clearing plays.
    static constexpr int kRoomClearedBarrage = 3;

    /// How often a room with enemies counts the living ones, seconds of game time.
    static constexpr float kCountInterval = 0.1f;
    /// The room whose loading switches to the boss music, and the one whose clearing starts a
    /// scripted comment barrage.
    static constexpr int kBossMusicRoom = 8;
    static constexpr int kBarrageRoom = 7;

    // Room templates by kind and level, set in the scene.
    std::vector<TemplateRef> roomSpawnTemplates, roomTemplates, roomPortalTemplates;
    std::vector<TemplateRef> level2RoomTemplates, level2RoomPortalTemplates;
    std::vector<TemplateRef> level3RoomTemplates, level3RoomPortalTemplates;
    std::vector<TemplateRef> level4RoomPortalTemplates;
    /// One entry per biome the level table names.
    std::vector<Biome> biomes;
    /// The enemies of the room being built; empty for a room without.
    std::vector<RoomEnimies> enemies;
    Ref<CameraFollowPlayer> cameraFollowPlayer, miniCameraFollowPlayer;
    TemplateRef chestBlueprint;

    /// Index of the room the player is in; reset by the world manager at each level.
    int CurrentRoomIndex = -1;
    RoomTemplateType templateType = RoomTemplateType::Spawn;
    ff::BiomeType biomeType = ff::BiomeType::Forest;
    ExitDirection spawnPlayerExit = ExitDirection::Center;
    std::vector<ExitDirection> sealExitDirections;
    /// The entry of `biomes` for the current level; null when none matches.
    Biome* biome = nullptr;
    Ref<RoomTilesManager> roomTilesManager;
    Ref<Entity> roomGrid;
    /// Parent of the new room's enemies; none after re-entering a stored room.
    Ref<Entity> enemiesTransform;
    int aliveEnemiesCount = 0;
    std::shared_ptr<MapRoomPoint> currentRoomPoint;

    void Awake() override;
    void OnDestroy() override;

    /// Builds the room of a cell that was never built, with the player at `entry`; sets the cell's
    /// `roomIndex` and `roomGrid`. The first step runs within the call, the rest over two frames.
    void SetNewRoom(const std::shared_ptr<MapRoomPoint>& cell, int level, ExitDirection entry);
    /// Shows the stored room of a cell again, with the player at `entry`.
    void GoToOldRoom(const std::shared_ptr<MapRoomPoint>& cell, int level, ExitDirection entry);
    void 设置主摄像头边界();
    /// Living enemies of the room being watched: children of "Enemies" with at least 1 health.
    int GetCurentEnemyCount();

    /// The templates for a kind of room on a level; null where the game has none (a spawn room
    /// past level 1, a normal room on level 4).
    const std::vector<TemplateRef>* TemplatesFor(RoomTemplateType kind, int level) const;
    bool HasTemplates(RoomTemplateType kind, int level) const;
    /// True while a new room is still being put together (its first two frames).
    bool IsBuilding() const;

private:
    void ClearOldRoom();
    bool GenerateRoomGrid();
    void GenerateBiome();
    Routine LoadNewRoom();
    Routine CheckClearEnemies();
    bool HasEnemies() const;
    bool HasBoss() const;
    void StopRoomRoutines();

    RoutineId loading_ = 0;
    RoutineId watching_ = 0;
    std::string templatePath_;  // of the room being built, for the trace and messages
};

}  // namespace ff
