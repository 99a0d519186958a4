// Sleeping and bodies: an enemy starts asleep, wakes when the player is within its far distance
// (exactly that distance is near), sleeps again beyond it, and after a death, awake or asleep,
// settles 0.5 s later (its group one order down, listed groups on the ground layer, listed
// components off, listed entities on). And the red outline through the sprite's material.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/HurtLightSelf.h"
#include "enemies/EnemyOutline.h"
#include "enemies/EnemyState.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace ff::test {
namespace {

using States = EnemyState::EnemyStates;

class Sleep : public ::testing::Test {
protected:
    /// An enemy at the origin with a body group, a "GFX" child (sprite and its own group) and a
    /// "Bar" child; it sleeps its hurt flashes, the GFX group and the two children.
    void MakeEnemy(std::vector<std::string> behaviours = {"HurtLightSelf", "GFX:SortingGroup"}) {
        enemy = t.AddCharacter("Slime(Clone)", {0, 0}, CharacterTypes::AI, 10);
        enemy->SetActive(false);
        body = enemy->AddComponent<SortingGroup>();
        body->SetSortingOrder(4);
        gfx = t.scene().CreateEntity("GFX");
        gfx->SetParent(enemy, false);
        gfx->AddComponent<SpriteRenderer>();
        gfxGroup = gfx->AddComponent<SortingGroup>();
        bar = t.scene().CreateEntity("Bar");
        bar->SetParent(enemy, false);
        state = enemy->AddComponent<EnemyState>();
        state->sortingGroup = body;
        state->behavioursToDisable = std::move(behaviours);
        state->goToDeactive = {gfx, bar};
        enemy->SetActive(true);
        flashes = enemy->GetComponent<HurtLightSelf>();
    }
    void MakePlayer(Vec2 at) { player = t.AddCharacter("Hero", at, CharacterTypes::Player); }

    /// Everything the enemy switches off while asleep is off (or, with false, on).
    void ExpectAsleep(bool asleep, const std::string& label) {
        EXPECT_EQ(flashes->enabled(), !asleep) << label;
        EXPECT_EQ(gfxGroup->enabled(), !asleep) << label;
        EXPECT_EQ(gfx->activeSelf(), !asleep) << label;
        EXPECT_EQ(bar->activeSelf(), !asleep) << label;
    }

