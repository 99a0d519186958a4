// Levels and rooms end to end on fixture rooms: entering levels 1 to 3, building a room over
// three frames, labels and signposts, the difficulty prompt on leaving the spawn room, barred
// doors with stand-in enemies until they are dead, showing a stored room again, the room
// counter, seeds, the boss music, and bad pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "WorldTestScene.h"
#include "achievements/游戏管理器.h"
#include "interface/消息框多按钮.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/character/Health.h"
#include "platform/core/Random.h"
#include "platform/render/Display.h"
#include "world/BackgroundMusic.h"
#include "world/GMTool.h"
#include "world/RoomExit.h"
#include "world/当前关卡Text.h"

namespace ff::test {
namespace {

// Runs whole levels on fixture rooms. `EnterLevel` starts a level from a picture, `Go` walks on to
// the next room and `ClearRoom` empties it. There is no message box here, which `Prompted` adds
// further down.
class Rooms : public ::testing::Test {
protected:
    // `build` is handed to the scene's constructor, so a derived fixture can write extra asset
    // files before anything is loaded.
    explicit Rooms(const std::function<void(FixtureAssets&)>& build = {}) : w(build) {
        w.AddManagers();
        Entity* ui = w.scene().CreateEntity("Label");
        label = ui->AddComponent<当前关卡Text>();
        gm = ui->AddComponent<GMTool>();
        w.AddPlayer();
        w.Step();
    }

    void EnterLevel(int level, const std::vector<std::string>& rows) {
        // The counter makes each name new, so entering the same level twice in a test cannot pick
        // up the earlier picture under a shared name.
        std::string name = w.AddMap("Maps/L" + std::to_string(level) + "_" + std::to_string(maps_++), rows);
        auto* list = level == 1 ? &w.world->mapSpritesLevel1
                     : level == 2 ? &w.world->mapSpritesLevel2
                     : level == 3 ? &w.world->mapSpritesLevel3
                                  : &w.world->mapSpritesLevel4;
        *list = {name};
        w.world->PlayerEnterNewLevel(level);
    }

    // Looks in the room shown at the moment and gives null if there is no room, marker or exit.
    // After a change of room the result belongs to the old one, so call it again and do not keep
    // the pointer.
    RoomExit* Exit(ExitDirection side) {
        auto* t = w.rooms->roomTilesManager.get();
        Entity* m = t ? t->Marker(side) : nullptr;
        return m ? m->GetComponent<RoomExit>() : nullptr;
    }
    Entity* Enemies() { return w.rooms->roomGrid ? w.rooms->roomGrid->Find("Enemies") : nullptr; }

    /// Leaves the current room through `side` and lets the new room finish building.
    void Go(ExitDirection side) {
        // The 0 is not the number of the room reached: the tests pass it for rooms of any depth
        // and still see the index go up. A new room takes three frames, the one of this call and
        // the two steps after it.
        w.world->PlayerEnterExit(side, 0);
        w.Step(2);
    }
    void ClearRoom() {
        gm->KillAll();
        // The room is not marked cleared in the instant its last enemy goes; 0.2 s is enough for
        // the next check to notice.
        w.StepSeconds(0.2f);
    }

    WorldTestScene w;
    当前关卡Text* label = nullptr;
    GMTool* gm = nullptr;
    int maps_ = 0;
};

TEST_F(Rooms, LevelOneStartsInTheSpawnRoomAsRoomZeroClearedTwoFramesLater) {
    EnterLevel(1, {"SN"});
    auto spawn = w.world->spawnPoint;
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(w.world->currentPoint, spawn);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 0);
    EXPECT_EQ(spawn->roomIndex, 0);
    EXPECT_TRUE(spawn->roomGrid);
    EXPECT_EQ(label->shown(), "1-0");
    // In the first room of level 1 the player comes through no exit and is put on the centre
    // marker.
    EXPECT_EQ(w.player->position(), w.rooms->roomTilesManager->Marker(ExitDirection::Center)->position());

