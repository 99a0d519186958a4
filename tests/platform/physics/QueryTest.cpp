#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace ff;
using ff::test::PhysicsScene;

namespace {

TEST(Raycast, MaskSkipsCollidersOfOtherLayers) {
    PhysicsScene t;
    Entity* enemy = t.Box("Enemy", {3, 0}, {1, 1}, Layers::Enemies);
    Entity* wall = t.Box("Wall", {6, 0}, {1, 1}, Layers::Obstacles);
    PhysicsWorld& w = t.physics();

    RaycastHit2D hit = w.Raycast({0, 0}, {1, 0}, 10, Layers::Mask(Layers::Obstacles));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.entity, wall);
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.55f, 1e-5f);
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);

    hit = w.Raycast({0, 0}, {1, 0}, 10, Layers::Mask(Layers::Obstacles) | Layers::Mask(Layers::Enemies));
    EXPECT_EQ(hit.entity, enemy) << "the nearest of the layers asked for";
    EXPECT_FALSE(w.Raycast({0, 0}, {1, 0}, 10, Layers::Mask(Layers::Player)));
    EXPECT_FALSE(w.Raycast({0, 0}, {1, 0}, 2, Physics2D::AllLayers)) << "too short to reach";
    EXPECT_FALSE(w.Raycast({0, 0}, {0, 0}, 10)) << "no direction, no ray";
}

TEST(Raycast, DefaultMaskSkipsIgnoreRaycastAndTriggersCanBeSkipped) {
    PhysicsScene t;
    t.Box("Hidden", {2, 0}, {1, 1}, Layers::IgnoreRaycast);
    t.Box("Zone", {4, 0}, {1, 1}, Layers::Default, true);
    Entity* wall = t.Box("Wall", {6, 0}, {1, 1});
    PhysicsWorld& w = t.physics();
    EXPECT_EQ(w.Raycast({0, 0}, {1, 0}).entity->name(), "Zone");
    EXPECT_EQ(w.Raycast({0, 0}, {1, 0}, PhysicsWorld::kInfinity, Physics2D::DefaultRaycastLayers,
                        QueryTriggers::Ignore).entity,
              wall);
}

TEST(Raycast, RayStartingInsideHitsAtOnceButNotWhenLeavingTheSurface) {
    PhysicsScene t;
    Entity* box = t.Box("Box", {0, 0}, {2, 2});
    PhysicsWorld& w = t.physics();
    RaycastHit2D inside = w.Raycast({0.5f, 0}, {1, 0}, 5);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.entity, box);
    EXPECT_EQ(inside.distance, 0.f);
    EXPECT_NEAR(inside.normal.x, -1.f, 1e-6f);
    EXPECT_FALSE(w.Raycast({1, 0}, {1, 0}, 5)) << "on the face, heading out";
    EXPECT_TRUE(w.Raycast({1, 0}, {-1, 0}, 5)) << "on the face, heading in";
}

TEST(Raycast, AllHitsNearestFirst) {
    PhysicsScene t;
    t.Box("C", {7, 0}, {1, 1});
    t.Box("A", {3, 0}, {1, 1});
    t.Circle("B", {5, 0}, 0.5f, Layers::Default, true);
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(t.physics().RaycastAll({0, 0}, {1, 0}, 20, Physics2D::AllLayers, hits), 3);
    EXPECT_EQ(hits[0].entity->name(), "A");
    EXPECT_EQ(hits[1].entity->name(), "B");
    EXPECT_EQ(hits[2].entity->name(), "C");
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    EXPECT_EQ(t.physics().RaycastAll({0, 0}, {1, 0}, 20, Physics2D::AllLayers, hits, QueryTriggers::Ignore), 2);
}

