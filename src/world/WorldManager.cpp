/*
 * Drives the current level from map picture to rooms. Entering a level picks a picture, scans its
 * opaque pixels into cells, chooses the first cell and hands it to the RoomManager. After that
 * each exit moves `currentPoint` one cell over and asks the RoomManager either for a new room or
 * for the one already built there. `currentPoint`, `CurrentLevel` and the RoomManager's
 * `CurrentRoomIndex` have to change together, so everything that can refuse a move is checked
 * before they are touched.
 */
#include "world/WorldManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "world/BackgroundMusic.h"
#include "world/LevelMapPictures.h"
#include "world/LevelMapRules.h"
#include "world/RoomManager.h"
#include "world/WorldLinks.h"

namespace ff {

void WorldManager::Awake() { Instance = this; }

void WorldManager::Start() {
    if (enterLevelOnStart) PlayerEnterNewLevel(1);
}

void WorldManager::OnDestroy() {
    // Cleared only while it still points here, so a manager that has since taken over `Instance`
    // in its own Awake stays reachable.
    if (Instance.get() == this) Instance.reset();
}

// Null marks a level outside 1 to 4. PlayerEnterNewLevel relies on this to turn such levels away
// before its own switch runs.
const std::vector<std::string>* WorldManager::PicturesOf(int level) const {
    switch (level) {
        case 1: return &mapSpritesLevel1;
        case 2: return &mapSpritesLevel2;
        case 3: return &mapSpritesLevel3;
        case 4: return &mapSpritesLevel4;
        default: return nullptr;
    }
}

// Tries each picture of the set at most once, starting at `first` and wrapping round: with three
// pictures and `first` 2 the order is 2, 0, 1. An empty set skips the loop, so the modulo never
// divides by zero.
std::shared_ptr<const LevelMapPicture> WorldManager::PickPlayable(const std::vector<std::string>& set, int first,
                                                                  int level) {
    auto& pictures = engine().Service<LevelMapPictures>();
    const int n = int(set.size());
    for (int k = 0; k < n; ++k) {
        const std::string& path = set[size_t((first + k) % n)];
        auto picture = pictures.Get(path);  // a file that cannot be read is logged by the loader
        if (!picture) continue;
        auto faults = LevelMapRules::Blocking(*picture, level);
        if (faults.empty()) return picture;
        for (auto& f : faults) Log::Error(f + "; the picture is skipped");
    }
    return nullptr;
}

std::vector<std::shared_ptr<MapRoomPoint>> WorldManager::Scan(const std::shared_ptr<const LevelMapPicture>& picture,
                                                              std::shared_ptr<MapRoomPoint>& spawn) {
    std::vector<std::shared_ptr<MapRoomPoint>> cells;
    spawn.reset();
    if (!picture) return cells;
    for (int x = 0; x < picture->width(); ++x)
        for (int y = 0; y < picture->height(); ++y) {
            Color c = picture->GetPixel(x, y);
            // A fully transparent pixel is a gap in the map and makes no cell; any other alpha,
            // however faint, does.
            if (c.a == 0.f) continue;
            auto cell = std::make_shared<MapRoomPoint>(x, y, picture, c);
            // `spawn` has to share the cell before the next line moves the pointer into the list.
            // With two spawn pixels the later one wins, and the earlier stays in the list as an
            // ordinary entry.
            if (cell->roomTemplateType == RoomTemplateType::Spawn) spawn = cell;
            cells.push_back(std::move(cell));
        }
    return cells;
}

std::shared_ptr<MapRoomPoint> WorldManager::FindCell(Vec2i cell) const {
    for (auto& p : mapRoomPoints)
        if (p->x == cell.x && p->y == cell.y) return p;
    return nullptr;
}

void WorldManager::PlayerEnterNewLevel(int level) {
    world_links::SettlePlayTime();
    // Failures up to the playable-picture check return with the old level untouched, though the
    // play time has already been settled by then.
    const auto* set = PicturesOf(level);
    if (!set || set->empty()) {
        Log::Error("WorldManager: level " + std::to_string(level) + " has no level-map pictures; the level does not change");
        return;
    }
    // The picture is drawn before the old level goes, so an unplayable set leaves it standing.
    // Nothing in between draws from the random source, so the draws are those of the plain order.
    int r = Random::Range(0, int(set->size()));
    auto picture = PickPlayable(*set, r, level);
    if (!picture) {
        Log::Error("WorldManager: no playable level map for level " + std::to_string(level) +
                   "; the level does not change");
        return;
    }

    RoomManager* rooms = RoomManager::Instance.get();
    if (rooms) {
        Entity* holder = rooms->entity();
        // The index moves forward over the child list while children are destroyed, which relies
        // on Destroy leaving that list unchanged during the loop. If children were removed at
        // once, every second one would be skipped.
        for (int i = 0; i < holder->ChildCount(); ++i) scene()->Destroy(holder->Child(i));
        rooms->CurrentRoomIndex = 0;
    }
    CurrentLevel = level;
    BackgroundMusic* music = BackgroundMusic::Instance.get();
    // PicturesOf has already rejected levels outside 1 to 4, so the default branch can only be
    // level 2.
    switch (level) {
        case 1:
            nowSprites = mapSpritesLevel1;
            // PlayerEnterExit traces a new room as the current index plus one. By that count,
            // starting at -1 gives the first room of level 1 the number 0, while the 0 set above
            // gives the other levels a first room numbered 1.
            if (rooms) rooms->CurrentRoomIndex = -1;
            if (music) music->播放第一层音乐();
            break;
        case 4:
            nowSprites = mapSpritesLevel4;
            if (music) music->播放Boss音乐();
            break;
        case 3:
            nowSprites = mapSpritesLevel3;
            if (music) music->播放第三层音乐();
            break;
        default:
            nowSprites = mapSpritesLevel2;
            if (music) music->播放第二层音乐();
            break;
    }
    sprite = picture;
    mapRoomPoints = Scan(sprite, spawnPoint);
    engine().trace().Write("level_entered", {{"level", level}, {"map", sprite->name()}});

    // Level 1 is played from the spawn cell itself, entered at the centre since there is no room
    // to come from.
    if (level == 1) {
        currentPoint = spawnPoint;
        if (rooms) rooms->SetNewRoom(spawnPoint, CurrentLevel, ExitDirection::Center);
        return;
    }
    // Levels 2 to 4 start beside the spawn cell, which is never built.
    Vec2i g = spawnPoint->canGoTo[size_t(Random::Range(0, int(spawnPoint->canGoTo.size())))];
    currentPoint = FindCell(spawnPoint->cell() + g);
    // Takes the way back to the spawn cell off the first room's list. If `g` is (0, 1), the first
    // room lies at spawn + (0, 1) and the direction removed is (0, -1).
    std::erase(currentPoint->canGoTo, Vec2i{-g.x, -g.y});
    ExitDirection entry = ExitDirection::Center;
    // The entry is the side of the first room that faces the spawn cell, hence the opposite of the
    // step taken: a step of (0, 1) enters at Down.
    if (g == Vec2i{0, 1}) entry = ExitDirection::Down;
    else if (g == Vec2i{0, -1}) entry = ExitDirection::Up;
    else if (g == Vec2i{-1, 0}) entry = ExitDirection::Right;
    else if (g == Vec2i{1, 0}) entry = ExitDirection::Left;
    if (rooms) rooms->SetNewRoom(currentPoint, CurrentLevel, entry);
}

void WorldManager::PlayerEnterExit(ExitDirection exitDirection, int goToRoomIndex) {
    (void)goToRoomIndex;
    world_links::SettlePlayTime();
    const Vec2i offset = ExitOffset(exitDirection);
    const ExitDirection entry = OppositeSide(exitDirection);
    RoomManager* rooms = RoomManager::Instance.get();

    auto target = currentPoint ? FindCell(currentPoint->cell() + offset) : nullptr;
    if (!target) {
        // Prints the offset that led nowhere, for instance "1y0" for (1, 0).
        Log::Print(std::to_string(offset.x) + "y" + std::to_string(offset.y));
        Log::Error("新房间没找到");
    } else if (rooms && !target->roomGrid && !rooms->HasTemplates(target->roomTemplateType, CurrentLevel)) {
        // A cell the level cannot build (a second spawn cell, say): stay where the player is.
        Log::Error("level map " + (sprite ? sprite->name() : std::string("?")) + ": cell (" + std::to_string(target->x) +
                   ", " + std::to_string(target->y) + ") is a " + std::string(RoomTemplateTypeName(target->roomTemplateType)) +
                   " room, which level " + std::to_string(CurrentLevel) + " has no template for; the player stays");
    } else {
        // Read before the room changes, as the trace needs the index being left. Leaving room 3,
        // an unbuilt target is traced as going to 4, a built one as going to its own `roomIndex`.
        const int from = rooms ? rooms->CurrentRoomIndex : -1;
        engine().trace().Write("exit_passed", {{"side", ExitDirectionName(exitDirection)},
                                               {"from", from},
                                               {"to", target->roomGrid ? target->roomIndex : from + 1}});
        currentPoint = target;
        if (rooms) {
            // `roomGrid` is set once a cell has its room, so it decides between showing the old
            // room and building a new one.
            if (target->roomGrid) rooms->GoToOldRoom(target, CurrentLevel, entry);
            else rooms->SetNewRoom(target, CurrentLevel, entry);
        }
    }
    // Reached on every path, so the dash also ends when no room was found and the player stays
    // put.
    if (Entity* player = scene()->FindWithTag("Player")) world_links::StopDash(*player);
}

}  // namespace ff
