#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeGeometry.h"

namespace ff {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kPoseTolerance = 1e-6f;
constexpr float kMinExtent = 5e-4f;  // smaller shapes are left out (Box2D cannot give them mass)

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 FF(const b2Vec2& v) { return {v.x, v.y}; }

ColliderFixture* PartOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderFixture*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Collider2D* ColliderOf(const b2Fixture* f) { return PartOf(f)->collider; }

/// The fixture's shape in the world, as ConvexShape::FromFixture gives it.
const ConvexShape& ShapeOf(const b2Fixture& f) { return PartOf(&f)->placed.Of(f); }

bool Near(Vec2 a, Vec2 b, float tol = kPoseTolerance) { return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol; }
bool Near(float a, float b, float tol = kPoseTolerance) { return std::fabs(a - b) <= tol; }

bool Finite(Vec2 p, float a) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a); }

/// A pose that is not a number would poison Box2D's tree; it is refused (said once per object).
bool UsablePose(const Entity& e, Vec2 p, float degrees, bool& warned) {
    if (Finite(p, degrees)) {
        warned = false;
        return true;
    }
    if (!warned)
        Log::Error("physics: \"" + e.name() + "\" has a position or rotation that is not a number; its body stays where it was");
    warned = true;
    return false;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

b2AABB ToAABB(const Rect& r, float margin = 1e-4f) {
    b2AABB box;
    box.lowerBound = {r.x - margin, r.y - margin};
    box.upperBound = {r.x + r.w + margin, r.y + r.h + margin};
    return box;
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Box2D's tree counts the leaves it has inserted, a moved proxy's reinsertion included, in a
/// private member; with the broad phase's proxy count it tells exactly whether the tree's leaves,
/// their boxes or its shape have changed. An explicit instantiation may name private members, so
/// these templates hand out pointers to the tree, its count, its nodes and its root, which the
/// leaf list is read from.
template <class Tag, typename Tag::Type Member>
struct Expose {
    friend typename Tag::Type Exposed(Tag) { return Member; }
};
struct TreeOfBroadPhase {
    using Type = b2DynamicTree b2BroadPhase::*;
    friend Type Exposed(TreeOfBroadPhase);
};
struct InsertionsOfTree {
    using Type = int32 b2DynamicTree::*;
    friend Type Exposed(InsertionsOfTree);
};
struct NodesOfTree {
    using Type = b2TreeNode* b2DynamicTree::*;
    friend Type Exposed(NodesOfTree);
};
struct RootOfTree {
    using Type = int32 b2DynamicTree::*;
    friend Type Exposed(RootOfTree);
};
template struct Expose<TreeOfBroadPhase, &b2BroadPhase::m_tree>;
template struct Expose<InsertionsOfTree, &b2DynamicTree::m_insertionCount>;
template struct Expose<NodesOfTree, &b2DynamicTree::m_nodes>;
template struct Expose<RootOfTree, &b2DynamicTree::m_root>;

int32 TreeInsertions(const b2BroadPhase& bp) { return (bp.*Exposed(TreeOfBroadPhase{})).*Exposed(InsertionsOfTree{}); }

}  // namespace

/// Box2D's broad phase only sees solid pairs of layers that meet; triggers are found by the
/// world's own overlap pass after the step.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return Physics2D::LayersCollide(PhysicsWorld::LayerOf(a), PhysicsWorld::LayerOf(b));
    }
};

int PhysicsWorld::LayerOf(const b2Fixture* f) { return ColliderOf(f)->layer_; }

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      filter_(std::make_unique<Filter>()),
      world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      matrixVersion_(Physics2D::matrixVersion()),
      contacts_(*this) {
    world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every collider and body left with its component; anything still here loses its
    // Box2D objects with the world.
    for (Collider2D* c : slots_)
        if (c) {
            c->world_ = nullptr;
            c->slot_ = -1;
            c->body_ = c->ownBody_ = nullptr;
            c->rigidbody_ = nullptr;
            c->fixtures_.clear();
        }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->index_ = -1;
        rb->colliders_.clear();
    }
}