// A ray that starts inside several shapes meets them all at 0: the list is the same on every
// standard library (their sorts leave equal keys in orders of their own), colliders by their
// place in the world.
TEST(Raycast, AllHitsAtTheSameDistanceInColliderOrder) {
    PhysicsScene t;
    std::vector<Entity*> made;
    for (const char* name : {"E", "D", "C", "B", "A"}) made.push_back(t.Box(name, {0, 0}, {2, 2}));
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(t.physics().RaycastAll({0.2f, 0.1f}, {1, 0}, 5, Physics2D::AllLayers, hits), 5);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].distance, 0.f);
        EXPECT_EQ(hits[i].entity, made[i]) << i << ": " << hits[i].entity->name();
    }
}

// A wall filling cell (0, 0); probes around its right face x = 1.
struct BoundaryCase {
    const char* name;
    enum { Point, Circle, Box } kind;
    Vec2 at;
    Vec2 size;  // circle: x is the radius
    bool hits;
};

class TileBoundary : public testing::TestWithParam<BoundaryCase> {};

TEST_P(TileBoundary, OverlapAtTheEdgeOfACell) {
    const BoundaryCase& k = GetParam();
    PhysicsScene t;
    t.Box("Wall", {0.5f, 0.5f}, {1, 1}, Layers::Obstacles);
    PhysicsWorld& w = t.physics();
    LayerMask m = Layers::Mask(Layers::Obstacles);
    std::vector<Collider2D*> all;
    Collider2D* one = nullptr;
    switch (k.kind) {
        case BoundaryCase::Point:
            one = w.OverlapPoint(k.at, m);
            w.OverlapPointAll(k.at, m, all);
            break;
        case BoundaryCase::Circle:
            one = w.OverlapCircle(k.at, k.size.x, m);
            w.OverlapCircleAll(k.at, k.size.x, m, all);
            break;
        case BoundaryCase::Box:
            one = w.OverlapBox(k.at, k.size, 0, m);
            w.OverlapBoxAll(k.at, k.size, 0, m, all);
            break;
    }
    EXPECT_EQ(one != nullptr, k.hits);
    EXPECT_EQ(all.size(), k.hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, TileBoundary,
    testing::Values(BoundaryCase{"PointAtCentre", BoundaryCase::Point, {0.5f, 0.5f}, {}, true},
                    BoundaryCase{"PointOnFace", BoundaryCase::Point, {1.f, 0.5f}, {}, true},
                    BoundaryCase{"PointOnCorner", BoundaryCase::Point, {1.f, 1.f}, {}, true},
                    BoundaryCase{"PointJustOutside", BoundaryCase::Point, {1.001f, 0.5f}, {}, false},
                    BoundaryCase{"NeighbourCellCentre", BoundaryCase::Point, {1.5f, 0.5f}, {}, false},
                    BoundaryCase{"CircleTangent", BoundaryCase::Circle, {1.5f, 0.5f}, {0.5f, 0}, false},
                    BoundaryCase{"CircleOverlapping", BoundaryCase::Circle, {1.5f, 0.5f}, {0.51f, 0}, true},
                    BoundaryCase{"CircleNearCornerMisses", BoundaryCase::Circle, {1.5f, 1.5f}, {0.7f, 0}, false},
                    BoundaryCase{"CircleOverCorner", BoundaryCase::Circle, {1.5f, 1.5f}, {0.72f, 0}, true},
                    BoundaryCase{"BoxFlush", BoundaryCase::Box, {1.5f, 0.5f}, {1, 1}, false},
                    BoundaryCase{"BoxDiagonalNeighbour", BoundaryCase::Box, {1.5f, 1.5f}, {1, 1}, false},
                    BoundaryCase{"BoxOverlapping", BoundaryCase::Box, {1.5f, 0.5f}, {1.02f, 1}, true},
                    BoundaryCase{"BoxInside", BoundaryCase::Box, {0.5f, 0.5f}, {0.2f, 0.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Queries, SeeTransformChangesOfThisFrame) {
    PhysicsScene t;
    Entity* room = t.scene().CreateEntity("Room");
    Entity* rock = t.Box("Rock", {0, 0}, {1, 1});
    rock->SetParent(room);
    Entity* crate = t.Box("Crate", {0, 3}, {1, 1});
    PhysicsScene::Body(crate, RigidbodyType2D::Kinematic);
    PhysicsWorld& w = t.physics();
    ASSERT_TRUE(w.OverlapPoint({0, 0}));

    rock->SetPosition({10, 0});
    EXPECT_FALSE(w.OverlapPoint({0, 0}));
    EXPECT_TRUE(w.OverlapPoint({10, 0}));
    room->SetPosition({0, 20});  // the parent carries its child's collider
    EXPECT_TRUE(w.OverlapPoint({10, 20}));
    rock->SetLocalScale({3, 1});
    EXPECT_TRUE(w.OverlapPoint({11.4f, 20}));
    room->SetRotation(90);  // the rock is now at (0, 30), long side along y
    EXPECT_TRUE(w.OverlapPoint({0, 31.4f}));
    EXPECT_FALSE(w.OverlapPoint({10, 20}));

    crate->SetPosition({-5, 3});  // moves its body
    EXPECT_TRUE(w.OverlapPoint({-5, 3}));
    EXPECT_EQ(crate->GetComponent<Rigidbody2D>()->position(), (Vec2{-5, 3}));
}

TEST(Queries, ColliderSettingsChangedThisFrameAreSeen) {
    PhysicsScene t;
    Entity* e = t.Box("Box", {0, 0}, {1, 1});
    auto* box = e->GetComponent<BoxCollider2D>();
    PhysicsWorld& w = t.physics();
    box->SetSize({4, 1});
    EXPECT_TRUE(w.OverlapPoint({1.9f, 0}));
    box->SetOffset({10, 0});
    EXPECT_FALSE(w.OverlapPoint({0, 0}));
    EXPECT_TRUE(w.OverlapPoint({10, 0}));
    box->SetIsTrigger(true);
    EXPECT_FALSE(w.OverlapPoint({10, 0}, Physics2D::AllLayers, QueryTriggers::Ignore));
    e->SetLayer(Layers::Enemies);
    EXPECT_FALSE(w.OverlapPoint({10, 0}, Layers::Mask(Layers::Default)));
    EXPECT_TRUE(w.OverlapPoint({10, 0}, Layers::Mask(Layers::Enemies)));
    box->SetEnabled(false);
    EXPECT_FALSE(w.OverlapPoint({10, 0}, Physics2D::AllLayers));
}

TEST(Queries, ObjectsBeingDestroyedAreNotFound) {
    PhysicsScene t;
    Entity* e = t.Box("Box", {0, 0}, {1, 1});
    t.scene().Destroy(e);
    EXPECT_FALSE(t.physics().OverlapPoint({0, 0}));
}

// A wall whose face is at x = 4.5, from y = -2 to 2.
class Casts : public testing::Test {
protected:
    void SetUp() override { wall = t.Box("Wall", {5, 0}, {1, 4}); }
    PhysicsScene t;
    Entity* wall = nullptr;
};

TEST_F(Casts, BoxCastStopsWhereTheFacesMeet) {
    RaycastHit2D hit = t.physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.entity, wall);
    EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
    EXPECT_NEAR(hit.centroid.x, 4.f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f) << "the middle of the touching faces";
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    EXPECT_FALSE(t.physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 3.9f)) << "too short";
    EXPECT_FALSE(t.physics().BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 4.f)) << "ends touching: the box fits";
}

TEST_F(Casts, TurnedBoxLeadsWithItsCorner) {
    RaycastHit2D hit = t.physics().BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f - 0.70710678f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
}

TEST_F(Casts, SlidingFlushAlongAFaceIsNoHit) {
    // The box's top edge runs along the wall's bottom face (y = -2).
    EXPECT_FALSE(t.physics().BoxCast({0, -2.5f}, {1, 1}, 0, {1, 0}, 10));
    EXPECT_TRUE(t.physics().BoxCast({0, -2.49f}, {1, 1}, 0, {1, 0}, 10));
}

TEST_F(Casts, OverlapAtTheStartIsAHitAtDistanceZero) {
    RaycastHit2D hit = t.physics().BoxCast({4.2f, 0}, {1, 1}, 0, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-6f);
}

TEST_F(Casts, CircleCastMeetsFacesAndRoundShapes) {
    RaycastHit2D hit = t.physics().CircleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    // Past the wall's corner (4.5, 2) the circle touches the corner first.
    hit = t.physics().CircleCast({0, 2.3f}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f - 0.4f, 1e-3f);  // sqrt(0.5^2 - 0.3^2) = 0.4 short of the corner
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -0.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 0.6f, 1e-3f);

    t.Circle("Ball", {0, 10}, 1.f);
    hit = t.physics().CircleCast({-10, 10}, 0.5f, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -1.f, 1e-4f);
    hit = t.physics().BoxCast({0, 4}, {1, 1}, 0, {0, 1}, 20);  // a box falling onto the ball
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.f, 1e-4f);
}

}  // namespace

