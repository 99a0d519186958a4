// The room map: which rooms it shows (current, cleared, and their neighbours), the player and
// question-mark icons at the cells' centres, tiles that join towards shown neighbours, the map
// camera on the player's room, and opening and closing with the "Map" button.
#include "WorldViewScene.h"
#include "foundation/LanguageText.h"
#include "interface/PanelStack.h"

#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tilemap/Tilemap.h"
#include "world/RoomMapManager.h"
#include "world/WorldManager.h"

namespace ff::test {
namespace {

using Cells = std::vector<std::shared_ptr<MapRoomPoint>>;

// Seeding the generator first gives each scan the same random sequence, so a test's result cannot
// depend on which tests ran before it. The spawn point handed back through the second argument is
// dropped; tests look rooms up by cell with At instead.
Cells Scan(const std::vector<std::string>& rows) {
    Random::InitState(1);
    std::shared_ptr<MapRoomPoint> spawn;
    return WorldManager::Scan(LevelMapPicture::FromRows("test", rows), spawn);
}

// Gives null when the picture has no room at that cell. The tests use the result without checking
// it, so the coordinates they pass must name a room in the rows they scanned.
std::shared_ptr<MapRoomPoint> At(const Cells& cells, int x, int y) {
    for (auto& c : cells)
        if (c->x == x && c->y == y) return c;
    return nullptr;
}

struct Shown {
    std::vector<Vec2i> cells;
    std::vector<Vec2i> unexplored;
};

// Keeps the order in which ShownRooms returns the rooms. The tests compare whole vectors, so a
// change of that order fails them even when the same rooms are shown.
Shown ShownOf(const Cells& cells, const MapRoomPoint* current) {
    Shown s;
    for (auto& r : RoomMapManager::ShownRooms(cells, current)) {
        s.cells.push_back(r.cell);
        if (r.unexplored) s.unexplored.push_back(r.cell);
    }
    return s;
}

// Rows are written top first; row 0 of the level is the bottom row.
const std::vector<std::string> kPlus = {
    "..N..",
    ".NSN.",
    "..N..",
    "..N..",
};

// The expected order is the current room, then up, right, down and left of it. The plus has a
// sixth room at (2, 0), two steps below the spawn, which must stay out because (2, 1) is neither
// current nor cleared.
TEST(RoomMapShown, TheFirstRoomOfALevelShowsItselfAndItsNeighboursAsUnexplored) {
    Cells cells = Scan(kPlus);
    auto spawn = At(cells, 2, 2);
    Shown s = ShownOf(cells, spawn.get());
    EXPECT_EQ(s.cells, (std::vector<Vec2i>{{2, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 2}}));
    EXPECT_EQ(s.unexplored, (std::vector<Vec2i>{{2, 3}, {3, 2}, {2, 1}, {1, 2}}));
}

// Room 0 is current and brings in room 1; room 2 is cleared and brings in room 3. Room 1 touches
// both but is listed once. Room 0 is not marked cleared, yet being the current room keeps it out
// of the unexplored list.
TEST(RoomMapShown, AFarClearedRoomBringsItsUnvisitedNeighboursAlong) {
    Cells cells = Scan({"SNNN."});  // a corridor of rooms along the top row
    At(cells, 2, 0)->cleared = true;
    Shown s = ShownOf(cells, At(cells, 0, 0).get());
    EXPECT_EQ(s.cells, (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(s.unexplored, (std::vector<Vec2i>{{1, 0}, {3, 0}})) << "cleared rooms carry no icon";
}

// With all six rooms cleared, most are reached several times: (2, 2) is current, cleared and a
// neighbour of four others. Equal sizes show that none is repeated or lost.
TEST(RoomMapShown, EveryRoomOnceWhateverTheOverlap) {
    Cells cells = Scan(kPlus);
    for (auto& c : cells) c->cleared = true;
    Shown s = ShownOf(cells, At(cells, 2, 2).get());
    EXPECT_EQ(s.cells.size(), cells.size());
    EXPECT_TRUE(s.unexplored.empty());
}

TEST(RoomMapShown, NoCurrentRoomAndNothingClearedShowsNothing) {
    Cells cells = Scan(kPlus);
    EXPECT_TRUE(RoomMapManager::ShownRooms(cells, nullptr).empty());
    EXPECT_TRUE(RoomMapManager::ShownRooms({}, nullptr).empty());
}

class RoomMap : public ::testing::Test {
protected:
    // The flag is turned off before the first Step, so that the world does not enter a level of
    // its own and replace the cells set here. The world receives a copy of the vector but shares
    // the room points, so a test that sets cleared through its own cells changes what the map
    // sees.
    RoomMap() {
        Entity* worldEntity = ts.scene().CreateEntity("World");
        world = worldEntity->AddComponent<WorldManager>();
        world->enterLevelOnStart = false;
        root = ts.templates().Instantiate("UI/Interface/RoomMap");
        map = RoomMapManager::Instance.get();
        cells = Scan(kPlus);
        world->mapRoomPoints = cells;
        world->currentPoint = At(cells, 2, 2);
        ts.Step();
    }
    // Entities marked for destruction are skipped because they can still hang under the parent
    // until a later step. Without that, icons of an earlier drawing would be counted together with
    // the new ones.
    std::vector<Entity*> Icons(const char* name) {
        std::vector<Entity*> out;
        Entity* icons = map->iconTransform.get();
        for (int i = 0; i < icons->ChildCount(); ++i) {
            Entity* e = icons->Child(i);
            if (!e->IsDestroying() && e->activeSelf() && Templates::BaseName(e->name()) == name) out.push_back(e);
        }
        return out;
    }
    // Cell (2, 2) has its centre at (2.5, 2.5) in the tilemap's own space. TransformPoint turns
    // that into a world position, which is what position() of the icons and the camera is compared
    // with.
    Vec2 Centre(int x, int y) { return map->roomMapTileMap->entity()->TransformPoint({x + 0.5f, y + 0.5f}); }

    WorldViewScene ts;
    WorldManager* world = nullptr;
    Entity* root = nullptr;
    RoomMapManager* map = nullptr;
    Cells cells;
};

TEST_F(RoomMap, TheTemplateStartsClosed) {
    ASSERT_NE(root, nullptr);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsOpen());
    EXPECT_FALSE(map->mapCamera->enabled());
    EXPECT_FALSE(map->view->activeSelf());
    EXPECT_TRUE(map->roomMapTileBase) << "the room tile asset loads";
}

TEST_F(RoomMap, DrawsTheShownRoomsWithIconsAtTheirCentres) {
    map->ShowRoomMap();
    Tilemap& tiles = *map->roomMapTileMap;
    EXPECT_EQ(tiles.tileCount(), 5);
    EXPECT_TRUE(tiles.HasTile({2, 3}));
    EXPECT_FALSE(tiles.HasTile({2, 0})) << "two rooms away and not cleared: not shown";

    auto players = Icons("PlayerIcon");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]->position(), Centre(2, 2));
    // The manager's own references must match the icons found in the scene, as must the size of
    // its question-mark list below.
    EXPECT_EQ(map->playerIconTransform.get(), players[0]);
    auto questions = Icons("QuestionIcon");
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(map->questionIconTransform.size(), 4u);
    // Question marks are looked up by position, not by index, so the order in which they are
    // created is free.
    std::vector<Vec2> where;
    for (Entity* q : questions) where.push_back(q->position());
    for (Vec2i c : std::vector<Vec2i>{{2, 3}, {3, 2}, {2, 1}, {1, 2}})
        EXPECT_NE(std::find(where.begin(), where.end(), Centre(c.x, c.y)), where.end()) << c.x << "," << c.y;