    // The room is there at once, but `cleared` stays false until its building has ended on the
    // second step. Marking it earlier would count a room as empty before its enemies could be
    // placed.
    EXPECT_FALSE(spawn->cleared);
    w.Step();
    EXPECT_FALSE(spawn->cleared);
    w.Step();
    EXPECT_TRUE(spawn->cleared);

    // No enemies: no bars, no chest, and the one open exit keeps its signpost.
    EXPECT_EQ(Enemies()->ChildCount(), 0);
    // Bars hang below `lockPlayerGO` and the chest below `Colliders`, so two zero counts mean open
    // doors and no chest.
    EXPECT_EQ(w.rooms->roomTilesManager->lockPlayerGO->ChildCount(), 0);
    EXPECT_EQ(w.rooms->roomGrid->Find("Colliders")->ChildCount(), 0);
    ASSERT_NE(Exit(ExitDirection::Right), nullptr);
    EXPECT_FALSE(Exit(ExitDirection::Right)->已封());
    EXPECT_TRUE(Exit(ExitDirection::Right)->指路标示->activeInHierarchy());
    EXPECT_EQ(Exit(ExitDirection::Right)->SignpostText(), "路标前往1-1");
    for (ExitDirection sealed : {ExitDirection::Up, ExitDirection::Down, ExitDirection::Left}) {
        EXPECT_TRUE(Exit(sealed)->已封());
        EXPECT_FALSE(Exit(sealed)->指路标示);
    }
}

TEST_F(Rooms, ARoomEnteredFromTheLeftLabelsItsWayBackAndItsWaysOn) {
    // The spawn cell is (0, 1), as the middle row is y = 1. To its right is (1, 1), which has
    // rooms on all four sides: back to room 0, and on to three cells that are two steps deep and
    // so share the index 2.
    EnterLevel(1, {".N.", "SNN", ".N."});
    w.Step(2);
    Go(ExitDirection::Right);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 1);
    EXPECT_EQ(w.world->currentPoint->cell(), (Vec2i{1, 1}));
    EXPECT_EQ(Exit(ExitDirection::Left)->GoToRoomIndex, 0);
    EXPECT_EQ(Exit(ExitDirection::Left)->SignpostText(), "路标返回1-0");
    for (ExitDirection on : {ExitDirection::Up, ExitDirection::Right, ExitDirection::Down}) {
        EXPECT_EQ(Exit(on)->GoToRoomIndex, 2);
        EXPECT_EQ(Exit(on)->SignpostText(), "路标前往1-2");
    }
}

TEST_F(Rooms, StandInEnemiesBarTheDoorsUntilTheyAreDeadAndDeadOnesDoNotCount) {
    EnterLevel(1, {".N.", "SNN", ".N."});
    w.Step(2);
    Go(ExitDirection::Right);
    Entity* enemies = Enemies();
    ASSERT_NE(enemies, nullptr);
    const int n = enemies->ChildCount();
    EXPECT_GE(n, 5);  // easy: five or six
    EXPECT_LE(n, 6);
    std::set<Vec2i> cells;
    for (int i = 0; i < n; ++i) {
        Entity* e = enemies->Child(i);
        EXPECT_TRUE(e->CompareTag("Enemy"));
        Vec2i c = TileMapAStar::V3ToV3Int(e->position());
        // Turning the position into a cell and back must change nothing, which shows that the
        // enemy stands exactly on its cell's point.
        EXPECT_EQ(e->position(), TileMapAStar::V3IntToV3(c));
        cells.insert(c);
    }
    // The set drops duplicates, so two enemies on one cell would make it smaller than `n`.
    EXPECT_EQ(int(cells.size()), n) << "each enemy stands on its own cell";
    EXPECT_EQ(w.rooms->roomGrid->Find("Colliders")->ChildCount(), 1) << "a room with enemies gets a chest";

    // Three bars stand, and the signposts wait for the room to be cleared.
    auto* tiles = w.rooms->roomTilesManager.get();
    // The three bars are those of the ways on: up, right and down. The bar of the way back hangs
    // below its own marker, which is why it outlasts them at the end of this test.
    EXPECT_EQ(tiles->lockPlayerGO->ChildCount(), 3);
    EXPECT_FALSE(Exit(ExitDirection::Up)->指路标示->activeSelf());

    enemies->Child(0)->GetComponent<Health>()->Kill();
    enemies->Child(1)->GetComponent<Health>()->Kill();
    // Killed enemies stay as children, so the number of children is no measure of who is alive;
    // this count leaves out the dead.
    EXPECT_EQ(w.rooms->GetCurentEnemyCount(), n - 2);
    // Longer than the 0.2 s in which a cleared room is noticed, so a room wrongly taken for
    // cleared would show by now.
    w.StepSeconds(0.3f);
    EXPECT_FALSE(w.world->currentPoint->cleared);
    EXPECT_TRUE(tiles->lockPlayerGO);

    for (int i = 2; i < n; ++i) enemies->Child(i)->GetComponent<Health>()->Kill();
    w.StepSeconds(0.2f);
    EXPECT_TRUE(w.world->currentPoint->cleared);
    // The reference turns false because the object that held the three bars is gone.
    EXPECT_FALSE(tiles->lockPlayerGO);
    EXPECT_EQ(enemies->ChildCount(), n) << "the dead stay where they fell";
    EXPECT_TRUE(Exit(ExitDirection::Up)->指路标示->activeSelf());
    // The way back out of room 1 stays barred and unlabelled.
    EXPECT_FALSE(Exit(ExitDirection::Left)->指路标示->activeSelf());
    int kept = 0;
    Entity* left = tiles->Marker(ExitDirection::Left);
    // Adds 1 for each child whose base name is `Bar`. The marker can have other children too, such
    // as the signpost, so counting children would not do.
    for (int i = 0; i < left->ChildCount(); ++i) kept += Templates::BaseName(left->Child(i)->name()) == "Bar";
    EXPECT_EQ(kept, 1);
}

