#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {
struct Marker : Component {};
struct Other : Component {};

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

    EXPECT_EQ(room->Find("Tiles/Walls"), walls);
    EXPECT_EQ(room->Find("Tiles/Nope"), nullptr);
    EXPECT_EQ(s.Find("Room/Tiles/Walls"), walls);
    EXPECT_EQ(s.Find("Walls"), walls);
    EXPECT_EQ(s.FindWithTag("Player"), player);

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
    auto* m = root->AddComponent<Marker>();
    auto* o1 = mid->AddComponent<Other>();
    auto* o2 = leaf->AddComponent<Other>();

    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o1);
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 2u);
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 2u);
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
    b->SetLocalPosition({1, 0});
    ExpectNear(b->position(), {10, 2});  // rotated a quarter turn and doubled
    ExpectNear(a->InverseTransformPoint(b->position()), {1, 0});

    b->SetParent(nullptr);
    ExpectNear(b->position(), {10, 2});
    EXPECT_NEAR(b->rotation(), 90.f, 1e-4f);

    Entity* c = s.CreateEntity("C");
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), {0, 0});
    ExpectNear(c->position(), {10, 0});
}

TEST(Hierarchy, ReparentingUnderOwnDescendantIsRefused) {
    test::TestScene t;
    Entity* a = t.scene().CreateEntity("A");
    Entity* b = t.scene().CreateEntity("B", a);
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
    e->SetParent(hidden);
    EXPECT_FALSE(m->IsActiveAndEnabled());
    e->SetParent(nullptr);
    EXPECT_TRUE(m->IsActiveAndEnabled());
}
