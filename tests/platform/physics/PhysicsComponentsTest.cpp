/*
 * Parses JSON text into templates, turns them into entities and checks that the physics settings
 * arrive and that colliders answer queries without a step in between. Each test gets its own
 * engine from the fixture, with the physics component types registered before any parsing.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/templates/Templates.h"

using namespace ff;
using ff::test::PhysicsScene;

namespace {

class PhysicsTemplates : public testing::Test {
protected:
    // The member t is already built when this body runs, so the registry to fill exists.
    PhysicsTemplates() { RegisterPhysicsComponents(t.engine().Service<ComponentRegistry>()); }
    Templates& templates() { return t.engine().Service<Templates>(); }
    PhysicsScene t;
};

// The circle sits at (3.5, 4) and spans x 3.25 to 3.75. The tail has no layer, position or body of
// its own, so its box lies centred on (3, 4), from x 2 to 4 and y 3.75 to 4.25.
constexpr const char* kShot = R"({
  "name": "Shot", "layer": "Projectile", "position": [3, 4],
  "components": [
    { "type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "fixedRotation": true,
      "linearDrag": 2, "mass": 3, "velocity": [1, 0] },
    { "type": "CircleCollider2D", "radius": 0.25, "isTrigger": true, "offset": [0.5, 0] }
  ],
  "children": [ { "name": "Tail", "components": [ { "type": "BoxCollider2D", "size": [2, 0.5], "friction": 0.3 } ] } ]
})";

TEST_F(PhysicsTemplates, FieldsAreReadAndTheCloneTakesPartAtOnce) {
    auto tpl = templates().Parse(Json::parse(kShot), "Code.json");
    ASSERT_NE(tpl, nullptr);
    Entity* e = templates().Instantiate(*tpl);
    ASSERT_NE(e, nullptr);
    auto* rb = e->GetComponent<Rigidbody2D>();
    auto* circle = e->GetComponent<CircleCollider2D>();
    auto* tail = e->Find("Tail")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->fixedRotation());
    EXPECT_EQ(rb->linearDrag(), 2.f);
    EXPECT_EQ(rb->mass(), 3.f);
    EXPECT_EQ(rb->velocity(), (Vec2{1, 0}));
    EXPECT_EQ(circle->radius(), 0.25f);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->offset(), (Vec2{0.5f, 0}));
    EXPECT_EQ(tail->size(), (Vec2{2, 0.5f}));
    EXPECT_EQ(tail->friction(), 0.3f);
    // A collider on a child without a body attaches to the body of its parent.
    EXPECT_EQ(tail->attachedRigidbody(), rb);

    PhysicsWorld& w = t.physics();
    LayerMask shots = Layers::Mask(Layers::Projectile);
    // The point lies in both the circle and the tail; the mask picks the circle.
    EXPECT_EQ(w.OverlapPoint({3.6f, 4}, shots), circle);
    EXPECT_EQ(w.OverlapPoint({3.6f, 4}, shots, QueryTriggers::Ignore), nullptr);
    EXPECT_NE(w.OverlapPoint({3.9f, 4.2f}, Physics2D::AllLayers), nullptr) << "the tail, on the default layer";
}

TEST_F(PhysicsTemplates, CloningALiveTreeKeepsThePhysicsSettings) {
    auto tpl = templates().Parse(Json::parse(kShot), "Code.json");
    ASSERT_NE(tpl, nullptr);
    Entity* e = templates().Instantiate(*tpl);
    // Differs from the template's 0.25, so the copy's radius shows that Clone reads the live
    // entity.
    e->GetComponent<CircleCollider2D>()->SetRadius(0.75f);
    Entity* copy = templates().Clone(*e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.75f);
    EXPECT_EQ(copy->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(copy->GetComponent<CircleCollider2D>()->isInWorld());
}

TEST_F(PhysicsTemplates, UnknownBodyTypeIsRefusedWithTheFileNamed) {
    // Must exist before Parse runs to catch the error it logs.
    LogCapture log;
    auto tpl = templates().Parse(Json::parse(R"({ "components": [ { "type": "Rigidbody2D", "bodyType": "Flying" } ] })"),
                                 "Broken.json");
    EXPECT_EQ(tpl, nullptr);
    EXPECT_TRUE(log.Contains("Broken.json", LogLevel::Error));
}

TEST_F(PhysicsTemplates, TilemapColliderIsRegistered) {
    auto tpl = templates().Parse(Json::parse(R"({ "components": [ { "type": "TilemapCollider2D", "offset": [0, 1] } ] })"),
                                 "Code.json");
    // Only parsing is checked here; nothing is instantiated.
    ASSERT_NE(tpl, nullptr);
}

}  // namespace
