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
/// have grown to the room's busiest moment.
#include <array>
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
    struct Choice {
        /// Some shot or enemy asks for a change of the fight's way.
        bool threatened = false;
        Vec2 steer;  // the movement to hold (unit length or zero)
        bool dash = false;  // press the dash button now, steering `steer`
        /// Seconds until the soonest shot meets the body on the chosen walk (kHorizon+ if none).
        float hitIn = 1e9f;
    };

    /// The unit direction of way `k`.
    static Vec2 Way(int k);

    /// Starts a frame: the body, and no shot, enemy or wall known yet (every way open).
    void Begin(const Body& body);
    void AddShot(const Shot& s) { shots_.push_back(s); }
    void AddFoe(const Foe& f) { foes_.push_back(f); }
    /// Foe `i` (in the order added) was seen firing: a shot just left it.
    void MarkFiring(size_t i) {
        if (i < foes_.size() && foes_[i].state == FoeState::Calm) foes_[i].state = FoeState::Firing;
    }
    /// How far the body can walk along way `k` before something solid stops it.
    void SetFreeDistance(int k, float distance) { free_[size_t(k)] = distance; }
    /// The same for an arbitrary unit direction, from the ways around it (the nearer way's).
    float FreeDistance(Vec2 direction) const;
    /// How much room to dodge there is (0 none … 1 open floor all round) a step or so along way
    /// `k`, and where the body stands. Corners and pockets are where dodging ends: when danger
    /// asks for a move, the ways into them cost more. Unset: open everywhere.
    void SetRoom(int k, float room) { room_[size_t(k)] = room; }
    void SetRoomHere(float room) { roomHere_ = room; }

    const Body& body() const { return body_; }
    const std::vector<Shot>& shots() const { return shots_; }
    const std::vector<Foe>& foes() const { return foes_; }
    /// Whether anything was seen that could ask for a change (so the walls are worth measuring).
    bool AnythingToFear() const;

    /// The movement for this frame. `wish` is where the fight wants to go (zero: stand and shoot).
    /// `previous` is the way chosen last frame, kept when it is about as good, so the pilot does
    /// not rock between two equal ways.
    Choice Choose(Vec2 wish, Vec2 previous) const;

    /// Seconds until a shot first comes within `reachOf` of a body that walks from `from` at
    /// `velocity` for `walkFor` seconds and then stands; over [0, horizon]. Past it: a value
    /// above the horizon. The shot flies `s.reach` units at most.
    static float TimeToHit(const Shot& s, Vec2 from, Vec2 velocity, float walkFor, float reachOf, float horizon);

private:
    struct Outcome {
        float cost = 0;
        float hitIn = 1e9f;
    };
    /// A walk along `direction` (zero: stand) for as far as the walls let it.
    Outcome Walk(Vec2 direction) const;
    /// A dash along way `k` (untouchable while it covers), then standing where it ends.
    Outcome Dash(int k) const;
    float FoeCost(Vec2 at, float after) const;
    /// The cost of ending up with little room to dodge, walking `direction` (zero: standing).
    float RoomCost(Vec2 direction) const;

    Body body_;
    std::vector<Shot> shots_;
    std::vector<Foe> foes_;
    std::array<float, kWays> free_{};
    std::array<float, kWays> room_{};
    float roomHere_ = 1;
};

}  // namespace ff::app
