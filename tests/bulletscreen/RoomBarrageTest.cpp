// The rooms and the bullet screen, joined as in the game: a new room (built or shown again) stops
// a barrage, clearing the seventh room plays barrage 3, a boss room's fight starts the cheer.
#include <gtest/gtest.h>

#include "../world/WorldTestScene.h"
#include "BulletScreenWorld.h"
#include "achievements/游戏管理器.h"
#include "combat/MyHealth.h"
#include "game/GameHooks.h"
#include "world/GMTool.h"
#include "world/当前关卡Text.h"

namespace ff::test {
namespace {

// Joins the room world, the kill-all tool and the comment overlay in one scene, so a room change
// or a cleared room reaches the barrage player through hooks wired by WireGameHooks. Helpers enter
// a level, walk through an exit or kill the enemies, then step the scene before a test reads what
// is playing. The hooks are static members that outlive the scene, so they are emptied when a test
// ends.
class RoomBarrages : public ::testing::Test {
protected:
    RoomBarrages() {
        w.AddManagers();
        Entity* ui = w.scene().CreateEntity("Label");
        ui->AddComponent<当前关卡Text>();
        gm = ui->AddComponent<GMTool>();
        w.AddPlayer();
        Entity* overlayEntity = w.scene().CreateEntity("Comments");
        overlayEntity->AddComponent<RectTransform>()->sizeDelta = {1280, 600};
        // Inactive while the component is added, so the text template and screen share are set
        // before the overlay becomes active.
        overlayEntity->SetActive(false);
        overlay = overlayEntity->AddComponent<BulletScreenManager>();
        overlay->_textElement = TemplateRef("UI/BulletScreenText", &w.templates());
        overlay->_usedPercentOfScreen = 0.5f;
        overlayEntity->SetActive(true);
        barrages = w.scene().CreateEntity("Barrages")->AddComponent<BulletScreenDataManager>();
        WireGameHooks();
        w.Step();
    }
    // This body runs before the scene member is destroyed, so these four hooks are already empty
    // while the scene comes down.
    ~RoomBarrages() override {
        RoomManager::BulletScreenShoot = nullptr;
        RoomManager::BulletScreenShootStop = nullptr;
        RoomManager::BossFightStarted = nullptr;
        MyHealth::BulletScreenShoot = nullptr;
    }

    void EnterLevel(int level, const std::vector<std::string>& rows) {
        w.world->mapSpritesLevel1 = {w.AddMap("Maps/L" + std::to_string(level), rows)};
        w.world->PlayerEnterNewLevel(level);
        w.Step(2);
    }
    void Go(ExitDirection side) {
        w.world->PlayerEnterExit(side, 0);
        w.Step(2);
    }
    void ClearRoom() {
        gm->KillAll();
        w.StepSeconds(0.2f);
    }

    WorldTestScene w;
    GMTool* gm = nullptr;
    BulletScreenManager* overlay = nullptr;
    BulletScreenDataManager* barrages = nullptr;
};

TEST_F(RoomBarrages, TheSeventhRoomClearedPlaysBarrageThreeAndTheNextRoomStopsIt) {
    PlayerDataUtility::当前游戏难度 = 游戏难度::简单;
    // Seven moves right from index 0 reach room 7 and an eighth room 8. The boss room P stays
    // unreached, so no cheer may start.
    EnterLevel(1, {"SNNNNNNNNP"});
    for (int room = 1; room <= 7; ++room) {
        Go(ExitDirection::Right);
        ASSERT_EQ(w.rooms->CurrentRoomIndex, room);
        EXPECT_FALSE(barrages->Playing()) << "room " << room << " not cleared yet";
        ClearRoom();
        EXPECT_EQ(barrages->PlayingIndex(), room == 7 ? 3 : -1) << "room " << room;
    }
    Go(ExitDirection::Right);
    EXPECT_FALSE(barrages->Playing()) << "a new room stops it";

    // Shown again, a stored room stops one too.
    barrages->Shoot(1);
    ASSERT_TRUE(barrages->Playing());
    // No step follows, unlike in Go, so the stop must happen within the room change itself.
    w.world->PlayerEnterExit(ExitDirection::Left, 0);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 7);
    EXPECT_FALSE(barrages->Playing());
    EXPECT_FALSE(overlay->Cheering()) << "no boss was met";
}

TEST_F(RoomBarrages, ABossRoomStartsTheCheerWhenItsFightBegins) {
    EnterLevel(1, {"SP"});
    EXPECT_FALSE(overlay->Cheering());
    Go(ExitDirection::Right);
    EXPECT_TRUE(overlay->Cheering());
    w.StepSeconds(10.5f);
    EXPECT_FALSE(overlay->Cheering());
}

TEST_F(RoomBarrages, ThePlayersDeathPlaysTheDeathBarrage) {
    ASSERT_TRUE(MyHealth::BulletScreenShoot);
    // Called by hand, this checks only the link from the health hook to the barrages.
    MyHealth::BulletScreenShoot(1);
    EXPECT_EQ(barrages->PlayingIndex(), 1);
}

}  // namespace
}  // namespace ff::test
