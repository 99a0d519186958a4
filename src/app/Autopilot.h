#pragma once
/// The autoplay pilot: plays a run the way a player would, through the same input the player has.
/// It answers prompts (the difficulty it was given, "go on" at teleporters, the end-of-run
/// message), walks out of each room towards the nearest cell not yet explored, and once every
/// reachable cell is known heads for the portal room and its teleporter. It cannot fight yet:
/// a room whose enemies live is cleared with the debug tool's kill-all after a short wait.
/// Deterministic: it draws nothing from the shared random source and reads only game state.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {
class Entity;
class RoomExit;
}

namespace ff::app {

class Autopilot : public Component {
public:
    /// 0 easy, 1 normal, 2 hell: the button pressed at the difficulty prompt.
    int difficulty = 1;
    /// Seconds a room with living enemies is given before the pilot clears it.
    float fightSeconds = 1.0f;

    void Update() override;
    void OnDisable() override;

private:
    void AnswerPrompt();
    /// The place to walk to in the current room: an exit marker or the teleporter.
    std::optional<Vec2> ChooseGoal(Entity& player, Vec2& push);
    RoomExit* ChooseExit();
    void WalkTowards(Entity& player, Vec2 goal, Vec2 push);
    void Steer(Vec2 direction);
    /// Where the player can stand in the room shown now: floor without wall or solid obstacle.
    /// Read from the room's own tilemaps, so it also holds for a room shown again.
    void ReadRoom();
    bool Walkable(Vec2i cell) const;
    /// A path of cell centres from `from` to `to` (8 directions, no cut corners); empty if none.
    bool FindWay(Vec2 from, Vec2 to, std::vector<Vec2>& out);

    float promptWait_ = 0;
    float enemyTime_ = 0;
    float repathTime_ = 0;
    float stuckTime_ = 0;
    float teleporterTime_ = 0;
    float stepOffTime_ = 0;
    float doorTime_ = 0;
    float bestGap_ = 1e9f;
    Vec2 lastTarget_{1e9f, 1e9f};
    Vec2 lastGoal_{1e9f, 1e9f};
    std::vector<Vec2> path_;
    Ref<RoomExit> chosenExit_;
    const Entity* chosenIn_ = nullptr;
    double chosenAt_ = -1e9;
    const Entity* roomRead_ = nullptr;
    double roomReadAt_ = 0;
    CellBounds roomBounds_;
    std::vector<unsigned char> walkable_;
    std::vector<int> cameFrom_;
    size_t pathAt_ = 0;
};

}  // namespace ff::app