TEST_F(Rooms, KillAllEmptiesTheRoomWithoutKillsAndDoesNothingInAnEmptyRoom) {
    EnterLevel(1, {"SNN"});
    w.Step(2);
    gm->KillAll();  // the spawn room has none
    w.Step();
    Go(ExitDirection::Right);
    ASSERT_GT(Enemies()->ChildCount(), 0);
    gm->KillAll();
    w.Step();
    // `KillAll` takes the enemies out of the room, unlike `Kill`, which leaves the bodies lying.
    // The room then counts as cleared in the same way.
    EXPECT_EQ(Enemies()->ChildCount(), 0);
    w.StepSeconds(0.2f);
    EXPECT_TRUE(w.world->currentPoint->cleared);
}

TEST_F(Rooms, AStoredRoomIsShownAgainAsItWasLeft) {
    EnterLevel(1, {"SNN"});
    w.Step(2);
    Go(ExitDirection::Right);
    ClearRoom();
    auto first = w.world->currentPoint;
    Ref<Entity> firstRoom = first->roomGrid;
    Go(ExitDirection::Right);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 2);
    // The room left behind is switched off and not destroyed, which is what makes showing it again
    // possible.
    EXPECT_FALSE(firstRoom->activeSelf());
    ClearRoom();

    LogCapture log;
    // No step follows: a stored room is complete as soon as the exit is taken, while a new one
    // needs further frames.
    w.world->PlayerEnterExit(ExitDirection::Left, 1);
    EXPECT_EQ(w.world->currentPoint, first);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 1);
    EXPECT_EQ(first->roomIndex, 1);
    EXPECT_TRUE(first->cleared);
    EXPECT_EQ(first->roomGrid, firstRoom);
    EXPECT_TRUE(firstRoom->activeSelf());
    EXPECT_EQ(label->shown(), "1-1");
    // A stored room has no enemy parent set, and the count must cope with that by giving 0.
    EXPECT_FALSE(w.rooms->enemiesTransform);
    EXPECT_EQ(w.rooms->GetCurentEnemyCount(), 0);
    // Leaving through the left exit means arriving at the right one. The player is put one unit
    // inside it, as standing on the marker itself would touch the exit again.
    EXPECT_EQ(w.player->position(), w.rooms->roomTilesManager->Marker(ExitDirection::Right)->position() + Vec2(-1, 0));
    // Nothing is added to a stored room.
    EXPECT_EQ(firstRoom->FindDeep("Enemies")->ChildCount(), 0);
    // The one chest is from the first visit. A second one, or new enemies, would mean the room had
    // been filled again.
    EXPECT_EQ(firstRoom->Find("Colliders")->ChildCount(), 1);
}