namespace {

// Queries resync only when something that can move a collider moved; these are the moves that
// must still be seen by a query in the same frame.
TEST(QueriesBetweenSteps, SeeCollidersMovedThroughAnyAncestor) {
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    Entity* holder = t.scene().CreateEntity("Holder");
    Entity* box = t.Box("Box", {3, 0}, {1, 1});
    box->SetParent(holder);
    ASSERT_EQ(w.Raycast({0, 0}, {1, 0}, 10).entity, box);

    holder->SetPosition({0, 5});  // moves the box with it
    EXPECT_FALSE(w.Raycast({0, 0}, {1, 0}, 10)) << "the box left the ray";
    EXPECT_EQ(w.Raycast({0, 5}, {1, 0}, 10).entity, box);

    // A parent that held no physics before the box was handed to it.
    Entity* cart = t.scene().CreateEntity("Cart");
    cart->SetPosition({0, -5});
    box->SetParent(cart, false);
    EXPECT_EQ(w.Raycast({0, -5}, {1, 0}, 10).entity, box);
    cart->SetPosition({0, -9});
    EXPECT_EQ(w.Raycast({0, -9}, {1, 0}, 10).entity, box);
    EXPECT_FALSE(w.Raycast({0, -5}, {1, 0}, 10));

    // A collider added under an entity that moves afterwards.
    Entity* sled = t.scene().CreateEntity("Sled");
    Entity* rider = t.Box("Rider", {0, 20}, {1, 1});
    rider->SetParent(sled);
    sled->SetPosition({0, 4});
    EXPECT_EQ(w.Raycast({-3, 24}, {1, 0}, 10).entity, rider);
}

TEST(QueriesBetweenSteps, IgnoreMovesOfEntitiesWithoutPhysics) {
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    Entity* box = t.Box("Box", {3, 0}, {1, 1});
    Entity* hand = t.scene().CreateEntity("Hand", box);  // a weapon turning in a hand
    ASSERT_TRUE(w.Raycast({0, 0}, {1, 0}, 10));
    uint64_t epoch = t.scene().physicsEpoch();
    hand->SetRotation(45);
    hand->SetPosition({9, 9});
    EXPECT_EQ(t.scene().physicsEpoch(), epoch) << "nothing a query sees has moved";
    box->SetPosition({3, 1});
    EXPECT_NE(t.scene().physicsEpoch(), epoch);
}

}  // namespace

