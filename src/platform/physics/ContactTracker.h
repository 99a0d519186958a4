#pragma once
/// Remembers which collider pairs touch from one physics step to the next and turns the changes
/// into Enter / Stay / Exit calls on the live components of both sides (and of the bodies they
/// are attached to). Owned by PhysicsWorld, which feeds it the pairs found after each step.
///
/// Calls are made after the step, never from inside Box2D, so handlers may move, enable,
/// disable and destroy freely. When a collider leaves the world while touching (disabled,
/// destroyed, its entity deactivated, its body no longer simulated), its pairs end at once with
/// Exit, while the leaving collider still exists; a pair whose Enter was never delivered ends
/// silently. Components being destroyed are skipped.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class Collider2D;
class PhysicsWorld;

/// Two colliders that touch, by their slots in the world's collider table (a < b).
struct ContactPair {
    int a = -1, b = -1;
    bool trigger = false;
    bool announced = false;  // its Enter was delivered
    uint64_t serialA = 0, serialB = 0;
    // Solid contacts, seen from a: the normal points from a towards b.
    Vec2 normal;
    Vec2 relativeVelocity;  // b's velocity minus a's
    int pointCount = 0;
    Vec2 points[2];
    float separations[2] = {0, 0};

    bool SameKey(const ContactPair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    bool KeyLess(const ContactPair& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
};

class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    /// Collecting the pairs of one step: Begin, Add for each touching fixture pair, Finish.
    void Begin() { current_.clear(); }
    /// Slots in any order; the pair is turned around to keep a < b.
    void Add(ContactPair pair);
    void Finish();
    /// Calls the handlers for what Finish found.
    void Deliver();

    /// Ends every pair of the collider in `slot` (stay `serial`) with Exit; `self` is that collider.
    void EndPairsOf(int slot, uint64_t serial, Collider2D& self);

    size_t touchingCount() const { return touching_.size(); }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        ContactPair pair;
        bool done = false;
    };

    void Send(Phase phase, const ContactPair& pair, Collider2D& a, Collider2D& b);
    void SendSide(Phase phase, const ContactPair& pair, Collider2D& self, Collider2D& other, bool selfIsA);
    ContactPair* FindTouching(const ContactPair& key);

    PhysicsWorld& world_;
    std::vector<ContactPair> current_;
    std::vector<ContactPair> touching_;  // sorted by key
    std::vector<Event> events_;
    std::vector<Event> ordered_;  // scratch of Finish
    bool delivering_ = false;
    size_t cursor_ = 0;
    std::deque<std::vector<ContactPair>> ending_;  // one list per nesting level of EndPairsOf (a deque: growing keeps the outer lists in place)
    int endingDepth_ = 0;
};

}  // namespace ff