    EXPECT_EQ(map->mapCamera->entity()->position(), Centre(2, 2)) << "the camera looks at the player's room";
}

// The number at the end of the sprite name is a sum of open sides: up adds 1, right adds 2, and
// all four make 15. Room (2, 1) does have a room below it, but that one is not shown, so only the
// up side counts.
TEST_F(RoomMap, RoomTilesOpenTowardsShownNeighbours) {
    map->ShowRoomMap();
    Tilemap& tiles = *map->roomMapTileMap;
    EXPECT_EQ(tiles.GetSprite({2, 2}), "UI/Interface/Interface:map_room_15");  // all four sides
    EXPECT_EQ(tiles.GetSprite({2, 1}), "UI/Interface/Interface:map_room_1");   // only up: its lower neighbour is hidden
    EXPECT_EQ(tiles.GetSprite({1, 2}), "UI/Interface/Interface:map_room_2");   // only right
}

// The second drawing follows without a Step in between, so the old icons must already be out of
// the count. Six tiles are the whole plus: (2, 1) is current, (2, 2) is cleared, and the other
// four are their unexplored neighbours.
TEST_F(RoomMap, AfterClearingAndMovingOnTheMapIsRedrawnFromScratch) {
    map->ShowRoomMap();
    ts.Step();
    At(cells, 2, 2)->cleared = true;
    At(cells, 2, 1)->cleared = true;
    world->currentPoint = At(cells, 2, 1);
    map->ShowRoomMap();
    EXPECT_EQ(map->roomMapTileMap->tileCount(), 6);  // the room below the old one appears
    auto players = Icons("PlayerIcon");
    ASSERT_EQ(players.size(), 1u) << "the old icons are gone";
    EXPECT_EQ(players[0]->position(), Centre(2, 1));
    EXPECT_EQ(Icons("QuestionIcon").size(), 4u);  // up, left and right of the spawn, and below
    EXPECT_EQ(map->mapCamera->entity()->position(), Centre(2, 1));
}

// The button is released for a step after each press, so the second press counts as a new one and
// not as the first still held.
TEST_F(RoomMap, TheMapButtonOpensAndClosesIt) {
    Input& input = ts.engine().Service<Input>();
    input.SetVirtualButton("Map", true);
    ts.Step();
    input.SetVirtualButton("Map", false);
    ts.Step();
    EXPECT_TRUE(map->IsOpen());
    EXPECT_TRUE(map->mapCamera->enabled());
    EXPECT_TRUE(map->view->activeSelf());
    EXPECT_EQ(map->roomMapTileMap->tileCount(), 5);
    input.SetVirtualButton("Map", true);
    ts.Step();
    input.SetVirtualButton("Map", false);
    ts.Step();
    EXPECT_FALSE(map->IsOpen());
    EXPECT_FALSE(map->mapCamera->enabled());
}

TEST_F(RoomMap, EscapeClosesItAsTheTopmostPanelAndItDoesNotOpenOverAPrompt) {
    // The stack is static and outlives a test's scene. It is emptied here so that Top and Count
    // see only this map, and again at the end so that no entry points at a destroyed panel.
    PanelStack::Clear();
    map->Open();
    EXPECT_EQ(PanelStack::Top(), map);
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_FALSE(map->IsOpen());
    EXPECT_EQ(PanelStack::Count(), 0);

    // A modal panel is up (a prompt): the map key waits.
    Entity* prompt = ts.scene().CreateEntity("Prompt");
    // Push needs a panel object, and a second RoomMapManager serves as the prompt's. The check
    // that follows is on map, the one from the template.
    PanelStack::Push(*prompt->AddComponent<RoomMapManager>(), {{}, true, false, [] { return true; }});
    Input& input = ts.engine().Service<Input>();
    input.SetVirtualButton("Map", true);
    ts.Step();
    input.SetVirtualButton("Map", false);
    ts.Step();
    EXPECT_FALSE(map->IsOpen());
    PanelStack::Clear();
}

TEST_F(RoomMap, TheTitleIsALanguageKey) {
    map->Open();
    ts.Step();
    Entity* title = map->view->Find("Frame/Title/Text");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetComponent<LanguageText>(), nullptr) << "translated like every title, not one text in every language";
    map->Close();
}

// A null current point together with an empty room list must be accepted by ShowRoomMap, leaving
// neither tiles nor a player icon.
TEST_F(RoomMap, WithoutCellsOpeningDrawsNothing) {
    world->mapRoomPoints.clear();
    world->currentPoint = nullptr;
    map->ShowRoomMap();
    EXPECT_EQ(map->roomMapTileMap->tileCount(), 0);
    EXPECT_TRUE(Icons("PlayerIcon").empty());
}

}  // namespace
}  // namespace ff::test