namespace {

// A ray so short that its end is its start in floats has no direction (Box2D asserts on one):
// it reports what it starts in, like a ray of length 0.
TEST(Raycast, ARayTooShortToMoveIsAPointQuery) {
    PhysicsScene t;
    Entity* box = t.Box("Box", {0, 0}, {2, 2});
    PhysicsWorld& w = t.physics();
    for (float distance : {1e-30f, 1e-12f}) {
        SCOPED_TRACE(distance);
        RaycastHit2D inside = w.Raycast({0.5f, 0.5f}, {1, 0}, distance);
        ASSERT_TRUE(inside) << "starts inside the box";
        EXPECT_EQ(inside.entity, box);
        EXPECT_FALSE(w.Raycast({5, 5}, {1, 0}, distance));
        std::vector<RaycastHit2D> hits;
        EXPECT_EQ(w.RaycastAll({0.5f, 0.5f}, {1, 0}, distance, Physics2D::DefaultRaycastLayers, hits), 1);
    }
}

}  // namespace

namespace {

// A cast along a slanted line that passes a box's corner: it meets the box exactly when the
// moving shape comes within reach of the corner, however far the line runs from the box's middle.
TEST(SlantedCasts, PastACornerHitOnlyWhenTheirShapeReachesIt) {
    PhysicsScene t;
    Entity* box = t.Box("Box", {0, 0}, {2, 2});
    PhysicsWorld& w = t.physics();
    const Vec2 along = Vec2{1, 1}.Normalized();
    const Vec2 aside = Vec2{-1, 1}.Normalized();  // towards the corner (-1, 1)
    const float cornerOff = std::sqrt(2.f);       // the corner's distance from the line through the middle
    struct Case {
        const char* shape;
        float offset;  // of the line from the box's middle, towards the corner
        bool hits;
    };
    for (const Case& c : {Case{"circle", cornerOff + 0.45f, true}, Case{"circle", cornerOff + 0.55f, false},
                          Case{"box", cornerOff + 0.65f, true}, Case{"box", cornerOff + 0.75f, false},
                          Case{"circle", -(cornerOff + 0.45f), true}, Case{"circle", -(cornerOff + 0.55f), false}}) {
        SCOPED_TRACE(std::string(c.shape) + " at " + std::to_string(c.offset));
        Vec2 from = along * -6.f + aside * c.offset;
        // A circle of radius 0.5 reaches 0.5 across the line; a square of side 1 turned 45
        // degrees to it (its corners across the line) reaches 0.7071.
        RaycastHit2D hit = std::string(c.shape) == "circle" ? w.CircleCast(from, 0.5f, along, 12)
                                                            : w.BoxCast(from, {1, 1}, 0, along, 12);
        EXPECT_EQ(bool(hit), c.hits);
        if (hit) {
            EXPECT_EQ(hit.entity, box);
        }
    }
}

// A body switched off, or back on, leaves or rejoins the queries at once, in the same frame.
TEST(QueriesBetweenSteps, SeeBodiesSwitchedOffAndOn) {
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    Entity* crate = t.Box("Crate", {3, 0}, {1, 1});
    Rigidbody2D* rb = PhysicsScene::Body(crate, RigidbodyType2D::Kinematic);
    t.StepPhysics();
    ASSERT_EQ(w.Raycast({0, 0}, {1, 0}, 10).entity, crate);
    rb->SetSimulated(false);
    EXPECT_FALSE(w.Raycast({0, 0}, {1, 0}, 10));
    EXPECT_FALSE(w.OverlapPoint({3, 0}));
    rb->SetSimulated(true);
    EXPECT_EQ(w.Raycast({0, 0}, {1, 0}, 10).entity, crate);
    EXPECT_EQ(w.OverlapPoint({3, 0}), crate->GetComponent<Collider2D>());
    // Made static and moved by its transform between two queries.
    rb->SetBodyType(RigidbodyType2D::Static);
    crate->SetPosition({3, 5});
    EXPECT_FALSE(w.Raycast({0, 0}, {1, 0}, 10));
    EXPECT_EQ(w.Raycast({0, 5}, {1, 0}, 10).entity, crate);
}

}  // namespace