TEST_F(Rooms, LaterLevelsStartBesideTheirSpawnCellAsRoomOne) {
    EnterLevel(2, {"SN"});
    auto start = w.world->currentPoint;
    ASSERT_NE(start, nullptr);
    // The spawn cell at (0, 0) just marks where the level begins. The player starts in its
    // neighbour (1, 0), and no room is made for the spawn cell itself.
    EXPECT_EQ(start->cell(), (Vec2i{1, 0}));
    EXPECT_EQ(w.rooms->spawnPlayerExit, ExitDirection::Left);
    // The direction back to the spawn cell is taken out of the list, and (1, 0) has no other
    // neighbour.
    EXPECT_EQ(start->canGoTo, std::vector<Vec2i>{});
    EXPECT_EQ(start->roomIndex, 1);
    EXPECT_FALSE(w.world->spawnPoint->roomGrid);
    EXPECT_EQ(label->shown(), "2-1");
    EXPECT_EQ(Exit(ExitDirection::Left)->GoToRoomIndex, 0);

    // Walking into the back exit does nothing, even with its bar gone.
    w.Step(2);
    ClearRoom();
    Exit(ExitDirection::Left)->PlayerTouched(*w.player);
    EXPECT_EQ(w.world->currentPoint, start);

    // The same start mirrored: the spawn cell is (2, 0), the player starts in (1, 0) coming from
    // the right, and the way to the left remains.
    EnterLevel(3, {"NNS"});
    EXPECT_EQ(w.world->CurrentLevel, 3);
    EXPECT_EQ(w.world->currentPoint->cell(), (Vec2i{1, 0}));
    EXPECT_EQ(w.rooms->spawnPlayerExit, ExitDirection::Right);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 1);
    EXPECT_EQ(w.world->currentPoint->canGoTo, (std::vector<Vec2i>{{-1, 0}}));
    // The old rooms disappear by the end of the next step, so the check has to wait for it.
    w.Step();
    EXPECT_FALSE(start->roomGrid) << "the rooms of the level before are gone";
}

TEST_F(Rooms, TheRoomIndexIsTheDepthOfTheFirstVisitAndRoomEightStartsTheBossMusic) {
    auto* music = w.scene().CreateEntity("Music")->AddComponent<BackgroundMusic>();
    music->第一层bgm = AudioClipRef("Audio/Floor1");
    music->BossBGM = AudioClipRef("Audio/Boss");
    w.Step();
    // One spawn cell and nine normal ones in a row, which gives the rooms 0 to 9.
    EnterLevel(1, {"SNNNNNNNNN"});
    EXPECT_EQ(music->currentClip()->path(), "Audio/Floor1");
    w.Step(2);
    for (int room = 1; room <= 8; ++room) {
        Go(ExitDirection::Right);
        EXPECT_EQ(w.rooms->CurrentRoomIndex, room);
        // Music changes on entering room 8, not before: rooms 1 to 7 keep the clip of the first
        // floor.
        EXPECT_EQ(music->currentClip()->path(), room < 8 ? "Audio/Floor1" : "Audio/Boss") << room;
        ClearRoom();
    }
    // Back one room and on again: the counter follows the stored rooms.
    w.world->PlayerEnterExit(ExitDirection::Left, 0);
    // The index is how deep the room lies, not how many rooms were entered: going back gives 7, on
    // again 8, and the next new room is 9. A plain counter of entries would be higher by now.
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 7);
    Go(ExitDirection::Right);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 8);
    Go(ExitDirection::Right);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 9);
}

