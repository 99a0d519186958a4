// The room tile manager on a small fixture room: dressing a room in a biome, placing the player,
// walling up and barring doorways, scattering decorations by their clearances (a negative one
// included), placing the chest, and the group rule tile.
#include <gtest/gtest.h>

#include <set>

#include "WorldTestScene.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Random.h"
#include "platform/tilemap/RuleOverrideTile.h"
#include "platform/tilemap/Tilemap.h"
#include "world/GroupRuleTile.h"
#include "world/RoomExit.h"

namespace ff::test {
namespace {

// Each test gets a fresh scene with its own asset files, managers, player and forest biome. Rooms
// are cloned from JSON, and the checks then compare the tile layers with the walking grid that the
// manager fills for the same room.
class RoomTiles : public ::testing::Test {
protected:
    // The asset files are written by the callback while the scene is being constructed, so they
    // exist before a manager or a room asks for them.
    RoomTiles()
        : w([](FixtureAssets& a) {
              // A ring of walls around one inner cell at (1,1), so that cell has no free neighbour
              // on any side.
              a.Write("Rooms/OneCell.json", FixtureRoom("OneCell", {"###", "#C#", "###"}));
              nlohmann::ordered_json bare = FixtureRoom("Bare", kPlainRoom);
              // The index depends on the order in which FixtureRoom lists its children. If that
              // order changes, another child is dropped and the test for missing markers no longer
              // tests that.
              bare["children"].erase(5);  // no "*PlayerPosition"
              a.Write("Rooms/Bare.json", bare);
              a.Write("Deco/Solid.json", {{"name", "Solid"},
                                          {"layer", "Obstacles"},
                                          {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.3}}}}});
              // Same circle as Solid but a trigger, and with no layer named; the two show which
              // decorations count as obstacles.
              a.Write("Deco/Trigger.json",
                      {{"name", "Trigger"},
                       {"components", {{{"type", "CircleCollider2D"}, {"radius", 0.3}, {"isTrigger", true}}}}});
              a.Write("Deco/Plain.json", {{"name", "Plain"}});
          }) {
        w.AddManagers(false);
        w.AddPlayer();
        w.Step();
        // Taken only once the managers exist; before AddManagers there is no instance of this
        // scene to point to.
        grid = AStarManager::Instance.get();
        forest = w.TestBiome(BiomeType::Forest, true);
    }

    // Clones a room and dresses it in the forest biome. Each call fills the grid's candidate cells
    // again for the new room, so read the grid before the next call, not after it.
    RoomTilesManager* Room(const std::string& path = "Rooms/Plain") {
        RoomTilesManager* t = w.CloneRoom(path);
        // An ASSERT macro cannot be used in a function that returns a value, so a missing room is
        // only recorded here and null goes back to the caller.
        EXPECT_NE(t, nullptr);
        if (t) t->Init(forest);
        return t;
    }

    // Makes a copy, so that a test can still compare against the candidates after placing
    // decorations has used them up.
    static std::set<Vec2i> Cells(const CellSet& s) { return {s.begin(), s.end()}; }

    // The four clearances are given in the order up, down, left, right, so {2, 0, 0, 0} keeps two
    // cells free above and none elsewhere.
    MapDecoration Deco(const char* path, std::array<float, 4> clearance) {
        MapDecoration d;
        d.entities.push_back(TemplateRef(path, &w.templates()));
        d.upDownLeftRightDistance = clearance;
        return d;
    }
    // Looks at the direct children only and compares base names, then turns each position into its
    // cell. Two decorations on one cell give two entries, so the size counts objects, not cells.
    std::vector<Vec2i> Placed(Entity* under, const std::string& base) {
        std::vector<Vec2i> out;
        for (int i = 0; i < under->ChildCount(); ++i)
            if (Templates::BaseName(under->Child(i)->name()) == base)
                out.push_back(TileMapAStar::V3ToV3Int(under->Child(i)->position()));
        return out;
    }

    WorldTestScene w;
    // A borrowed pointer into the scene held by w, which is declared first and so is destroyed
    // after it.
    AStarManager* grid = nullptr;
    Biome forest;
};

