// The portal that opens once its room is cleared, the teleporter behind it (its prompt, its
// five-second grace, a dashing player, the end of the run by difficulty), the room chest that
// stays shut while an enemy lives, and signposts of sealed exits.
#include <gtest/gtest.h>

#include <fstream>

#include "WorldTestScene.h"
#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "interface/消息框多按钮.h"
#include "platform/character/CharacterDash2D.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
#include "platform/render/Display.h"
#include "world/MyPortal.h"
#include "world/MyRoomChest.h"
#include "world/MyTeleporter.h"
#include "world/RoomExit.h"

namespace ff::test {
namespace {

// Builds a world with managers, the UI canvas and a player, but enters no level; the current cell
// is put in place by hand. The player waits at (-20, -20), far from what the tests place, so that
// nothing is touched before a test wants it.
class Portals : public ::testing::Test {
protected:
    Portals() {
        DisplayOptions o;
        o.headless = true;
        // The display comes before the canvas and runs headless, without a real window.
        w.engine().SetService(std::make_unique<Display>(w.engine(), o)).Open();
        w.AddManagers();
        Entity* m = w.scene().CreateEntity("Game");
        m->AddComponent<游戏管理器>();
        m->AddComponent<AchievementManager>();
        w.templates().Instantiate("UI/Interface/Canvas");
        // The message box comes with the canvas template and registers itself as the instance, so
        // this must follow the Instantiate call.
        box = 消息框多按钮::Instance.get();
        w.AddPlayer({-20, -20});
        w.Step();
        // A single portal cell. The portal reads `cleared` from the world's current point, which
        // would otherwise be null as no level was entered.
        w.world->currentPoint = std::make_shared<MapRoomPoint>(0, 0, LevelMapPicture::FromRows("Maps/P", {"P"}),
                                                              Color{0, 0, 1, 1});
    }

    /// A portal standing away from the player, as a room holds it.
    MyPortal* AddPortal() {
        Entity* p = w.templates().Instantiate("World/Portal", Vec2{5, 5});
        // ASSERT macros need a function returning void, so a missing template is reported here and
        // passed on as null for the caller to check.
        EXPECT_NE(p, nullptr);
        return p ? p->GetComponent<MyPortal>() : nullptr;
    }
    std::string TracePath() { return w.assets().data() + "/trace.jsonl"; }

    WorldTestScene w;
    消息框多按钮* box = nullptr;
};

TEST_F(Portals, APortalOpensTheFrameItsRoomCountsAsClearedAndStaysOpen) {
    MyPortal* portal = AddPortal();
    ASSERT_NE(portal, nullptr);
    w.Step(5);
    EXPECT_FALSE(portal->opened);
    EXPECT_FALSE(portal->teleporter->activeSelf());
    EXPECT_FALSE(portal->hintCanvas->activeSelf());

    // A player touching the closed portal sees the hint while there and two seconds longer.
    w.player->SetPosition({5, 5});
    w.Step(3);
    EXPECT_TRUE(portal->hintCanvas->activeSelf());
    w.player->SetPosition({-20, -20});
    // The hint stays for two seconds after contact ends: it is still there after 1.5 s and gone
    // after 2.5 s in all.
    w.StepSeconds(1.5f);
    EXPECT_TRUE(portal->hintCanvas->activeSelf());
    w.StepSeconds(1.f);
    EXPECT_FALSE(portal->hintCanvas->activeSelf());

    w.world->currentPoint->cleared = true;
    w.Step();
    EXPECT_TRUE(portal->opened);
    EXPECT_TRUE(portal->teleporter->activeSelf());
    EXPECT_FALSE(portal->hintCanvas->activeSelf());
    // Taking the flag back must not close the portal: once open, it no longer follows the state of
    // the room.
    w.world->currentPoint->cleared = false;
    w.Step();
    EXPECT_TRUE(portal->opened);
}

TEST_F(Portals, TheTeleporterWaitsThenAsksAndACancelGivesFiveSeconds) {
    MyPortal* portal = AddPortal();
    // Set before the portal opens, since the teleporter leads to the level after the current one,
    // here 2.
    w.world->CurrentLevel = 1;
    w.world->currentPoint->cleared = true;
    w.Step();
    auto* tp = portal->teleporter->GetComponent<MyTeleporter>();
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ(tp->enterLevel, 2);

    // Called directly, so the player's position plays no part and the waiting time is what
    // decides.
    tp->PlayerEntered(*w.player);
    EXPECT_FALSE(box->IsOpen()) << "a freshly opened teleporter waits two seconds";
    w.StepSeconds(2.1f);
    tp->PlayerEntered(*w.player);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "冒险地消息");
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"冒险地确定", "冒险地取消"}));
    tp->PlayerEntered(*w.player);  // a prompt is open: nothing more

    // Button 1 is the cancel button. It clears `entered`, so that the prompt can come again, and
    // starts the five-second wait, which is why the call two lines further on is ignored.
    ASSERT_TRUE(box->PressButton(1));
    EXPECT_FALSE(tp->entered);
    EXPECT_FLOAT_EQ(tp->waitToGo, 5.f);
    tp->PlayerEntered(*w.player);
    EXPECT_FALSE(box->IsOpen());

    // Confirming loads level 2 at once, so it needs a playable picture by then.
    w.world->mapSpritesLevel2 = {w.AddMap("Maps/Next", {"SN"})};
    w.StepSeconds(5.1f);
    tp->PlayerEntered(*w.player);
    ASSERT_TRUE(box->IsOpen());
    ASSERT_TRUE(box->PressButton(0));
    EXPECT_EQ(w.world->CurrentLevel, 2);
}

