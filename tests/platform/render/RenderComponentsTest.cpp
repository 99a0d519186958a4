// The drawing components read from template JSON and clone with their values.
#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/WorldText.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

// Runs component JSON through the whole path from text to entity: parse, instantiate, then read
// the fields back, with bad input tried as well. The constructor registers the component types,
// which has to happen before a template naming them is parsed. Build returns null when the
// template is refused, so tests check its result first. Sprites named in the JSON must be made
// before Build is called.
class Registered : public RenderFixture {
protected:
    Registered() { RegisterRenderComponents(engine().Service<ComponentRegistry>()); }
    Templates& templates() { return engine().Service<Templates>(); }
    Entity* Build(const char* json) {
        auto t = templates().Parse(Json::parse(json), "Test/Inline.json");
        if (!t) return nullptr;
        // The fixture keeps each template for the rest of the test. Holding it by unique_ptr means
        // its address stays the same when the vector grows.
        kept_.push_back(std::move(t));
        return templates().Instantiate(*kept_.back());
    }
    std::vector<std::unique_ptr<Template>> kept_;
};

// The values differ from one another and are mostly unusual, so a field that was skipped or mixed
// up shows.
TEST_F(Registered, FieldsReadFromATemplateAndSurviveACloneRoundTrip) {
    Solid("Test/Red", {255, 0, 0, 255});
    Entity* e = Build(R"({ "name": "Enemy", "components": [
        { "type": "SortingGroup", "sortingLayerName": "Ground", "sortingOrder": 1 },
        { "type": "SpriteRenderer", "sprite": "Test/Red", "color": [1, 1, 1, 0.5], "flipX": true,
          "sortingOrder": 3, "material": { "shader": "Sprites/Flash", "_FlashAmount": 0.25, "_OutlineColor": "#FF000080" } },
        { "type": "Animator", "controller": "Test/NoSuchController", "speed": 2 },
        { "type": "WorldText", "text": "哎呀", "fontSize": 0.4, "anchor": "LowerCenter", "sortingLayerName": "UI" },
        { "type": "Camera", "orthographicSize": 4, "viewportRect": [0.75, 0, 0.25, 0.25], "depth": 2 } ] })");
    ASSERT_NE(e, nullptr);
    // The clone is made while the list is built, before any check runs, and then has to pass the
    // same checks as the original.
    for (Entity* x : {e, templates().Clone(*e)}) {
        ASSERT_NE(x, nullptr);
        auto* g = x->GetComponent<SortingGroup>();
        EXPECT_EQ(g->sortingLayer(), SortingLayers::IndexOf("Ground"));
        EXPECT_EQ(g->sortingOrder(), 1);
        auto* r = x->GetComponent<SpriteRenderer>();
        ASSERT_NE(r->sprite, nullptr);
        EXPECT_EQ(r->sprite->Reference(), "Test/Red");
        EXPECT_FLOAT_EQ(r->color.a, 0.5f);
        EXPECT_TRUE(r->flipX);
        EXPECT_EQ(r->sortingOrder(), 3);
        EXPECT_EQ(r->material().shader(), Material::kFlashShader);
        EXPECT_FLOAT_EQ(r->material().GetFloat("_FlashAmount"), 0.25f);
        // The last byte of "#FF000080" is the alpha: 0x80 is 128, and 128 / 255 is about 0.502,
        // hence the tolerance.
        EXPECT_NEAR(r->material().GetColor("_OutlineColor").a, 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(x->GetComponent<Animator>()->speed, 2.f);
        // The path is kept as written although no such controller exists.
        EXPECT_EQ(x->GetComponent<Animator>()->controllerPath(), "Test/NoSuchController");
        auto* t = x->GetComponent<WorldText>();
        EXPECT_EQ(t->text, "哎呀");
        EXPECT_EQ(t->anchor, TextAnchor::LowerCenter);
        EXPECT_EQ(t->sortingLayerName(), "UI");
        auto* c = x->GetComponent<Camera>();
        EXPECT_FLOAT_EQ(c->orthographicSize, 4.f);
        EXPECT_EQ(c->viewportRect, (Rect{0.75f, 0, 0.25f, 0.25f}));
    }
}

TEST_F(Registered, AMissingSpriteIsLoggedButTheTemplateStillBuilds) {
    LogCapture log;
    Solid("Test/Red", {255, 0, 0, 255});
    // The atlas exists and only the sprite after the colon does not, so the error has to name that
    // part.
    Entity* e = Build(R"({ "components": [ { "type": "SpriteRenderer", "sprite": "Test/Red:nope" } ] })");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(log.Contains("nope", LogLevel::Error));
}

// Stricter than for a missing sprite: the whole template is refused. The log must name both the
// source given to Parse and the property, so that the author of a template can find the mistake.
TEST_F(Registered, AMaterialPropertyTheShaderLacksFailsTheTemplate) {
    LogCapture log;
    Entity* e = Build(R"({ "components": [ { "type": "SpriteRenderer",
                           "material": { "shader": "Sprites/Default", "_FlashAmount": 1 } } ] })");
    EXPECT_EQ(e, nullptr);
    EXPECT_TRUE(log.Contains("Test/Inline.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("_FlashAmount", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test