TEST_F(RoomTiles, SealedDoorwaysBecomeWallAndTheOneOpenSideGetsOneUnturnedBar) {
    RoomTilesManager* t = Room();
    ASSERT_NE(t, nullptr);
    // Room 1 has a rule of its own for the entry bar, so an index other than 1 is used to see the
    // ordinary behaviour.
    w.rooms->CurrentRoomIndex = 3;
    t->InitPlayer(ExitDirection::Left);
    t->InitExits({ExitDirection::Up, ExitDirection::Down, ExitDirection::Right}, forest, true);

    const TileBase* wall = w.tiles["Test/Walls"].get();
    const TileBase* edge = w.tiles["Test/Edge"].get();
    // The Up, Down and Right doorways of a room ten cells wide and eight high, with y counted from
    // the bottom row: (4,7) is in the top wall and (9,4) in the right one.
    for (Vec2i door : {Vec2i{4, 7}, Vec2i{4, 0}, Vec2i{9, 4}}) {
        EXPECT_EQ(t->wallsMap->GetTile(door), wall) << door.x << "," << door.y;
        EXPECT_EQ(t->wallsToGroundMap->GetTile(door), edge);
        EXPECT_EQ(t->shadowMap->GetTile(door), edge);
        // The picture and the grid must agree. A doorway that only looked walled up would still
        // let paths run through it.
        EXPECT_FALSE(grid->CanWalk(door));
        EXPECT_TRUE(grid->wallsTileDic.contains(door));
        EXPECT_TRUE(grid->shadowTileDict.contains(door));
    }
    // The "Collider" children are left alone.
    EXPECT_EQ(t->wallsMap->GetTile({4, 8}), nullptr);
    // The Left doorway was not in the sealed list, so it gets no wall tile and stays walkable.
    EXPECT_EQ(t->wallsMap->GetTile({0, 4}), nullptr);
    EXPECT_TRUE(grid->CanWalk({0, 4}));

    // Four sides less the three sealed ones leaves one exit in the list, while the sealed markers
    // keep their component and report 已封.
    ASSERT_EQ(t->未封出口.size(), 1u);
    EXPECT_EQ(t->未封出口[0]->方向(), ExitDirection::Left);
    for (ExitDirection side : {ExitDirection::Up, ExitDirection::Down, ExitDirection::Right})
        EXPECT_TRUE(t->Marker(side)->GetComponent<RoomExit>()->已封());

    ASSERT_TRUE(t->lockPlayerGO);
    // Bars are hung only on the sides left open; a sealed side needs none because its wall already
    // stops the player.
    ASSERT_EQ(t->lockPlayerGO->ChildCount(), 1);
    Entity* bar = t->lockPlayerGO->Child(0);
    EXPECT_FLOAT_EQ(bar->rotation(), 0.f);
    EXPECT_EQ(bar->lossyScale(), (Vec2{1, 1}));
    EXPECT_EQ(bar->position(), t->Marker(ExitDirection::Left)->position());
}

TEST_F(RoomTiles, ASignpostUnderASealedMarkerIsNoDoorwayCell) {
    RoomTilesManager* t = Room();
    // The signs are set before InitExits, so each marker already carries one when the doorways are
    // sealed.
    for (ExitDirection side : kExitSides) t->Marker(side)->GetComponent<RoomExit>()->设定指路标示("sign");
    t->InitPlayer(ExitDirection::Center);
    t->InitExits({ExitDirection::Left, ExitDirection::Down}, forest, false);
    for (Vec2i door : {Vec2i{0, 4}, Vec2i{4, 0}}) {
        // The shadow entry proves the doorway was really walled up; without it, the next check
        // could pass because nothing had happened.
        EXPECT_TRUE(grid->shadowTileDict.contains(door));
        EXPECT_FALSE(grid->wallsSeedDic.contains(door)) << "no wall decoration in a walled-up doorway";
    }
}

