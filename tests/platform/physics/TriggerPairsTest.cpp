// Which pairs the trigger pass finds: a table of two-collider cases, and a crowd of shapes of
// every kind checked pair by pair against the rule worked out by hand here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "PhysicsTestSupport.h"

using namespace ff;
using ff::test::ContactLog;
using ff::test::Count;
using ff::test::PhysicsScene;

namespace {

// Sets up colliders in a PhysicsScene, steps it, and compares the outcome with a rule: a pair with
// at least one trigger meets when the shapes overlap, one of the two moves, and their layers
// collide. Results are read in two ways, from the lines that ContactLog components append to a
// vector of strings and from IsTouching, which the crowd test relies on alone. Make builds the
// circles, and Moves states the motion part of the rule for the crowd. Positions and kinds have to
// be set before StepPhysics, because the checks read what that step found.
enum class Kind { None, Static, Kinematic, Dynamic };

// A collider without a body counts as still, just like one with a static body, so None and Static
// both give false.
bool Moves(Kind k) { return k == Kind::Kinematic || k == Kind::Dynamic; }

// Kind::None matches none of the three tests, so the entity keeps its collider but gets no
// Rigidbody2D; the crowd test relies on that when it checks rb for null.
Entity* Make(PhysicsScene& t, const char* name, Vec2 at, float radius, bool trigger, Kind kind, int layer) {
    Entity* e = t.Circle(name, at, radius, layer, trigger);
    if (kind == Kind::Static) PhysicsScene::Body(e, RigidbodyType2D::Static);
    if (kind == Kind::Kinematic) PhysicsScene::Body(e, RigidbodyType2D::Kinematic);
    if (kind == Kind::Dynamic) PhysicsScene::Body(e, RigidbodyType2D::Dynamic);
    return e;
}

struct PairCase {
    const char* name;
    bool aTrigger;
    Kind a;
    bool bTrigger;
    Kind b;
    int aLayer, bLayer;
    float gap;  // between the circles' centres, radii 0.5 each
    bool meet;
};

class TriggerPairs : public testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairs, EnterOnBothSidesOnlyWhenTheRuleSaysSo) {
    const PairCase& k = GetParam();
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* a = Make(t, "A", {0, 0}, 0.5f, k.aTrigger, k.a, k.aLayer);
    // The gap is only the horizontal offset; B also sits 0.3 higher. With radii adding up to 1, a
    // gap of 0.6 gives a distance of about 0.67 and 0.9 gives about 0.95, both overlapping, while
    // 1.2 gives about 1.24 and stays apart.
    Entity* b = Make(t, "B", {k.gap, 0.3f}, 0.5f, k.bTrigger, k.b, k.bLayer);
    a->AddComponent<ContactLog>(&j);
    b->AddComponent<ContactLog>(&j);
    // Two steps, so that a meeting pair has one enter and then one stay. A pair that entered again
    // on the second step would fail the count of 1.
    t.StepPhysics(2);
    int expected = k.meet ? 1 : 0;
    EXPECT_EQ(Count(j, "A:TriggerEnter:B"), expected);
    EXPECT_EQ(Count(j, "B:TriggerEnter:A"), expected);
    EXPECT_EQ(Count(j, "A:TriggerStay:B"), expected);
    EXPECT_EQ(t.physics().IsTouching(*a->GetComponent<Collider2D>(), *b->GetComponent<Collider2D>()), k.meet);
}