namespace {

// Queries keep each shape as placed in the world between uses; every way a shape can come to a
// new place or form after a query has looked at it must be seen by the next query.
struct ReplaceCase {
    const char* name;
    void (*change)(PhysicsScene&, Entity*);
    Vec2 gone;  // in the bar before the change only
    Vec2 now;   // in it after the change only
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ShapesKeptBetweenQueries : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ShapesKeptBetweenQueries, FollowTheirBody) {
    const ReplaceCase& k = GetParam();
    PhysicsScene t;
    Entity* bar = t.Box("Bar", {0, 0}, {4, 0.5f});  // from x -2 to 2
    PhysicsScene::Body(bar, RigidbodyType2D::Kinematic);
    PhysicsWorld& w = t.physics();
    t.StepPhysics();
    auto* box = bar->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(w.OverlapPoint(k.gone));
    ASSERT_FALSE(w.OverlapPoint(k.now));
    ASSERT_TRUE(box->OverlapPoint(k.gone));
    const Vec2 rayFrom = k.now - Vec2{5, 0};
    ASSERT_FALSE(w.Raycast(rayFrom, {1, 0}, 10));

    k.change(t, bar);
    EXPECT_FALSE(w.OverlapPoint(k.gone));
    EXPECT_TRUE(w.OverlapPoint(k.now));
    EXPECT_FALSE(box->OverlapPoint(k.gone));
    EXPECT_TRUE(box->OverlapPoint(k.now));
    RaycastHit2D hit = w.Raycast(rayFrom, {1, 0}, 10);
    EXPECT_TRUE(hit && hit.point.x <= k.now.x) << "rays see the new place too";
    Rect b = box->bounds();
    EXPECT_TRUE(b.x <= k.now.x && k.now.x <= b.x + b.w && b.y <= k.now.y && k.now.y <= b.y + b.h);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShapesKeptBetweenQueries,
    testing::Values(
        ReplaceCase{"MovedByItsTransform", [](PhysicsScene&, Entity* e) { e->SetPosition({0, 3}); }, {-1.9f, 0}, {-1.9f, 3}},
        ReplaceCase{"TurnedInPlace", [](PhysicsScene&, Entity* e) { e->SetRotation(90); }, {-1.9f, 0}, {0, -1.9f}},
        ReplaceCase{"MovedByTheStep",
                    [](PhysicsScene& t, Entity* e) {
                        e->GetComponent<Rigidbody2D>()->MovePosition({0, 3});
                        t.StepPhysics();
                    },
                    {-1.9f, 0}, {-1.9f, 3}},
        ReplaceCase{"TurnedByTheStep",
                    [](PhysicsScene& t, Entity* e) {
                        e->GetComponent<Rigidbody2D>()->MoveRotation(90);
                        t.StepPhysics();
                    },
                    {-1.9f, 0}, {0, -1.9f}},
        ReplaceCase{"Resized", [](PhysicsScene&, Entity* e) { e->GetComponent<BoxCollider2D>()->SetSize({0.5f, 4}); },
                    {-1.9f, 0}, {0, 1.9f}},
        ReplaceCase{"MovedTheBody'sEntityParent",
                    [](PhysicsScene& t, Entity* e) {
                        Entity* holder = t.scene().CreateEntity("Holder");
                        e->SetParent(holder);
                        holder->SetPosition({0, 3});
                    },
                    {-1.9f, 0}, {-1.9f, 3}}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::erase(n, '\'');
        return n;
    });

}  // namespace