TEST_F(RoomTiles, BarsAreTurnedToTheirSideAndGoWhenTheRoomIsCleared) {
    RoomTilesManager* t = Room();
    w.rooms->CurrentRoomIndex = 2;
    t->InitPlayer(ExitDirection::Center);
    // An empty list seals nothing, so all four sides stay open and each gets a bar.
    t->InitExits({}, forest, true);
    ASSERT_EQ(t->lockPlayerGO->ChildCount(), 4);
    struct Want {
        ExitDirection side;
        float rotation;
        float scaleY;
    };
    // The rows follow the order in which the bars become children: Up, Down, Left, Right. The loop
    // pairs child and row by index, so a change of order breaks the test.
    const Want wants[] = {{ExitDirection::Up, -90.f, 1.f},
                          {ExitDirection::Down, 90.f, -1.f},
                          {ExitDirection::Left, 0.f, 1.f},
                          {ExitDirection::Right, 180.f, -1.f}};
    for (int i = 0; i < 4; ++i) {
        Entity* bar = t->lockPlayerGO->Child(i);
        EXPECT_EQ(bar->position(), t->Marker(wants[i].side)->position());
        // Both angles are brought into the range from 0 up to 360 first, so that -90 and 270 count
        // as the same turn: -90 + 360 = 270, and 270 + 360 = 630, which leaves 270.
        EXPECT_FLOAT_EQ(std::fmod(bar->rotation() + 360.f, 360.f), std::fmod(wants[i].rotation + 360.f, 360.f));
        EXPECT_FLOAT_EQ(bar->lossyScale().y, wants[i].scaleY);
    }
    // The reference is taken before unlocking because it turns false once the entity is destroyed.
    // The check comes after a step, so removal may wait for the end of the frame.
    Ref<Entity> lock = t->lockPlayerGO;
    t->UnlockPlayerIn();
    w.Step();
    EXPECT_FALSE(lock);
    EXPECT_EQ(t->entity()->Find(RoomTilesManager::kLockPlayer), nullptr);
}

TEST_F(RoomTiles, RoomOneKeepsTheBarOfItsEntrySideAndShowsNoSignpostThere) {
    RoomTilesManager* t = Room();
    w.rooms->CurrentRoomIndex = 1;
    t->InitPlayer(ExitDirection::Left);
    for (ExitDirection side : kExitSides) {
        auto* exit = t->Marker(side)->GetComponent<RoomExit>();
        // The entry side leads back to room 0 and the others onward to room 2, which gives the
        // sides different targets.
        exit->GoToRoomIndex = side == ExitDirection::Left ? 0 : 2;
        exit->设定指路标示("sign");
        // Hidden beforehand, so a sign that is active at the end must have been switched on by the
        // calls below.
        exit->隐藏指路标示();
    }
    t->InitExits({ExitDirection::Up}, forest, true);
    t->UnlockPlayerIn();
    w.Step();

    Entity* left = t->Marker(ExitDirection::Left);
    int bars = 0;
    // The bar that stays is looked for under the Left marker itself, since lockPlayerGO is cleared
    // when the player is unlocked.
    for (int i = 0; i < left->ChildCount(); ++i) bars += Templates::BaseName(left->Child(i)->name()) == "Bar";
    EXPECT_EQ(bars, 1);
    EXPECT_FALSE(left->GetComponent<RoomExit>()->指路标示->activeSelf());
    EXPECT_TRUE(t->Marker(ExitDirection::Right)->GetComponent<RoomExit>()->指路标示->activeSelf());
    EXPECT_TRUE(t->Marker(ExitDirection::Down)->GetComponent<RoomExit>()->指路标示->activeSelf());
    // A sealed exit has lost its sign altogether, whereas the entry side still has one that is
    // merely switched off.
    EXPECT_FALSE(t->Marker(ExitDirection::Up)->GetComponent<RoomExit>()->指路标示);
}