TEST_F(Portals, ADashingPlayerIsNotAskedAWalkingOneIs) {
    w.player->AddComponent<TopDownController2D>();
    auto* dash = w.player->AddComponent<CharacterDash2D>();
    dash->dashDuration = 1.f;
    Entity* t = w.scene().CreateEntity("Teleporter");
    auto* tp = t->AddComponent<MyTeleporter>();
    // Without the starting wait, the dash is the one thing left that can hold the prompt back.
    tp->waitToGo = 0.f;
    w.Step();
    dash->DashStart();
    ASSERT_TRUE(dash->dashing());
    tp->PlayerEntered(*w.player);
    EXPECT_FALSE(box->IsOpen());
    // Turning a dashing player away must not mark the teleporter as entered, or the second call
    // after the dash would be ignored as well.
    EXPECT_FALSE(tp->entered);
    dash->DashStop();
    tp->PlayerEntered(*w.player);
    EXPECT_TRUE(box->IsOpen());
}

TEST_F(Portals, AStoppedDashEndsWhenThePlayerPassesAnExit) {
    w.player->AddComponent<TopDownController2D>();
    auto* dash = w.player->AddComponent<CharacterDash2D>();
    dash->dashDuration = 1.f;
    w.world->mapSpritesLevel1 = {w.AddMap("Maps/Two", {"SN"})};
    w.world->PlayerEnterNewLevel(1);
    w.Step(2);
    dash->DashStart();
    ASSERT_TRUE(dash->dashing());
    // Nothing steps between the start of the dash and this call, so it is the change of room that
    // ends the dash and not its one-second duration.
    w.world->PlayerEnterExit(ExitDirection::Right, 1);
    EXPECT_FALSE(dash->dashing());
}

// Runs the `Portals` setup once per parameter, a difficulty paired with the message key expected
// for it.
class EndOfRun : public Portals, public ::testing::WithParamInterface<std::pair<游戏难度, const char*>> {};

TEST_P(EndOfRun, AfterLevelFourTheMessageFitsTheDifficultyAndItsButtonSettlesTimeAndRestarts) {
    auto [difficulty, key] = GetParam();
    PlayerDataUtility::当前游戏难度 = difficulty;
    // With an argument this sets the total play time, without one it reads it. The data is static
    // and outlives a test, so it starts from zero here for the check on 0.9 s to measure this run.
    PlayerDataUtility::游戏总时间(0.f);
    ASSERT_TRUE(w.engine().trace().Open(TracePath()));
    Entity* t = w.scene().CreateEntity("Teleporter");
    auto* tp = t->AddComponent<MyTeleporter>();
    // Level 4 is the last, so a target of 5 leads to the closing message instead of a level.
    tp->enterLevel = 5;
    tp->waitToGo = 0.f;
    w.StepSeconds(1.f);

    tp->PlayerEntered(*w.player);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), key);
    EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"通关消息重生"});
    ASSERT_TRUE(box->PressButton(0));
    // Asked before the next step, because that step replaces the scene. From then on pointers into
    // the old scene, such as `box` and `tp`, must not be used.
    EXPECT_FALSE(box->IsOpen());
    w.Step();
    EXPECT_GT(PlayerDataUtility::游戏总时间(), 0.9f) << "the play time is settled before the start scene loads";
    EXPECT_EQ(WorldManager::Instance.get(), nullptr) << "scene 0 replaced the game scene";

    // The trace is closed first so that its lines are all in the file when it is read back.
    w.engine().trace().Close();
    std::ifstream in(TracePath());
    int ended = 0;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "run_ended") {
            ++ended;
            // The difficulty is logged as the number of its enum value.
            EXPECT_EQ(j["difficulty"], int(difficulty));
        }
    }
    // Rules out a second event as well as a missing one; with none, the check inside the loop
    // would not run at all.
    EXPECT_EQ(ended, 1);
}

