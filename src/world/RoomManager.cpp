/*
 * Builds new rooms in a routine spread over frames and brings stored ones back by reactivating
 * their entities. `SetNewRoom` fills the shared state (the cell, its kind, the biome, the enemy
 * list, the room index), seeds the random generator and starts `LoadNewRoom`, which works from
 * that state and, when enemies are due, starts `CheckClearEnemies` near its end. Both ways into a
 * room first stop the running routines and then hide the old room, because the routines use the
 * same members. `loading_` and `watching_` hold the ids needed to stop them.
 */
#include "world/RoomManager.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "foundation/PlayerDialogDataManager.h"
#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/Templates.h"
#include "world/BackgroundMusic.h"
#include "world/EnemyManager.h"
#include "world/RoomExit.h"
#include "world/RoomTilesManager.h"
#include "world/RoomTemplateCheck.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"
#include "world/当前关卡Text.h"

namespace ff {

namespace {

std::string Label(int level, int index) { return std::to_string(level) + "-" + std::to_string(index); }

/// The room's main floor: the largest set of floor cells joined four ways. A room's floor may
/// hold pockets closed off by walls and obstacles; an enemy placed in one could never be reached
/// and the room never cleared. Sorted, so placement follows the room's seed.
std::vector<Vec2i> MainFloor(const std::vector<Vec2i>& floor) {
    // `open` holds the cells not yet visited. Erasing a cell marks it as visited, so a duplicate
    // in `floor` is skipped.
    std::unordered_set<Vec2i, Vec2iHash> open(floor.begin(), floor.end());
    std::vector<Vec2i> best, region;
    for (Vec2i seed : floor) {
        if (!open.erase(seed)) continue;
        region.assign(1, seed);
        // `region` is also the queue: neighbours pushed at its end are reached by the same loop.
        // It goes by index because `push_back` may move the elements and invalidate iterators.
        for (size_t i = 0; i < region.size(); ++i)
            for (Vec2i step : {Vec2i{1, 0}, Vec2i{-1, 0}, Vec2i{0, 1}, Vec2i{0, -1}})
                if (Vec2i n = region[i] + step; open.erase(n)) region.push_back(n);
        // Regions of 3, 40 and 5 cells leave the 40. On a tie the one found first stays, so the
        // result depends on the order of `floor`.
        if (region.size() > best.size()) best.swap(region);
    }
    std::sort(best.begin(), best.end());
    return best;
}

/// How far an enemy's cell centre stays from anything solid.
constexpr float kEnemyClearance = 0.6f;

int CurrentLevel() {
    auto* w = WorldManager::Instance.get();
    return w ? w->CurrentLevel : 1;
}

}  // namespace

void RoomManager::Awake() { Instance = this; }

void RoomManager::OnDestroy() {
    // Another manager may have taken over `Instance` before this one goes; its registration must
    // survive.
    if (Instance.get() == this) Instance.reset();
}

const std::vector<TemplateRef>* RoomManager::TemplatesFor(RoomTemplateType kind, int level) const {
    switch (kind) {
        case RoomTemplateType::Spawn: return level == 1 ? &roomSpawnTemplates : nullptr;
        case RoomTemplateType::Normal:
            switch (level) {
                case 1: return &roomTemplates;
                case 2: return &level2RoomTemplates;
                case 3: return &level3RoomTemplates;
                default: return nullptr;
            }
        case RoomTemplateType::Portal:
            switch (level) {
                case 1: return &roomPortalTemplates;
                case 2: return &level2RoomPortalTemplates;
                case 3: return &level3RoomPortalTemplates;
                case 4: return &level4RoomPortalTemplates;
                default: return nullptr;
            }
    }
    return nullptr;
}

bool RoomManager::HasTemplates(RoomTemplateType kind, int level) const {
    const auto* list = TemplatesFor(kind, level);
    // No list and an empty list both count as having no templates.
    return list && !list->empty();
}

// The id alone is not enough: an early `co_return` in `LoadNewRoom` leaves `loading_` set, so the
// scheduler is asked as well.
bool RoomManager::IsBuilding() const { return loading_ && scene()->routines().IsRunning(loading_); }

bool RoomManager::HasEnemies() const { return !enemies.empty(); }

bool RoomManager::HasBoss() const {
    // Boss templates are named "<floor>_6_Boss"; the room's enemy list says whether one comes.
    for (const RoomEnimies& kind : enemies)
        if (kind.generateCount > 0 && kind.enemyBlueprint.path().find("Boss") != std::string::npos) return true;
    return false;
}

void RoomManager::StopRoomRoutines() {
    // A room left (or a level entered) while it was being built or watched must not be touched
    // by those routines any more.
    if (loading_) StopRoutine(loading_);
    if (watching_) StopRoutine(watching_);
    loading_ = watching_ = 0;
}

void RoomManager::ClearOldRoom() {
    // Hidden rather than destroyed, since the cell keeps a reference to its room and `GoToOldRoom`
    // activates it again.
    if (currentRoomPoint && currentRoomPoint->roomGrid) currentRoomPoint->roomGrid->SetActive(false);
}

void RoomManager::SetNewRoom(const std::shared_ptr<MapRoomPoint>& cell, int level, ExitDirection entry) {
    if (!cell) return;
    // Checked before anything is stopped or changed, so a refusal leaves the present room running
    // as it was.
    if (!HasTemplates(cell->roomTemplateType, level)) {
        Log::Error("RoomManager: no room template for a " + std::string(RoomTemplateTypeName(cell->roomTemplateType)) +
                   " room on level " + std::to_string(level) + "; the room is not built");
        return;
    }
    if (BulletScreenShootStop) BulletScreenShootStop();
    StopRoomRoutines();
    ClearOldRoom();

    currentRoomPoint = cell;
    templateType = cell->roomTemplateType;
    biomeType = LevelDataManager::Instance ? LevelDataManager::Instance->GetBiomeType(level) : ff::BiomeType::Forest;
    // `biome` will point into `biomes`, so that vector must not grow or be reassigned while a room
    // uses the pointer.
    biome = nullptr;
    for (Biome& b : biomes)
        if (b.BiomeType == biomeType) {
            biome = &b;
            break;
        }
    if (!biome) Log::Error("RoomManager: no biome entry for biome " + std::to_string(int(biomeType)));
    spawnPlayerExit = entry;
    sealExitDirections = cell->sealDirection;

    // The list stays empty for a cleared cell, without an enemy manager, or when the manager
    // returns no list; `LoadNewRoom` then counts the room as cleared without watching it.
    enemies.clear();
    if (!cell->cleared)
        if (auto* em = EnemyManager::Instance.get())
            if (auto list = em->GetRoomEnimies(templateType, CurrentLevel())) enemies = std::move(*list);

    // From the initial -1 the first room becomes 0. The index has to be raised before the routine
    // starts, because `GenerateRoomGrid` numbers the neighbouring rooms from it.
    CurrentRoomIndex += 1;
    cell->roomIndex = CurrentRoomIndex;
    if (auto* label = 当前关卡Text::Instance.get()) label->Show(Label(level, CurrentRoomIndex));

    // Seeded right before the routine starts: its first step, which draws the template, runs
    // within this call and so follows the cell's seed.
    Random::InitState(cell->seed);
    loading_ = StartRoutine(LoadNewRoom());
}

bool RoomManager::GenerateRoomGrid() {
    const auto* all = TemplatesFor(templateType, CurrentLevel());
    if (!all || all->empty()) return false;
    // Templates refused at start are left out; with nothing refused the draw is as before.
    std::vector<const TemplateRef*> usable;
    for (const TemplateRef& ref : *all)
        if (!RoomTemplateCheck::refused.count(ref.path())) usable.push_back(&ref);
    // When every template was refused, the draw falls back to the full list rather than leaving
    // the player without a room.
    if (usable.empty())
        for (const TemplateRef& ref : *all) usable.push_back(&ref);
    const TemplateRef& pick = *usable[size_t(Random::Range(0, int(usable.size())))];
    templatePath_ = pick.path();
    Templates& templates = engine().Service<Templates>();
    const Template* t = pick.Get(templates);
    Entity* room = t ? templates.Instantiate(*t, entity()) : nullptr;
    if (!room) {
        Log::Error("RoomManager: room template \"" + pick.path() + "\" does not load; the room is not built");
        return false;
    }
    roomGrid = room;
    // `roomGrid` means the room in use and changes with each move; the cell's own reference is how
    // `GoToOldRoom` finds this room later.
    currentRoomPoint->roomGrid = room;

    const int level = CurrentLevel();
    for (RoomExit* exit : room->GetComponentsInChildren<RoomExit>(true)) {
        // The exit on the side the player came in by leads back. In room 3 of level 1 it gets
        // index 2 and the label "1-2"; the other exits get 4 and "1-4".
        const bool back = exit->方向() == spawnPlayerExit;
        exit->GoToRoomIndex = back ? CurrentRoomIndex - 1 : CurrentRoomIndex + 1;
        exit->设定指路标示(world_links::Text(back ? "路标返回" : "路标前往") + Label(level, exit->GoToRoomIndex));
    }
    return true;
}

void RoomManager::GenerateBiome() {
    // Without the component the reference ends up null, and `LoadNewRoom` stops on that.
    roomTilesManager = roomGrid ? roomGrid->GetComponent<RoomTilesManager>() : nullptr;
    if (!roomTilesManager) {
        Log::Error("RoomManager: room template \"" + templatePath_ + "\" has no RoomTilesManager on its root");
        return;
    }
    if (biome) roomTilesManager->Init(*biome);
}

Routine RoomManager::LoadNewRoom() {
    // Step 1, within SetNewRoom.
    if (!GenerateRoomGrid()) co_return;
    GenerateBiome();
    RoomTilesManager* tiles = roomTilesManager.get();
    if (!tiles) co_return;
    // Read once, so that the banner, the exits, the chest and the watching all follow the same
    // answer across the waits.
    const bool hasEnemies = HasEnemies();
    const int level = CurrentLevel();

    engine().trace().Write("room_built", {{"level", level},
                                          {"index", CurrentRoomIndex},
                                          {"kind", RoomTemplateTypeName(templateType)},
                                          {"template", templatePath_},
                                          {"seed", currentRoomPoint->seed},
                                          {"cell", {currentRoomPoint->x, currentRoomPoint->y}}});

    tiles->InitPlayer(spawnPlayerExit);
    world_links::SetCameraViewSize(cameraFollowPlayer.get(), PlayerDataUtility::视野大小());
    world_links::ChangeCameraBound(cameraFollowPlayer.get(), tiles->leftUpPos, tiles->rightDownPos);
    world_links::ChangeCameraBound(miniCameraFollowPlayer.get(), tiles->leftUpPos, tiles->rightDownPos);
    if (hasEnemies)
        // One line: the banner sits in the narrow band under the HUD's top row.
        world_links::ShowMessage(Label(level, CurrentRoomIndex) + "   " + world_links::Text("消灭所有敌人"));
    scene()->timers().After(
        1.f,
        [this] {
            // The index is read when the line is due: the player may have moved on.
            if (auto* lines = PlayerDialogDataManager::Instance.get())
                world_links::ShowPlayerDialog(*scene(), lines->获取进入房间对话(CurrentLevel(), CurrentRoomIndex), 3.f);
        },
        false, this);
    // Stands in when no biome matched, so the exits are still set up and sealed.
    Biome empty;
    tiles->InitExits(sealExitDirections, biome ? *biome : empty, hasEnemies);
    // The room may be gone after the wait. The `Ref` can show that and the raw `tiles` pointer
    // cannot, hence the check before `tiles` is used again.
    co_await NextFrame{};

    // Step 2: decorations, chest and enemies.
    if (!roomTilesManager) co_return;
    AStarManager* grid = AStarManager::Instance.get();
    // Runs before the decorations are placed, and the walk-map call after decorations and chest.
    // Swapping them would change which colliders each call meets.
    if (grid) grid->GroundSeedDicRemoveColliders();
    if (biome)
        for (MapDecoration& d : biome->decorations) tiles->InitDecoration(d);
    if (hasEnemies) tiles->InitChest(chestBlueprint, false);
    if (grid) grid->MapWalkDicRemoveColliders();

    // Enemies get a parent of their own because `GetCurentEnemyCount` goes through the direct
    // children of this entity; anything else placed there would be examined as an enemy.
    Entity* enemiesRoot = scene()->CreateEntity("Enemies", roomGrid.get());
    enemiesTransform = enemiesRoot;
    std::vector<Vec2i> candidates;
    if (grid) {
        candidates.assign(grid->groundSeedDic.begin(), grid->groundSeedDic.end());
        // The order matters to `MainFloor`, which keeps the first of two equally large regions.
        std::sort(candidates.begin(), candidates.end());
        // Clear of every solid thing by a little more than half a cell: an enemy tucked against a
        // tree trunk could not be shot, since the trunk takes every shot first.
        PhysicsWorld& physics = scene()->System<PhysicsWorld>();
        std::erase_if(candidates, [&](Vec2i c) {
            return physics.OverlapCircle(TileMapAStar::V3IntToV3(c), kEnemyClearance, Layers::Mask(Layers::Obstacles),
                                         QueryTriggers::Ignore) != nullptr;
        });
        // Done after the clearance filter, so a passage too narrow for that filter splits the
        // floor, and just the larger part receives enemies.
        candidates = MainFloor(candidates);
    }
    Templates& templates = engine().Service<Templates>();
    int wanted = 0, placed = 0;
    for (const RoomEnimies& kind : enemies) {
        const Template* t = kind.enemyBlueprint.Get(templates);
        for (int n = 0; n < kind.generateCount; ++n) {
            ++wanted;
            // A missing template or a lack of cells still counts towards `wanted`, so the
            // shortfall is logged below. Without a grid `candidates` is empty and no enemy is
            // placed.
            if (!t || candidates.empty()) continue;
            size_t i = size_t(Random::Range(0, int(candidates.size())));
            Vec2i cell = candidates[i];
            // The drawn cell is taken out so that no two enemies start on it: 5 cells serve at
            // most 5 enemies, whatever their kinds.
            candidates.erase(candidates.begin() + std::ptrdiff_t(i));
            if (templates.Instantiate(*t, TileMapAStar::V3IntToV3(cell), enemiesRoot)) ++placed;
        }
    }
    if (placed < wanted)
        Log::Error("room " + templatePath_ + " (" + Label(level, CurrentRoomIndex) + "): " + std::to_string(wanted) +
                   " enemies asked for, " + std::to_string(placed) + " placed (free floor cells or templates ran out)");
    co_await NextFrame{};

    // Step 3: watch the room, or count it cleared at once.
    if (hasEnemies) {
        for (auto& exit : tiles->未封出口)
            if (exit) exit->隐藏指路标示();
        // Started after the enemies are in place. The routine counts before its first wait, so an
        // earlier start would find 0 and clear the room at once.
        watching_ = StartRoutine(CheckClearEnemies());
    } else if (currentRoomPoint) {
        currentRoomPoint->cleared = true;
    }
    // The music goes by the room's index alone and the boss signal by the enemy list, so either
    // can happen without the other.
    if (CurrentRoomIndex == kBossMusicRoom)
        if (auto* music = BackgroundMusic::Instance.get()) music->播放Boss音乐();
    if (hasEnemies && HasBoss() && BossFightStarted) BossFightStarted();
    loading_ = 0;
}

// Waits by counting the living at intervals, then unlocks the room and marks its cell. If no enemy
// could be placed, the first count is already 0 and the room clears without a wait.
Routine RoomManager::CheckClearEnemies() {
    while (GetCurentEnemyCount() != 0) co_await WaitSeconds{kCountInterval};
    if (roomTilesManager) roomTilesManager->UnlockPlayerIn();
    // The flag outlives this routine: `SetNewRoom` asks for no enemies for a cell that carries it.
    if (currentRoomPoint) currentRoomPoint->cleared = true;
    world_links::ShowMessage(world_links::Text("成功消灭所有敌人"));
    if (auto* lines = PlayerDialogDataManager::Instance.get())
        world_links::ShowPlayerDialog(*scene(), lines->获取杀完敌人对话(CurrentLevel(), CurrentRoomIndex), 3.f);
    if (CurrentRoomIndex == kBarrageRoom && BulletScreenShoot) BulletScreenShoot(kRoomClearedBarrage);
    watching_ = 0;
}

int RoomManager::GetCurentEnemyCount() {
    aliveEnemiesCount = 0;
    Entity* root = enemiesTransform.get();
    // No "Enemies" entity reads as 0, the same as all dead, so a watch must not go on once
    // `enemiesTransform` has been reset.
    if (!root) return 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Entity* e = root->Child(i);
        // An entity being destroyed can still be listed among the children.
        if (e->IsDestroying()) continue;
        float hp = 0;
        // An enemy at 0.5 health counts as dead, as does a child whose health cannot be read.
        if (world_links::CurrentHealth(*e, hp) && hp >= 1.f) ++aliveEnemiesCount;
    }
    return aliveEnemiesCount;
}