Vec2 PhysicsWorld::gravity() const { return FF(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(B2(g)); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

// --- Bodies ---------------------------------------------------------------------------------

void PhysicsWorld::AddRigidbody(Rigidbody2D& rb) {
    if (rb.body_) return;
    Entity* e = rb.entity();
    e->MarkPhysicsBelow();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    if (UsablePose(*e, e->position(), e->rotation(), rb.badPoseWarned_)) {
        def.position = B2(e->position());
        def.angle = e->rotation() * kDegToRad;
    }
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.fixedRotation_;
    def.gravityScale = rb.gravityScale_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    TreeChanged();
    rb.world_ = this;
    rb.index_ = int(bodies_.size());
    bodies_.push_back(&rb);
    rb.pose_.Look(e);
    rb.massDirty_ = true;

    // Colliders at or below the entity that were on another body now move with this one.
    std::vector<Collider2D*> list;
    list.swap(moveColliders_);
    list.clear();
    walk_.clear();
    walk_.push_back(e);
    while (!walk_.empty()) {
        Entity* at = walk_.back();
        walk_.pop_back();
        for (auto& comp : at->components())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->isInWorld() && c->world_ == this)
                list.push_back(c);
        for (int i = 0; i < at->ChildCount(); ++i)
            if (at->Child(i)->activeInHierarchy()) walk_.push_back(at->Child(i));
    }
    std::erase_if(list, [this](Collider2D* c) { return NearestRigidbody(*c->entity()) == c->rigidbody_; });
    for (Collider2D* c : list) {
        if (!c->isInWorld()) continue;
        Detach(*c);
        Attach(*c, NearestRigidbody(*c->entity()));
    }
    list.clear();
    if (moveColliders_.capacity() < list.capacity()) moveColliders_.swap(list);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    std::vector<Collider2D*> list;
    list.swap(moveColliders_);
    list.assign(rb.colliders_.begin(), rb.colliders_.end());
    for (Collider2D* c : list) Detach(*c);
    world_->DestroyBody(rb.body_);
    TreeChanged();
    rb.body_ = nullptr;
    rb.colliders_.clear();
    if (rb.index_ >= 0) {
        bodies_[size_t(rb.index_)] = bodies_.back();
        bodies_[size_t(rb.index_)]->index_ = rb.index_;
        bodies_.pop_back();
    }
    rb.index_ = -1;
    rb.moving_ = rb.turning_ = false;
    // Colliders that stay go to the next body up, or become static. Those whose entity is on
    // its way out leave now, so their Exit comes while they still exist.
    for (Collider2D* c : list) {
        if (!c->isInWorld()) continue;
        bool stays = c->enabled() && !c->IsDestroying() && c->entity()->activeInHierarchy();
        if (stays)
            Attach(*c, NearestRigidbody(*c->entity()));
        else
            RemoveCollider(*c);
    }
    list.clear();
    if (moveColliders_.capacity() < list.capacity()) moveColliders_.swap(list);
}

void PhysicsWorld::SetSimulated(Rigidbody2D& rb, bool on) {
    if (!rb.body_ || rb.body_->IsEnabled() == on) return;
    rb.body_->SetEnabled(on);
    TreeChanged();
    if (on) return;
    std::vector<Collider2D*> list;
    list.swap(moveColliders_);
    list.assign(rb.colliders_.begin(), rb.colliders_.end());
    for (Collider2D* c : list)
        if (c->isInWorld()) contacts_.EndPairsOf(c->slot_, c->serial_, *c);
    list.clear();
    if (moveColliders_.capacity() < list.capacity()) moveColliders_.swap(list);
}

Rigidbody2D* PhysicsWorld::NearestRigidbody(Entity& e) const {
    for (Entity* at = &e; at; at = at->parent())
        for (auto& comp : at->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_ && rb->world_ == this) return rb;
    return nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    if (!rb.body_ || rb.type_ != RigidbodyType2D::Dynamic || rb.mass_ <= 0) return;
    rb.body_->ResetMassData();
    b2MassData md;
    rb.body_->GetMassData(&md);
    if (md.mass <= 0) return;
    float k = rb.mass_ / md.mass;
    md.mass = rb.mass_;
    md.I *= k;
    rb.body_->SetMassData(&md);
}

// --- Colliders ------------------------------------------------------------------------------

Collider2D* PhysicsWorld::ColliderAt(int slot, uint64_t serial) const {
    if (slot < 0 || size_t(slot) >= slots_.size()) return nullptr;
    Collider2D* c = slots_[size_t(slot)];
    return c && c->serial_ == serial ? c : nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.slot_ >= 0) return;
    c.entity()->MarkPhysicsBelow();
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(slots_.size());
        slots_.push_back(nullptr);
    }
    slots_[size_t(slot)] = &c;
    c.slot_ = slot;
    c.serial_ = ++nextSerial_;
    c.world_ = this;
    c.layer_ = c.entity()->layer();
    ++colliderCount_;
    if (c.pollsShape_) polled_.push_back(&c);
    Attach(c, NearestRigidbody(*c.entity()));
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    uint64_t serial = c.serial_;
    Detach(c);
    slots_[size_t(slot)] = nullptr;
    freeSlots_.push_back(slot);
    c.slot_ = -1;
    --colliderCount_;
    if (c.pollsShape_) std::erase(polled_, &c);
    // Last: handlers may enable it again, which gives it a fresh stay in the world.
    contacts_.EndPairsOf(slot, serial, c);
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    c.rigidbody_ = rb;
    if (rb) {
        c.body_ = rb->body_;
        rb->colliders_.push_back(&c);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Entity& e = *c.entity();
        if (UsablePose(e, e.position(), e.rotation(), c.badPoseWarned_)) {
            def.position = B2(e.position());
            def.angle = e.rotation() * kDegToRad;
        }
        c.ownBody_ = world_->CreateBody(&def);
        TreeChanged();
        c.body_ = c.ownBody_;
    }
    c.chain_.Look(c.entity());
    BuildFixtures(c);
}

void PhysicsWorld::Detach(Collider2D& c) {
    DestroyFixtures(c);
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        TreeChanged();
    }
    if (c.rigidbody_) std::erase(c.rigidbody_->colliders_, &c);
    c.ownBody_ = c.body_ = nullptr;
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (!c.fixtures_.empty()) TreeChanged();
    for (ColliderFixture& f : c.fixtures_) c.body_->DestroyFixture(f.fixture);
    c.fixtures_.clear();
    if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    DestroyFixtures(c);
    c.shapeDirty_ = false;
    Entity& e = *c.entity();
    // The frame of the shapes on the body: the entity's pose relative to the body, and its scale.
    Vec2 relPos;
    float relRot = 0;
    if (c.rigidbody_ && c.rigidbody_->entity() != &e) {
        Entity& be = *c.rigidbody_->entity();
        float bodyRot = be.rotation();
        relPos = (e.position() - be.position()).Rotated(-bodyRot);
        relRot = e.rotation() - bodyRot;
    }
    Vec2 scale = e.lossyScale();
    c.builtPosition_ = relPos;
    c.builtRotation_ = relRot;
    c.builtScale_ = scale;

    shapes_.clear();
    c.CollectShapes(shapes_);
    bool mirrored = scale.x * scale.y < 0;
    Vec2 absScale{std::fabs(scale.x), std::fabs(scale.y)};
    c.fixtures_.reserve(shapes_.size());
    for (const ColliderShape& s : shapes_) {
        Vec2 centre = relPos + Vec2{s.centre.x * scale.x, s.centre.y * scale.y}.Rotated(relRot);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (s.kind == ColliderShape::Kind::Box) {
            Vec2 half{std::fabs(s.halfSize.x) * absScale.x, std::fabs(s.halfSize.y) * absScale.y};
            if (!(half.x >= kMinExtent && half.y >= kMinExtent) || !std::isfinite(half.x + half.y + centre.x + centre.y)) {
                Log::Warning("collider on \"" + e.name() + "\": a box of size (" + std::to_string(2 * half.x) +
                             ", " + std::to_string(2 * half.y) + ") is too small or not a number; it is left out");
                continue;
            }
            float angle = (mirrored ? relRot - s.angle : relRot + s.angle) * kDegToRad;
            box.SetAsBox(half.x, half.y, B2(centre), angle);
            def.shape = &box;
        } else {
            float r = std::fabs(s.radius) * std::max(absScale.x, absScale.y);
            if (!(r >= kMinExtent) || !std::isfinite(r + centre.x + centre.y)) {
                Log::Warning("collider on \"" + e.name() + "\": a circle of radius " + std::to_string(r) +
                             " is too small or not a number; it is left out");
                continue;
            }
            circle.m_p = B2(centre);
            circle.m_radius = r;
            def.shape = &circle;
        }
        def.density = 1;
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.isSensor = c.isTrigger_;
        ColliderFixture& part = c.fixtures_.emplace_back();
        part.collider = &c;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&part);
        part.fixture = c.body_->CreateFixture(&def);
        TreeChanged();
    }
    if (c.rigidbody_) c.rigidbody_->massDirty_ = true;
    c.ShapesBuilt();
}