TEST_F(RoomTiles, ThePlayerStandsOneUnitInsideFromTheEntryMarker) {
    RoomTilesManager* t = Room();
    // Each step points from the wall into the room: from the Up marker the player goes one unit
    // down, from Left one unit right. Center is already inside and gets no step.
    const struct {
        ExitDirection side;
        Vec2 step;
    } cases[] = {{ExitDirection::Up, {0, -1}},
                 {ExitDirection::Down, {0, 1}},
                 {ExitDirection::Left, {1, 0}},
                 {ExitDirection::Right, {-1, 0}},
                 {ExitDirection::Center, {0, 0}}};
    for (auto& c : cases) {
        // One room serves all five cases, so each call has to replace the position and
        // spawnDirection left by the call before.
        t->InitPlayer(c.side);
        EXPECT_EQ(w.player->position(), t->Marker(c.side)->position() + c.step) << ExitDirectionName(c.side);
        EXPECT_EQ(t->spawnDirection, c.side);
    }
    // The doorway cells of the entry marker take no spawns.
    EXPECT_FALSE(grid->groundSeedDic.contains({4, 7}));
}

TEST_F(RoomTiles, ARoomWithoutMarkersIsLoggedAndNothingBreaks) {
    // Started before the room is made, so messages from cloning and Init are caught as well.
    LogCapture log;
    RoomTilesManager* t = Room("Rooms/Bare");
    ASSERT_NE(t, nullptr);
    Vec2 before = w.player->position();
    t->InitPlayer(ExitDirection::Up);
    // Called although InitPlayer found no markers: both steps must get through without them, and
    // the exit list must stay empty.
    t->InitExits({ExitDirection::Up}, forest, true);
    EXPECT_TRUE(log.Contains("playerPosition null"));
    EXPECT_TRUE(log.Contains("room Bare", LogLevel::Error));
    EXPECT_EQ(w.player->position(), before);
    EXPECT_TRUE(t->未封出口.empty());
}

TEST_F(RoomTiles, ZeroClearanceFillsEveryCandidateAndOneKeepsNeighboursApart) {
    RoomTilesManager* t = Room();
    // Copied before InitDecoration, which takes each used cell out of groundSeedDic.
    std::set<Vec2i> candidates = Cells(grid->groundSeedDic);
    // Guards against a room with hardly any candidates, where the comparison below would prove
    // little.
    ASSERT_GT(candidates.size(), 20u);
    MapDecoration packed = Deco("Deco/Plain", {0, 0, 0, 0});
    // With no clearance a placement takes out only its own cell, so the loop goes on until every
    // candidate holds a decoration and none is left.
    t->InitDecoration(packed);
    auto placed = Placed(t->groundMap->entity(), "Plain");
    EXPECT_EQ(std::set<Vec2i>(placed.begin(), placed.end()), candidates);
    EXPECT_TRUE(grid->groundSeedDic.empty());

    // The first room has used up its candidates, so the second half needs a new one.
    RoomTilesManager* t2 = Room();
    MapDecoration spaced = Deco("Deco/Plain", {1, 1, 1, 1});
    t2->InitDecoration(spaced);
    auto apart = Placed(t2->groundMap->entity(), "Plain");
    ASSERT_GT(apart.size(), 3u);
    // The larger of the two axis distances must exceed 1, which rules out diagonal neighbours too:
    // (2,2) and (3,3) give 1 and fail, (2,2) and (4,3) give 2 and pass.
    for (size_t i = 0; i < apart.size(); ++i)
        for (size_t j = i + 1; j < apart.size(); ++j)
            EXPECT_GT(std::max(std::abs(apart[i].x - apart[j].x), std::abs(apart[i].y - apart[j].y)), 1);
}

