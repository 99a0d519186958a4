#pragma once
/// The autoplay pilot: plays a run the way a player would, through the same input the player has.
/// It presses start on the title, answers prompts (the difficulty it was given, "go on" at
/// teleporters) and "play again" on the end-of-run screen, fights the enemies of a barred room with the player's own weapons (it holds Fire
/// while an enemy is in sight and lets the game's auto-aim pick the target, closes in when none
/// is, backs off when one comes too near, switches slots when the held weapon runs dry), then
/// picks up the coins and, when hurt, the potions lying about, walks out of each room towards
/// the nearest cell not yet explored, and once every reachable cell is known heads for the
/// portal room and its teleporter. Through all of it, it watches the enemy shots in flight and the
/// enemies about it (`Evasion`): it steps off the line of a shot, dashes when one is about to
/// land, keeps away from enemies that flash the warning of a shot or fire, backs off from those
/// that hurt by touch, and goes for a potion in the middle of a fight when its health runs low.
/// It grows between runs as a player does: at the start of a run with coins it walks into the old
/// man and buys talents on his screen with its finger (`AutopilotTalents`); it takes armour lying
/// about into an empty armour slot and uses the armour's skill, the fire wall and the cannon when
/// the fight asks for them (`AutopilotSkills`), seeing their buttons, dials and time bar.
/// No debug key, no cheat: only the input a player has, and only what a player sees (where the
/// enemies and shots are and how they move, the warning flash, its own health bar and dash dial,
/// the screens and buttons of the interface).
/// Deterministic: it draws nothing from the shared random source and reads only game state. Once
/// its lists have grown, a frame of it allocates nothing.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AutopilotSkills.h"
#include "app/AutopilotTalents.h"
#include "app/Evasion.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {
class Collider2D;
class Entity;
class MapRoomPoint;
class MyRoomChest;
class MyTeleporter;
class RoomExit;
}

namespace ff::app {

class Autopilot : public Component {
public:
    /// 0 easy, 1 normal, 2 hell: the button pressed at the difficulty prompt.
    int difficulty = 1;
    /// Nearer than this the pilot backs away from an enemy while it fires.
    float keepDistance = 1.6f;
    /// Farther than this it walks towards its target even when it sees it.
    float fireDistance = 9.f;
    /// At or below this share of its health a potion lying in the room comes before the fight.
    float potionHealth = 0.45f;
    /// How far around it shots and enemies are watched.
    float watchRadius = 10.f;

    /// What it made of the last frame's danger (for tests and the trace).
    const Evasion::Choice& lastChoice() const { return choice_; }

    void Update() override;
    void OnDisable() override;

private:
    /// Everything but the final movement: the fight, the pickups, the way on. False while the
    /// game waits for something else (a prompt, a room being built, no player).
    bool Decide();
    /// The title and the end-of-run screen, pressed through by their buttons; true while one shows.
    bool GetPastScreens();
    /// Half a tap on the target's middle (down this frame, up the next); null: lift the finger.
    void PressOnScreen(Entity* target);
    /// Fills `evasion_` with what the player sees about it this frame.
    void Sense(Entity& player);
    /// The movement actually held this frame: the wished one, or the way out of danger.
    void Move(Entity& player);
    void AnswerPrompt();
    /// One frame of a fight: true while the room's enemies live.
    bool Fight(Entity& player);
    /// Walks to a coin, or to a potion when hurt, lying in the room; false when none is left.
    /// With `potionsOnly`, only potions count (a fight goes on about it).
    bool Collect(Entity& player, bool potionsOnly = false);
    /// Opens the closed chest of a cleared room; false when there is none left to open.
    bool OpenChest(Entity& player);
    /// Walks into the old man of the spawn room once a run, at its start, when it owns coins;
    /// false when there is no visit to make (any more).
    bool VisitOldMan(Entity& player);
    /// The armour's skill, the fire wall and the cannon, when what it sees asks for them.
    void UseSkills(Entity& player, bool dashing);
    /// The armour button shows no armour worn.
    bool ArmourSlotEmpty() const;
    /// A weapon slot holds nothing.
    bool FreeSlot() const;
    /// Holds or lets go of a named button, as a player's finger or key would.
    void Hold(const char* button, bool held);
    /// Presses a button for one frame.
    void Tap(const char* button);
    bool InSight(Vec2 from, const Entity& target) const;
    /// The same, answered once per Update for each pair (nothing moves while the pilot thinks).
    bool InSightNow(Vec2 from, const Entity& target);
    /// Where the body should stand to shoot `target` past what is in the way (`from` when no
    /// place is found). With `up`, right next to it.
    Vec2 FiringSpot(Entity& player, Vec2 from, const Entity& target, bool up) const;
    void Note(const char* mode, Vec2 at);
    /// The same at where `who` stands, looked up only when a line is due.
    void Note(const char* mode, const Entity& who);
    void WriteNote(Vec2 steer);
    /// The place to walk to in the current room: an exit marker or the teleporter.
    std::optional<Vec2> ChooseGoal(Entity& player, Vec2& push);
    RoomExit* ChooseExit();
    void WalkTowards(Entity& player, Vec2 goal, Vec2 push);
    /// The movement the pilot wants this frame (Move may overrule it).
    void Steer(Vec2 direction);
    /// Holds the stick this way, as a thumb on the joystick.
    void Push(Vec2 direction);
    /// Where the player can stand in the room shown now: floor without wall or solid obstacle.
    /// Read from the room's own tilemaps, so it also holds for a room shown again.
    void ReadRoom();
    bool Walkable(Vec2i cell) const;
    /// Floor cells among the 24 round `cell` (two each way): how much room there is to dodge.
    int Openness(Vec2i cell) const;
    /// The same counted afresh (Openness reads it from `openness_` inside the room).
    int CountOpen(Vec2i cell) const;
    static constexpr int kCramped = 13;
    static constexpr int kRoomy = 18;
    /// The nearest cell (a few steps at most) with room to dodge and `target` in sight.
    bool OpenSpot(Vec2 from, const Entity& target, Vec2& out);
    /// A path of cell centres from `from` to `to` (8 directions, no cut corners); empty if none.
    bool FindWay(Vec2 from, Vec2 to, std::vector<Vec2>& out);