void RoomManager::GoToOldRoom(const std::shared_ptr<MapRoomPoint>& cell, int level, ExitDirection entry) {
    if (!cell) return;
    // A barrage belongs to the room it was played in.
    if (BulletScreenShootStop) BulletScreenShootStop();
    // Must come before the cell is switched and `enemiesTransform` reset: a watch still running
    // would then count 0 enemies and mark the wrong cell as cleared.
    StopRoomRoutines();
    ClearOldRoom();
    currentRoomPoint = cell;
    // Takes the stored number instead of counting on: going back from room 5 to room 4 makes the
    // index 4 again.
    CurrentRoomIndex = cell->roomIndex;
    Entity* room = cell->roomGrid.get();
    if (!room) {
        Log::Error("RoomManager: the room of cell (" + std::to_string(cell->x) + ", " + std::to_string(cell->y) +
                   ") is gone");
        return;
    }
    room->SetActive(true);
    roomGrid = room;
    // Fetched again from the stored room, since the member still refers to the room just left; the
    // player's place and the camera bounds below come from it.
    roomTilesManager = room->GetComponent<RoomTilesManager>();
    spawnPlayerExit = entry;
    if (roomTilesManager) {
        roomTilesManager->InitPlayer(entry);
        设置主摄像头边界();
        world_links::ChangeCameraBound(miniCameraFollowPlayer.get(), roomTilesManager->leftUpPos,
                                       roomTilesManager->rightDownPos);
    }
    // This room's enemies are not counted again, and no watch is started for it.
    enemiesTransform.reset();
    world_links::ShowMessage(Label(CurrentLevel(), CurrentRoomIndex));
    if (auto* label = 当前关卡Text::Instance.get()) label->Show(Label(CurrentLevel(), CurrentRoomIndex));
    (void)level;
}

void RoomManager::设置主摄像头边界() {
    // Does nothing while no room with a `RoomTilesManager` is in use, since the bounds come from
    // there.
    if (roomTilesManager)
        world_links::ChangeCameraBound(cameraFollowPlayer.get(), roomTilesManager->leftUpPos,
                                       roomTilesManager->rightDownPos);
}

}  // namespace ff