TEST_F(RoomTiles, AnUpwardClearanceRemovesOnlyTheCellsAboveEachPlacement) {
    RoomTilesManager* t = Room();
    std::set<Vec2i> candidates = Cells(grid->groundSeedDic);
    // A decoration at (3,2) takes out (3,3) and (3,4) but leaves (3,5) and the cells beside it.
    MapDecoration tall = Deco("Deco/Plain", {2, 0, 0, 0});
    t->InitDecoration(tall);
    auto list = Placed(t->groundMap->entity(), "Plain");
    std::set<Vec2i> placed(list.begin(), list.end());
    // This holds whatever order the cells are drawn in: a candidate without a decoration must have
    // one at most two cells below it, or it was lost for no reason.
    for (Vec2i c : candidates) {
        bool coveredFromBelow = placed.contains({c.x, c.y - 1}) || placed.contains({c.x, c.y - 2});
        EXPECT_TRUE(placed.contains(c) || coveredFromBelow) << c.x << "," << c.y;
    }
    // A cell with no candidate within two below it can be taken out by nothing: it is placed.
    int lowest = 0;
    for (Vec2i c : candidates) {
        if (candidates.contains({c.x, c.y - 1}) || candidates.contains({c.x, c.y - 2})) continue;
        ++lowest;
        EXPECT_TRUE(placed.contains(c)) << c.x << "," << c.y;
    }
    // Makes sure the loop above did not skip every cell and pass without checking anything.
    EXPECT_GT(lowest, 0);
}