// --- Keeping up with the transforms ---------------------------------------------------------

void PhysicsWorld::Sync(bool full) {
    if (full) {
        // What is being destroyed stops taking part now, and says Exit while it still exists.
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (bodies_[i]->IsDestroying()) RemoveRigidbody(*bodies_[i--]);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] && slots_[i]->IsDestroying()) RemoveCollider(*slots_[i]);
    }
    for (Collider2D* c : polled_)
        if (c->ShapeOutOfDate()) {
            c->shapeDirty_ = true;
            shapesDirty_ = true;
        }
    uint64_t epoch = scene_.physicsEpoch();
    bool moved = full || epoch != syncedEpoch_;
    if (!moved && !shapesDirty_) return;
    if (moved) {
        for (Rigidbody2D* rb : bodies_) {
            rb->poseChange_ = rb->pose_.Look(rb->entity());
            if (rb->poseChange_ == ChainWatch::Change::None) continue;
            Vec2 p = rb->entity()->position();
            float a = rb->entity()->rotation() * kDegToRad;
            if (!UsablePose(*rb->entity(), p, a, rb->badPoseWarned_)) continue;
            if (!Near(p, FF(rb->body_->GetPosition())) || !Near(a, rb->body_->GetAngle())) {
                rb->body_->SetTransform(B2(p), a);
                rb->body_->SetAwake(true);
                if (rb->type_ == RigidbodyType2D::Static)
                    TreeChanged();
                else
                    MovingProxiesMoved();
            }
        }
    }
    for (Collider2D* c : slots_)
        if (c) SyncCollider(*c, moved);
    if (full)
        for (Collider2D* c : slots_) {
            if (!c || c->entity()->layer() == c->layer_) continue;
            c->layer_ = c->entity()->layer();
            for (ColliderFixture& f : c->fixtures_) f.fixture->Refilter();
            stillStale_ = true;
        }
    syncedEpoch_ = epoch;
    shapesDirty_ = false;
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool moved) {
    Entity& e = *c.entity();
    if (moved) {
        // A collider on its body's own entity has the body's chain, which the body's look of this
        // sync has just compared. The body's watch also takes in the step's write-backs, which it
        // then does not report; they move neither the scale nor the parents, the only changes
        // such a collider acts on. (Its own watch is looked at again when it is attached anew.)
        ChainWatch::Change change =
            c.rigidbody_ && c.rigidbody_->entity() == &e ? c.rigidbody_->poseChange_ : c.chain_.Look(&e);
        if (change != ChainWatch::Change::None) {
            bool reparented = change == ChainWatch::Change::Reparented;
            if (reparented) {
                Rigidbody2D* rb = NearestRigidbody(e);
                if (rb != c.rigidbody_) {
                    Detach(c);
                    Attach(c, rb);
                    return;
                }
            }
            if (c.ownBody_) {
                Vec2 p = e.position();
                float a = e.rotation() * kDegToRad;
                if (UsablePose(e, p, a, c.badPoseWarned_) &&
                    (!Near(p, FF(c.ownBody_->GetPosition())) || !Near(a, c.ownBody_->GetAngle())))
                {
                    c.ownBody_->SetTransform(B2(p), a);
                    TreeChanged();
                }
                if (!Near(e.lossyScale(), c.builtScale_)) c.shapeDirty_ = true;
            } else if (c.rigidbody_) {
                Entity& be = *c.rigidbody_->entity();
                Vec2 relPos;
                float relRot = 0;
                if (&be != &e) {
                    float bodyRot = be.rotation();
                    relPos = (e.position() - be.position()).Rotated(-bodyRot);
                    relRot = e.rotation() - bodyRot;
                }
                if (!Near(relPos, c.builtPosition_, 1e-5f) || !Near(relRot, c.builtRotation_, 1e-4f) ||
                    !Near(e.lossyScale(), c.builtScale_))
                    c.shapeDirty_ = true;
            }
        }
    }
    if (c.shapeDirty_) BuildFixtures(c);
}

