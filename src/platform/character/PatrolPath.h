#pragma once
/// A patrol route drawn by a level designer: ordered points, each with the seconds to stand
/// there, walked in a direction. The points are offsets from where the entity stood when the
/// component started, so a template's route goes wherever the enemy is placed. The path itself
/// moves nothing: every frame it checks whether its entity came within `goalDistance` of the
/// current point and, if so, moves its index on; whoever walks the entity reads
/// `CurrentPoint()` and the delay of the point reached.
///
/// At the end of the route a `BackAndForth` path (the default, ping-pong) turns round, a
/// `Loop` path goes on with the first point (cycling), an `OnlyOnce` path stays at its last.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

/// One point of a route: its offset from the start and the seconds to stand there.
struct PatrolPoint {
    Vec2 position;
    float delay = 0.f;
};

class PatrolPath : public Component {
public:
    enum class CycleOption { BackAndForth, Loop, OnlyOnce };
    enum class Direction { Forward, Backward };

    std::vector<PatrolPoint> points;
    CycleOption cycleOption = CycleOption::BackAndForth;
    Direction initialDirection = Direction::Forward;
    /// Within this distance of its current point the entity has reached it.
    float goalDistance = 0.1f;

    int CurrentIndex() const { return currentIndex_; }
    /// The world position of the current point (the start itself for a route without points).
    Vec2 CurrentPoint() const;
    /// The world position of point `index`.
    Vec2 PointPosition(int index) const;
    float Delay(int index) const;
    Direction direction() const { return direction_; }
    /// Turns round: the point walked to becomes the one the entity came from.
    void ChangeDirection();
    /// Where the entity stood when the route was fixed; the points are offsets from it.
    Vec2 origin() const { return origin_; }

    void Start() override;
    void Update() override;

private:
    /// The next index in the walking direction, turning round or cycling at the ends.
    void Advance();
    /// The origin is fixed at start, or at the first question asked before it.
    void FixOrigin() const;

    int currentIndex_ = 0;
    Direction direction_ = Direction::Forward;
    mutable Vec2 origin_;
    mutable bool originFixed_ = false;
};

}  // namespace ff
