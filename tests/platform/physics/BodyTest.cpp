/*
 * Checks that physics bodies, colliders and entity transforms stay in agreement. A test places
 * entities through PhysicsScene, gives some of them a body, sets a velocity, force, pose or flag,
 * and calls StepPhysics to advance the world. It then compares the entity's pose with the body's,
 * or asks the world by point or ray what lies at a place. Fifty steps make one second, so a step
 * is 0.02 s, and the expected distances follow from that.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"

using namespace ff;
using ff::test::PhysicsScene;

namespace {

TEST(Rigidbody, DynamicBodyWritesItsPoseBackToTheEntity) {
    PhysicsScene t;
    Entity* holder = t.scene().CreateEntity("Holder");
    holder->SetPosition({10, 0});
    Entity* e = t.Circle("Ball", {10, 0}, 0.5f);
    // Parenting keeps the ball's world place, so it starts at local (0, 0). After one second at
    // speed 2 it is at world x 10 + 2 = 12, but local x 2.
    e->SetParent(holder);
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    rb->SetAngularDrag(0);
    rb->SetVelocity({2, 1});
    rb->SetAngularVelocity(90);
    t.StepPhysics(50);  // one second
    EXPECT_NEAR(e->position().x, 12.f, 1e-3f);
    EXPECT_NEAR(e->position().y, 1.f, 1e-3f);
    EXPECT_NEAR(e->localPosition().x, 2.f, 1e-3f) << "written in the parent's space";
    EXPECT_NEAR(e->rotation(), 90.f, 0.1f);
    EXPECT_NEAR(rb->position().x, 12.f, 1e-3f);
}

TEST(Rigidbody, TopDownByDefaultGravityOnlyWhenAsked) {
    PhysicsScene t;
    Entity* a = t.Circle("A", {0, 0}, 0.5f);
    PhysicsScene::Body(a, RigidbodyType2D::Dynamic);
    Entity* b = t.Circle("B", {5, 0}, 0.5f);
    PhysicsScene::Body(b, RigidbodyType2D::Dynamic)->SetGravityScale(1);
    t.StepPhysics(50);
    EXPECT_EQ(a->position(), (Vec2{0, 0}));
    // Falling more than 4 units from rest in one second takes an acceleration above 8, since the
    // distance is half the acceleration times the time squared.
    EXPECT_LT(b->position().y, -4.f);
}

TEST(Rigidbody, FixedRotationAndDragAreApplied) {
    PhysicsScene t;
    Entity* e = t.Box("Box", {0, 0}, {1, 1});
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    rb->SetFixedRotation(true);
    // If speed decays exponentially, 10 * e^-5 leaves about 0.07 after one second, just under the
    // bound of 0.1, and the box has travelled about 2 units.
    rb->SetLinearDrag(5);
    rb->SetVelocity({10, 0});
    rb->SetAngularVelocity(180);
    t.StepPhysics(50);
    EXPECT_EQ(e->rotation(), 0.f);
    EXPECT_LT(rb->velocity().x, 0.1f) << "drag slows it down";
    EXPECT_GT(e->position().x, 1.f);
}

TEST(Rigidbody, KinematicBodyMovedByItsTransformTeleports) {
    PhysicsScene t;
    Entity* e = t.Box("Door", {0, 0}, {1, 1});
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Kinematic);
    // Lets the body settle into the world at its old pose first, so the change below moves a body
    // already being simulated.
    t.StepPhysics();
    e->SetPosition({4, 4});
    e->SetRotation(30);
    // Read before the next step: the body reports the entity's new pose at once.
    EXPECT_EQ(rb->position(), (Vec2{4, 4}));
    EXPECT_NEAR(rb->rotation(), 30.f, 1e-4f);
    t.StepPhysics();
    EXPECT_EQ(e->position(), (Vec2{4, 4})) << "the body does not drift back";
}

TEST(Rigidbody, KinematicMoveEndsAtTheTargetEvenWhenFar) {
    PhysicsScene t;
    Entity* e = t.Circle("Shot", {0, 0}, 0.1f);
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Kinematic);
    // The target is about 7.6 units away and must be reached in one step of 0.02 s, which amounts
    // to some 380 units per second. The result is compared exactly, so stopping just short would
    // fail.
    rb->MovePosition({7, -3});
    rb->MoveRotation(45);
    t.StepPhysics();
    EXPECT_EQ(e->position(), (Vec2{7, -3}));
    EXPECT_NEAR(e->rotation(), 45.f, 1e-4f);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0})) << "the move does not leave a velocity behind";
}

TEST(Rigidbody, MassDecidesWhoPushesWhom) {
    PhysicsScene t;
    Entity* heavy = t.Circle("Heavy", {0, 0}, 0.5f);
    auto* h = PhysicsScene::Body(heavy, RigidbodyType2D::Dynamic);
    h->SetMass(100);
    Entity* light = t.Circle("Light", {2, 0}, 0.5f);
    PhysicsScene::Body(light, RigidbodyType2D::Dynamic)->SetMass(1);
    h->SetVelocity({5, 0});
    // The gap between the circles is 2 - 0.5 - 0.5 = 1, which speed 5 closes in 0.2 s, or 10
    // steps. The other 20 steps show what follows the collision.
    t.StepPhysics(30);
    EXPECT_GT(light->position().x, heavy->position().x);
    // By conservation of momentum the heavy circle keeps about 500 / 101 = 4.95 if the two stay
    // together, and about 4.90 if they bounce apart fully.
    EXPECT_GT(h->velocity().x, 4.f) << "barely slowed by the light one";
}

TEST(Rigidbody, AddedLaterTakesTheCollidersAndGivesThemBackWhenRemoved) {
    PhysicsScene t;
    Entity* e = t.Box("Crate", {0, 0}, {1, 1});
    Entity* child = t.Box("Lid", {0, 1}, {1, 0.2f});
    child->SetParent(e);
    auto* box = e->GetComponent<Collider2D>();
    auto* lid = child->GetComponent<Collider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Both colliders existed before the body. Adding it must claim the one on its own entity and
    // the one on the child.
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(lid->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);
    rb->SetVelocity({1, 0});
    t.StepPhysics(50);
    EXPECT_NEAR(child->position().x, 1.f, 1e-3f) << "the child collider moved with the body";
    EXPECT_TRUE(t.physics().OverlapPoint({1, 1}));

    // Disabling the body releases its colliders, which stay in the world where the body had
    // carried them. Its velocity of 1 no longer moves them in the steps below.
    rb->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_TRUE(box->isInWorld()) << "static again, still there";
    EXPECT_TRUE(t.physics().OverlapPoint({1, 1}));
    t.StepPhysics(10);
    EXPECT_NEAR(e->position().x, 1.f, 1e-3f) << "a static collider does not move";
}

TEST(Rigidbody, ChildColliderFollowsTheBodysRotation) {
    PhysicsScene t;
    Entity* turret = t.scene().CreateEntity("Turret");
    auto* rb = PhysicsScene::Body(turret, RigidbodyType2D::Kinematic);
    Entity* barrel = t.Box("Barrel", {2, 0}, {1, 0.2f});
    barrel->SetParent(turret);
    rb->MoveRotation(90);
    t.StepPhysics();
    EXPECT_NEAR(barrel->position().y, 2.f, 1e-4f);
    // The quarter turn carries the barrel's centre from (2, 0) to (0, 2). Its length of 1 now runs
    // along y from 1.5 to 2.5, so 2.4 is inside, and the old place is empty.
    EXPECT_TRUE(t.physics().OverlapPoint({0, 2.4f}));
    EXPECT_FALSE(t.physics().OverlapPoint({2, 0}));
}

TEST(Rigidbody, NotSimulatedIsInvisibleUntilSimulatedAgain) {
    PhysicsScene t;
    Entity* e = t.Box("Box", {0, 0}, {1, 1});
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    rb->SetSimulated(false);
    // No step is needed: the body leaves the queries as soon as the flag changes, and returns the
    // same way below.
    EXPECT_FALSE(t.physics().OverlapPoint({0, 0}));
    rb->MovePosition({3, 0});
    EXPECT_EQ(e->position(), (Vec2{3, 0})) << "a body out of the simulation moves at once";
    rb->SetSimulated(true);
    EXPECT_TRUE(t.physics().OverlapPoint({3, 0}));
}

TEST(Rigidbody, NotANumberIsRefusedAndTheWorldGoesOn) {
    LogCapture log;
    PhysicsScene t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Entity* e = t.Circle("Lost", {1, 1}, 0.5f);
    auto* rb = PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    Entity* wall = t.Box("Wall", {5, 0}, {1, 1});
    rb->SetVelocity({nan, 0});
    rb->MovePosition({0, nan});
    rb->AddForce({nan, nan});
    // One error for each of the three refused calls above.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The entity accepts such a position. It is noticed only when the world steps, which adds one
    // error for each of the two entities: 3 + 2 = 5.
    e->SetPosition({nan, 0});
    wall->SetPosition({5, nan});
    t.StepPhysics(3);
    EXPECT_TRUE(log.Contains("\"Lost\" has a position", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Wall\" has a position", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 5) << "each bad pose is reported once, not every step";
    EXPECT_TRUE(t.physics().OverlapPoint({5, 0})) << "the wall kept its last good place";
    // The ray runs at height 3, above the wall, whose top is at 0.5, and above the ball's last
    // good place, whose top is at 1.5. It should therefore hit nothing.
    EXPECT_FALSE(t.physics().Raycast({0, 3}, {1, 0}, 10)) << "queries still work";
    // A valid position brings the body back into step with its entity.
    e->SetPosition({2, 2});
    t.StepPhysics();
    EXPECT_EQ(rb->position(), (Vec2{2, 2}));
}

TEST(Collider, BadSizesAreLoggedAndLeftOut) {
    LogCapture log;
    PhysicsScene t;
    Entity* e = t.Box("Flat", {0, 0}, {0, 1});
    // A box of width 0 gets no shape, but the component remains and can be given a usable size
    // later.
    EXPECT_EQ(e->GetComponent<Collider2D>()->shapeCount(), 0);
    EXPECT_TRUE(log.Contains("\"Flat\"", LogLevel::Warning));
    e->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    t.StepPhysics();
    EXPECT_EQ(e->GetComponent<Collider2D>()->shapeCount(), 1);
    Entity* dot = t.Circle("Dot", {5, 0}, -1);
    EXPECT_EQ(dot->GetComponent<Collider2D>()->shapeCount(), 1) << "a negative radius reads as its size";
    dot->GetComponent<CircleCollider2D>()->SetRadius(std::numeric_limits<float>::quiet_NaN());
    t.StepPhysics();
    // Changing to an unusable radius also removes the shape the collider already had.
    EXPECT_EQ(dot->GetComponent<Collider2D>()->shapeCount(), 0);
}

TEST(Collider, MirroredAndScaledShapesKeepTheirPlace) {
    PhysicsScene t;
    Entity* e = t.Box("Box", {0, 0}, {1, 1});
    auto* box = e->GetComponent<BoxCollider2D>();
    box->SetOffset({1, 0});
    e->SetLocalScale({-2, 1});  // mirrored: the offset goes left, twice as far
    // The centre moves to 1 * -2 = -2 and the width becomes 2, so the box covers x from -3 to -1.
    // The next point, 1, would be inside if the mirroring were ignored.
    EXPECT_TRUE(t.physics().OverlapPoint({-2.9f, 0}));
    EXPECT_FALSE(t.physics().OverlapPoint({1, 0}));
    Rect b = box->bounds();
    // x is the left edge, not the centre, and the width stays positive although the scale is
    // negative.
    EXPECT_NEAR(b.x, -3.f, 1e-4f);
    EXPECT_NEAR(b.w, 2.f, 1e-4f);
}

}  // namespace
