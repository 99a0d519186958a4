// The kept world position follows every change on the way to the root: the entity's own pose,
// a parent's or grandparent's, a reparenting, a chain too deep to keep.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/PositionCache.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// The scene creates the entities and these are plain pointers, so a Chain must not be used after
// its TestScene is gone.
struct Chain {
    Entity* root;
    Entity* middle;
    Entity* leaf;
    Entity* other;  // a second root to move the leaf under
};

// Each level has an offset, and the chain holds a turn at the root and an uneven scale in the
// middle, so a change at any level shows in the leaf's world position.
Chain MakeChain(Scene& scene) {
    Chain c{};
    c.root = scene.CreateEntity("Root");
    c.root->SetLocalPosition({3.f, -2.f});
    c.root->SetLocalRotation(30.f);
    c.middle = scene.CreateEntity("Middle", c.root);
    c.middle->SetLocalPosition({1.5f, 0.25f});
    c.middle->SetLocalScale({2.f, 0.5f});
    c.leaf = scene.CreateEntity("Leaf", c.middle);
    c.leaf->SetLocalPosition({0.7f, 1.1f});
    c.other = scene.CreateEntity("Other");
    c.other->SetLocalPosition({-9.f, 4.f});
    c.other->SetLocalRotation(-75.f);
    return c;
}

TEST(PositionCache, EveryChangeOnTheWayToTheRootIsSeen) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    // The reparenting cases pass false on purpose: keeping the world pose would leave the leaf
    // where it was. With middle made a root, for example, the leaf lands at (1.5 + 2 * 0.7, 0.25 +
    // 0.5 * 1.1) = (2.9, 0.8).
    const Case cases[] = {
        {"leaf moved", [](Chain& c) { c.leaf->SetLocalPosition({-0.3f, 2.f}); }},
        {"leaf moved in the world", [](Chain& c) { c.leaf->SetPosition({5.f, 5.f}); }},
        {"parent moved", [](Chain& c) { c.middle->SetLocalPosition({0.f, -4.f}); }},
        {"parent scaled", [](Chain& c) { c.middle->SetLocalScale({1.f, 3.f}); }},
        {"parent turned", [](Chain& c) { c.middle->SetLocalRotation(90.f); }},
        {"root turned", [](Chain& c) { c.root->SetLocalRotation(-120.f); }},
        {"root moved", [](Chain& c) { c.root->Translate({0.5f, 0.5f}); }},
        {"leaf under another root, local pose kept", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"parent made a root, local pose kept", [](Chain& c) { c.middle->SetParent(nullptr, false); }},
        {"leaf made a root, local pose kept", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestScene t;
        Chain c = MakeChain(t.scene());
        // A new scene and cache for each case, filled by the first Of below, so the change is the
        // only thing that can make the kept answer stale.
        PositionCache cache;
        const Vec2 before = cache.Of(*c.leaf);
        ASSERT_EQ(before, c.leaf->position());
        ASSERT_EQ(cache.Of(*c.leaf), before);  // asked again with nothing changed
        k.change(c);
        // If the leaf stayed put, a cache that never noticed a change would pass the checks below.
        ASSERT_NE(c.leaf->position(), before) << "the case must move the leaf in the world";
        // The first look after the change must notice it, and the second must agree with the
        // answer kept since.
        EXPECT_EQ(cache.Of(*c.leaf), c.leaf->position());
        EXPECT_EQ(cache.Of(*c.leaf), c.leaf->position());
    }
}

TEST(PositionCache, AnotherEntityOrADeepChainGetsItsOwnAnswer) {
    TestScene t;
    Chain c = MakeChain(t.scene());
    PositionCache cache;
    EXPECT_EQ(cache.Of(*c.leaf), c.leaf->position());
    // The cache last answered for the leaf; it must not hand that answer to another entity,
    // whether an ancestor or one in a separate tree.
    EXPECT_EQ(cache.Of(*c.middle), c.middle->position());
    EXPECT_EQ(cache.Of(*c.other), c.other->position());

    // Deeper than the cache keeps: still the entity's own answer, after each change too.
    Entity* e = c.leaf;
    // The leaf already has two ancestors, so kDepth more links make the chain longer than kDepth
    // however the levels are counted.
    for (int i = 0; i < PositionCache::kDepth; ++i) {
        e = t.scene().CreateEntity("Deep" + std::to_string(i), e);
        e->SetLocalPosition({0.25f, float(i)});
        e->SetLocalRotation(float(10 * i));
    }
    EXPECT_EQ(cache.Of(*e), e->position());
    // The change is made at the far end of the chain, where a cache that watched only the nearest
    // levels would miss it.
    c.root->SetLocalRotation(45.f);
    EXPECT_EQ(cache.Of(*e), e->position());
    cache.Reset();
    EXPECT_EQ(cache.Of(*c.leaf), c.leaf->position());
}

}  // namespace
}  // namespace ff::test