TEST_F(Rooms, TheSameSeedGivesTheSameTemplate) {
    // The same layout under a second name, so that the name of the built room tells which template
    // was chosen.
    w.assets().Write("Rooms/Other.json", FixtureRoom("Other", kPlainRoom));
    w.rooms->level2RoomTemplates = {TemplateRef("Rooms/Plain", &w.templates()), TemplateRef("Rooms/Other", &w.templates())};
    w.world->CurrentLevel = 2;
    std::set<std::string> seen;
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        std::string names[2];
        for (auto& name : names) {
            auto picture = LevelMapPicture::FromRows("Maps/Seeds", {"N"});
            // The cell is made directly and not by a scan, which would give it a seed from the
            // shared random source.
            auto cell = std::make_shared<MapRoomPoint>(0, 0, picture, Color::Black());
            cell->seed = seed;
            w.rooms->SetNewRoom(cell, 2, ExitDirection::Center);
            w.Step(2);
            name = w.rooms->roomGrid->name();
        }
        EXPECT_EQ(names[0], names[1]) << seed;
        seen.insert(names[0]);
    }
    // Without this check a choice that ignores the seed and takes the same template each time
    // would pass as well.
    EXPECT_EQ(seen.size(), 2u) << "both templates come up over a few seeds";
}

TEST_F(Rooms, ExitsThatLeadNowhereAndPicturesThatCannotBePlayedAreLogged) {
    EnterLevel(1, {"SN"});
    auto spawn = w.world->currentPoint;
    {
        LogCapture log;
        // Above (0, 0) lies (0, 1), which is outside the picture, so the search finds no cell. The
        // position asked for is logged and the player stays.
        w.world->PlayerEnterExit(ExitDirection::Up, 1);
        EXPECT_TRUE(log.Contains("0y1"));
        EXPECT_TRUE(log.Contains("新房间没找到", LogLevel::Error));
        EXPECT_EQ(w.world->currentPoint, spawn);
    }
    {
        LogCapture log;
        std::string bad = w.AddMap("Maps/NoSpawn", {"NNP"});
        std::string lonely = w.AddMap("Maps/Lonely", {"S.P"});
        std::string good = w.AddMap("Maps/Good", {"SP"});
        w.world->mapSpritesLevel2 = {bad, lonely, good};
        int seed = 0;  // one whose first draw picks the first picture, so both bad ones are met
        // Tries seeds until the first draw from 0 to 2 gives 0, the index of the picture without a
        // spawn cell.
        for (;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 3) == 0) break;
        }
        // The search has used up a draw, so the source is set back for the world to get that same
        // first number.
        Random::InitState(seed);
        w.world->PlayerEnterNewLevel(2);
        EXPECT_EQ(w.world->CurrentLevel, 2);
        EXPECT_EQ(w.world->sprite->name(), "Maps/Good");
        EXPECT_TRUE(log.Contains("Maps/NoSpawn: no spawn cell", LogLevel::Error));
        EXPECT_TRUE(log.Contains("Maps/Lonely", LogLevel::Error));
    }
    {
        LogCapture log;
        auto before = w.world->currentPoint;
        w.world->mapSpritesLevel3 = {w.AddMap("Maps/Bad3", {"NNN"})};
        w.world->PlayerEnterNewLevel(3);
        // The level number changes only once a playable picture is found. Otherwise the player
        // would stand in a room of level 2 while the world counted 3.
        EXPECT_EQ(w.world->CurrentLevel, 2) << "no playable picture: the level stays";
        EXPECT_EQ(w.world->currentPoint, before);
        EXPECT_TRUE(before->roomGrid->activeSelf());
        EXPECT_TRUE(log.Contains("no playable level map for level 3", LogLevel::Error));
    }
    {
        // A second spawn cell beside a room of level 2 cannot be built there: the player stays.
        LogCapture log;
        // Of the two red pixels the later one in scan order, (2, 0), is the spawn cell, so the
        // player starts in (1, 0). The exit to the right leads to a cell of kind Spawn, for which
        // level 2 has no template, so the move is given up and logged.
        EnterLevel(2, {"SNS"});
        auto start = w.world->currentPoint;
        w.Step(2);
        ClearRoom();
        w.world->PlayerEnterExit(ExitDirection::Right, 2);
        EXPECT_EQ(w.world->currentPoint, start);
        EXPECT_TRUE(log.Contains("has no template for", LogLevel::Error));
    }
}