namespace {

// Queries keep the broad phase's leaves while its tree is unchanged: a body drifting inside its
// fat box for a few steps and then out of it must be found where it is after every step, and
// no longer where it was, among still neighbours that fix the tree's shape.
TEST(QueriesBetweenSteps, FollowABodyDriftingOutOfItsBroadPhaseBox) {
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    for (int i = 0; i < 6; ++i) t.Box("Post" + std::to_string(i), {float(i) * 2.f - 5.f, 4}, {0.5f, 0.5f});
    Entity* puck = t.Circle("Puck", {0, 0}, 0.25f);
    Rigidbody2D* rb = PhysicsScene::Body(puck, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetVelocity({0.6f, 0});  // 0.012 a step: several steps inside the fat box, then out
    t.StepPhysics();
    float leftBehind = puck->position().x - 0.26f;
    std::vector<Collider2D*> found;
    for (int step = 0; step < 60; ++step) {
        t.StepPhysics();
        Vec2 at = puck->position();
        ASSERT_EQ(w.OverlapPoint(at), puck->GetComponent<Collider2D>()) << "step " << step;
        ASSERT_EQ(w.OverlapCircleAll(at, 0.1f, Physics2D::DefaultRaycastLayers, found), 1) << "step " << step;
        ASSERT_EQ(w.Raycast(at - Vec2{3, 0}, {1, 0}, 3).entity, puck) << "step " << step;
        if (at.x - 0.25f > leftBehind + 0.02f) {
            EXPECT_FALSE(w.OverlapPoint({leftBehind, 0})) << "step " << step;
        }
    }
    EXPECT_GT(puck->position().x, 0.6f);
}

}  // namespace

namespace {

// A collider that leaves and one that comes in its place may get the same broad-phase proxy (Box2D
// reuses both its tree nodes and its memory): queries must name the newcomer, not the one gone.
// The ones that leave are switched off, so each newcomer is a new object.
TEST(QueriesBetweenSteps, NameTheColliderThatTookALeftProxysPlace) {
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    t.Box("Wall", {5, 0}, {1, 1});
    Entity* last = t.Box("First", {0, 0}, {1, 1});
    t.StepPhysics();
    ASSERT_EQ(w.OverlapPoint({0, 0}), last->GetComponent<Collider2D>());
    for (int round = 0; round < 3; ++round) {
        last->GetComponent<Collider2D>()->SetEnabled(false);
        last = t.Box("Next" + std::to_string(round), {0, 0}, {1, 1});
        ASSERT_EQ(w.OverlapPoint({0, 0}), last->GetComponent<Collider2D>()) << "round " << round;
        std::vector<Collider2D*> found;
        ASSERT_EQ(w.OverlapCircleAll({0, 0}, 0.2f, Physics2D::DefaultRaycastLayers, found), 1);
        EXPECT_EQ(found[0]->entity(), last);
        EXPECT_EQ(w.Raycast({-3, 0}, {1, 0}, 10).entity, last);
        t.StepPhysics();
        EXPECT_EQ(w.Raycast({-3, 0}, {1, 0}, 10).entity, last);
    }
}

}  // namespace

namespace {

// A collider on its body's own entity follows a new scale of that entity or of a parent, whether
// the scale changes between two queries of one frame or after a step has moved the body.
struct ScaleCase {
    const char* name;
    bool throughParent;
    bool afterMovingStep;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class BodyColliderScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(BodyColliderScale, IsSeenByTheNextQuery) {
    const ScaleCase& k = GetParam();
    PhysicsScene t;
    PhysicsWorld& w = t.physics();
    Entity* holder = t.scene().CreateEntity("Holder");
    Entity* crate = t.Box("Crate", {0, 0}, {1, 1});
    crate->SetParent(holder);
    Rigidbody2D* rb = PhysicsScene::Body(crate, RigidbodyType2D::Kinematic);
    t.StepPhysics();
    ASSERT_FALSE(w.OverlapPoint({0.9f, 0}));
    if (k.afterMovingStep) {
        rb->MovePosition({0.25f, 0});
        t.StepPhysics();
        ASSERT_TRUE(w.OverlapPoint({0.7f, 0}));
        ASSERT_FALSE(w.OverlapPoint({1.1f, 0}));
    }
    (k.throughParent ? holder : crate)->SetLocalScale({3, 1});
    Vec2 wide{crate->position().x + 1.3f, 0};  // inside only once three times as wide
    EXPECT_TRUE(w.OverlapPoint(wide));
    t.StepPhysics();
    EXPECT_TRUE(w.OverlapPoint(wide));
    (k.throughParent ? holder : crate)->SetLocalScale({1, 1});
    t.StepPhysics();
    EXPECT_FALSE(w.OverlapPoint(wide));
}

INSTANTIATE_TEST_SUITE_P(Scales, BodyColliderScale,
                         testing::Values(ScaleCase{"Own", false, false}, ScaleCase{"Parent", true, false},
                                         ScaleCase{"OwnAfterAStep", false, true},
                                         ScaleCase{"ParentAfterAStep", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
