#pragma once
/// The pilot's sense of danger and its way out, for one frame: the enemy shots it sees in flight
/// (where they are, how they move, how far they can still go before a wall takes them), the
/// enemies about it (where they are, how they move, whether they flash the warning of a shot to
/// come or are firing now), and how far its body can walk each way before a wall stops it. From
/// these it chooses where to move: the way the fight wants when that way is safe, else the way
/// that meets the fewest shots soonest and keeps its distance from the enemies; and, when a shot
/// is about to land whatever way it walks, a dash (the player is untouchable from a dash's start
/// until a moment after it ends).
///
/// Pure geometry on straight-line motion, with no engine in it, so it can be tried on tables of
/// cases. The lists keep their storage from frame to frame: a frame allocates nothing once they
/// have grown to the room's busiest moment. What the walls allow each way can be measured on
/// demand (`Surroundings`): a frame whose fight's way is safe asks for one way at most.
#include <array>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace ff::app {

class Evasion {
public:
    /// The ways the body may walk (evenly spread, the first along +x); standing still is one more.
    static constexpr int kWays = 16;
    /// Seconds ahead that shots and walks are followed.
    static constexpr float kHorizon = 1.2f;
    /// Left untouchable from a dash's start this long (its run, then the grace after it).
    static constexpr float kDashCover = 0.65f;
    /// A shot that meets the body sooner than this on the best walk is met with a dash.
    static constexpr float kDashWhenHitWithin = 0.5f;
    /// Extra room kept between a shot and the body.
    static constexpr float kShotMargin = 0.12f;
    /// Distance kept from an enemy that only hurts by touch, and from one about to fire or firing.
    static constexpr float kTouchDistance = 2.f;
    static constexpr float kFiringDistance = 3.5f;
    /// Room (see SetRoom) at or above which a place counts as open.
    static constexpr float kRoomEnough = 0.75f;

    struct Body {
        Vec2 at;              // centre of the body's collider
        float radius = 0.3f;
        float speed = 5.f;    // walking speed
        float dashDistance = 3.f;
        float dashDuration = 0.2f;
        bool canDash = false;  // the dash dial is full and the body may act
        /// Distance kept from an enemy that only hurts by touch (less when the fight must close in).
        float touchDistance = kTouchDistance;
    };
    struct Shot {
        Vec2 at;
        Vec2 velocity;
        float radius = 0.15f;
        float reach = 1e9f;  // distance it can still fly before something stops it
    };
    enum class FoeState { Calm, WindingUp, Firing };
    struct Foe {
        Vec2 at;
        Vec2 velocity;
        float radius = 0.3f;
        FoeState state = FoeState::Calm;
    };
    /// Measures the body's surroundings when the choice first needs them: how far it can walk
    /// along way `k`, and the room to dodge there (see SetRoom) and where it stands. Each is asked
    /// at most once between Begin and the next Begin.
    class Surroundings {
    public:
        virtual float FreeDistance(int k) = 0;
        /// `free` is what FreeDistance said of way `k`.
        virtual float Room(int k, float free) = 0;
        virtual float RoomHere() = 0;

    protected:
        ~Surroundings() = default;
    };
    struct Choice {
        /// Some shot or enemy asks for a change of the fight's way.
        bool threatened = false;
        Vec2 steer;  // the movement to hold (unit length or zero)
        bool dash = false;  // press the dash button now, steering `steer`
        /// Seconds until the soonest shot meets the body on the chosen walk (kHorizon+ if none).
        float hitIn = 1e9f;
    };

    /// Tries every way in full, also those whose floor shows they cannot win (slower, the same
    /// choice: a check of that shortcut).
    bool tryEveryWay = false;

    /// The unit direction of way `k`.
    static Vec2 Way(int k);

    /// Starts a frame: the body, and no shot, enemy or wall known yet (every way open).
    void Begin(const Body& body);
    /// From now until the next Begin, the ways not set are measured by `source` when needed.
    /// It must outlive those questions.
    void MeasureWith(Surroundings& source);
    void AddShot(const Shot& s) { shots_.push_back(s); }
    void AddFoe(const Foe& f) { foes_.push_back(f); }
    /// Foe `i` (in the order added) was seen firing: a shot just left it.
    void MarkFiring(size_t i) {
        if (i < foes_.size() && foes_[i].state == FoeState::Calm) foes_[i].state = FoeState::Firing;
    }
    /// How far the body can walk along way `k` before something solid stops it.
    void SetFreeDistance(int k, float distance) {
        free_[size_t(k)] = distance;
        freeKnown_ |= 1u << k;
    }
    /// The same for an arbitrary unit direction, from the ways around it (the nearer way's).
    float FreeDistance(Vec2 direction) const;
    /// How much room to dodge there is (0 none … 1 open floor all round) a step or so along way
    /// `k`, and where the body stands. Corners and pockets are where dodging ends: when danger
    /// asks for a move, the ways into them cost more. Unset: open everywhere.
    void SetRoom(int k, float room) {
        room_[size_t(k)] = room;
        roomKnown_ |= 1u << k;
    }
    void SetRoomHere(float room) {
        roomHere_ = room;
        roomHereKnown_ = true;
    }

