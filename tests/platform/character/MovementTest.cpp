// Walking: the keyboard and the joystick drive the player at its speed, walls stop dynamic and
// kinematic bodies alike (box walls and the room's tilemap walls), AI characters are steered
// only through SetMovement, and frozen or dead characters stand still.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

namespace ff::test {
namespace {

// Drives characters through the input manager or CharacterMovement and reads the result from the
// rigidbody's velocity and the entity's position. The Walking fixture holds one started hero at
// the origin; Walls builds its own scene for each parameter set, because body type and wall form
// differ. Keys stay down until released, while a joystick is played by a frame-start hook that
// reports its direction again each frame. Most cases step two or three frames after a change
// before they measure, so that input has reached the body.
class Walking : public ::testing::Test {
protected:
    void SetUp() override {
        manager = t.AddInputManager();
        hero = t.AddCharacter("Hero", {0, 0});
        body = hero->GetComponent<Rigidbody2D>();
        t.Step();
    }
    CharacterScene t;
    InputManager* manager = nullptr;
    Entity* hero = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(Walking, KeyboardMovesThePlayerAtItsSpeedAndLettingGoStopsIt) {
    t.Key(SDL_SCANCODE_D, true);
    t.Step(3);
    EXPECT_NEAR(body->velocity().x, 5.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 0.f, 1e-4f);
    float x0 = hero->position().x;
    t.Step(60);  // one second
    // Sixty frames at speed 5 cover 5 units, about 0.083 a frame, so the tolerance allows roughly
    // one frame more or less.
    EXPECT_NEAR(hero->position().x - x0, 5.f, 0.11f);

    t.Key(SDL_SCANCODE_D, false);
    t.Step(3);
    // The position is taken three frames after the release, once the stop has taken hold; from
    // there it must not change at all.
    float x1 = hero->position().x;
    t.Step(10);
    EXPECT_FLOAT_EQ(hero->position().x, x1);
    EXPECT_EQ(hero->GetComponent<Character>()->movementState(), CharacterMovementStates::Idle);
}

TEST_F(Walking, JoystickDirectionMovesThePlayerOnlyWhileItReports) {
    // The stick has length 1 (0.36 + 0.64), so at speed 5 the velocity is (3, -4), again of length
    // 5.
    Vec2 stick{0.6f, -0.8f};
    t.frameStart().hook = [&] { manager->SetMovement(stick); };
    t.Step(3);
    EXPECT_NEAR(body->velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -4.f, 1e-4f);
    Vec2 p0 = hero->position();
    t.Step(60);
    EXPECT_NEAR(Vec2::Distance(hero->position(), p0), 5.f, 0.11f);

    // A joystick that stops reporting (hidden) leaves no direction behind.
    t.frameStart().hook = nullptr;
    t.Step(3);
    EXPECT_EQ(body->velocity(), Vec2{});
}

TEST_F(Walking, JoystickAndKeyboardTogetherGiveTheStrongerAndNeverExceedTheSpeed) {
    t.Key(SDL_SCANCODE_W, true);
    // The key counts as a full push of 1 against 0.3 here, so the key wins outright. The inputs
    // are not added up, which is why x stays 0.
    t.frameStart().hook = [&] { manager->SetMovement({0.3f, 0}); };  // a light touch to the right
    t.Step(3);
    EXPECT_NEAR(body->velocity().x, 0.f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 5.f, 1e-4f);
    // The reading has length 5; taken as it is, it would give a speed of 25. Only the length is
    // checked, since W is still held and the direction is not the point here.
    t.frameStart().hook = [&] { manager->SetMovement({3, 4}); };  // a stick reading past its rim
    t.Step(3);
    EXPECT_NEAR(body->velocity().Length(), 5.f, 1e-4f);
}

TEST_F(Walking, OutOfMobileModeOrWithoutInputDetectionTheJoystickIsIgnored) {
    t.frameStart().hook = [&] { manager->SetMovement({1, 0}); };
    manager->mobileMode = false;
    t.Step(3);
    EXPECT_EQ(body->velocity(), Vec2{});
    manager->mobileMode = true;
    // With detection off the held key is ignored along with the stick. Neither is released, so
    // switching detection on again is enough to bring the movement back.
    manager->inputDetectionActive = false;
    t.Key(SDL_SCANCODE_D, true);
    t.Step(3);
    EXPECT_EQ(body->velocity(), Vec2{});
    manager->inputDetectionActive = true;
    t.Step(3);
    EXPECT_NEAR(body->velocity().x, 5.f, 1e-4f);
}

TEST_F(Walking, AiCharactersIgnoreThePlayersInputAndFollowSetMovement) {
    // Three units above the hero, so that the hero, who does follow the D key below, walks clear
    // of the slime.
    Entity* slime = t.AddCharacter("Slime", {0, 3}, CharacterTypes::AI);
    t.Step();
    auto* move = slime->GetComponent<CharacterMovement>();
    t.Key(SDL_SCANCODE_D, true);
    t.Step(3);
    EXPECT_EQ(slime->GetComponent<Rigidbody2D>()->velocity(), Vec2{});
    // One call is enough: unlike the joystick's report, this direction still holds three frames
    // later.
    move->SetMovement({-1, 0});
    t.Step(3);
    EXPECT_NEAR(slime->GetComponent<Rigidbody2D>()->velocity().x, -5.f, 1e-4f);
    EXPECT_EQ(slime->GetComponent<Character>()->linkedInputManager(), nullptr);
}

TEST_F(Walking, FrozenAndDeadCharactersStandStill) {
    auto* character = hero->GetComponent<Character>();
    t.Key(SDL_SCANCODE_D, true);
    t.Step(3);
    character->Freeze();
    // Two frames let the freeze take effect before the resting position is read.
    t.Step(2);
    float x = hero->position().x;
    t.Step(20);
    EXPECT_FLOAT_EQ(hero->position().x, x);
    // D has been held all along, so walking resumes without a new key press.
    character->UnFreeze();
    t.Step(5);
    EXPECT_GT(hero->position().x, x + 0.1f);

    character->SetCondition(CharacterConditions::Dead);
    character->UnFreeze();  // a dead character is not thawed
    EXPECT_EQ(character->condition(), CharacterConditions::Dead);
    t.Step(2);
    x = hero->position().x;
    t.Step(20);
    EXPECT_FLOAT_EQ(hero->position().x, x);
}

TEST_F(Walking, TheModelFacesTheWayThePlayerWalks) {
    Entity* gfx = t.scene().CreateEntity("GFX", hero);
    // A scale other than 1 shows that turning flips the sign of x and keeps its size: 1.5 becomes
    // -1.5, not -1.
    gfx->SetLocalScale({1.5f, 1.5f});
    auto* facing = hero->AddComponent<CharacterOrientation2D>();  // joins a started character
    t.Key(SDL_SCANCODE_A, true);
    t.Step(2);
    EXPECT_FALSE(facing->isFacingRight());
    EXPECT_FLOAT_EQ(gfx->localScale().x, -1.5f);
    t.Key(SDL_SCANCODE_A, false);
    t.Step(2);
    EXPECT_FALSE(facing->isFacingRight()) << "standing still keeps the facing";
    t.Key(SDL_SCANCODE_D, true);
    t.Step(2);
    EXPECT_FLOAT_EQ(gfx->localScale().x, 1.5f);
}

// --- Walls -------------------------------------------------------------------------------------

struct WallCase {
    const char* name;
    RigidbodyType2D body;
    bool tilemap;  // the room's tile walls instead of a box
    Vec2 input;
};

class Walls : public ::testing::TestWithParam<WallCase> {};

TEST_P(Walls, StopTheBodyAtTheirFaceAndLetItSlideAlong) {
    const WallCase& k = GetParam();
    CharacterScene t;
    InputManager* manager = t.AddInputManager();
    // Wall face at x = 3 in both forms.
    std::shared_ptr<const Tile> wallTile = Tile::Make("Wall", "walls:0", TileColliderType::Grid);
    if (k.tilemap) {
        Entity* walls = t.scene().CreateEntity("Walls");
        walls->SetLayer(Layers::Obstacles);
        auto* map = walls->AddComponent<Tilemap>();
        // Column 3 spans x from 3 to 4, which puts its near face at x = 3, just like the box of
        // width 1 centred on 3.5. Both walls reach from y = -10 to 10.
        for (int y = -10; y < 10; ++y) map->SetTile({3, y}, TilePtr(wallTile));
        walls->AddComponent<TilemapCollider2D>();
    } else {
        t.Wall({3.5f, 0}, {1, 20});
    }
    Entity* hero = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player, k.body);
    t.frameStart().hook = [&] { manager->SetMovement(k.input); };
    // Pushing straight, the body could cover 10 units. On the diagonal it climbs about 0.7071 * 5
    // * 2 = 7.07, which is still short of the wall's upper end at 10, so it cannot slip round it.
    t.Step(120);  // two seconds: far more than the way to the wall

