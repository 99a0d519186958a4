// Scenery fades to half transparent at one alpha a second while the player is near, and back.
#include "WorldViewScene.h"

#include "platform/render/SpriteRenderer.h"
#include "world/AutoTransparency.h"

namespace ff::test {
namespace {

// A tree at (10, 10) whose top is a child entity, with both renderers listed by hand, so a test
// can check that one component fades them together.
class Fading : public ::testing::Test {
protected:
    Fading() {
        Entity* tree = ts.scene().CreateEntity("Tree");
        tree->SetPosition({10, 10});
        top = ts.scene().CreateEntity("Top", tree)->AddComponent<SpriteRenderer>();
        trunk = tree->AddComponent<SpriteRenderer>();
        fade = tree->AddComponent<AutoTransparency>();
        fade->distanceToTransparent = 2.f;
        fade->renderers = {top, trunk};
    }
    WorldViewScene ts;
    SpriteRenderer* top = nullptr;
    SpriteRenderer* trunk = nullptr;
    AutoTransparency* fade = nullptr;
};

TEST_F(Fading, FadesToHalfAtOneAlphaASecondAndBackWhenThePlayerLeaves) {
    Entity* player = ts.Player({0, 0});
    ts.StepSeconds(0.5f);
    EXPECT_EQ(fade->state(), AutoTransparency::States::Normal);
    EXPECT_FLOAT_EQ(top->color.a, 1.f);

    // An offset of (1, 0.5) is about 1.12 away, inside the distance of 2.
    player->SetPosition({11, 10.5f});
    ts.Step();
    EXPECT_EQ(fade->state(), AutoTransparency::States::Transparency);
    // The tolerance of 0.03 is almost two frames of fading, since one frame changes the alpha by
    // 1/60.
    ts.StepSeconds(0.25f);
    EXPECT_NEAR(top->color.a, 0.75f, 0.03f) << "a quarter of an alpha in a quarter second";
    ts.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(top->color.a, 0.5f);
    EXPECT_FLOAT_EQ(trunk->color.a, 0.5f);

    player->SetPosition({10, 12});  // exactly the distance: no longer near
    ts.Step();
    EXPECT_EQ(fade->state(), AutoTransparency::States::Normal);
    ts.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(top->color.a, 1.f);
    EXPECT_FLOAT_EQ(trunk->color.a, 1.f);
}

// After 0.3 s the alpha is near 0.7, so the way back takes about 0.3 s. A fade that restarted from
// 0.5 would fail the first check after the turn.
TEST_F(Fading, TurningBackHalfwayFadesFromWhereItWas) {
    Entity* player = ts.Player({10, 10});
    ts.StepSeconds(0.3f);
    float reached = top->color.a;
    EXPECT_LT(reached, 0.8f);
    EXPECT_GT(reached, 0.5f);
    player->SetPosition({30, 30});
    ts.StepSeconds(0.1f);
    EXPECT_GT(top->color.a, reached) << "the fade out stopped and the fade back in runs";
    ts.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(top->color.a, 1.f);
}

TEST_F(Fading, APlayerThatComesLaterIsFound) {
    ts.StepSeconds(0.2f);
    ts.Player({10, 10});
    ts.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(top->color.a, 0.5f);
}

// A fade left running would go on writing to a renderer that no longer exists. The count before
// shows one tween per renderer at least, so the zero afterwards comes from the destruction.
TEST_F(Fading, DestroyingTheSceneryMidFadeStopsItsFades) {
    ts.Player({10, 10});
    ts.Step(3);
    size_t before = ts.scene().tweens().Count();
    EXPECT_GE(before, 2u);
    ts.scene().Destroy(fade->entity());
    ts.Step();
    EXPECT_EQ(ts.scene().tweens().Count(), 0u);
}

}  // namespace
}  // namespace ff::test
