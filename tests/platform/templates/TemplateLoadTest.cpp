/*
 * Builds entity trees from template JSON, either fixture files or text parsed in the test, and
 * inspects what comes out. Most tests follow a clone through its stages: fields and references are
 * set, then an optional configure callback runs, then Awake and OnEnable. The test components
 * record what they saw at each stage, so the order can be checked once Instantiate has returned.
 * gtest makes a new fixture object for each TEST_F, so a test starts with its own scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Layers.h"
#include "platform/templates/TemplateFixture.h"

namespace ff::test {
namespace {

using TemplateLoad = TemplateFixture;

TEST_F(TemplateLoad, BuildsTheTreeWithPosesNamesAndANestedTemplate) {
    Entity* root = templates().Instantiate("Enemy/Grunt");
    ASSERT_NE(root, nullptr);
    // Instantiate marks the copy with a "(Clone)" suffix, the one BaseName strips again;
    // BuildScene keeps names without it.
    EXPECT_EQ(root->name(), "Grunt(Clone)");
    EXPECT_EQ(root->tag(), "Enemy");
    EXPECT_EQ(root->layer(), Layers::Enemies);
    EXPECT_EQ(root->localPosition(), Vec2(2, 3));
    EXPECT_FLOAT_EQ(root->localRotation(), 90);
    EXPECT_EQ(root->localScale(), Vec2(2, 1));
    EXPECT_TRUE(root->activeInHierarchy());

    Entity* gun = root->Find("Body/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->localPosition(), Vec2(0.5f, 0));
    ASSERT_NE(root->Find("Body/Gun/Muzzle"), nullptr);
    // The reference must point at the muzzle inside this clone, so it is compared by address with
    // the entity found by path.
    EXPECT_EQ(gun->GetComponent<Gun>()->muzzle.get(), root->Find("Body/Gun/Muzzle"));

    // The included coin keeps its own keys unless the including node overrides them.
    Entity* loot = root->Find("Loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->tag(), "Pickable");
    EXPECT_EQ(loot->layer(), Layers::Pickable);
    EXPECT_EQ(loot->localPosition(), Vec2(1, 2));
    Entity* sparkle = loot->Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->activeSelf());
    auto* pickup = loot->GetComponent<Pickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(loot->GetComponents<Pickup>().size(), 1u) << "an override sets fields, it adds no component";
    EXPECT_EQ(pickup->item, "Coin");
    // The coin loaded on its own has quantity 1, so 5 can only come from the including node.
    EXPECT_EQ(pickup->quantity, 5);
    // Each reference resolves from the root of the file it was written in.
    EXPECT_EQ(pickup->sparkle.get(), sparkle);
    // sparkle lies below Loot, while owner points at Body, a sibling branch outside the coin, so
    // one component holds references resolved from two roots.
    EXPECT_EQ(pickup->owner.get(), root->Find("Body"));
}

TEST_F(TemplateLoad, ReadsEveryFieldKind) {
    Entity* root = templates().Instantiate("Enemy/Grunt");
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(p->precise, 1.5);
    EXPECT_EQ(p->label, "grunt");
    EXPECT_EQ(p->mode, Mode::Angry);
    EXPECT_EQ(p->offset, Vec2(1, -1));
    EXPECT_EQ(p->cell, Vec2i(3, 4));
    EXPECT_EQ(p->tint, Color::Rgba8(255, 0, 0, 128));
    EXPECT_EQ(p->area, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->triple, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
    EXPECT_EQ(p->biome.weight, 3);
    // Asserted rather than expected, because indexing rooms[1] in a shorter vector would be
    // undefined behaviour.
    ASSERT_EQ(p->biome.rooms.size(), 2u);
    EXPECT_EQ(p->biome.rooms[1].path(), "Rooms/B");
    ASSERT_EQ(p->biomes.size(), 2u);
    EXPECT_EQ(p->biomes[0].weight, 1);
    EXPECT_TRUE(p->biomes[0].rooms.empty());
    // The inner vector's size is not asserted here; at(0) throws on an empty one, which gtest
    // reports as a failure.
    EXPECT_EQ(p->biomes[1].rooms.at(0).path(), "Rooms/C");
    EXPECT_FLOAT_EQ(p->GetRadius(), 0.75f);
    // radius is registered as a property, so its value passes through SetRadius; the counter shows
    // it was set once and not written again by a later step.
    EXPECT_EQ(p->radiusSets, 1);
    EXPECT_EQ(p->self.get(), root);
    EXPECT_EQ(p->gun.get(), root->Find("Body/Gun")->GetComponent<Gun>());
    // A Ref that holds nothing tests false, which is also how Probe::Awake decides whether to read
    // its gun.
    EXPECT_FALSE(p->other);
    // A template reference resolves lazily to the cached template.
    EXPECT_EQ(p->drop.Get(), templates().Load("Items/Coin"));
}

TEST_F(TemplateLoad, AwakeSeesEveryFieldAndReferenceOfTheTree) {
    Entity* root = templates().Instantiate("Enemy/Grunt");
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<Probe>();
    // The root's components wake before the gun on a child, yet see its values already.
    EXPECT_TRUE(p->awoken);
    EXPECT_EQ(p->countAtAwake, 7);
    // The recorded damage starts at -1, so 12 shows that the reference was bound and the gun's own
    // field filled before Probe woke.
    EXPECT_FLOAT_EQ(p->gunDamageAtAwake, 12);
    EXPECT_TRUE(p->gunMuzzleAtAwake);
    EXPECT_FALSE(root->GetComponent<Watcher>()->gunAwakeFirst) << "activation runs from the root down";
    // 5 is the overriding value, so overrides are merged before anything in the nested template
    // wakes.
    EXPECT_EQ(root->Find("Loot")->GetComponent<Pickup>()->quantityAtAwake, 5);
}

TEST_F(TemplateLoad, ConfigureRunsAfterFieldsAndBeforeAwake) {
    // Each starting value is the opposite of what is expected below or out of range, so the test
    // fails if the callback never runs.
    bool awokenInConfigure = true;
    int enablesInConfigure = -1;
    int quantityInConfigure = -1;
    Entity* coin = templates().Instantiate("Items/Coin", nullptr, [&](Entity& root) {
        auto* pickup = root.GetComponent<Pickup>();
        quantityInConfigure = pickup->quantity;
        awokenInConfigure = pickup->awoken;
        enablesInConfigure = pickup->enables;
        // Awake copies quantity into quantityAtAwake, so this write shows up there only if the
        // callback comes first.
        pickup->quantity = 42;
    });
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(quantityInConfigure, 1);
    EXPECT_FALSE(awokenInConfigure);
    EXPECT_EQ(enablesInConfigure, 0);
    auto* pickup = coin->GetComponent<Pickup>();
    EXPECT_EQ(pickup->quantityAtAwake, 42);
    // OnEnable ran exactly once, after the callback had seen a count of 0.
    EXPECT_EQ(pickup->enables, 1);

    // The template itself is untouched: the next clone has the template's quantity.
    Entity* next = templates().Instantiate("Items/Coin");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetComponent<Pickup>()->quantity, 1);
}

TEST_F(TemplateLoad, AnInactiveRootStaysAsleepUntilActivated) {
    auto t = ParseCode(R"({ "name": "Off", "active": false, "components": [ { "type": "Pickup", "quantity": 3 } ] })");
    ASSERT_NE(t, nullptr);
    Entity* e = templates().Instantiate(*t);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->activeSelf());
    auto* pickup = e->GetComponent<Pickup>();
    EXPECT_FALSE(pickup->awoken);
    e->SetActive(true);
    // quantityAtAwake starts at -1, so 3 shows both that SetActive triggered the delayed Awake and
    // that the field had kept its template value.
    EXPECT_EQ(pickup->quantityAtAwake, 3);
}

TEST_F(TemplateLoad, ADisabledComponentIsBuiltDisabled) {
    auto t = ParseCode(R"({ "components": [ { "type": "Pickup", "enabled": false } ] })");
    ASSERT_NE(t, nullptr);
    Entity* e = templates().Instantiate(*t);
    ASSERT_NE(e, nullptr);
    auto* pickup = e->GetComponent<Pickup>();
    EXPECT_FALSE(pickup->enabled());
    // Awake depends on the entity being active, not on the component being enabled; only OnEnable
    // is held back.
    EXPECT_TRUE(pickup->awoken);
    EXPECT_EQ(pickup->enables, 0);
}

TEST_F(TemplateLoad, LoadIsCachedByPath) {
    // Load hands out a raw pointer to the cached template, while Parse returns a unique_ptr that
    // the caller owns.
    const Template* a = templates().Load("Items/Coin");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(templates().Load("Items/Coin"), a);
    EXPECT_EQ(a->name(), "Coin");
    EXPECT_EQ(a->path(), "Items/Coin");
    const Json* q = a->FindValue("Pickup", "quantity");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(*q, 1);
    EXPECT_EQ(a->FindValue("Pickup", "nothing"), nullptr);
}

TEST_F(TemplateLoad, AMissingFileIsAnErrorAndInstantiateReturnsNull) {
    // Created before the load so that it is already capturing when the error is logged.
    LogCapture log;
    int roots = scene().RootCount();
    EXPECT_EQ(templates().Load("Nope/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Nope/Missing.json", LogLevel::Error));
    EXPECT_EQ(templates().Instantiate("Nope/Missing"), nullptr);
    // A failed instantiate must not leave a half-built entity among the scene's roots.
    EXPECT_EQ(scene().RootCount(), roots);
}

TEST_F(TemplateLoad, PositionIsInTheWorldUnderAParent) {
    Entity* holder = scene().CreateEntity("Holder");
    holder->SetLocalPosition({1, 1});
    Entity* coin = templates().Instantiate("Items/Coin", Vec2{3, 4}, holder);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->parent(), holder);
    EXPECT_EQ(coin->position(), Vec2(3, 4));
    // World (3, 4) less the holder's (1, 1) gives (2, 3); the holder is neither rotated nor
    // scaled.
    EXPECT_EQ(coin->localPosition(), Vec2(2, 3));
}

TEST_F(TemplateLoad, CloneUnderAnInactiveParentWaitsForIt) {
    Entity* holder = scene().CreateEntity("Holder");
    holder->SetActive(false);
    Entity* coin = templates().Instantiate("Items/Coin", holder);
    ASSERT_NE(coin, nullptr);
    // The clone's own flag is on, yet it sleeps because its parent is off; activating the parent
    // is enough to wake it.
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_FALSE(coin->GetComponent<Pickup>()->awoken);
    holder->SetActive(true);
    EXPECT_TRUE(coin->GetComponent<Pickup>()->awoken);
}

// The suffix counts only at the very end and in full: a trailing space or a bare "Clone" leaves
// the name alone, and "(Clone)" by itself becomes empty.
TEST(TemplateNames, BaseNameStripsOneCloneSuffix) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Coin(Clone)", "Coin"}, {"Coin(Clone)(Clone)", "Coin(Clone)"}, {"Coin", "Coin"},
                 {"(Clone)", ""},         {"Clone", "Clone"},                  {"", ""},
                 {"M_1_3(Clone) ", "M_1_3(Clone) "}};
    for (auto& c : cases) EXPECT_EQ(Templates::BaseName(c.in), c.out) << c.in;
}

TEST_F(TemplateLoad, BuildSceneKeepsNamesAndResolvesPathsFromTheTop) {
    // Scene files add their roots after the existing ones and in file order, so this count is the
    // index of the first new root.
    int before = scene().RootCount();
    ASSERT_TRUE(templates().BuildScene(scene(), "Scenes/Level"));
    ASSERT_EQ(scene().RootCount(), before + 3);
    Entity* hud = scene().Root(before);
    Entity* guard = scene().Root(before + 1);
    Entity* coin = scene().Root(before + 2);
    EXPECT_EQ(hud->name(), "Hud");
    EXPECT_EQ(guard->name(), "Guard");
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(coin->position(), Vec2(4, 0));
    // The path starts above all roots of the scene file, which lets Guard refer to a child of Hud.
    EXPECT_EQ(guard->GetComponent<Watcher>()->target.get(), hud->Find("Bar"));

    LogCapture log;
    EXPECT_FALSE(templates().BuildScene(scene(), "Scenes/Nothing"));
    EXPECT_TRUE(log.Contains("Scenes/Nothing", LogLevel::Error));
    EXPECT_EQ(scene().RootCount(), before + 3);
}

// A component that counts its wakes, to see that checking a template wakes nothing.
struct Sleeper : Component {
    // Static, so it counts wakes over all instances and survives from test to test; a test must
    // reset it first.
    static inline int wakes = 0;
    void Awake() override { ++wakes; }
};

TEST_F(TemplateLoad, CheckingATemplateWakesNothing) {
    // The fixture registers only the shared test types, so Sleeper has to be added before the JSON
    // names it.
    engine().Service<ComponentRegistry>().Add<Sleeper>("Sleeper");
    Sleeper::wakes = 0;
    auto t = ParseCode(R"({ "components": [ { "type": "Sleeper" } ], "children": [ { "components": [ { "type": "Sleeper" } ] } ] })");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Sleeper::wakes, 0);
    ASSERT_NE(templates().Instantiate(*t), nullptr);
    // One wake for the root and one for its child.
    EXPECT_EQ(Sleeper::wakes, 2);
}

}  // namespace
}  // namespace ff::test