// The keys follow no single pattern: the one for 普通 ends in 已解锁. They are therefore listed and not
// built from the difficulty's name.
INSTANTIATE_TEST_SUITE_P(Difficulties, EndOfRun,
                         ::testing::Values(std::pair{游戏难度::简单, "简单通关消息"},
                                           std::pair{游戏难度::普通, "普通通关消息已解锁"},
                                           std::pair{游戏难度::困难, "困难通关消息"}));

TEST_F(Portals, TheChestStaysShutWhileOneEnemyLivesAndSaysSo) {
    Entity* room = w.scene().CreateEntity("Room");
    Entity* enemies = w.scene().CreateEntity("Enemies", room);
    Entity* enemy = w.templates().Instantiate("Enemy/M_1_1", Vec2{-10, 10}, enemies);
    ASSERT_NE(enemy, nullptr);
    // Done by hand because no room is built here; this is the parent under which living enemies
    // are counted.
    w.rooms->enemiesTransform = enemies;
    Entity* c = w.templates().Instantiate("World/Chest", Vec2{10, 10}, room);
    ASSERT_NE(c, nullptr);
    auto* chest = c->GetComponent<MyRoomChest>();
    w.Step();

    w.player->SetPosition({10, 10});
    w.Step(3);
    // Proves that the player does touch the chest, so the refusal below comes from the living
    // enemy.
    ASSERT_NE(chest->characterInside(), nullptr);
    EXPECT_TRUE(chest->clearHint->activeSelf());
    chest->TriggerButtonAction();
    EXPECT_FALSE(chest->opened);
    EXPECT_EQ(chest->activations(), 0);

    // Stepping away: the hint lingers two seconds.
    w.player->SetPosition({-20, -20});
    w.StepSeconds(1.f);
    EXPECT_TRUE(chest->clearHint->activeSelf());
    w.StepSeconds(1.2f);
    EXPECT_FALSE(chest->clearHint->activeSelf());

    enemy->GetComponent<Health>()->Kill();
    // No step lies between the kill and this call, so the chest has to count living enemies at the
    // moment it is used. The action is called directly, as the player has already walked away.
    chest->TriggerButtonAction();
    EXPECT_TRUE(chest->opened);
    EXPECT_EQ(chest->activations(), 1);
}

TEST_F(Portals, ASealedExitNeverShowsASignpost) {
    Entity* e = w.templates().Instantiate("World/ExitUp");
    ASSERT_NE(e, nullptr);
    e->SetName("*Up");
    auto* exit = e->GetComponent<RoomExit>();
    EXPECT_EQ(exit->方向(), ExitDirection::Up);
    exit->设定指路标示("a");
    // The signpost must exist before sealing, or its absence afterwards would prove nothing.
    ASSERT_TRUE(exit->指路标示);
    exit->已封(true);
    w.Step();
    EXPECT_FALSE(exit->指路标示);
    // Setting and showing a signpost again after sealing must not bring one back, whatever the
    // order of the calls.
    exit->设定指路标示("b");
    exit->显示指路标示();
    EXPECT_FALSE(exit->指路标示);
    EXPECT_EQ(exit->SignpostText(), "");

    // A sealed exit takes no one through.
    exit->GoToRoomIndex = 1;
    // The picture has a room right above the spawn cell, so the way up does exist and the seal
    // alone holds the player back.
    w.world->mapSpritesLevel1 = {w.AddMap("Maps/Up", {"N", "S"})};
    w.world->PlayerEnterNewLevel(1);
    auto at = w.world->currentPoint;
    exit->PlayerTouched(*w.player);
    EXPECT_EQ(w.world->currentPoint, at);
}

}  // namespace
}  // namespace ff::test
