/*
 * Checks how registered types turn JSON keys into the fields of live components, and how the
 * registry answers for names it cannot create. The parametrised cases wrap a Probe entry in a
 * small template, pass it through Parse and Instantiate and inspect the component that comes out.
 * The other tests mostly take the registry from the fixture's engine, some adding types of their
 * own. A type must be registered before a template that names it is parsed.
 */
#include <gtest/gtest.h>

#include "platform/templates/TemplateFixture.h"

namespace ff::test {
namespace {

using Registry = TemplateFixture;

/// Builds a one-component template from a Probe entry's extra keys and returns its probe.
struct ProbeCase {
    // JSON keys without the enclosing braces, placed right after the "type" key. It must not be
    // empty, or the comma before it would make the text invalid.
    const char* fields;
    // Runs on the probe of the instantiated entity, so it sees references already resolved, such
    // as "." standing for the entity itself.
    std::function<void(const Probe&)> check;
};

// The parameter comes in through WithParamInterface because TemplateFixture already supplies the
// test base class.
class ProbeForms : public TemplateFixture, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeForms, Read) {
    std::string text = std::string(R"({ "components": [ { "type": "Probe", )") + GetParam().fields + " } ] }";
    // The second argument is the file name that error messages carry; no file is read for the text
    // itself.
    auto t = templates().Parse(Json::parse(text), "Code.json");
    ASSERT_NE(t, nullptr) << GetParam().fields;
    Entity* e = templates().Instantiate(*t);
    ASSERT_NE(e, nullptr);
    GetParam().check(*e->GetComponent<Probe>());
}

// The rows cover accepted spellings and the edges of ranges. Object keys may come in any order, a
// colour without alpha gets 1, and the 40 in "#0000FF40" is hexadecimal for 64. An integer field
// takes 3.0 because it has no fraction, and mask goes up to 4294967295, which is 2^32 - 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, ProbeForms,
    ::testing::Values(
        ProbeCase{R"("offset": [1.5, -2])", [](const Probe& p) { EXPECT_EQ(p.offset, Vec2(1.5f, -2)); }},
        ProbeCase{R"("offset": {"y": 4, "x": 3})", [](const Probe& p) { EXPECT_EQ(p.offset, Vec2(3, 4)); }},
        ProbeCase{R"("cell": {"x": -1, "y": 2})", [](const Probe& p) { EXPECT_EQ(p.cell, Vec2i(-1, 2)); }},
        ProbeCase{R"("area": {"x": 1, "y": 2, "w": 3, "h": 4})", [](const Probe& p) { EXPECT_EQ(p.area, (Rect{1, 2, 3, 4})); }},
        ProbeCase{R"("tint": "#00ff00")", [](const Probe& p) { EXPECT_EQ(p.tint, Color::Rgba8(0, 255, 0)); }},
        ProbeCase{R"("tint": "#0000FF40")", [](const Probe& p) { EXPECT_EQ(p.tint, Color::Rgba8(0, 0, 255, 64)); }},
        ProbeCase{R"("tint": [0.5, 0.25, 0, 0.75])", [](const Probe& p) { EXPECT_EQ(p.tint, (Color{0.5f, 0.25f, 0, 0.75f})); }},
        ProbeCase{R"("tint": [1, 0, 0])", [](const Probe& p) { EXPECT_EQ(p.tint, (Color{1, 0, 0, 1})); }},
        ProbeCase{R"("mode": "Asleep")", [](const Probe& p) { EXPECT_EQ(p.mode, Mode::Asleep); }},
        ProbeCase{R"("mode": 1)", [](const Probe& p) { EXPECT_EQ(p.mode, Mode::Angry); }},
        ProbeCase{R"("mask": 4294967295)", [](const Probe& p) { EXPECT_EQ(p.mask, 0xFFFFFFFFu); }},
        ProbeCase{R"("count": -2147483648)", [](const Probe& p) { EXPECT_EQ(p.count, INT32_MIN); }},
        ProbeCase{R"("count": 3.0)", [](const Probe& p) { EXPECT_EQ(p.count, 3); }},
        ProbeCase{R"("precise": 2)", [](const Probe& p) { EXPECT_DOUBLE_EQ(p.precise, 2.0); }},
        ProbeCase{R"("drop": null, "gun": null)", [](const Probe& p) {
            // null is a valid value for a template or component reference and leaves it empty.
            EXPECT_TRUE(p.drop.empty());
            EXPECT_FALSE(p.gun);
        }},
        ProbeCase{R"("self": ".")", [](const Probe& p) { EXPECT_EQ(p.self.get(), p.entity()); }},
        ProbeCase{R"("biome": {"rooms": ["Rooms/A"]})", [](const Probe& p) {
            // A record may be given in part: the missing weight stays at 0.
            EXPECT_EQ(p.biome.weight, 0);
            ASSERT_EQ(p.biome.rooms.size(), 1u);
            EXPECT_EQ(p.biome.rooms[0].path(), "Rooms/A");
        }}));

TEST_F(Registry, CreatesComponentsByName) {
    auto& reg = engine().Service<ComponentRegistry>();
    auto c = reg.Create("Gun");
    ASSERT_NE(c, nullptr);
    // Create returns a base pointer, so the cast proves that the right concrete type was built.
    EXPECT_NE(dynamic_cast<Gun*>(c.get()), nullptr);
    LogCapture log;
    EXPECT_EQ(reg.Create("Biome"), nullptr) << "a record is not a component";
    EXPECT_EQ(reg.Create("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("\"Nope\"", LogLevel::Error));
    EXPECT_EQ(reg.Find<Gun>(), reg.Find("Gun"));
    EXPECT_EQ(reg.NameOf(typeid(Mode)), "Mode");
}

TEST_F(Registry, ASecondRegistrationOfANameIsIgnored) {
    auto& reg = engine().Service<ComponentRegistry>();
    LogCapture log;
    // The chained Field call must still work on the refused registration without touching the
    // stored one: below, Gun keeps "damage" and gains no "target".
    reg.Add<Watcher>("Gun").Field("target", &Watcher::target);
    EXPECT_TRUE(log.Contains("\"Gun\" is registered twice", LogLevel::Error));
    auto c = reg.Create("Gun");
    EXPECT_NE(dynamic_cast<Gun*>(c.get()), nullptr);
    EXPECT_NE(reg.Find("Gun")->FindField("damage"), nullptr);
    EXPECT_EQ(reg.Find("Gun")->FindField("target"), nullptr);
}

// Adds one field to Gun, to tell inherited fields from its own.
struct SuperGun : Gun {
    int shots = 0;
};

TEST_F(Registry, ASubtypeInheritsTheFieldsOfItsRegisteredBase) {
    // Inherit brings in the fields registered for Gun, so "damage" is accepted in the template and
    // "muzzle" is carried over by Clone.
    engine().Service<ComponentRegistry>().Add<SuperGun>("SuperGun").Inherit<Gun>().Field("shots", &SuperGun::shots);
    auto t = ParseCode(R"({ "components": [ { "type": "SuperGun", "damage": 4, "shots": 3 } ],
                            "children": [ { "name": "Tip" } ] })");
    ASSERT_NE(t, nullptr);
    Entity* e = templates().Instantiate(*t);
    ASSERT_NE(e, nullptr);
    auto* g = e->GetComponent<SuperGun>();
    EXPECT_EQ(g->damage, 4);
    EXPECT_EQ(g->shots, 3);
    // Set on the live entity after instantiation. The copy must point at its own "Tip", which
    // shows that an inherited reference is remapped like a direct one.
    g->muzzle = e->Find("Tip");
    Entity* copy = templates().Clone(*e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<SuperGun>()->damage, 4);
    EXPECT_EQ(copy->GetComponent<SuperGun>()->muzzle.get(), copy->Find("Tip"));
}

TEST_F(Registry, AnUnboundTemplateRefIsAnErrorNotACrash) {
    LogCapture log;
    // Built by hand, so it has no Templates to load from until one is passed in.
    TemplateRef loose("Items/Coin");
    EXPECT_EQ(loose.Get(), nullptr);
    EXPECT_TRUE(log.Contains("Items/Coin", LogLevel::Error));
    EXPECT_EQ(loose.Get(templates()), templates().Load("Items/Coin"));
    // Works without an argument because the Get(templates()) call above has bound the reference;
    // before that call it would have nothing to load from.
    Entity* coin = loose.Instantiate();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "Coin(Clone)");
}

}  // namespace
}  // namespace ff::test
