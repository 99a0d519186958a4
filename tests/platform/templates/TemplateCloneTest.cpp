/*
 * Checks that cloning a live entity tree copies its present state and not that of the template it
 * came from. Each test builds or instantiates a tree, changes or links parts of it, calls Clone
 * and compares the two sides. Plain values must be equal, references into the tree must move to
 * the matching part of the clone, and references to entities outside must stay as they are. A tree
 * with a component type the registry does not know is refused as a whole.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/templates/TemplateFixture.h"

namespace ff::test {
namespace {

using TemplateClone = TemplateFixture;

// Compares the plain values; self, gun and other are left to the caller, since the first two must
// differ between original and clone. ratio and precise are compared exactly, so a clone may not
// lose digits. The ASSERT on the sizes guards the indexing below, but it leaves just this helper
// and the calling test goes on.
void ExpectSameFields(const Probe& a, const Probe& b) {
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.mask, b.mask);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.precise, b.precise);
    EXPECT_EQ(a.label, b.label);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.cell, b.cell);
    EXPECT_EQ(a.tint, b.tint);
    EXPECT_EQ(a.area, b.area);
    EXPECT_EQ(a.numbers, b.numbers);
    EXPECT_EQ(a.triple, b.triple);
    EXPECT_EQ(a.biome.weight, b.biome.weight);
    EXPECT_EQ(a.biome.rooms, b.biome.rooms);
    ASSERT_EQ(a.biomes.size(), b.biomes.size());
    for (size_t i = 0; i < a.biomes.size(); ++i) {
        EXPECT_EQ(a.biomes[i].weight, b.biomes[i].weight);
        EXPECT_EQ(a.biomes[i].rooms, b.biomes[i].rooms);
    }
    EXPECT_EQ(a.drop, b.drop);
    EXPECT_EQ(a.GetRadius(), b.GetRadius());
}

TEST_F(TemplateClone, ALiveTreeRoundTripsThroughTheRegistry) {
    Entity* live = templates().Instantiate("Enemy/Grunt");
    ASSERT_NE(live, nullptr);
    Entity* outside = scene().CreateEntity("Outside");

    // Change the live tree away from its template, so the clone must read the live values.
    auto* p = live->GetComponent<Probe>();
    p->flag = false;
    p->count = -4;
    // 2147483649, above the largest signed 32-bit value, so a detour through int would show.
    p->mask = 0x80000001u;
    p->ratio = 0.1f;
    // One third needs the full double; passing it through float would change it.
    p->precise = 1.0 / 3.0;
    p->label = "变了";
    p->mode = Mode::Asleep;
    p->offset = {0.3f, -7};
    p->cell = {-2, 9};
    p->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    p->area = {1, 2, 3, 4};
    p->numbers = {9};
    p->triple = {7, 8, 9};
    p->biome = {5, {TemplateRef("Rooms/Z")}};
    p->biomes.push_back({8, {TemplateRef("Rooms/Y"), TemplateRef("Rooms/X")}});
    p->drop = TemplateRef("Items/Gem");
    p->SetRadius(2.5f);
    // An entity outside the cloned tree, so there is no counterpart to move the reference to.
    p->other = outside;
    live->Find("Body/Gun")->GetComponent<Gun>()->damage = 30;
    live->GetComponent<Watcher>()->SetEnabled(false);
    live->Find("Loot")->SetLocalPosition({-1, -1});
    live->SetLayer(Layers::Dead);
    live->SetTag("Corpse");

    Entity* clone = templates().Clone(*live);
    ASSERT_NE(clone, nullptr);
    // Instantiate added the first "(Clone)" and Clone the second; BaseName takes off just one of
    // them.
    EXPECT_EQ(clone->name(), "Grunt(Clone)(Clone)");
    EXPECT_EQ(Templates::BaseName(clone->name()), "Grunt(Clone)");
    EXPECT_EQ(clone->tag(), "Corpse");
    EXPECT_EQ(clone->layer(), Layers::Dead);
    EXPECT_EQ(clone->localPosition(), live->localPosition());
    EXPECT_EQ(clone->localRotation(), live->localRotation());
    EXPECT_EQ(clone->localScale(), live->localScale());

    auto* q = clone->GetComponent<Probe>();
    ASSERT_NE(q, nullptr);
    ExpectSameFields(*p, *q);
    // References into the tree point at the clone's own parts; those outside it are kept.
    EXPECT_EQ(q->self.get(), clone);
    EXPECT_EQ(q->gun.get(), clone->Find("Body/Gun")->GetComponent<Gun>());
    EXPECT_EQ(q->other.get(), outside);
    // The probe noted this value in its Awake, so the clone's references and the gun's changed
    // damage must both be in place before Awake runs.
    EXPECT_EQ(q->gunDamageAtAwake, 30);
    EXPECT_EQ(clone->Find("Body/Gun")->GetComponent<Gun>()->muzzle.get(), clone->Find("Body/Gun/Muzzle"));
    EXPECT_FALSE(clone->GetComponent<Watcher>()->enabled());
    Entity* loot = clone->Find("Loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->localPosition(), Vec2(-1, -1));
    // The inactive state of a child is carried over too, and Find still reaches it.
    EXPECT_FALSE(loot->Find("Sparkle")->activeSelf());
    EXPECT_EQ(loot->GetComponent<Pickup>()->sparkle.get(), loot->Find("Sparkle"));
    // This reference goes from one branch of the tree to another, from "Loot" to "Body", so
    // remapping has to cover the whole tree and not just a component's own children.
    EXPECT_EQ(loot->GetComponent<Pickup>()->owner.get(), clone->Find("Body"));
    EXPECT_EQ(loot->GetComponent<Pickup>()->quantity, 5);
}

// A path of names cannot tell the two "Slot" children apart and would lead to the first, whose
// damage is 1. The clone must keep the position: Child(1) is the second, with damage 2.
TEST_F(TemplateClone, AReferenceToOneOfSameNamedSiblingsKeepsItsTarget) {
    Entity* live = scene().CreateEntity("Rack");
    auto* p = live->AddComponent<Probe>();
    scene().CreateEntity("Slot", live)->AddComponent<Gun>()->damage = 1;
    Entity* second = scene().CreateEntity("Slot", live);
    second->AddComponent<Gun>()->damage = 2;
    p->gun = second->GetComponent<Gun>();
    p->self = second;

    Entity* clone = templates().Clone(*live);
    ASSERT_NE(clone, nullptr);
    auto* q = clone->GetComponent<Probe>();
    ASSERT_TRUE(q->gun);
    EXPECT_EQ(q->gun->damage, 2);
    EXPECT_EQ(q->gun->entity(), clone->Child(1));
    EXPECT_EQ(q->self.get(), clone->Child(1));
}

TEST_F(TemplateClone, AnUnregisteredComponentIsNamedAndNothingIsCloned) {
    Entity* live = scene().CreateEntity("Odd");
    live->AddComponent<Probe>();
    // The unknown component sits on a child, so the root alone gives no hint of the failure; the
    // error must name both the type and the entity that holds it.
    scene().CreateEntity("Inner", live)->AddComponent<Stray>();
    int roots = scene().RootCount();
    LogCapture log;
    EXPECT_EQ(templates().Clone(*live), nullptr);
    EXPECT_TRUE(log.Contains("Stray", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Inner\"", LogLevel::Error));
    // The same number of roots as before means that no half-built clone was left in the scene.
    EXPECT_EQ(scene().RootCount(), roots);
}

TEST_F(TemplateClone, AnOutsideTargetDestroyedBeforeTheCloneReadsNull) {
    Entity* live = scene().CreateEntity("Holder");
    auto* p = live->AddComponent<Probe>();
    Entity* outside = scene().CreateEntity("Outside");
    p->other = outside;
    // Destroyed at once and not at a later point of the frame, so the target is already gone when
    // Clone reads the reference.
    scene().DestroyImmediate(outside);
    Entity* clone = templates().Clone(*live);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->GetComponent<Probe>()->other);
}

TEST_F(TemplateClone, ACloneGoesUnderTheGivenParent) {
    Entity* live = templates().Instantiate("Items/Coin");
    ASSERT_NE(live, nullptr);
    Entity* holder = scene().CreateEntity("Holder");
    Entity* clone = templates().Clone(*live, holder);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->parent(), holder);
    // Awake already saw the quantity of 1, so under a parent, too, the fields are filled in before
    // Awake runs.
    EXPECT_EQ(clone->GetComponent<Pickup>()->quantityAtAwake, 1);
}

}  // namespace
}  // namespace ff::test
