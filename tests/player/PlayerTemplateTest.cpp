// The player template loads with every component registered, the level manager makes the player
// from it at the spawn point, and the made player walks at its speed.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/CheckPoint.h"
#include "platform/character/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/templates/Templates.h"
#include "combat/MyHealth.h"
#include "game/GameComponents.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "player/MyCharacterAutoAim.h"
#include "player/MyCharacterInitWeapon.h"

namespace ff::test {
namespace {

// Loads the real player template instead of assembling a hero by hand, so a component missing from
// the template or from the registration shows up here. The test goes from loading, to spawning
// through the level manager, to walking the spawned player with a key.
class PlayerTemplate : public PlayerFixture {};

TEST_F(PlayerTemplate, LoadsCleanAndTheLevelManagerMakesAWalkingPlayerFromIt) {
    // The player's template names parts of the fight (health, weapons, aim) besides its own.
    RegisterGameComponents(t.engine());
    // Starts after the registration and before the load, so the zero count below covers what the
    // load itself logs.
    LogCapture log;
    ASSERT_NE(t.engine().Service<Templates>().Load("Player/Player"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    t.AddInputManager<MyInputManager>();
    auto* level = t.scene().CreateEntity("LevelManager")->AddComponent<LevelManager>();
    Entity* marker = t.scene().CreateEntity("*Center");
    marker->SetPosition({7.5f, 4.5f});
    level->SetInitialSpawnPoint(marker->AddComponent<CheckPoint>());
    // No frame has run since the spawn point was set, so the player has to exist, tagged and
    // placed, without waiting for a Step.
    Entity* player = level->player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), Layers::Player);
    EXPECT_EQ(player->position(), (Vec2{7.5f, 4.5f}));

    auto* character = player->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->IsPlayer());
    EXPECT_NE(player->GetComponent<MyCharacterMovement>(), nullptr);
    EXPECT_NE(player->GetComponent<MyCharacterDash2D>(), nullptr);
    EXPECT_NE(player->GetComponent<CharacterOrientation2D>(), nullptr);
    EXPECT_NE(player->GetComponent<MyHealth>(), nullptr);
    EXPECT_NE(player->GetComponent<CharacterHandleWeapon>(), nullptr);
    EXPECT_NE(player->GetComponent<MyCharacterAutoAim>(), nullptr);
    auto* start = player->GetComponent<MyCharacterInitWeapon>();
    ASSERT_NE(start, nullptr);
    // The order of the list is part of the expectation, not just its contents.
    EXPECT_EQ(start->weapons, (std::vector<std::string>{"M_1_1_W", "M_1_2_W", "M_1_3_W"}));
    // Asked for by the platform type as well, because the health check at the end reads it through
    // that type.
    ASSERT_NE(player->GetComponent<Health>(), nullptr);
    EXPECT_EQ(player->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NE(player->GetComponent<CircleCollider2D>(), nullptr);
    // The sprite and the animator sit on this child, so the figure can be flipped without scaling
    // the body and collider on the root.
    Entity* gfx = player->Find("GFX");
    ASSERT_NE(gfx, nullptr);
    ASSERT_NE(gfx->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(gfx->GetComponent<SpriteRenderer>()->sprite, nullptr);
    ASSERT_NE(gfx->GetComponent<Animator>(), nullptr);
    EXPECT_NE(gfx->GetComponent<Animator>()->controller(), nullptr);

    t.Step();
    // A walks left, so the expected x velocity is minus the base speed of 5; no talent level has
    // been set.
    t.Key(SDL_SCANCODE_A, true);
    t.Step(3);
    EXPECT_NEAR(player->GetComponent<Rigidbody2D>()->velocity().x, -5.f, 1e-4f);
    EXPECT_TRUE(gfx->GetComponent<Animator>()->GetBool("Moving"));
    // Facing is expressed by a negative x scale on the child.
    EXPECT_LT(gfx->localScale().x, 0.f) << "faces left";
    EXPECT_EQ(player->GetComponent<Health>()->currentHealth, 50);
}

}  // namespace
}  // namespace ff::test