    // The position is the body's centre, so it comes to rest one radius before the face. The
    // bounds below allow 0.01 of overlap and a gap of 0.05.
    float stop = 3.f - CharacterScene::kRadius;
    EXPECT_LE(hero->position().x, stop + 0.01f);
    EXPECT_GE(hero->position().x, stop - 0.05f);
    if (k.input.y > 0) {
        EXPECT_GT(hero->position().y, 4.f) << "it slides along the wall";
    }

    // Back off: nothing holds it to the wall.
    t.frameStart().hook = [&] { manager->SetMovement({-1, 0}); };
    // Half a second at speed 5 gives 2.5 units, well over the one unit asked for even if leaving
    // the wall takes a few frames.
    t.Step(30);
    EXPECT_LT(hero->position().x, stop - 1.f);
}

// The sliding cases use the tile wall, where the body passes the borders of several cells on its
// way up.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Walls,
    ::testing::Values(WallCase{"DynamicIntoBox", RigidbodyType2D::Dynamic, false, {1, 0}},
                      WallCase{"KinematicIntoBox", RigidbodyType2D::Kinematic, false, {1, 0}},
                      WallCase{"DynamicIntoTiles", RigidbodyType2D::Dynamic, true, {1, 0}},
                      WallCase{"KinematicIntoTiles", RigidbodyType2D::Kinematic, true, {1, 0}},
                      WallCase{"DynamicSlides", RigidbodyType2D::Dynamic, true, {0.7071f, 0.7071f}},
                      WallCase{"KinematicSlides", RigidbodyType2D::Kinematic, true, {0.7071f, 0.7071f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::test
