// The level manager brings the player in: at the initial spawn point when there is none, never
// a second one, tagged "Player" on the "Player" layer; a broken player template is logged and
// nothing is made.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/CheckPoint.h"
#include "platform/character/LevelManager.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

// Exercises how LevelManager brings in a player, in a scene whose assets come from the character
// tests' own data folder. The fixture has already stepped one frame with a manager, an input
// manager and a check point at (4.5, 3.5), but the manager has not been given that point, so no
// player exists yet. Cases then hand the point over, through SetInitialSpawnPoint, which spawns at
// once, or through the field before a manager has started, and count the entities tagged "Player".
EngineConfig FixtureAssets() {
    EngineConfig c = TestScene::DefaultConfig();
    c.assetsDir = std::string(FF_TEST_DATA_DIR) + "/../platform/character/data";
    return c;
}

class Spawning : public ::testing::Test {
protected:
    Spawning() : t(FixtureAssets()) {}
    void SetUp() override {
        manager = t.AddInputManager();
        level = t.scene().CreateEntity("LevelManager")->AddComponent<LevelManager>();
        Entity* room = t.scene().CreateEntity("Room");
        Entity* marker = t.scene().CreateEntity("*Center", room);
        marker->SetPosition({4.5f, 3.5f});
        point = marker->AddComponent<CheckPoint>();
        t.Step();
    }
    int Players() { return int(t.scene().FindAllWithTag("Player").size()); }

    CharacterScene t;
    InputManager* manager = nullptr;
    LevelManager* level = nullptr;
    CheckPoint* point = nullptr;
};

TEST_F(Spawning, MakesThePlayerAtTheSpawnPointWhenThereIsNone) {
    ASSERT_EQ(Players(), 0);
    level->SetInitialSpawnPoint(point);
    Entity* player = level->player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), Layers::Player);
    EXPECT_EQ(player->parent(), nullptr) << "the player outlives the room it started in";
    EXPECT_EQ(player->position(), (Vec2{4.5f, 3.5f}));
    EXPECT_EQ(LevelManager::Instance(), level);

    // The spawn itself is checked before any frame passes; the link to the input manager and the
    // starting health are read only after two.
    t.Step(2);
    auto* character = player->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->linkedInputManager(), manager);
    EXPECT_EQ(player->GetComponent<Health>()->currentHealth, 20);
}

TEST_F(Spawning, NeverMakesASecondPlayer) {
    level->SetInitialSpawnPoint(point);
    Entity* first = level->player();
    t.Step();
    // Handing over the same point again and asking outright must both end at the player already
    // made, so the first pointer comes back.
    level->SetInitialSpawnPoint(point);
    EXPECT_EQ(level->SpawnPlayerIfMissing(), first);
    t.Step();
    EXPECT_EQ(Players(), 1);
}

TEST_F(Spawning, KeepsAPlayerThatIsAlreadyThere) {
    Entity* hero = t.AddCharacter("Hero", {0, 0});
    level->SetInitialSpawnPoint(point);
    EXPECT_EQ(level->player(), hero);
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(hero->position(), (Vec2{0, 0})) << "handing over a spawn point does not move an existing player";
    // Moving a character is the check point's own act, apart from the manager's choice whether to
    // spawn.
    point->SpawnPlayer(*hero);
    EXPECT_EQ(hero->position(), (Vec2{4.5f, 3.5f}));
}

TEST_F(Spawning, ASpawnPointSetBeforeStartMakesThePlayerAtStart) {
    LevelManager* second = t.scene().CreateEntity("Other")->AddComponent<LevelManager>();
    // Writing the field directly spawns nothing until the next step starts this manager. The
    // fixture's manager still has no point, so the one player counted below comes from this one.
    second->initialSpawnPoint = point;
    EXPECT_EQ(Players(), 0);
    t.Step();
    EXPECT_EQ(Players(), 1);
}

TEST_F(Spawning, ABrokenPlayerTemplateIsLoggedAndNothingIsMade) {
    LogCapture log;
    level->playerPrefab = TemplateRef("Player/Broken");
    level->SetInitialSpawnPoint(point);
    EXPECT_EQ(level->player(), nullptr);
    EXPECT_EQ(Players(), 0);
    EXPECT_TRUE(log.Contains("Player/Broken", LogLevel::Error));
    // The failed try left no player behind, so asking again on the same manager makes a fresh
    // attempt with the new template.
    level->playerPrefab = TemplateRef("Player/Missing");
    EXPECT_EQ(level->SpawnPlayerIfMissing(), nullptr);
    EXPECT_TRUE(log.Contains("Player/Missing", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test
