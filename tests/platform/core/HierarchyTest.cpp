/*
 * Builds small entity trees in a TestScene and checks what the tree promises: lookups by name,
 * path, tag and component, world poses through parents, activity passed down from a parent, and a
 * version number that changes with an entity's children and components. Each test makes its own
 * scene, so no entity carries over from one test to the next. The pose tests that compare bits
 * work out the expected point with recursive reference functions that read only local pose fields
 * and parent links. Their changes are applied in sequence to the same entities, so an answer left
 * over from an earlier change shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/PortableMath.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {
struct Marker : Component {};
struct Other : Component {};

// The tolerance is needed because a quarter turn goes through radians, where the cosine of 90
// degrees comes out tiny but not exactly zero.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Hierarchy, FindByNamePathAndTag) {
    test::TestScene t;
    Scene& s = t.scene();
    Entity* room = s.CreateEntity("Room");
    Entity* tiles = s.CreateEntity("Tiles", room);
    Entity* walls = s.CreateEntity("Walls", tiles);
    Entity* player = s.CreateEntity("Hero");
    player->SetTag("Player");

    // A path given to an entity starts below it, so "Room" is left out here. A path given to the
    // scene starts with the root's name, and a bare name is found at any depth.
    EXPECT_EQ(room->Find("Tiles/Walls"), walls);
    EXPECT_EQ(room->Find("Tiles/Nope"), nullptr);
    EXPECT_EQ(s.Find("Room/Tiles/Walls"), walls);
    EXPECT_EQ(s.Find("Walls"), walls);
    EXPECT_EQ(s.FindWithTag("Player"), player);

    // Walls' own flag is not touched; it drops out of the scene search because its parent is off.
    tiles->SetActive(false);
    EXPECT_EQ(s.Find("Walls"), nullptr);        // scene search sees active entities only
    EXPECT_EQ(room->Find("Tiles/Walls"), walls);  // a child path finds inactive ones too
}

TEST(Hierarchy, ComponentLookupsOnChildrenAndParents) {
    test::TestScene t;
    Scene& s = t.scene();
    Entity* root = s.CreateEntity("Root");
    Entity* mid = s.CreateEntity("Mid", root);
    Entity* leaf = s.CreateEntity("Leaf", mid);
    // Root holds the only Marker, two levels above the leaf. Mid and leaf each hold an Other, so
    // the order of the search decides which one is found first.
    auto* m = root->AddComponent<Marker>();
    auto* o1 = mid->AddComponent<Other>();
    auto* o2 = leaf->AddComponent<Other>();

    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    // Mid lies nearer to the root than leaf, so its component must come first.
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o1);
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 2u);
    mid->SetActive(false);
    // Switching mid off also makes leaf inactive, so neither Other counts any longer. Passing true
    // brings both back into the search.
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
    // A lookup made through a component searches that component's own entity: leaf answers with
    // o2, not with mid's o1.
    EXPECT_EQ(o2->GetComponent<Other>(), o2);
    EXPECT_EQ(s.FindObjectOfType<Other>(true), o1);
}

TEST(Hierarchy, WorldTransformComposesAndReparentingKeepsWorldPose) {
    test::TestScene t;
    Scene& s = t.scene();
    Entity* a = s.CreateEntity("A");
    a->SetLocalPosition({10, 0});
    a->SetLocalRotation(90);
    a->SetLocalScale({2, 2});
    Entity* b = s.CreateEntity("B", a);
    // Scale comes first, then the turn, then the shift: (1, 0) doubles to (2, 0), turns 90 degrees
    // to (0, 2) and moves by (10, 0) to (10, 2).
    b->SetLocalPosition({1, 0});
    ExpectNear(b->position(), {10, 2});  // rotated a quarter turn and doubled
    ExpectNear(a->InverseTransformPoint(b->position()), {1, 0});

    // Without a second argument the world pose is kept, so b's local fields must take over what
    // came from a: position (10, 2) and the 90 degrees that b never had set itself.
    b->SetParent(nullptr);
    ExpectNear(b->position(), {10, 2});
    EXPECT_NEAR(b->rotation(), 90.f, 1e-4f);

    Entity* c = s.CreateEntity("C");
    // Passing false keeps the local pose instead. The local position stays (0, 0), so c lands on
    // a's own position.
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), {0, 0});
    ExpectNear(c->position(), {10, 0});
}

TEST(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
    test::TestScene t;
    Entity* a = t.scene().CreateEntity("A");
    Entity* b = t.scene().CreateEntity("B", a);
    // Accepting this would close a loop between a and b, and a walk up the parents would never
    // reach a root. The refused call must leave both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDisables) {
    test::TestScene t;
    Entity* hidden = t.scene().CreateEntity("Hidden");
    hidden->SetActive(false);
    Entity* e = t.scene().CreateEntity("E");
    auto* m = e->AddComponent<Marker>();
    // Neither E nor its Marker is switched off here; only the new parent is. That is why moving E
    // back out is enough to make the Marker active again.
    e->SetParent(hidden);
    EXPECT_FALSE(m->IsActiveAndEnabled());
    e->SetParent(nullptr);
    EXPECT_TRUE(m->IsActiveAndEnabled());
}

namespace {
// NaN is handled first because two NaNs may differ in sign or payload and still be the same answer
// here. For other values == would not do, since it takes +0 and -0 as equal.
bool SameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells +0 from -0
}
// The world transform worked out from the entity's fields with the plain trig functions.
Vec2 Turned(Vec2 v, float degrees) {
    // Results built on this are compared bit for bit, so the rounding of each step counts. Doing
    // the conversion to radians in double, for instance, could change the last bit of the angle.
    float r = degrees * 0.017453292519943295f, c = PortableMath::Cos(r), s = PortableMath::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Applies the entity's own scale, turn and shift, then hands the result to the parent as a point
// in the parent's space, until an entity without a parent is reached.
Vec2 ReferenceToWorld(const Entity& e, Vec2 p) {
    Vec2 scaled{p.x * e.localScale().x, p.y * e.localScale().y};
    Vec2 q = e.localPosition() + Turned(scaled, e.localRotation());
    return e.parent() ? ReferenceToWorld(*e.parent(), q) : q;
}
// Undoes ReferenceToWorld in the opposite order: the recursion comes first, so the root's
// transform is removed before the child's, and within one entity the shift goes before the turn
// and the scale.
Vec2 ReferenceToLocal(const Entity& e, Vec2 w) {
    Vec2 p = e.parent() ? ReferenceToLocal(*e.parent(), w) : w;
    p = Turned(p - e.localPosition(), -e.localRotation());
    Vec2 s = e.localScale();
    // A scale of zero flattens its axis and cannot be undone, so that coordinate becomes 0 instead
    // of an infinity or NaN from the division.
    return {s.x != 0 ? p.x / s.x : 0.f, s.y != 0 ? p.y / s.y : 0.f};
}
}  // namespace

TEST(Hierarchy, WorldPointsFollowEveryRotationChangeToTheBit) {
    test::TestScene t;
    Entity* a = t.scene().CreateEntity("A");
    a->SetLocalPosition({-0.f, 2});  // a signed zero the turn's own zero sign shows through
    a->SetLocalScale({2, -1});
    Entity* b = t.scene().CreateEntity("B", a);
    b->SetLocalPosition({1, 0.5f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row turns the parent and the child, after the last row's answers were read.
    struct Turn {
        float parent, child;
    };
    // The order of rows matters. Going from -0 to 0 changes only a sign that == cannot see, and
    // the row after NaN returns to an ordinary angle, so nothing of the NaN may stick.
    const Turn turns[] = {{0, 0}, {90, 0}, {-0.f, 0}, {0, -0.f}, {33.3f, -170}, {1e7f, 45}, {nan, 0}, {0, 12}, {-720, 0}};
    const Vec2 points[] = {{0, 0}, {-0.f, -1}, {3, -0.f}, {0.25f, 7}};
    for (const Turn& turn : turns) {
        a->SetLocalRotation(turn.parent);
        b->SetLocalRotation(turn.child);
        for (Vec2 p : points) {
            for (const Entity* e : {a, b}) {
                Vec2 world = e->TransformPoint(p), want = ReferenceToWorld(*e, p);
                EXPECT_TRUE(SameBits(world.x, want.x) && SameBits(world.y, want.y))
                    << e->name() << " turned " << turn.parent << "/" << turn.child << ": (" << p.x << ", " << p.y
                    << ") went to (" << world.x << ", " << world.y << "), want (" << want.x << ", " << want.y << ")";
                // The same p is now read as a world point, so this is a separate check of the
                // inverse and not a round trip of the result above.
                Vec2 local = e->InverseTransformPoint(p), back = ReferenceToLocal(*e, p);
                EXPECT_TRUE(SameBits(local.x, back.x) && SameBits(local.y, back.y))
                    << e->name() << " turned " << turn.parent << "/" << turn.child << ": back from (" << p.x << ", "
                    << p.y << ")";
            }
        }
        // A child's position depends on its own local position and on its parents, not on its own
        // turn or scale. The reference therefore starts at a, with b's local position as the
        // point.
        Vec2 at = b->position(), want = ReferenceToWorld(*a, b->localPosition());
        EXPECT_TRUE(SameBits(at.x, want.x) && SameBits(at.y, want.y)) << "child position turned " << turn.parent;
    }
}

TEST(Hierarchy, HierarchyVersionTellsChildrenFlagsAndComponentsApart) {
    test::TestScene t;
    Scene& s = t.scene();
    Entity* root = s.CreateEntity("Root");
    Entity* first = s.CreateEntity("First", root);
    Entity* second = s.CreateEntity("Second", root);
    Marker* marker = root->AddComponent<Marker>();
    // One frame passes before the first version is read, so setup work left to a frame cannot
    // count as a change.
    t.Step();
    struct Change {
        const char* what;
        std::function<void()> make;
        bool changes;
    };
    // The rows run in order, each on the state the last one left. Second is already off when it is
    // switched off again, so nothing may change. The children go from First, Second, Third to
    // Second, First, Third, then lose First and Second, so Child(0) is Third in the grandchild
    // row. Direct children, their active flags and the entity's own components count;
    // grandchildren, pose, tag and the entity's own flag do not.
    const Change changes[] = {
        {"a child added", [&] { s.CreateEntity("Third", root); }, true},
        {"a child switched off", [&] { second->SetActive(false); }, true},
        {"a child switched off again", [&] { second->SetActive(false); }, false},
        {"children reordered", [&] { second->SetSiblingIndex(0); }, true},
        {"a component added", [&] { root->AddComponent<Other>(); }, true},
        {"a component destroyed", [&] { s.Destroy(marker); t.Step(); }, true},
        {"a child destroyed", [&] { s.Destroy(first); t.Step(); }, true},
        {"a child moved away", [&] { second->SetParent(nullptr); }, true},
        {"a grandchild added", [&] { s.CreateEntity("Deep", root->Child(0)); }, false},
        {"moved, turned and tagged", [&] { root->SetLocalPosition({3, 4}); root->SetLocalRotation(9); root->SetTag("Player"); }, false},
        {"itself switched off", [&] { root->SetActive(false); }, false},
    };
    for (const Change& c : changes) {
        // Read afresh for each row, so a row is judged by its own effect and not by an earlier
        // one.
        const uint64_t before = root->hierarchyVersion();
        c.make();
        EXPECT_EQ(root->hierarchyVersion() != before, c.changes) << c.what;
    }
    // A version is never one another entity had: a new child of another parent gets a fresh one.
    Entity* other = s.CreateEntity("Other");
    s.CreateEntity("Kid", other);
    EXPECT_NE(other->hierarchyVersion(), root->hierarchyVersion());
}

TEST(Hierarchy, AChildsWorldPositionFollowsEveryMoveAboveIt) {
    test::TestScene t;
    Scene& s = t.scene();
    Entity* a = s.CreateEntity("A");
    Entity* b = s.CreateEntity("B", a);
    Entity* c = s.CreateEntity("C", b);
    Entity* other = s.CreateEntity("Other");
    other->SetLocalPosition({-5, 1});
    c->SetLocalPosition({1, 2});
    struct Move {
        const char* what;
        std::function<void()> make;
    };
    // Moves add up. With c at local (1, 2) under an unmoved b, moving a to (3, 0) puts c at (4,
    // 2). Turning a by 90 degrees makes that (1, 1), and scaling a by (2, 3) makes it (-3, 2).
    const Move moves[] = {
        {"nothing yet", [] {}},
        {"grandparent moved", [&] { a->SetLocalPosition({3, 0}); }},
        {"grandparent turned", [&] { a->SetLocalRotation(90); }},
        {"grandparent scaled", [&] { a->SetLocalScale({2, 3}); }},
        {"parent moved in the world", [&] { b->SetPosition({7, 7}); }},
        {"parent moved under another", [&] { b->SetParent(other, false); }},
        {"itself moved under another", [&] { c->SetParent(a, false); }},
        {"its new parent turned", [&] { a->SetRotation(-30); }},
    };
    for (const Move& m : moves) {
        m.make();
        // The parent is looked up after the move because two rows change the chain. C has a parent
        // in each row, b at first and a later, so the pointer is not null.
        const Vec2 want = ReferenceToWorld(*c->parent(), c->localPosition());
        for (int read = 0; read < 2; ++read) {  // a second look answers the same
            const Vec2 at = c->position();
            EXPECT_TRUE(SameBits(at.x, want.x) && SameBits(at.y, want.y))
                << m.what << ": (" << at.x << ", " << at.y << "), want (" << want.x << ", " << want.y << ")";
        }
    }
}