// --- The step -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    Sync(true);
    if (Physics2D::matrixVersion() != matrixVersion_) {
        matrixVersion_ = Physics2D::matrixVersion();
        stillStale_ = true;
        for (Collider2D* c : slots_)
            if (c)
                for (ColliderFixture& f : c->fixtures_) f.fixture->Refilter();
    }
    for (Rigidbody2D* rb : bodies_) {
        if (rb->massDirty_) ApplyMass(*rb);
        b2Body* b = rb->body_;
        if (rb->moving_) {
            rb->heldVelocity_ = FF(b->GetLinearVelocity());
            b->SetLinearVelocity(B2((rb->moveTarget_ - FF(b->GetPosition())) / dt));
            b->SetAwake(true);
        }
        if (rb->turning_) {
            rb->heldAngularVelocity_ = b->GetAngularVelocity();
            float delta = std::remainder(rb->turnTarget_ * kDegToRad - b->GetAngle(), 2.f * std::numbers::pi_v<float>);
            b->SetAngularVelocity(delta / dt);
            b->SetAwake(true);
        }
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    MovingProxiesMoved();  // the step moves proxies; so may the kinematic settles below
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        bool moved = rb->moving_ || rb->turning_;
        // Box2D caps a step's travel; a kinematic body still ends where it was sent.
        if (rb->type_ == RigidbodyType2D::Kinematic && moved && b->IsEnabled()) {
            b2Vec2 p = rb->moving_ ? B2(rb->moveTarget_) : b->GetPosition();
            float a = rb->turning_ ? rb->turnTarget_ * kDegToRad : b->GetAngle();
            if (!Near(FF(p), FF(b->GetPosition()), 1e-4f) || !Near(a, b->GetAngle(), 1e-5f)) b->SetTransform(p, a);
        }
        if (rb->moving_) b->SetLinearVelocity(B2(rb->heldVelocity_));
        if (rb->turning_) b->SetAngularVelocity(rb->heldAngularVelocity_);
        rb->moving_ = rb->turning_ = false;
        if (rb->type_ == RigidbodyType2D::Static || !b->IsEnabled() || (!b->IsAwake() && !moved)) continue;
        Entity* e = rb->entity();
        Vec2 p = FF(b->GetPosition());
        float deg = b->GetAngle() * kRadToDeg;
        if (!Near(p, e->position())) e->SetPosition(p);
        if (!Near(deg, e->rotation(), 1e-4f)) e->SetRotation(deg);
        rb->pose_.Look(e);
    }
    // Only the write-backs moved anything since the sync, and they match the bodies.
    syncedEpoch_ = scene_.physicsEpoch();

    contacts_.Begin();
    CollectSolidPairs();
    CollectTriggerPairs();
    contacts_.Finish();
    contacts_.Deliver();
}

void PhysicsWorld::CollectSolidPairs() {
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        const b2Fixture* fa = k->GetFixtureA();
        const b2Fixture* fb = k->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        ContactPair p;
        p.a = ca->slot_;
        p.b = cb->slot_;
        p.serialA = ca->serial_;
        p.serialB = cb->serial_;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        p.normal = FF(wm.normal);
        p.pointCount = std::min(k->GetManifold()->pointCount, 2);
        for (int i = 0; i < p.pointCount; ++i) {
            p.points[i] = FF(wm.points[i]);
            p.separations[i] = wm.separations[i];
        }
        p.relativeVelocity = FF(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
        contacts_.Add(p);
    }
}

void PhysicsWorld::AddSweepEntries(Collider2D& c, bool moving) {
    uint8_t flags = uint8_t((c.isTrigger_ ? SweepEntry::kTrigger : 0) | (moving ? SweepEntry::kMoving : 0));
    LayerMask meets = c.layer_ >= 0 && c.layer_ < 32 ? Physics2D::GetLayerCollisionMask(c.layer_) : 0;
    LayerMask bit = c.layer_ >= 0 && c.layer_ < 32 ? Layers::Mask(c.layer_) : 0;
    const b2Transform& xf = c.body_->GetTransform();
    std::vector<SweepEntry>& list = sweep_[flags];
    for (ColliderFixture& part : c.fixtures_) {
        b2AABB box;
        part.fixture->GetShape()->ComputeAABB(&box, xf, 0);
        list.push_back({box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y, meets, bit, flags,
                        c.slot_, part.fixture});
    }
}

void PhysicsWorld::CollectTriggerPairs() {
    // Box2D makes contacts only when one side is dynamic; triggers must also meet kinematic
    // bodies (shots crossing zones), so trigger pairs are found here. A pair needs a trigger, at
    // least one side that moves, layers that meet, and shapes that share area.
    //
    // Every shape in the broad phase goes into one of four flat lists by kind (moving trigger,
    // still trigger, moving solid, still solid) with its box and layer, each sorted by the left
    // edge. Only the kinds that can make a pair are swept against each other, so walls never scan
    // walls or bodies, and the layer table turns most of the rest away before a shape is built.
    // The still lists change only when a still collider does, so they are kept between steps
    // (remade in the same slot order, so sorted the same). The tracker sorts the pairs found.
    auto moves = [](const Collider2D& c) {
        const Rigidbody2D* rb = c.rigidbody_;
        return rb && rb->type_ != RigidbodyType2D::Static && rb->body_->IsEnabled();
    };
    if (stillStale_) {
        stillStale_ = false;
        sweep_[0].clear();
        sweep_[SweepEntry::kTrigger].clear();
        movingSlots_.clear();
        for (Collider2D* c : slots_) {
            if (!c || c->fixtures_.empty() || !c->body_->IsEnabled()) continue;  // off bodies are not in the broad phase
            if (moves(*c))
                movingSlots_.push_back(c->slot_);
            else
                AddSweepEntries(*c, false);
        }
        for (auto* list : {&sweep_[0], &sweep_[SweepEntry::kTrigger]})
            std::sort(list->begin(), list->end(), [](const SweepEntry& x, const SweepEntry& y) { return x.x0 < y.x0; });
    }
    sweep_[SweepEntry::kMoving].clear();
    sweep_[SweepEntry::kMoving | SweepEntry::kTrigger].clear();
    for (int slot : movingSlots_) {
        Collider2D* c = slots_[size_t(slot)];
        if (c && !c->fixtures_.empty() && c->body_->IsEnabled()) AddSweepEntries(*c, true);
    }
    for (auto* list : {&sweep_[SweepEntry::kMoving], &sweep_[SweepEntry::kMoving | SweepEntry::kTrigger]})
        std::sort(list->begin(), list->end(), [](const SweepEntry& x, const SweepEntry& y) { return x.x0 < y.x0; });

    auto consider = [this](const SweepEntry& p, const SweepEntry& q) {
        if ((p.meets & q.layerBit) == 0) return;
        if (q.y0 > p.y1 || p.y0 > q.y1) return;
        if (p.fixture->GetBody() == q.fixture->GetBody()) return;
        // Tested from the trigger's side: a moving trigger before a still one, the lower slot
        // between two moving ones.
        const SweepEntry* t = &p;
        const SweepEntry* o = &q;
        bool pT = p.flags & SweepEntry::kTrigger, qT = q.flags & SweepEntry::kTrigger;
        bool pM = p.flags & SweepEntry::kMoving, qM = q.flags & SweepEntry::kMoving;
        if (pT && qT) {
            if (pM != qM ? qM : q.slot < p.slot) std::swap(t, o);
        } else if (qT) {
            std::swap(t, o);
        }
        if (!ShapesOverlap(ShapeOf(*t->fixture), ShapeOf(*o->fixture))) return;
        ContactPair pair;
        pair.a = t->slot;
        pair.b = o->slot;
        pair.serialA = slots_[size_t(t->slot)]->serial_;
        pair.serialB = slots_[size_t(o->slot)]->serial_;
        pair.trigger = true;
        contacts_.Add(pair);
    };
    // Each pair of one list whose spans along x overlap, once.
    auto within = [&](const std::vector<SweepEntry>& l) {
        for (size_t i = 0; i < l.size(); ++i)
            for (size_t j = i + 1; j < l.size() && l[j].x0 <= l[i].x1; ++j) consider(l[i], l[j]);
    };
    // Each pair across two lists whose spans overlap, once: found by the one whose span starts first.
    auto across = [&](const std::vector<SweepEntry>& x, const std::vector<SweepEntry>& y) {
        size_t i = 0, j = 0;
        while (i < x.size() && j < y.size()) {
            if (x[i].x0 <= y[j].x0) {
                for (size_t k = j; k < y.size() && y[k].x0 <= x[i].x1; ++k) consider(x[i], y[k]);
                ++i;
            } else {
                for (size_t k = i; k < x.size() && x[k].x0 <= y[j].x1; ++k) consider(x[k], y[j]);
                ++j;
            }
        }
    };
    const auto& movingTriggers = sweep_[SweepEntry::kTrigger | SweepEntry::kMoving];
    const auto& stillTriggers = sweep_[SweepEntry::kTrigger];
    const auto& movingSolids = sweep_[SweepEntry::kMoving];
    const auto& stillSolids = sweep_[0];
    within(movingTriggers);
    across(movingTriggers, stillTriggers);
    across(movingTriggers, movingSolids);
    across(movingTriggers, stillSolids);
    across(stillTriggers, movingSolids);
}