    CombatScene t;
    Entity* enemy = nullptr;
    Entity* gfx = nullptr;
    Entity* bar = nullptr;
    Entity* player = nullptr;
    SortingGroup* body = nullptr;
    SortingGroup* gfxGroup = nullptr;
    HurtLightSelf* flashes = nullptr;
    EnemyState* state = nullptr;
};

TEST_F(Sleep, AnEnemyStartsAsleepAndWakesInItsFirstFrameBeforeThePlayerIsKnown) {
    MakePlayer({100, 0});
    MakeEnemy();
    EXPECT_EQ(state->state(), States::Invisible);
    ExpectAsleep(true, "at creation");
    t.Step();
    EXPECT_EQ(state->state(), States::Visible);  // the first look finds the player and answers near
    ExpectAsleep(false, "first frame");
    t.Step();
    EXPECT_EQ(state->state(), States::Invisible);
    EXPECT_FLOAT_EQ(state->distanceToPlayer, 100.f);
    ExpectAsleep(true, "second frame, far");
}

TEST_F(Sleep, OneThresholdStrictlyGreaterIsFar) {
    struct Case {
        Vec2 player;
        States state;
    };
    const Case cases[] = {
        {{25.f, 0.f}, States::Visible}, {{25.01f, 0.f}, States::Invisible}, {{0.f, -24.9f}, States::Visible},
        {{15.f, 20.f}, States::Visible}, {{15.f, 20.01f}, States::Invisible}, {{-40.f, 3.f}, States::Invisible},
    };
    MakePlayer({0, 0});
    MakeEnemy();
    t.Step();
    for (const Case& c : cases) {
        std::string label = std::to_string(c.player.x) + "," + std::to_string(c.player.y);
        player->SetPosition(c.player);
        t.Step();
        EXPECT_EQ(state->state(), c.state) << label;
        ExpectAsleep(c.state == States::Invisible, label);
        // And back near.
        player->SetPosition({1, 1});
        t.Step();
        EXPECT_EQ(state->state(), States::Visible) << label;
        ExpectAsleep(false, label + " back near");
    }
}

TEST_F(Sleep, AnEnemyKilledWhileAsleepDiesNextFrameAndIsSeenHalfASecondLater) {
    MakePlayer({40, 0});
    MakeEnemy();
    t.Step(2);
    ASSERT_EQ(state->state(), States::Invisible);
    enemy->GetComponent<MyHealth>()->Damage(99, nullptr, 0, 0);
    const int orderAfterDeath = body->sortingOrder();
    EXPECT_EQ(state->state(), States::Invisible);
    t.Step();
    EXPECT_EQ(state->state(), States::Death);
    t.StepSeconds(0.45f);
    EXPECT_FALSE(gfx->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    t.StepSeconds(0.1f);
    EXPECT_TRUE(gfx->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(flashes->enabled());
    EXPECT_EQ(body->sortingOrder(), orderAfterDeath - 1);
    EXPECT_EQ(body->sortingLayerName(), "Default");
    // The listed group lies on the ground under the living, switched on again to keep the body together.
    EXPECT_EQ(gfxGroup->sortingLayerName(), "Ground");
    EXPECT_EQ(gfxGroup->sortingOrder(), 1);
    EXPECT_TRUE(gfxGroup->enabled());
}

TEST_F(Sleep, DeathIsFinalWhereverThePlayerGoes) {
    MakePlayer({3, 0});
    MakeEnemy();
    t.Step(2);
    ASSERT_EQ(state->state(), States::Visible);
    enemy->GetComponent<MyHealth>()->Damage(99, nullptr, 0, 0);
    t.Step();
    EXPECT_EQ(state->state(), States::Death);
    EXPECT_TRUE(flashes->enabled());  // the body settles only after half a second
    t.StepSeconds(0.6f);
    EXPECT_FALSE(flashes->enabled());
    for (Vec2 at : {Vec2{60, 0}, Vec2{1, 0}, Vec2{60, 0}}) {
        player->SetPosition(at);
        t.Step(2);
        EXPECT_EQ(state->state(), States::Death);
        EXPECT_FALSE(flashes->enabled());
        EXPECT_TRUE(gfx->activeSelf());
    }
}

TEST_F(Sleep, ANameThatIsNoComponentIsLoggedAndTheOthersStillSleep) {
    LogCapture log;
    MakePlayer({100, 0});
    MakeEnemy({"HurtLightSelf", "Nothing", "Missing/Child:SpriteRenderer", "GFX:SortingGroup"});
    EXPECT_TRUE(log.Contains("\"Nothing\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("\"Missing/Child:SpriteRenderer\"", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(state->behaviours.size(), 2u);
    t.Step(2);
    EXPECT_EQ(state->state(), States::Invisible);
    ExpectAsleep(true, "far");
}

TEST(Outline, OnlyAFlashMaterialTakesTheRedOutlineAndItIsSetOnce) {
    CombatScene t;
    Entity* e = t.scene().CreateEntity("Slime");
    auto* sprite = e->AddComponent<SpriteRenderer>();
    auto* outline = e->AddComponent<EnemyOutline>();
    outline->spriteRenderer = sprite;

    sprite->SetMaterial(Material(Material::kDefaultShader));
    outline->SetOutline(true);
    EXPECT_FALSE(sprite->material().outline());
    EXPECT_FALSE(sprite->material().HasProperty("_Outline"));

    sprite->SetMaterial(Material(Material::kFlashShader));
    sprite->material().SetColor("_OutlineColor", Color{0, 0, 1, 1});
    outline->SetOutline(true);
    EXPECT_TRUE(sprite->material().outline());
    EXPECT_EQ(sprite->material().GetColor("_OutlineColor"), (Color{1, 0, 0, 0.5f}));
    // Already on: the colour is left as it is.
    sprite->material().SetColor("_OutlineColor", Color{0, 1, 0, 1});
    outline->SetOutline(true);
    EXPECT_EQ(sprite->material().GetColor("_OutlineColor"), (Color{0, 1, 0, 1}));
    outline->SetOutline(false);
    EXPECT_FALSE(sprite->material().outline());
    EXPECT_EQ(sprite->material().GetFloat("_Outline"), 0.f);
}

}  // namespace
}  // namespace ff::test
