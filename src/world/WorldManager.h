#pragma once
/// The one component of the game scene that owns the current level: it picks the level's map
/// picture, turns it into room cells, starts the level's music and has the room builder build or
/// show the room the player enters. Reached through `WorldManager::Instance`, set at creation.
/// It owns the cells of the current level (`mapRoomPoints`); the rooms are the room builder's.
///
/// At start it enters level 1 (turn `enterLevelOnStart` off to drive it by hand, as tests do).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "world/ExitDirection.h"
#include "world/LevelMapPicture.h"
#include "world/MapRoomPoint.h"

namespace ff {

class WorldManager : public Component {
public:
    static inline Ref<WorldManager> Instance;

    static constexpr int kLastLevel = 4;

    /// Resource paths of the level-map pictures of each level ("Maps/Level1_A"), set in the scene.
    std::vector<std::string> mapSpritesLevel1, mapSpritesLevel2, mapSpritesLevel3, mapSpritesLevel4;
    /// The set in use for the current level.
    std::vector<std::string> nowSprites;
    /// The picture of the current level.
    std::shared_ptr<const LevelMapPicture> sprite;
    /// Every cell of the current level, in scan order (x, then y).
    std::vector<std::shared_ptr<MapRoomPoint>> mapRoomPoints;
    std::shared_ptr<MapRoomPoint> spawnPoint;
    /// The cell of the room the player is in.
    std::shared_ptr<MapRoomPoint> currentPoint;
    int CurrentLevel = 1;
    bool enterLevelOnStart = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Enters `level` (1 to 4): destroys the rooms of the level before, scans a picture of the
    /// level picked at random and has the first room built. A picture that cannot be played
    /// (no spawn cell; on levels 2 to 4 a spawn cell without a neighbour) is logged and the next
    /// one of the set is taken; with none playable the level does not change.
    void PlayerEnterNewLevel(int level);
    /// The player walked through the exit on `exitDirection` of the current room: the room beyond
    /// is built, or shown again as it was left. `goToRoomIndex` is carried, not used.
    void PlayerEnterExit(ExitDirection exitDirection, int goToRoomIndex);

    /// The first cell at `cell`, or null.
    std::shared_ptr<MapRoomPoint> FindCell(Vec2i cell) const;

    /// Makes the cells of a picture in scan order (drawing one seed from the shared random
    /// source per cell); `spawn` receives the last Spawn-kind cell, or null.
    static std::vector<std::shared_ptr<MapRoomPoint>> Scan(const std::shared_ptr<const LevelMapPicture>& picture,
                                                           std::shared_ptr<MapRoomPoint>& spawn);

private:
    const std::vector<std::string>* PicturesOf(int level) const;
    /// The picture at `first` or the next playable one of the set, or null (each fault logged).
    std::shared_ptr<const LevelMapPicture> PickPlayable(const std::vector<std::string>& set, int first, int level);
};

}  // namespace ff