// --- Queries --------------------------------------------------------------------------------

// Queries walk Box2D's broad phase directly: the tree walk is inlined here, and a ray can skip
// fixtures of other layers before their shape is tested.
const std::vector<PhysicsWorld::Leaf>& PhysicsWorld::Leaves() const {
    if (!leavesStale_) return leaves_;
    leavesStale_ = false;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    // Nothing inserted or removed since the last walk: the same leaves, boxes and order.
    if (TreeInsertions(bp) == leafInsertions_ && bp.GetProxyCount() == leafProxies_) return leaves_;
    leafInsertions_ = TreeInsertions(bp);
    leafProxies_ = bp.GetProxyCount();
    leaves_.clear();
    if (ownersStale_) {
        ownersStale_ = false;
        owners_.clear();
    }
    // b2DynamicTree::Query's walk with a box that meets every node (one holding everything
    // does): children pushed first then second, so the second is walked first.
    const b2DynamicTree& tree = bp.*Exposed(TreeOfBroadPhase{});
    const b2TreeNode* nodes = tree.*Exposed(NodesOfTree{});
    walkStack_.clear();
    walkStack_.push_back(tree.*Exposed(RootOfTree{}));
    while (!walkStack_.empty()) {
        int32 id = walkStack_.back();
        walkStack_.pop_back();
        if (id == b2_nullNode) continue;
        const b2TreeNode& node = nodes[id];
        if (!node.IsLeaf()) {
            walkStack_.push_back(node.child1);
            walkStack_.push_back(node.child2);
            continue;
        }
        if (owners_.size() <= size_t(id)) owners_.resize(size_t(id) + 1);
        LeafOwner& owner = owners_[size_t(id)];
        if (owner.proxy != node.userData) {
            auto* fp = static_cast<const b2FixtureProxy*>(node.userData);
            owner.proxy = fp;
            owner.collider = ColliderOf(fp->fixture);
            owner.entity = owner.collider->entity();
        }
        leaves_.push_back({node.aabb.lowerBound.x, node.aabb.lowerBound.y, node.aabb.upperBound.x,
                           node.aabb.upperBound.y, owner.proxy, owner.proxy->fixture, owner.collider, owner.entity});
    }
    leafX0_.resize(leaves_.size());
    leafY0_.resize(leaves_.size());
    leafX1_.resize(leaves_.size());
    leafY1_.resize(leaves_.size());
    for (size_t i = 0; i < leaves_.size(); ++i) {
        leafX0_[i] = leaves_[i].x0;
        leafY0_[i] = leaves_[i].y0;
        leafX1_[i] = leaves_[i].x1;
        leafY1_[i] = leaves_[i].y1;
    }
    return leaves_;
}