    float promptWait_ = 0;
    /// The finger that presses the title's and the end screen's buttons (not the talent screen's).
    static constexpr int64_t kScreenFinger = 41;
    bool screenFingerDown_ = false;
    Vec2 screenFingerAt_;
    float takeWait_ = 0;
    float switchWait_ = 0;
    /// Firing at the same enemy without hurting it (a rock in the line): walk up to it a while.
    Ref<Entity> shotAt_;
    Ref<Entity> tracked_;
    Ref<Entity> chased_;
    Ref<Entity> approached_;
    Vec2 firingSpot_;
    int failedSpots_ = 0;
    bool closeIn_ = false;
    std::vector<const char*> tapped_;
    std::set<const Entity*> triedChests_;
    float chestTime_ = 0;
    float chaseTime_ = 0;
    double notedAt_ = -1e9;
    const char* noteMode_ = nullptr;
    Vec2 noteAt_;
    Vec2 lastSteer_;
    int shotAtHealth_ = 0;
    float noHarmTime_ = 0;
    float approachTime_ = 0;
    /// The pickup walked to, for how long; pickups it could not reach in time are left lying.
    Ref<Entity> collecting_;
    float collectTime_ = 0;
    std::vector<Ref<Entity>> unreachable_;
    bool firing_ = false;
    float fireHeld_ = 0;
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
    /// Openness of each cell of `walkable_` once asked (same layout; kNotCounted until then),
    /// forgotten by ReadRoom whenever it reads the floor again.
    mutable std::vector<unsigned char> openness_;
    static constexpr unsigned char kNotCounted = 255;
    std::vector<int> cameFrom_;
    std::vector<int> open_;
    std::vector<int> spotDepth_;
    Vec2 openSpot_;
    bool hasOpenSpot_ = false;
    double openSpotAt_ = -1e9;
    const Entity* openFor_ = nullptr;
    size_t pathAt_ = 0;
    /// Storage of the searches, kept so that choosing again allocates nothing.
    struct Visit {
        const MapRoomPoint* cell;
        Vec2i at;
        Vec2i firstStep;
    };
    std::vector<Visit> visits_;
    /// Cells of the room the body could not get into, for a while.
    struct StuckCell {
        Vec2i cell;
        double at;
    };
    std::vector<StuckCell> stuckCells_;
    float slideSide_ = 1;
    std::vector<RoomExit*> usableExits_;
    std::vector<MyRoomChest*> chests_;
    /// The room `chests_` were found in, and the scene's hierarchy clock then.
    const Entity* chestsIn_ = nullptr;
    uint64_t chestsAt_ = 0;
    std::vector<MyTeleporter*> teleporters_;

    AutopilotTalents talents_;
    bool visitDue_ = true;
    float visitTime_ = 0;
    float nearOldMan_ = 0;
    float visitAway_ = 0;

    /// Measures the walls and the floor about the body for `evasion_`, when it asks.
    class Feel final : public Evasion::Surroundings {
    public:
        Autopilot* pilot = nullptr;
        Evasion::Body body;
        float FreeDistance(int k) override;
        float Room(int k, float free) override;
        float RoomHere() override;
    };
    Feel feel_;
    struct Sighting {
        Vec2 from;
        const Entity* target;
        bool seen;
    };
    /// This Update's answers of InSightNow; cleared at the start of each Update.
    std::vector<Sighting> sightings_;
    /// The room's living enemies by distance (Fight), kept for its storage.
    struct Candidate {
        float gap;
        int order;
        Entity* who;
    };
    std::vector<Candidate> candidates_;
    Evasion evasion_;
    Evasion::Choice choice_;
    Vec2 evadeWay_;
    std::vector<Collider2D*> found_;
    /// Where each enemy about was last frame, to see how it moves.
    struct Seen {
        Ref<Entity> who;
        Vec2 at;
        long frame = 0;
    };
    std::vector<Seen> seen_;
    std::vector<Entity*> foeEntities_;
    float dashWait_ = 0;
    /// A skill pressed, looked at again a couple of frames later (did it start?).
    struct PendingSkill {
        const char* skill = nullptr;
        const char* why = "";
        bool armour = false;
        int usesBefore = 0;
        int frames = 0;
    };
    std::vector<PendingSkill> pendingSkills_;
    float skillWait_ = 0;
};

}  // namespace ff::app
