/*
 * Turns per-step lists of touching collider pairs into Enter, Stay and Exit calls. The world fills
 * current_ between Begin and Finish; Finish compares it with touching_, queues the differences in
 * events_ and makes the new list touching_, and Deliver then walks the queue. Handlers can take
 * colliders out of the world during that walk, so EndPairsOf may run inside Deliver and shares
 * events_, cursor_ and the done marks with it. The announced flag ties the phases together: Exit
 * goes out only for a pair whose Enter did.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

// Turns the pair around to a < b, so (7, 3) with normal (1, 0) is stored as (3, 7) with normal
// (-1, 0). Points and separations read the same from both sides and stay as they are. A collider
// paired with itself or a negative slot is dropped.
void ContactTracker::Add(ContactPair p) {
    if (p.a == p.b || p.a < 0 || p.b < 0) return;
    if (p.a > p.b) {
        std::swap(p.a, p.b);
        std::swap(p.serialA, p.serialB);
        p.normal = -p.normal;
        p.relativeVelocity = -p.relativeVelocity;
    }
    current_.push_back(p);
}

// Merges two lists sorted by KeyLess. With touching_ {1-2, 3-4} and current_ {1-2, 5-6} the merge
// gives Stay 1-2, Exit 3-4, Enter 5-6, and the Exit is then moved to the front. The trigger flag
// is part of the key, so a pair that turns from solid to trigger ends and begins anew.
void ContactTracker::Finish() {
    std::sort(current_.begin(), current_.end(), [](const ContactPair& x, const ContactPair& y) { return x.KeyLess(y); });
    // One pair per collider pair, however many shapes of them touch.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const ContactPair& x, const ContactPair& y) { return x.SameKey(y); }),
                   current_.end());
    events_.clear();
    size_t i = 0, j = 0;
    while (i < touching_.size() || j < current_.size()) {
        if (j == current_.size() || (i < touching_.size() && touching_[i].KeyLess(current_[j]))) {
            events_.push_back({Phase::Exit, touching_[i++]});
        } else if (i == touching_.size() || current_[j].KeyLess(touching_[i])) {
            current_[j].announced = false;
            events_.push_back({Phase::Enter, current_[j++]});
        } else {
            // Carried over because current_ becomes touching_ below; losing it would silence the
            // pair's later Stay and Exit.
            current_[j].announced = touching_[i].announced;
            events_.push_back({Phase::Stay, current_[j]});
            ++i;
            ++j;
        }
    }
    touching_.swap(current_);
    // Leaving pairs first, so a body crossing from one zone to the next leaves before it enters.
    // Through a kept scratch list rather than std::stable_partition, whose temporary buffer would
    // be an allocation on every step.
    ordered_.clear();
    for (const Event& e : events_)
        if (e.phase == Phase::Exit) ordered_.push_back(e);
    for (const Event& e : events_)
        if (e.phase != Phase::Exit) ordered_.push_back(e);
    events_.swap(ordered_);
}

// The binary search relies on touching_ staying sorted. Serials are compared on top of the key,
// since a slot may by now hold another collider. The pointer lasts only until touching_ is
// changed.
ContactPair* ContactTracker::FindTouching(const ContactPair& key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const ContactPair& x, const ContactPair& y) { return x.KeyLess(y); });
    return it != touching_.end() && it->SameKey(key) && it->serialA == key.serialA && it->serialB == key.serialB
               ? &*it
               : nullptr;
}

void ContactTracker::Deliver() {
    delivering_ = true;
    for (cursor_ = 0; cursor_ < events_.size(); ++cursor_) {
        Event& ev = events_[cursor_];
        // EndPairsOf has already sent or dropped this Exit.
        if (ev.done) continue;
        ev.done = true;
        Collider2D* a = world_.ColliderAt(ev.pair.a, ev.pair.serialA);
        Collider2D* b = world_.ColliderAt(ev.pair.b, ev.pair.serialB);
        if (!a || !b) continue;  // left the world meanwhile; its Exit went out then
        if (ev.phase == Phase::Exit) {
            if (!ev.pair.announced) continue;
        } else {
            ContactPair* live = FindTouching(ev.pair);
            if (!live) continue;
            // Set before Send, so that if an Enter handler disables a collider, EndPairsOf finds
            // the pair announced and sends its Exit.
            if (ev.phase == Phase::Enter) live->announced = true;
            else if (!live->announced) continue;
        }
        Send(ev.phase, ev.pair, *a, *b);
    }
    delivering_ = false;
    events_.clear();
}

void ContactTracker::EndPairsOf(int slot, uint64_t serial, Collider2D& self) {
    if (size_t(endingDepth_) >= ending_.size()) ending_.emplace_back();
    std::vector<ContactPair>& ending = ending_[size_t(endingDepth_)];
    ending.clear();
    auto mine = [&](const ContactPair& p) {
        return (p.a == slot && p.serialA == serial) || (p.b == slot && p.serialB == serial);
    };
    for (const ContactPair& p : touching_)
        if (mine(p) && p.announced) ending.push_back(p);
    // Erased before any handler runs, so a nested call cannot end these pairs twice and IsTouching
    // already denies them.
    std::erase_if(touching_, mine);
    // Pairs that ended in this step but whose Exit is still queued go out now, while we can
    // still name this collider.
    if (delivering_)
        for (size_t k = cursor_ + 1; k < events_.size(); ++k)
            if (!events_[k].done && events_[k].phase == Phase::Exit && mine(events_[k].pair)) {
                // Deliver skips the event once its walk gets there, whether or not an Exit is sent
                // here.
                events_[k].done = true;
                if (events_[k].pair.announced) ending.push_back(events_[k].pair);
            }
    if (ending.empty()) return;
    ++endingDepth_;
    for (size_t k = 0; k < ending.size(); ++k) {
        ContactPair p = ending[k];
        bool selfIsA = p.a == slot && p.serialA == serial;
        // Only the other side is looked up: RemoveCollider empties the leaving collider's slot
        // before it calls, so ColliderAt would no longer find self.
        Collider2D* other = selfIsA ? world_.ColliderAt(p.b, p.serialB) : world_.ColliderAt(p.a, p.serialA);
        if (!other) continue;
        if (selfIsA)
            Send(Phase::Exit, p, self, *other);
        else
            Send(Phase::Exit, p, *other, self);
    }
    --endingDepth_;
}

// Finish has replaced touching_ before handlers run, so a pair whose Enter is still queued already
// counts. Trigger and solid pairs both count.
bool ContactTracker::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.slot_ < 0 || b.slot_ < 0) return false;
    int lo = std::min(a.slot_, b.slot_), hi = std::max(a.slot_, b.slot_);
    for (const ContactPair& p : touching_)
        if (p.a == lo && p.b == hi) return true;
    return false;
}

void ContactTracker::Send(Phase phase, const ContactPair& pair, Collider2D& a, Collider2D& b) {
    Ref<Collider2D> ra(&a), rb(&b);
    SendSide(phase, pair, a, b, true);
    if (ra && rb) SendSide(phase, pair, b, a, false);
}

void ContactTracker::SendSide(Phase phase, const ContactPair& pair, Collider2D& self, Collider2D& other, bool selfIsA) {
    Ref<Collider2D> selfRef(&self), otherRef(&other);
    Collision2D col;
    if (!pair.trigger) {
        col.collider = &other;
        col.otherCollider = &self;
        col.rigidbody = other.attachedRigidbody();
        col.otherRigidbody = self.attachedRigidbody();
        col.entity = other.entity();
        Vec2 towardsSelf = selfIsA ? -pair.normal : pair.normal;
        // Both vectors are turned to the receiver's view: with a stored normal of (1, 0), a gets
        // (-1, 0) and b gets (1, 0), and the velocity is the other's minus its own.
        col.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
        col.contactCount = phase == Phase::Exit ? 0 : pair.pointCount;
        for (int i = 0; i < col.contactCount; ++i) col.contacts[size_t(i)] = {pair.points[i], towardsSelf, pair.separations[i]};
    }
    // The collider's entity and, when it hangs below its body, the body's entity too.
    Entity* targets[2] = {self.entity(), nullptr};
    if (Rigidbody2D* body = self.attachedRigidbody(); body && body->entity() != self.entity()) targets[1] = body->entity();
    for (Entity* target : targets) {
        if (!target) continue;
        Ref<Entity> entityRef(target);
        // Indexed, with the size read again each round, because a handler may add or remove
        // components, which could invalidate an iterator.
        for (size_t i = 0;; ++i) {
            Entity* e = entityRef.get();
            if (!e || !selfRef || !otherRef || i >= e->components().size()) break;
            Component* c = e->components()[i].get();
            if (!c->IsActiveAndEnabled() || c->IsDestroying() || !e->activeInHierarchy()) continue;
            switch (phase) {
                case Phase::Enter:
                    if (pair.trigger) c->OnTriggerEnter2D(other); else c->OnCollisionEnter2D(col);
                    break;
                case Phase::Stay:
                    if (pair.trigger) c->OnTriggerStay2D(other); else c->OnCollisionStay2D(col);
                    break;
                case Phase::Exit:
                    if (pair.trigger) c->OnTriggerExit2D(other); else c->OnCollisionExit2D(col);
                    break;
            }
        }
        if (!selfRef || !otherRef) return;
    }
}

}  // namespace ff