// Queries scan the broad phase's leaves in its tree's order with its own box tests; a ray can
// skip fixtures of other layers before their shape is tested. A leaf the tree walk would reach
// passes the same test on its own box, and one it would not fails it (the inner boxes hold the
// leaves' boxes), so the leaves met and their order are the walk's.
template <class Fn>
void PhysicsWorld::Query(const b2AABB& box, Fn&& fn) const {
    Query(box, [](const Leaf&) { return true; }, fn);
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
/// The scan of FindMeeting eight leaves at a time, for machines with AVX (the same IEEE
/// differences and comparisons, so the same leaves). Starts at `i`, leaves it at the first
/// leaf not scanned.
__attribute__((target("avx"))) size_t MeetingEightAtATime(const float* x0, const float* y0, const float* x1,
                                                         const float* y1, size_t count, const b2AABB& box,
                                                         uint32_t* out, size_t n, size_t& i) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 bx0 = _mm256_set1_ps(box.lowerBound.x), by0 = _mm256_set1_ps(box.lowerBound.y);
    const __m256 bx1 = _mm256_set1_ps(box.upperBound.x), by1 = _mm256_set1_ps(box.upperBound.y);
    for (; i + 8 <= count; i += 8) {
        __m256 apart = _mm256_or_ps(
            _mm256_or_ps(_mm256_cmp_ps(_mm256_sub_ps(bx0, _mm256_loadu_ps(x1 + i)), zero, _CMP_GT_OQ),
                         _mm256_cmp_ps(_mm256_sub_ps(by0, _mm256_loadu_ps(y1 + i)), zero, _CMP_GT_OQ)),
            _mm256_or_ps(_mm256_cmp_ps(_mm256_sub_ps(_mm256_loadu_ps(x0 + i), bx1), zero, _CMP_GT_OQ),
                         _mm256_cmp_ps(_mm256_sub_ps(_mm256_loadu_ps(y0 + i), by1), zero, _CMP_GT_OQ)));
        unsigned bits = ~unsigned(_mm256_movemask_ps(apart)) & 255u;
        while (bits) {
            out[n++] = uint32_t(i + size_t(std::countr_zero(bits)));
            bits &= bits - 1;
        }
    }
    return n;
}
}  // namespace
#endif

size_t PhysicsWorld::FindMeeting(const b2AABB& box) const {
    const std::vector<Leaf>& leaves = Leaves();
    if (meeting_.size() < leaves.size()) meeting_.resize(leaves.size());
    // Without branches, eight or four leaves at a time where the machine can: most leaves of a
    // room miss, and which ones is hard to guess.
    size_t n = 0, i = 0;
    const size_t count = leaves.size();
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx"))
        n = MeetingEightAtATime(leafX0_.data(), leafY0_.data(), leafX1_.data(), leafY1_.data(), count, box,
                                meeting_.data(), n, i);
#endif
#if defined(__SSE2__)
    const __m128 zero = _mm_setzero_ps();
    const __m128 bx0 = _mm_set1_ps(box.lowerBound.x), by0 = _mm_set1_ps(box.lowerBound.y);
    const __m128 bx1 = _mm_set1_ps(box.upperBound.x), by1 = _mm_set1_ps(box.upperBound.y);
    for (; i + 4 <= count; i += 4) {
        // b2TestOverlap, term for term: apart when a difference is above zero.
        __m128 apart = _mm_or_ps(
            _mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(bx0, _mm_loadu_ps(&leafX1_[i])), zero),
                      _mm_cmpgt_ps(_mm_sub_ps(by0, _mm_loadu_ps(&leafY1_[i])), zero)),
            _mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(_mm_loadu_ps(&leafX0_[i]), bx1), zero),
                      _mm_cmpgt_ps(_mm_sub_ps(_mm_loadu_ps(&leafY0_[i]), by1), zero)));
        unsigned bits = ~unsigned(_mm_movemask_ps(apart)) & 15u;
        while (bits) {
            meeting_[n++] = uint32_t(i + size_t(std::countr_zero(bits)));
            bits &= bits - 1;
        }
    }
#endif
    for (; i < count; ++i) {
        // b2TestOverlap, term for term.
        bool meets = !(box.lowerBound.x - leafX1_[i] > 0.0f) & !(box.lowerBound.y - leafY1_[i] > 0.0f) &
                     !(leafX0_[i] - box.upperBound.x > 0.0f) & !(leafY0_[i] - box.upperBound.y > 0.0f);
        meeting_[n] = uint32_t(i);
        n += meets;
    }
    return n;
}

template <class Near, class Fn>
void PhysicsWorld::Query(const b2AABB& box, Near&& near, Fn&& fn) const {
    size_t n = KeepNear(FindMeeting(box), near);
    for (size_t k = 0; k < n; ++k)
        if (!fn(leaves_[meeting_[k]])) return;
}

template <class Near>
size_t PhysicsWorld::KeepNear(size_t n, Near&& near) const {
    // Without branches: which leaves a cast or ray passes near is hard to guess.
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k) {
        uint32_t at = meeting_[k];
        meeting_[kept] = at;
        kept += near(leaves_[at]) ? 1 : 0;
    }
    return kept;
}

template <class Accept, class Fn>
void PhysicsWorld::RayCastTree(Vec2 from, Vec2 to, Accept&& accept, Fn&& fn) const {
    auto visit = [&](const b2RayCastInput& input, const Leaf& leaf) -> float {
        if (!accept(leaf)) return input.maxFraction;
        b2Fixture* f = leaf.fixture;
        const b2FixtureProxy* proxy = leaf.proxy;
        b2RayCastOutput out;
        if (f->RayCast(&out, input, proxy->childIndex)) {
            b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
            return fn(f, FF(point), FF(out.normal), out.fraction);
        }
        // Box2D does not report a shape the ray starts in; every such shape is visited here
        // (its box holds the start, which no clipping cuts off).
        Vec2 start = FF(input.p1);
        Vec2 dir = (FF(input.p2) - start).Normalized();
        if (proxy->aabb.lowerBound.x <= start.x && proxy->aabb.lowerBound.y <= start.y &&
            start.x <= proxy->aabb.upperBound.x && start.y <= proxy->aabb.upperBound.y) {
            const ConvexShape& s = ShapeOf(*f);
            if (ShapeContains(s, start) && ShapeContains(s, start + dir * 1e-4f)) return fn(f, start, -dir, 0.f);
        }
        return input.maxFraction;
    };
    b2RayCastInput input;
    input.p1 = B2(from);
    input.p2 = B2(to);
    // A ray too short to leave its start in float steps has no direction: Box2D asserts on it.
    if ((input.p2 - input.p1).LengthSquared() <= 0.0f) return;
    input.maxFraction = 1.0f;

    // b2DynamicTree::RayCast's steps, on the leaves alone.
    b2Vec2 p1 = input.p1;
    b2Vec2 p2 = input.p2;
    b2Vec2 r = p2 - p1;
    r.Normalize();
    b2Vec2 v = b2Cross(1.0f, r);
    b2Vec2 absV = b2Abs(v);
    float maxFraction = input.maxFraction;
    b2AABB segment;
    {
        b2Vec2 t = p1 + maxFraction * (p2 - p1);
        segment.lowerBound = b2Min(p1, t);
        segment.upperBound = b2Max(p1, t);
    }
    // The whole segment's box holds every shorter one's, so the leaves it meets are the only
    // ones to look at; each is tested again with the box as the walk would have it then.
    // The walk's test of the ray's line against a leaf's box does not depend on how far the
    // ray reaches, so it is made once for all the leaves first.
    size_t n = KeepNear(FindMeeting(segment), [&](const Leaf& l) {
        b2AABB box;
        box.lowerBound = {l.x0, l.y0};
        box.upperBound = {l.x1, l.y1};
        b2Vec2 c = box.GetCenter();
        b2Vec2 h = box.GetExtents();
        float separation = b2Abs(b2Dot(v, p1 - c)) - b2Dot(absV, h);
        return !(separation > 0.0f);
    });
    for (size_t k = 0; k < n; ++k) {
        const Leaf& l = leaves_[meeting_[k]];
        if (segment.lowerBound.x - l.x1 > 0.0f || segment.lowerBound.y - l.y1 > 0.0f) continue;
        if (l.x0 - segment.upperBound.x > 0.0f || l.y0 - segment.upperBound.y > 0.0f) continue;
        b2RayCastInput sub;
        sub.p1 = input.p1;
        sub.p2 = input.p2;
        sub.maxFraction = maxFraction;
        float value = visit(sub, l);
        if (value == 0.0f) return;
        if (value > 0.0f) {
            maxFraction = value;
            b2Vec2 t = p1 + maxFraction * (p2 - p1);
            segment.lowerBound = b2Min(p1, t);
            segment.upperBound = b2Max(p1, t);
        }
    }
}