constexpr int D = Layers::Default, P = Layers::Projectile, H = Layers::Hazard, E = Layers::Enemies;

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPairs,
    testing::Values(
        PairCase{"MovingTriggerMeetsStillWall", true, Kind::Kinematic, false, Kind::None, D, D, 0.6f, true},
        PairCase{"StillTriggerMeetsMovingSolid", true, Kind::None, false, Kind::Kinematic, D, D, 0.6f, true},
        PairCase{"StillTriggerMeetsDynamicSolid", true, Kind::None, false, Kind::Dynamic, D, D, 0.6f, true},
        PairCase{"StillTriggerMeetsMovingTrigger", true, Kind::None, true, Kind::Kinematic, D, D, 0.6f, true},
        PairCase{"TwoMovingTriggers", true, Kind::Kinematic, true, Kind::Dynamic, D, D, 0.6f, true},
        PairCase{"TwoStillTriggers", true, Kind::None, true, Kind::Static, D, D, 0.6f, false},
        PairCase{"StillTriggerAndStillSolid", true, Kind::Static, false, Kind::None, D, D, 0.6f, false},
        PairCase{"StaticBodyCountsAsStill", true, Kind::Static, false, Kind::Static, D, D, 0.6f, false},
        PairCase{"ShotMeetsEnemy", true, Kind::Kinematic, false, Kind::Kinematic, P, E, 0.6f, true},
        PairCase{"ShotsPassShots", true, Kind::Kinematic, true, Kind::Kinematic, P, P, 0.6f, false},
        PairCase{"ShotPassesSolidShot", true, Kind::Kinematic, false, Kind::Kinematic, P, P, 0.6f, false},
        PairCase{"HazardIgnoresShots", true, Kind::None, true, Kind::Kinematic, H, P, 0.6f, false},
        PairCase{"ApartIsNoPair", true, Kind::Kinematic, false, Kind::None, D, D, 1.2f, false},
        PairCase{"JustOverlapping", true, Kind::Kinematic, false, Kind::None, D, D, 0.9f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two colliders moving with one body never meet each other, whatever they are.
TEST(TriggerPairs, CollidersOfOneBodyNeverMeet) {
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* parent = Make(t, "Parent", {0, 0}, 0.5f, false, Kind::Kinematic, D);
    parent->AddComponent<ContactLog>(&j);
    // The child gets no Rigidbody2D of its own, so its collider moves with the parent's kinematic
    // body.
    Entity* child = t.scene().CreateEntity("Child", parent);
    // Centres 0.3 apart with radii of 0.5 overlap deeply, and a trigger against a moving solid
    // would normally meet. Only the shared body can keep the log empty.
    child->SetLocalPosition({0.3f, 0});
    auto* c = child->AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(true);
    child->AddComponent<ContactLog>(&j);
    t.StepPhysics(2);
    EXPECT_TRUE(j.empty());
}

// A box wider than everything else on the left edge still finds what lies far to its right.
TEST(TriggerPairs, LongWallMeetsShotsAlongItsWholeLength) {
    std::vector<std::string> j;
    PhysicsScene t;
    // The wall spans x from 0 to 100 and y from -0.5 to 0.5. It has no body, so the pairs depend
    // on the shots being kinematic.
    t.Box("Wall", {50, 0}, {100, 1}, Layers::Obstacles)->AddComponent<ContactLog>(&j);
    for (int i = 0; i < 5; ++i) {
        // Shots stand at x = 5, 25, 45, 65 and 85. Their lowest point is 0.6 - 0.2 = 0.4, which is
        // 0.1 inside the wall's top edge. They share one name, so the log count adds them up.
        Entity* shot = Make(t, "Shot", {5.f + float(i) * 20.f, 0.6f}, 0.2f, true, Kind::Kinematic, P);
        (void)shot;
    }
    // Its left edge, at 199.8, is well past the wall's end at 100.
    Make(t, "Far", {200, 0}, 0.2f, true, Kind::Kinematic, P);
    t.StepPhysics();
    EXPECT_EQ(Count(j, "Wall:TriggerEnter:Shot"), 5);
    EXPECT_EQ(Count(j, "Wall:TriggerEnter:Far"), 0);
}

// A crowd of circles of every kind on three layers, stirred for a few steps: every pair is
// touching exactly when the rule says, the pairs found before the stir end, and new ones begin.
TEST(TriggerPairs, CrowdMatchesTheRulePairByPair) {
    struct Item {
        Entity* e;
        Rigidbody2D* rb;
        float r;
        bool trigger;
        Kind kind;
        int layer;
    };
    PhysicsScene t;
    // A fixed seed makes the crowd the same on every run, so a failing round and pair can be
    // reproduced. Adding or reordering calls of next changes everything drawn after them.
    uint32_t s = 12345;
    auto next = [&s] {
        // Unsigned overflow wraps by definition, which this generator depends on.
        s = s * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up
        // to 1.
        return float(s >> 8) / float(1u << 24);
    };
    const Kind kinds[] = {Kind::None, Kind::Static, Kind::Kinematic, Kind::Dynamic};
    const int layers[] = {D, P, H};
    std::vector<Item> items;
    for (int i = 0; i < 80; ++i) {
        Item it;
        it.r = 0.2f + 0.4f * next();
        it.trigger = next() < 0.6f;
        it.kind = kinds[int(next() * 4) % 4];
        it.layer = layers[int(next() * 3) % 3];
        // Has to happen before Make, which creates the body from kind. From here on a Dynamic item
        // is always a trigger.
        if (!it.trigger && it.kind == Kind::Dynamic) it.kind = Kind::Kinematic;  // solid pushes are Box2D's
        it.e = Make(t, "Item", {10 * next(), 10 * next()}, it.r, it.trigger, it.kind, it.layer);
        it.rb = it.e->GetComponent<Rigidbody2D>();
        items.push_back(it);
    }
    int touching = 0, checked = 0;
    for (int round = 0; round < 3; ++round) {
        // The step comes before the comparison, so the moves requested at the end of one round are
        // judged in the next.
        t.StepPhysics();
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = a + 1; b < items.size(); ++b) {
                const Item& x = items[a];
                const Item& y = items[b];
                float d = (x.e->position() - y.e->position()).Length();
                // Positive when the circles overlap: radii 0.4 and 0.3 at distance 0.5 give 0.2.
                float depth = x.r + y.r - d;
                if (std::fabs(depth) < 1e-3f) continue;  // too near the edge to call
                bool solidPair = !x.trigger && !y.trigger;
                // Two solids are outside the trigger rule, so they are neither compared nor
                // counted.
                if (solidPair) continue;
                bool expected = depth > 0 && (Moves(x.kind) || Moves(y.kind)) && Physics2D::LayersCollide(x.layer, y.layer);
                bool found = t.physics().IsTouching(*x.e->GetComponent<Collider2D>(), *y.e->GetComponent<Collider2D>());
                EXPECT_EQ(found, expected) << "round " << round << " pair " << a << "," << b;
                touching += found;
                ++checked;
            }
        // Stir: moving bodies jump somewhere else.
        for (Item& it : items)
            if (it.rb && Moves(it.kind)) it.rb->MovePosition({10 * next(), 10 * next()});
    }
    EXPECT_GT(touching, 30) << "the crowd is dense enough to test something";
    // 80 items make 3160 pairs, or 9480 over three rounds. Skipping solid pairs and near-edge ones
    // must still leave more than 5000.
    EXPECT_GT(checked, 5000);
}

}  // namespace
