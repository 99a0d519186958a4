// Which drawable ends up on top: sorting layer, then order, sorting groups, then the top-down rule.
#include "RenderFixture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/core/Log.h"
#include <algorithm>

namespace ff::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

class Sorting : public RenderFixture {};

struct LooseCase {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
};

TEST_F(Sorting, LayerThenOrderDecidesWhoIsOnTop) {
    const LooseCase cases[] = {
        {"higher order wins", "Default", 0, "Default", 1, false},
        {"lower order loses", "Default", 3, "Default", -2, true},
        {"layer beats order", "Foreground", -100, "Default", 100, true},
        {"ground under default", "Ground", 50, "Default", 0, false},
        {"background under ground", "Background", 9, "Ground", 0, false},
        {"UI over foreground", "UI", 0, "Foreground", 10, true},
    };
    const Sprite* red = Solid("Test/Red", kRed);
    const Sprite* blue = Solid("Test/Blue", kBlue);
    for (const LooseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A is made last, so the registration tie-break would favour it: only sorting may decide.
        SpriteRenderer* b = Place(blue, {0, 0});
        SpriteRenderer* a = Place(red, {0, 0});
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        Render();
        EXPECT_EQ(AtWorld({0, 0}), c.aOnTop ? kRed : kBlue);
        scene().DestroyImmediate(a->entity());
        scene().DestroyImmediate(b->entity());
    }
}

TEST_F(Sorting, AGroupSortsItsSubtreeAsOne) {
    const Sprite* red = Solid("Test/Red", kRed);
    const Sprite* blue = Solid("Test/Blue", kBlue);
    const Sprite* green = Solid("Test/Green", kGreen);
    // Group at order 5 whose child asks for -100: against the loose sprite (order 0) the group's order counts.
    Entity* g = scene().CreateEntity("Enemy");
    auto* group = g->AddComponent<SortingGroup>();
    group->SetSortingOrder(5);
    SpriteRenderer* body = Place(red, {0, 0}, g, "GFX");
    body->SetSortingOrder(-100);
    SpriteRenderer* loose = Place(blue, {0, 0});
    loose->SetSortingOrder(0);
    Render();
    EXPECT_EQ(AtWorld({0, 0}), kRed);

    // Inside the group the children's own orders apply.
    SpriteRenderer* weapon = Place(green, {0, 0}, g, "Weapon");
    weapon->SetSortingOrder(-50);
    Render();
    EXPECT_EQ(AtWorld({0, 0}), kGreen);

    // A dead body's group goes to "Ground": under every living thing on "Default".
    group->SetSortingLayerName("Ground");
    group->SetSortingOrder(1);
    Render();
    EXPECT_EQ(AtWorld({0, 0}), kBlue);
}

TEST_F(Sorting, GroupsNeverInterleave) {
    const Sprite* red = Solid("Test/Red", kRed);
    const Sprite* blue = Solid("Test/Blue", kBlue);
    const Sprite* green = Solid("Test/Green", kGreen);
    // Two groups of the same layer and order at the same height. Group 1 holds orders 0 and 10,
    // group 2 holds order 5: group 2's sprite is either above both or below both.
    Entity* g1 = scene().CreateEntity("G1");
    g1->AddComponent<SortingGroup>();
    Entity* g2 = scene().CreateEntity("G2");
    g2->AddComponent<SortingGroup>();
    Place(red, {0, 0}, g1)->SetSortingOrder(0);
    Place(green, {0.5f, 0}, g1)->SetSortingOrder(10);  // overlaps the blue one on the right half
    Place(blue, {0.25f, 0}, g2)->SetSortingOrder(5);
    Render();
    Rgba left = AtWorld({-0.1f, 0});     // red and blue overlap here
    Rgba right = AtWorld({0.6f, 0});     // green and blue overlap here
    bool blueOverBoth = left == kBlue && right == kBlue;
    bool blueUnderBoth = left == kRed && right == kGreen;
    EXPECT_TRUE(blueOverBoth || blueUnderBoth) << "left " << left << " right " << right;
}

TEST_F(Sorting, OfEqualOrderTheLowerOneIsInFront) {
    const Sprite* red = Solid("Test/Red", kRed);
    const Sprite* blue = Solid("Test/Blue", kBlue);
    // Made in both orders, so registration cannot be what decides.
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red made first" : "blue made first");
        SpriteRenderer* a = nullptr;
        SpriteRenderer* b = nullptr;
        if (redFirst) {
            a = Place(red, {0, -0.3f});
            b = Place(blue, {0, 0.3f});
        } else {
            b = Place(blue, {0, 0.3f});
            a = Place(red, {0, -0.3f});
        }
        Render();
        EXPECT_EQ(AtWorld({0, 0}), kRed);  // red stands lower: in front
        scene().DestroyImmediate(a->entity());
        scene().DestroyImmediate(b->entity());
    }
}

TEST_F(Sorting, DisabledAndCulledDrawablesAreNotDrawn) {
    const Sprite* red = Solid("Test/Red", kRed);
    SpriteRenderer* r = Place(red, {0, 0});
    r->SetEnabled(false);
    Render();
    EXPECT_EQ(AtWorld({0, 0}), (Rgba{0, 0, 0, 255}));
    r->SetEnabled(true);
    Render();
    EXPECT_EQ(AtWorld({0, 0}), kRed);
    r->entity()->SetPosition({100, 0});  // far off screen
    Render();
    auto& order = scene().System<RenderWorld>().lastDrawOrder();
    EXPECT_TRUE(std::find(order.begin(), order.end(), r) == order.end());
}

TEST_F(Sorting, UnknownLayerNameDrawsOnDefaultAndSaysSo) {
    LogCapture log;
    const Sprite* red = Solid("Test/Red", kRed);
    SpriteRenderer* r = Place(red, {0, 0});
    r->SetSortingLayerName("Ceiling");
    EXPECT_EQ(r->sortingLayer(), SortingLayers::kDefault);
    EXPECT_TRUE(log.Contains("Ceiling", LogLevel::Warning));
}

}  // namespace
}  // namespace ff::test
