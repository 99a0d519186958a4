/*
 * Checks contact and trigger calls, the layer matrix and kinematic motion by driving small shapes
 * through a physics scene one fixed step at a time. Where calls matter, ContactLog components
 * append strings to a journal, and the asserts count those strings or compare final positions.
 * Tests that edit the matrix hold a MatrixGuard, because the table of default pairs expects it
 * unedited.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/Physics2D.h"

using namespace ff;
using ff::test::ContactLog;
using ff::test::Count;
using ff::test::PhysicsScene;

namespace {

// Puts the collision matrix back whatever a test did to it.
class MatrixGuard {
public:
    // The matrix is changed through static functions, not through a scene, so an edit could reach
    // later tests. A destructor restores it even when a failed ASSERT returns early.
    ~MatrixGuard() { Physics2D::ResetCollisionMatrix(); }
};

// A wall without a body and a dynamic ball to its left, both writing into the journal j. The logs
// keep the address of j, so an instance must stay where it was built.
struct Pushed {
    PhysicsScene t;
    std::vector<std::string> j;
    Entity* wall;
    Entity* ball;
    Rigidbody2D* rb;
    Pushed(int wallLayer = Layers::Obstacles, int ballLayer = Layers::Player) {
        wall = t.Box("Wall", {5, 0}, {1, 4}, wallLayer);  // face at x = 4.5
        wall->AddComponent<ContactLog>(&j);
        ball = t.Circle("Ball", {0, 0}, 0.5f, ballLayer);
        rb = PhysicsScene::Body(ball, RigidbodyType2D::Dynamic);
        rb->SetFixedRotation(true);
        ball->AddComponent<ContactLog>(&j);
    }
    // Drives the ball to the right like a character controller does, every step.
    void Push(int steps) {
        for (int i = 0; i < steps; ++i) {
            // Set again before each step because the wall takes the speed away on contact. At 8
            // units a second and 0.02 s a step the ball covers 0.16 a step, so it needs about 25
            // steps to close the gap of 4.
            rb->SetVelocity({8, 0});
            t.StepPhysics();
        }
    }
};

TEST(Collision, DynamicBodyStopsAtStaticWallAndReportsIt) {
    Pushed p;
    p.Push(60);
    EXPECT_NEAR(p.ball->position().x, 4.0f, 0.02f) << "resting against the wall's face";
    // The centre rests at 4.5 - 0.5 = 4. The check above allows 0.02 either way; this one limits
    // how far the ball may sink into the wall to 0.006.
    EXPECT_LT(p.ball->position().x, 4.0f + 0.006f);
    EXPECT_NEAR(p.ball->position().y, 0.f, 1e-3f);
    EXPECT_EQ(Count(p.j, "Ball:CollisionEnter:Wall"), 1);
    EXPECT_EQ(Count(p.j, "Wall:CollisionEnter:Ball"), 1);
    EXPECT_GT(Count(p.j, "Ball:CollisionStay:Wall"), 10);
    EXPECT_EQ(Count(p.j, "Ball:TriggerEnter:Wall"), 0);

    const Collision2D& seen = p.ball->GetComponent<ContactLog>()->last;
    EXPECT_EQ(seen.entity, p.wall);
    // From the receiver's view, entity and rigidbody describe what was hit, while otherCollider
    // and otherRigidbody are its own.
    EXPECT_EQ(seen.otherCollider, p.ball->GetComponent<Collider2D>());
    EXPECT_EQ(seen.otherRigidbody, p.rb);
    EXPECT_EQ(seen.rigidbody, nullptr) << "the wall has no body of its own";
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.contacts[0].normal.x, -1.f, 1e-3f) << "from the wall towards the ball";
    EXPECT_NEAR(seen.contacts[0].point.x, 4.5f, 0.02f);
    const Collision2D& wallSaw = p.wall->GetComponent<ContactLog>()->last;
    EXPECT_NEAR(wallSaw.contacts[0].normal.x, 1.f, 1e-3f) << "from the ball towards the wall";

    // Pull away: one Exit on each side, without contact points.
    p.rb->SetVelocity({-8, 0});
    p.t.StepPhysics(5);
    EXPECT_EQ(Count(p.j, "Ball:CollisionExit:Wall"), 1);
    EXPECT_EQ(Count(p.j, "Wall:CollisionExit:Ball"), 1);
    EXPECT_EQ(p.ball->GetComponent<ContactLog>()->last.contactCount, 0);
}

TEST(Collision, IgnoredLayersPassThrough) {
    MatrixGuard guard;
    Physics2D::IgnoreLayerCollision(Layers::Player, Layers::Obstacles);
    Pushed p;
    p.Push(60);
    EXPECT_GT(p.ball->position().x, 6.f);
    EXPECT_TRUE(p.j.empty());
}

TEST(Collision, IgnoringLayersWhileTouchingEndsTheContact) {
    MatrixGuard guard;
    Pushed p;
    p.Push(40);
    ASSERT_EQ(Count(p.j, "Ball:CollisionEnter:Wall"), 1);
    Physics2D::IgnoreLayerCollision(Layers::Player, Layers::Obstacles);
    // The ball rests at about 4 when the pair becomes ignored; 30 free steps of 0.16 carry it to
    // about 8.8.
    p.Push(30);
    EXPECT_EQ(Count(p.j, "Ball:CollisionExit:Wall"), 1);
    EXPECT_GT(p.ball->position().x, 6.f);
    Physics2D::IgnoreLayerCollision(Layers::Player, Layers::Obstacles, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(Layers::Player, Layers::Obstacles));
}

// Layer a is the moving shot, b the target; meet is the opposite of the matrix's ignore flag.
struct MatrixCase {
    int a, b;
    bool meet;
};

class DefaultMatrix : public testing::TestWithParam<MatrixCase> {};

// A shot of layer a (kinematic trigger) flying through a body of layer b.
TEST_P(DefaultMatrix, DecidesWhetherAShotMeetsABody) {
    const MatrixCase& k = GetParam();
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(k.a, k.b), !k.meet);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(k.b, k.a), !k.meet) << "the matrix is symmetric";
    std::vector<std::string> j;
    PhysicsScene t;
    t.Box("Target", {2, 0}, {1, 1}, k.b)->AddComponent<ContactLog>(&j);
    Entity* shot = t.Circle("Shot", {0, 0}, 0.2f, k.a, true);
    auto* rb = PhysicsScene::Body(shot, RigidbodyType2D::Kinematic);
    // Twenty moves of 0.25 take the shot from 0 to 5. It overlaps the target while its centre is
    // between 1.3 and 2.7, so several steps land inside and it cannot jump over.
    for (int i = 0; i < 20; ++i) {
        rb->MovePosition(rb->position() + Vec2{0.25f, 0});
        t.StepPhysics();
    }
    EXPECT_EQ(Count(j, "Target:TriggerEnter:Shot"), k.meet ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, DefaultMatrix,
                         testing::Values(MatrixCase{Layers::Projectile, Layers::Player, true},
                                         MatrixCase{Layers::Projectile, Layers::Enemies, true},
                                         MatrixCase{Layers::Projectile, Layers::Obstacles, true},
                                         MatrixCase{Layers::Projectile, Layers::Projectile, false},
                                         MatrixCase{Layers::Projectile, Layers::Hazard, false},
                                         MatrixCase{Layers::Pickable, Layers::Player, true},
                                         MatrixCase{Layers::Pickable, Layers::Enemies, false},
                                         MatrixCase{Layers::Pickable, Layers::Obstacles, false},
                                         MatrixCase{Layers::Projectile, Layers::Dead, false},
                                         MatrixCase{Layers::Default, Layers::Default, true}));

TEST(Collision, LayerChangeTakesEffectAtTheNextStep) {
    // An enemy that dies moves to "Dead": shots pass its corpse from then on.
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* enemy = t.Box("Enemy", {2, 0}, {1, 1}, Layers::Enemies);
    enemy->AddComponent<ContactLog>(&j);
    // Enemies meets Projectile by default, so an empty journal at the end shows that the layer set
    // here is the one used, not the one the collider was built with.
    enemy->SetLayer(Layers::Dead);
    Entity* shot = t.Circle("Shot", {0, 0}, 0.2f, Layers::Projectile, true);
    auto* rb = PhysicsScene::Body(shot, RigidbodyType2D::Kinematic);
    for (int i = 0; i < 20; ++i) {
        rb->MovePosition(rb->position() + Vec2{0.25f, 0});
        t.StepPhysics();
    }
    EXPECT_TRUE(j.empty());
}

TEST(Collision, KinematicBodyPushesDynamicOne) {
    PhysicsScene t;
    Entity* crate = t.Box("Crate", {2, 0}, {1, 1});
    PhysicsScene::Body(crate, RigidbodyType2D::Dynamic);
    Entity* door = t.Box("Door", {0, 0}, {1, 1});
    auto* rb = PhysicsScene::Body(door, RigidbodyType2D::Kinematic);
    for (int i = 0; i < 30; ++i) {
        rb->MovePosition(rb->position() + Vec2{0.1f, 0});
        t.StepPhysics();
    }
    EXPECT_NEAR(door->position().x, 3.f, 1e-3f) << "nothing stops a kinematic body";
    // The door's leading face ends at 3.5, which puts a crate of half width 0.5 at 4 or beyond;
    // 3.9 leaves room for slight overlap.
    EXPECT_GT(crate->position().x, 3.9f) << "the crate was pushed ahead of it";
}

}  // namespace
