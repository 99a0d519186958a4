/*
 * Steps an index along a route as its entity reaches each point. `Update` measures the distance to
 * the current point and calls `Advance`, which moves the index or applies the cycle option at an
 * end. Positions are offsets from an origin captured once, so the entity's own movement does not
 * shift the route.
 */
#include "platform/character/PatrolPath.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace ff {

void PatrolPath::FixOrigin() const {
    if (originFixed_) return;
    origin_ = entity()->position();
    originFixed_ = true;
}

void PatrolPath::Start() {
    FixOrigin();
    direction_ = initialDirection;
    // Written as a negation so that NaN is caught along with 0 and negatives.
    if (!(goalDistance > 0.f)) {
        Log::Warning("PatrolPath on " + entity()->name() + ": goalDistance " + std::to_string(goalDistance) +
                     " can never be reached; 0.1 used");
        goalDistance = 0.1f;
    }
}

Vec2 PatrolPath::PointPosition(int index) const {
    FixOrigin();
    if (index < 0 || index >= int(points.size())) return origin_;
    return origin_ + points[size_t(index)].position;
}

Vec2 PatrolPath::CurrentPoint() const { return PointPosition(currentIndex_); }

float PatrolPath::Delay(int index) const {
    return index >= 0 && index < int(points.size()) ? points[size_t(index)].delay : 0.f;
}

void PatrolPath::Update() {
    if (points.empty()) return;
    if (Vec2::Distance(entity()->position(), CurrentPoint()) < goalDistance) Advance();
}

void PatrolPath::Advance() {
    const int count = int(points.size());
    // With a single point there is nowhere to go, and turning round would step outside the route.
    if (count < 2) return;
    const int step = direction_ == Direction::Forward ? 1 : -1;
    int next = currentIndex_ + step;
    if (next >= 0 && next < count) {
        currentIndex_ = next;
        return;
    }
    switch (cycleOption) {
        case CycleOption::BackAndForth:
            direction_ = direction_ == Direction::Forward ? Direction::Backward : Direction::Forward;
            // With 3 points, forward at index 2: next would be 3, so the direction flips and the
            // index becomes 1.
            currentIndex_ -= step;
            break;
        case CycleOption::Loop:
            // With 3 points, forward from 2 leads to 0 and backward from 0 to 2.
            currentIndex_ = next < 0 ? count - 1 : 0;
            break;
        case CycleOption::OnlyOnce:
            break;  // the route is done; the entity stays at its last point
    }
}

void PatrolPath::ChangeDirection() {
    direction_ = direction_ == Direction::Forward ? Direction::Backward : Direction::Forward;
    Advance();
}

}  // namespace ff