bool PhysicsWorld::Accepts(const Leaf& l, LayerMask mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && l.fixture->IsSensor()) return false;
    return (mask & Layers::Mask(l.entity->layer())) != 0 && !l.collider->IsDestroying();
}

uint32_t PhysicsWorld::NextQueryMark() {
    if (++queryMark_ == 0) {
        // Wrapped: clear the old marks so none matches by accident.
        for (Collider2D* c : slots_)
            if (c) c->queryMark_ = 0;
        queryMark_ = 1;
    }
    return queryMark_;
}

RaycastHit2D PhysicsWorld::MakeHit(const b2Fixture& f, Vec2 point, Vec2 normal, float distance, float length) const {
    RaycastHit2D h;
    h.collider = ColliderOf(&f);
    h.rigidbody = h.collider->attachedRigidbody();
    h.entity = h.collider->entity();
    h.point = point;
    h.centroid = point;
    h.normal = normal;
    h.distance = distance;
    h.fraction = length > 0 ? distance / length : 0.f;
    return h;
}

bool PhysicsWorld::StartsInside(const b2Fixture& f, Vec2 origin, Vec2 dir) const {
    // On the surface and heading out is not inside.
    const ConvexShape& s = ShapeOf(f);
    return ShapeContains(s, origin) && ShapeContains(s, origin + dir * 1e-4f);
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   QueryTriggers triggers) {
    Sync(false);
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance >= 0)) return {};
    distance = std::min(distance, kMaxCastDistance);
    // A ray that cannot leave its start in float steps is a point: what it starts in.
    if (origin + dir * distance == origin) distance = 0;
    RaycastHit2D best;
    if (distance <= 0) {
        Query(ToAABB({origin.x, origin.y, 0, 0}), [&](const Leaf& l) {
            if (!Accepts(l, mask, triggers) || !StartsInside(*l.fixture, origin, dir)) return true;
            best = MakeHit(*l.fixture, origin, -dir, 0, 0);
            return false;
        });
        return best;
    }
    float bestDistance = distance + 1;
    RayCastTree(
        origin, origin + dir * distance, [&](const Leaf& l) { return Accepts(l, mask, triggers); },
        [&](b2Fixture* f, Vec2 point, Vec2 normal, float fraction) -> float {
            float d = fraction * distance;
            if (d < bestDistance) {
                bestDistance = d;
                best = MakeHit(*f, point, normal, d, distance);
            }
            return fraction;  // 0 (started inside) ends the walk: nothing is nearer
        });
    return best;
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& out, QueryTriggers triggers) {
    out.clear();
    Sync(false);
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance >= 0)) return 0;
    distance = std::min(distance, kMaxCastDistance);
    if (origin + dir * distance == origin) distance = 0;
    hits_.clear();
    if (distance <= 0)
        Query(ToAABB({origin.x, origin.y, 0, 0}), [&](const Leaf& l) {
            if (Accepts(l, mask, triggers) && StartsInside(*l.fixture, origin, dir))
                hits_.push_back({l.fixture, 0.f, origin, -dir});
            return true;
        });
    else
        RayCastTree(
            origin, origin + dir * distance, [&](const Leaf& l) { return Accepts(l, mask, triggers); },
            [&](b2Fixture* f, Vec2 point, Vec2 normal, float fraction) -> float {
                hits_.push_back({f, fraction * distance, point, normal});
                return 1.f;
            });
    // Equal distances (every shape the ray starts in is at 0) go by collider slot and shape: a
    // sort leaves ties in an order of its own, and the standard libraries' sorts differ there.
    auto rank = [](const FixtureHit& h) {
        const ColliderFixture* part = PartOf(h.fixture);
        return std::pair{part->collider->slot_, part - part->collider->fixtures_.data()};
    };
    std::sort(hits_.begin(), hits_.end(), [&](const FixtureHit& a, const FixtureHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return rank(a) < rank(b);
    });
    uint32_t mark = NextQueryMark();
    for (const FixtureHit& h : hits_) {
        Collider2D* c = ColliderOf(h.fixture);
        if (c->queryMark_ == mark) continue;
        c->queryMark_ = mark;
        out.push_back(MakeHit(*h.fixture, h.point, h.normal, h.distance, distance));
    }
    return int(out.size());
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                   QueryTriggers triggers) {
    std::vector<RaycastHit2D> out;
    RaycastAll(origin, direction, distance, mask, out, triggers);
    return out;
}