TEST_F(RoomTiles, ANegativeClearanceCountsAsZeroIsLoggedOnceAndTheLoopEnds) {
    LogCapture log;
    RoomTilesManager* t = Room();
    std::set<Vec2i> candidates = Cells(grid->groundSeedDic);
    // Up is -1 and right is -2. Both count as 0, so the result must match the fully packed room,
    // with one decoration per candidate.
    MapDecoration odd = Deco("Deco/Plain", {-1, 0, 0, -2});
    t->InitDecoration(odd);
    EXPECT_EQ(Placed(t->groundMap->entity(), "Plain").size(), candidates.size());
    EXPECT_TRUE(log.Contains("Deco/Plain", LogLevel::Error));
    EXPECT_TRUE(log.Contains("negative clearance", LogLevel::Error));

    RoomTilesManager* again = Room();
    again->InitDecoration(odd);
    int lines = 0;
    // Adds one for each matching line over both rooms, so a second message from the second room
    // would make the count 2.
    for (auto& l : log.Lines()) lines += l.text.find("negative clearance") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(RoomTiles, SolidDecorationsGoUnderCollidersAndStopBeingWalkable) {
    RoomTilesManager* t = Room();
    MapDecoration solid = Deco("Deco/Solid", {3, 3, 3, 3});
    MapDecoration trigger = Deco("Deco/Trigger", {3, 3, 3, 3});
    t->InitDecoration(solid);
    t->InitDecoration(trigger);
    // Decorations with a solid collider go under this entity, while triggers stay under the ground
    // layer with the plain ones.
    Entity* colliders = t->entity()->Find("Colliders");
    auto solids = Placed(colliders, "Solid");
    auto triggers = Placed(t->groundMap->entity(), "Trigger");
    ASSERT_FALSE(solids.empty());
    // Both kinds must be present, or the loops further down would run over nothing and pass.
    ASSERT_FALSE(triggers.empty());
    EXPECT_TRUE(Placed(colliders, "Trigger").empty());
    EXPECT_TRUE(Placed(t->groundMap->entity(), "Solid").empty());

    // Has to run before the walking checks: this is the call that takes cells covered by solid
    // colliders out of the walkable ones.
    grid->MapWalkDicRemoveColliders();
    for (Vec2i c : solids) EXPECT_FALSE(grid->CanWalk(c));
    for (Vec2i c : triggers) EXPECT_TRUE(grid->CanWalk(c));
    // A later kind avoids the exact cells of an earlier one.
    for (Vec2i c : triggers) EXPECT_EQ(std::count(solids.begin(), solids.end(), c), 0);
}

TEST_F(RoomTiles, TheChestNeedsFourFreeNeighboursAndNeverComesOnLevelFour) {
    RoomTilesManager* one = Room("Rooms/OneCell");
    // Sets the candidate by hand, so that a missing chest is due to the four walls around the cell
    // and not to an empty candidate list.
    grid->groundSeedDic = {{1, 1}};  // even when the one floor cell is a candidate
    one->InitChest(w.rooms->chestBlueprint, false);
    EXPECT_EQ(one->entity()->Find("Colliders")->ChildCount(), 0);

    RoomTilesManager* t = Room();
    // Copied before the chest is placed, because the neighbours have to be free at the moment the
    // cell is chosen.
    std::set<Vec2i> before = Cells(grid->groundSeedDic);
    t->InitChest(w.rooms->chestBlueprint, false);
    Entity* colliders = t->entity()->Find("Colliders");
    ASSERT_EQ(colliders->ChildCount(), 1);
    Vec2i at = TileMapAStar::V3ToV3Int(colliders->Child(0)->position());
    for (Vec2i n : {Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{1, 0}, Vec2i{-1, 0}}) EXPECT_TRUE(before.contains(at + n));

    // The same room layout has just taken a chest, so only the level can explain why none appears
    // now.
    w.world->CurrentLevel = 4;
    RoomTilesManager* deep = Room();
    deep->InitChest(w.rooms->chestBlueprint, false);
    EXPECT_EQ(deep->entity()->Find("Colliders")->ChildCount(), 0);
}

TEST_F(RoomTiles, ABiomeSwapsTheTilesAndOneWithoutAnEdgeRaisesTheWallIntoTheShadow) {
    // Cloned without the Room helper, because the tiles must be counted before Init swaps them.
    RoomTilesManager* t = w.CloneRoom("Rooms/Plain");
    const int floors = t->groundMap->CountOf(w.tiles["Test/Ground"].get());
    const int edges = t->wallsToGroundMap->tileCount();
    const Vec2 shadowAt = t->shadowMap->entity()->position();
    // This biome is made without an edge tile, unlike the forest, which is made with true.
    Biome gray = w.TestBiome(BiomeType::DungeonGray, false);
    gray.groundTile = w.tiles["Test/Ground2"];
    gray.wallsTile = w.tiles["Test/Walls2"];
    t->Init(gray);

    EXPECT_EQ(t->groundMap->CountOf(w.tiles["Test/Ground"].get()), 0);
    EXPECT_EQ(t->groundMap->CountOf(w.tiles["Test/Ground2"].get()), floors);
    EXPECT_EQ(t->wallsMap->CountOf(w.tiles["Test/Walls"].get()), 0);
    EXPECT_EQ(t->wallsToGroundMap->tileCount(), 0);
    // Without an edge the wall tile takes the place of every former edge cell in the shadow layer,
    // so the count equals the edges counted before the swap.
    EXPECT_EQ(t->shadowMap->CountOf(w.tiles["Test/Walls2"].get()), edges);
    EXPECT_EQ(t->shadowMap->entity()->position(), shadowAt + Vec2(0, 0.4f));
    // The grid was read before the swap, from the painted layers.
    EXPECT_EQ(grid->groundTileDic.size(), size_t(floors));

    // A sealed "Out" cell then shows the wall in the shadow layer.
    t->InitPlayer(ExitDirection::Center);
    t->InitExits({ExitDirection::Up}, gray, false);
    // With the forest biome a sealed doorway shows the edge tile here; without an edge it shows
    // the wall, and the layer between stays empty.
    EXPECT_EQ(t->shadowMap->GetTile({4, 7}), w.tiles["Test/Walls2"].get());
    EXPECT_EQ(t->wallsToGroundMap->GetTile({4, 7}), nullptr);
}

TEST_F(RoomTiles, AuthoringFindsTheCornersAndTheWallEdges) {
    RoomTilesManager* t = w.CloneRoom("Rooms/Plain");
    // Clears the corners stored with the room, so the values checked below can only come from the
    // calculation.
    t->leftUpPos = t->rightDownPos = {};
    t->CalculateRoomGridCorner();
    EXPECT_EQ(t->leftUpPos, (Vec2i{0, 7}));
    EXPECT_EQ(t->rightDownPos, (Vec2i{9, 0}));

    const int edges = t->wallsToGroundMap->tileCount();
    t->GenerateWallsToGroundTiles();
    // Every wall cell of the ring lies beside floor or beside the void outside.
    EXPECT_EQ(t->wallsToGroundMap->tileCount(), t->wallsMap->tileCount());
    EXPECT_GE(t->wallsToGroundMap->tileCount(), edges);
    EXPECT_EQ(t->shadowMap->tileCount(), t->wallsMap->tileCount());
}

TEST(GroupRuleTile, NeighboursOfTheSameGroupCountAsThisTile) {
    auto a = std::make_shared<GroupRuleTile>("A");
    a->groupName = "Walls";
    auto b = std::make_shared<GroupRuleTile>("B");
    b->groupName = "Walls";
    auto other = std::make_shared<GroupRuleTile>("C");
    other->groupName = "Water";
    auto plain = Tile::Make("P", "");
    // The override tile is built on b and has no group of its own set here, so it can only match
    // through the tile it wraps.
    auto over = std::make_shared<RuleOverrideTile>("O", b);

    struct Case {
        const TileBase* neighbour;
        bool isThis, isNotThis;
    };
    // An empty cell and a tile without a group count as different, the same as a tile of another
    // group.
    const Case cases[] = {{b.get(), true, false},     {a.get(), true, false},   {other.get(), false, true},
                          {plain.get(), false, true}, {nullptr, false, true},   {over.get(), true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(a->RuleMatch(RuleTile::kThis, c.neighbour), c.isThis) << (c.neighbour ? c.neighbour->name() : "empty");
        EXPECT_EQ(a->RuleMatch(RuleTile::kNotThis, c.neighbour), c.isNotThis);
        // This setting accepts any neighbour, an empty cell included.
        EXPECT_TRUE(a->RuleMatch(RuleTile::kDontCare, c.neighbour));
    }
}

TEST(GroupRuleTile, TilesOfOneGroupJoinUpOnAMap) {
    auto a = std::make_shared<GroupRuleTile>("A");
    auto b = std::make_shared<GroupRuleTile>("B");
    a->groupName = b->groupName = "Walls";
    RuleTile::Rule joined;
    joined.neighbours = {0, 0, 0, 0, 1, 0, 0, 0};  // something of the group to the right
    joined.sprites = {"joined"};
    a->rules.push_back(joined);
    // Shown as long as no rule matches, which is the case while the cell to the right is empty.
    a->defaultData.sprite = "alone";

    TestScene s;
    Entity* e = s.scene().CreateEntity("Map");
    auto* map = e->AddComponent<Tilemap>();
    map->SetTile({0, 0}, TilePtr(a));
    EXPECT_EQ(map->GetSprite({0, 0}), "alone");
    // Only the cell (1,0) is set, yet the sprite of (0,0) has to change: a tile's look depends on
    // its neighbours and must follow when they do.
    map->SetTile({1, 0}, TilePtr(b));
    EXPECT_EQ(map->GetSprite({0, 0}), "joined");
}

}  // namespace
}  // namespace ff::test