TEST_F(Rooms, AMissingPictureFileIsLoggedWithItsName) {
    LogCapture log;
    w.world->mapSpritesLevel1 = {"Maps/DoesNotExist"};
    w.world->PlayerEnterNewLevel(1);
    EXPECT_TRUE(log.Contains("Maps/DoesNotExist.png", LogLevel::Error));
    // No level was entered before this one, so the failed load leaves the world without a current
    // cell.
    EXPECT_EQ(w.world->currentPoint, nullptr);
}

// Adds a room with a floor of three by three cells, smaller than the number of enemies asked for
// at the highest difficulty.
class TinyRoom : public Rooms {
protected:
    TinyRoom()
        : Rooms([](FixtureAssets& a) {
              a.Write("Rooms/Tiny.json", FixtureRoom("Tiny", {"##U##", "#...#", "L.C.R", "#...#", "##D##"}));
          }) {}
};

TEST_F(TinyRoom, MoreEnemiesThanFreeCellsPlacesAsManyAsFitAndSaysSo) {
    w.rooms->roomTemplates = {TemplateRef("Rooms/Tiny", &w.templates())};
    PlayerDataUtility::当前游戏难度 = 游戏难度::困难;  // nine to eleven
    EnterLevel(1, {"SN"});
    w.Step(2);
    // Started after the spawn room is built, so that it holds just the messages of the room with
    // the enemies.
    LogCapture log;
    Go(ExitDirection::Right);
    const int placed = Enemies()->ChildCount();
    EXPECT_GT(placed, 0);
    // Nine is the least number the difficulty asks for, so fewer must have been placed. Placing
    // has to end when no free cell is left; the error names the template and how many did fit.
    EXPECT_LT(placed, 9);
    EXPECT_TRUE(log.Contains("Rooms/Tiny", LogLevel::Error));
    EXPECT_TRUE(log.Contains(std::to_string(placed) + " placed", LogLevel::Error));
}

// --- The difficulty prompt -----------------------------------------------------------------

class Prompted : public Rooms {
protected:
    // Adds the display and then the canvas with the message box, in that order, as the box becomes
    // available through the canvas.
    Prompted() {
        DisplayOptions o;
        o.headless = true;
        w.engine().SetService(std::make_unique<Display>(w.engine(), o)).Open();
        EXPECT_NE(w.templates().Instantiate("UI/Interface/Canvas"), nullptr);
        box = 消息框多按钮::Instance.get();
        w.Step();
    }
    消息框多按钮* box = nullptr;
};

TEST_F(Prompted, LeavingTheSpawnRoomAsksForTheDifficultyAndTheAnswerLeadsOn) {
    ASSERT_NE(box, nullptr);
    // Starts from the easiest setting, so that the change to 困难 further down can only come from
    // the answer. The value is static and may still hold what an earlier test set.
    PlayerDataUtility::当前游戏难度 = 游戏难度::简单;
    EnterLevel(1, {"SNN"});
    w.Step(2);
    // Puts the player on the exit and lets the steps notice the contact. `Go` would call the world
    // directly and pass by the exit that asks the question.
    w.player->SetPosition(Exit(ExitDirection::Right)->entity()->position());
    w.Step(3);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "请选择难度");
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"简单", "普通", "地狱"}));
    // The game stands still while the question is open, and the answer must set the scale back to
    // 1.
    EXPECT_EQ(w.engine().time().timeScale, 0.f);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 0) << "nothing happens before an answer";

    // Index 2 is the third button, 地狱, which stands for the enum value 困难: the button's text and
    // the value's name differ.
    ASSERT_TRUE(box->PressButton(2));
    w.Step();
    EXPECT_EQ(PlayerDataUtility::当前游戏难度, 游戏难度::困难);
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 1);
    EXPECT_EQ(w.world->currentPoint->cell(), (Vec2i{1, 0}));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.engine().time().timeScale, 1.f);

    // Further exits of level 1 ask nothing.
    w.Step(2);
    ClearRoom();
    w.player->SetPosition(Exit(ExitDirection::Right)->entity()->position());
    w.Step(3);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 2);
}

}  // namespace
}  // namespace ff::test