template <class Fn>
void PhysicsWorld::QueryShape(const ConvexShape& shape, LayerMask mask, QueryTriggers triggers, Fn&& fn) {
    Sync(false);
    Query(ToAABB(shape.Bounds()), [&](const Leaf& l) {
        if (!Accepts(l, mask, triggers)) return true;
        const ConvexShape& other = ShapeOf(*l.fixture);
        bool hit = shape.count == 1 && shape.radius == 0 ? ShapeContains(other, shape.v[0]) : ShapesOverlap(shape, other);
        return hit ? fn(l.collider) : true;
    });
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, QueryTriggers triggers) {
    Collider2D* found = nullptr;
    QueryShape(ConvexShape::Circle(point, 0), mask, triggers, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

int PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out, QueryTriggers triggers) {
    out.clear();
    uint32_t mark = NextQueryMark();
    QueryShape(ConvexShape::Circle(point, 0), mask, triggers, [&](Collider2D* c) {
        if (c->queryMark_ != mark) {
            c->queryMark_ = mark;
            out.push_back(c);
        }
        return true;
    });
    return int(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, mask, out, triggers);
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 centre, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!(radius > 0)) return OverlapPoint(centre, mask, triggers);
    Collider2D* found = nullptr;
    QueryShape(ConvexShape::Circle(centre, radius), mask, triggers, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

int PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out,
                                   QueryTriggers triggers) {
    if (!(radius > 0)) return OverlapPointAll(centre, mask, out, triggers);
    out.clear();
    uint32_t mark = NextQueryMark();
    QueryShape(ConvexShape::Circle(centre, radius), mask, triggers, [&](Collider2D* c) {
        if (c->queryMark_ != mark) {
            c->queryMark_ = mark;
            out.push_back(c);
        }
        return true;
    });
    return int(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask,
                                                        QueryTriggers triggers) {
    std::vector<Collider2D*> out;
    OverlapCircleAll(centre, radius, mask, out, triggers);
    return out;
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 centre, Vec2 size, float angle, LayerMask mask, QueryTriggers triggers) {
    if (!(size.x > 0 && size.y > 0)) return nullptr;
    Collider2D* found = nullptr;
    QueryShape(ConvexShape::Box(centre, size * 0.5f, angle), mask, triggers, [&](Collider2D* c) {
        found = c;
        return false;
    });
    return found;
}

int PhysicsWorld::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& out,
                                QueryTriggers triggers) {
    out.clear();
    if (!(size.x > 0 && size.y > 0)) return 0;
    uint32_t mark = NextQueryMark();
    QueryShape(ConvexShape::Box(centre, size * 0.5f, angle), mask, triggers, [&](Collider2D* c) {
        if (c->queryMark_ != mark) {
            c->queryMark_ = mark;
            out.push_back(c);
        }
        return true;
    });
    return int(out.size());
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                                                     QueryTriggers triggers) {
    std::vector<Collider2D*> out;
    OverlapBoxAll(centre, size, angle, mask, out, triggers);
    return out;
}

RaycastHit2D PhysicsWorld::Cast(const ConvexShape& shape, Vec2 origin, Vec2 direction, float distance,
                                LayerMask mask, QueryTriggers triggers) {
    Sync(false);
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || !(distance >= 0)) return {};
    distance = std::min(distance, kMaxCastDistance);
    Vec2 travel = dir * distance;
    RaycastHit2D best;
    float bestFraction = 2;
    Rect bounds = shape.Bounds();
    Rect sweep = Union(bounds, shape.Translated(travel).Bounds());
    // The shape's box slides along the line through its centre: a leaf whose box stays farther
    // from that line than the two half extents together is never met (the tree's ray test, with
    // the leaf's box grown by the shape's). The slack keeps rounding on the side of testing.
    Vec2 centre{bounds.x + bounds.w * 0.5f, bounds.y + bounds.h * 0.5f};
    Vec2 across{-dir.y, dir.x};
    Vec2 acrossAbs{std::fabs(across.x), std::fabs(across.y)};
    float reach = acrossAbs.x * bounds.w * 0.5f + acrossAbs.y * bounds.h * 0.5f;
    float slack = 1e-3f * (1.f + std::fabs(centre.x) + std::fabs(centre.y) + reach);
    Query(ToAABB(sweep), [&](const Leaf& l) {
        float cx = (l.x0 + l.x1) * 0.5f, cy = (l.y0 + l.y1) * 0.5f;
        float extent = acrossAbs.x * (l.x1 - l.x0) * 0.5f + acrossAbs.y * (l.y1 - l.y0) * 0.5f;
        return std::fabs(across.x * (centre.x - cx) + across.y * (centre.y - cy)) - extent - reach <= slack;
    }, [&](const Leaf& l) {
        if (!Accepts(l, mask, triggers)) return true;
        const b2Fixture* f = l.fixture;
        const ConvexShape& target = ShapeOf(*f);
        if (ShapesOverlap(shape, target)) {
            if (bestFraction > 0) {
                bestFraction = 0;
                best = MakeHit(*f, origin, -dir, 0, distance);
            }
            return true;
        }
        ShapeCastHit hit;
        if (distance > 0 && CastShape(shape, travel, target, hit) && hit.fraction < bestFraction) {
            bestFraction = hit.fraction;
            best = MakeHit(*f, hit.point, hit.normal, hit.fraction * distance, distance);
        }
        return true;
    });
    if (best) best.centroid = origin + travel * bestFraction;
    return best;
}

RaycastHit2D PhysicsWorld::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                   LayerMask mask, QueryTriggers triggers) {
    if (!(size.x > 0 && size.y > 0)) return {};
    return Cast(ConvexShape::Box(origin, size * 0.5f, angle), origin, direction, distance, mask, triggers);
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask,
                                      QueryTriggers triggers) {
    if (!(radius > 0)) return Raycast(origin, direction, distance, mask, triggers);
    return Cast(ConvexShape::Circle(origin, radius), origin, direction, distance, mask, triggers);
}

}  // namespace ff