    const Body& body() const { return body_; }
    const std::vector<Shot>& shots() const { return shots_; }
    const std::vector<Foe>& foes() const { return foes_; }
    /// Whether anything was seen that could ask for a change (so the walls are worth measuring).
    bool AnythingToFear() const;

    /// The movement for this frame. `wish` is where the fight wants to go (zero: stand and shoot).
    /// `previous` is the way chosen last frame, kept when it is about as good, so the pilot does
    /// not rock between two equal ways.
    Choice Choose(Vec2 wish, Vec2 previous) const;

    /// The shot stays so far from `body` over the horizon that it meets no walk or dash of it,
    /// not even as a near miss, however far it may fly: its reach cannot change a choice.
    static bool OutOfReach(const Body& body, const Shot& s);

    /// Seconds until a shot first comes within `reachOf` of a body that walks from `from` at
    /// `velocity` for `walkFor` seconds and then stands; over [0, horizon]. Past it: a value
    /// above the horizon. The shot flies `s.reach` units at most.
    static float TimeToHit(const Shot& s, Vec2 from, Vec2 velocity, float walkFor, float reachOf, float horizon);
    /// The same at `reachOf`, and, only when that is past the horizon, at `nearOf` into `near`
    /// (left as it was otherwise): the motion is worked out once for both.
    static float TimeToHit(const Shot& s, Vec2 from, Vec2 velocity, float walkFor, float reachOf, float nearOf,
                           float horizon, float& near);

private:
    struct Outcome {
        float cost = 0;
        float hitIn = 1e9f;
    };
    /// What Choose works out once per shot and enemy instead of once per way tried.
    struct ShotFacts {
        float life;       // seconds it flies before its reach ends
        float meets;      // the distance at which it touches the body
        Vec2 heading;     // its unit direction
        bool onLine;      // it meets the body where it stands now
        bool afterDash;   // it still flies once a dash's cover ends
        Shot later;       // where it is then
        float laterLife;
    };
    struct FoeFacts {
        Vec2 at[3];       // where it is after each of the sample times (kFoeSamples)
        float keep;
        float weight;
        float touch;
    };
    /// A walk along `direction` (zero: stand, `way` -1) for as far as the walls let it; `way` is
    /// the way nearest `direction`. Given up (an infinite cost) as soon as its cost so far plus
    /// `leanFloor`, the least its lean can add, is above `giveUpAbove`.
    Outcome Walk(Vec2 direction, int way, float leanFloor = 0, float giveUpAbove = kUnbounded) const;
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    /// A dash along way `k` (untouchable while it covers), then standing where it ends.
    Outcome Dash(int k) const;
    /// `sample` indexes the times at which enemies are judged (0.15, 0.3 and 0.5 s and on).
    float FoeCost(Vec2 at, int sample) const;
    /// The cost of ending up with little room to dodge along way `way` (-1: standing).
    float RoomCost(int way) const;
    float FreeAt(int k) const;
    float RoomAt(int k) const;
    float RoomHere() const;
    /// Fills the facts of this frame's shots and enemies.
    void Prepare() const;
    static float TimeToHit(const Shot& s, float life, Vec2 from, Vec2 velocity, float walkFor, float reachOf,
                           float horizon);

    Body body_;
    std::vector<Shot> shots_;
    std::vector<Foe> foes_;
    Surroundings* source_ = nullptr;
    // Filled on demand from `source_`; a bit per way says which are known (cleared by Begin).
    mutable std::array<float, kWays> free_{};
    mutable std::array<float, kWays> room_{};
    mutable float roomHere_ = 1;
    mutable unsigned freeKnown_ = 0;
    mutable unsigned roomKnown_ = 0;
    mutable bool roomHereKnown_ = false;
    // Rebuilt by each Choose; the storage is kept.
    mutable std::vector<ShotFacts> shotFacts_;
    mutable std::vector<FoeFacts> foeFacts_;
};

}  // namespace ff::app
