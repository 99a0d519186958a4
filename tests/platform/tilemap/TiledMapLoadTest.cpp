/*
 * Loads sound maps and checks the entities built from them: tile layers, objects, groups and their
 * properties. A map passes from the reader to a definition and from there to a tree of entities,
 * with Tiled's downward pixel rows turned into upward cells and units. The first tests compare one
 * room with known values, and the next ones compare its TMX and TMJ forms and repeated builds with
 * each other. The last two skip the map service and run reader and builder on text, for flipped
 * tiles and for chunks of infinite maps.
 */
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledMapReader.h"
#include "platform/tilemap/TiledMaps.h"
#include "platform/tilemap/TiledObject.h"
#include "platform/tilemap/Tilemap.h"
#include "TilemapFixture.h"

using namespace ff;

namespace {

class TiledMapLoad : public test::TilemapFixture {
protected:
    // Uses EXPECT because ASSERT needs a function returning void. It can therefore return null,
    // and callers check the root themselves before using it.
    Entity* Build(const std::string& path) {
        Entity* root = engine().Service<TiledMaps>().Instantiate(path, scene());
        EXPECT_NE(root, nullptr) << path;
        return root;
    }
    // Gives null for a null root, a path that is not found or an entity without a Tilemap, so one
    // assertion in the test covers all three.
    static Tilemap* MapOf(Entity* root, const char* path) {
        Entity* e = root ? root->Find(path) : nullptr;
        return e ? e->GetComponent<Tilemap>() : nullptr;
    }
    static const TiledObject* ObjectOf(Entity* root, const char* path) {
        Entity* e = root ? root->Find(path) : nullptr;
        return e ? e->GetComponent<TiledObject>() : nullptr;
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST_F(TiledMapLoad, TmxBuildsLayersTilesAndObjectsWithYUp) {
    LogCapture log;
    Entity* root = Build("Maps/Room.tmx");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Room");
    EXPECT_EQ(root->GetComponent<TiledObject>()->GetString("biome"), "Forest");

    // Tiled row r of a 3-row map is cell y = 2 - r.
    Tilemap* ground = MapOf(root, "Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tileCount(), 12);
    // Four columns by three rows, which matches the 12 tiles: every cell of the room has ground.
    EXPECT_EQ(ground->cellBounds(), (CellBounds{{0, 0}, {4, 3}}));
    EXPECT_EQ(ground->GetSprite({0, 2}), "Sprites/Dungeon:ground");
    EXPECT_EQ(ground->GetSprite({2, 0}), "Sprites/Dungeon:crack");  // "<tileset>/<id>" asset
    EXPECT_EQ(ground->GetTile({2, 0})->name(), "Dungeon/2");

    Tilemap* walls = MapOf(root, "Walls");  // base64 data
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->tileCount(), 6);
    // Four tiles in the top row and one at either side of row 1 make up the 6 counted above, so
    // the layer holds no others.
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(walls->HasTile({x, 2}));
    EXPECT_TRUE(walls->HasTile({0, 1}));
    EXPECT_TRUE(walls->HasTile({3, 1}));
    EXPECT_FALSE(walls->HasTile({1, 1}));
    EXPECT_FALSE(walls->HasTile({0, 0}));
    EXPECT_EQ(walls->GetTile({0, 2})->name(), "Tiles/Wall");
    // The rule tile sees its neighbours: a wall with a wall below is plain, one over floor has a foot.
    EXPECT_EQ(walls->GetSprite({0, 2}), "Sprites/Dungeon:wall");
    // Below (1, 2) is the empty cell (1, 1), while below (0, 2) is the wall at (0, 1). The same
    // tile therefore gives two sprites.
    EXPECT_EQ(walls->GetSprite({1, 2}), "Sprites/Dungeon:wall_bottom");
    EXPECT_EQ(walls->GetColliderType({1, 2}), TileColliderType::Grid);
    // The horizontally flipped wall at Tiled (3, 1).
    EXPECT_EQ(walls->GetTransform({3, 1}), (TileTransform{true, false, 0}));
    EXPECT_TRUE(walls->GetTransform({0, 1}).IsIdentity());
    EXPECT_EQ(ObjectOf(root, "Walls")->GetBool("solid"), true);

    // A group nests its layers and its offset moves them.
    Entity* deco = root->Find("Deco");
    ASSERT_NE(deco, nullptr);
    ExpectNear(deco->localPosition(), {1, 0});
    Tilemap* spikes = MapOf(root, "Deco/Spikes");
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(spikes->GetSprite({1, 1}), "Sprites/Dungeon:spikes");  // made from the tileset's properties
    EXPECT_EQ(spikes->GetColliderType({1, 1}), TileColliderType::Grid);
    EXPECT_EQ(spikes->GetSprite({0, 0}), "Sprites/Deco:skull");     // embedded tileset
    EXPECT_FLOAT_EQ(spikes->color.a, 0.5f);
    // The layer's cell origin lands at x = 1 because the group's offset of one unit carries down
    // to its children.
    EXPECT_EQ(spikes->CellToWorld({0, 0}), (Vec2{1, 0}));
    // Tile 3 has no asset of its own and is made from the tileset instead. That earns a warning,
    // not an error.
    EXPECT_TRUE(log.Contains("Dungeon/3", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Hidden layers are built inactive.
    Entity* editor = root->Find("Editor");
    ASSERT_NE(editor, nullptr);
    // The entity is still built and can be found by name, so game code can switch it on later.
    EXPECT_FALSE(editor->activeSelf());
}

TEST_F(TiledMapLoad, ObjectsKeepPositionsSizesAndProperties) {
    Entity* root = Build("Maps/Room.tmx");
    ASSERT_NE(root, nullptr);
    Entity* up = root->Find("*PlayerPosition/*Up");
    ASSERT_NE(up, nullptr);
    // With 16 pixels to a unit, x is 32 / 16 = 2 and y is (48 - 8) / 16 = 2.5, measured up from
    // the map's foot.
    ExpectNear(up->position(), {2, 2.5f});  // pixel (32, 8) in a 48-pixel-high map
    EXPECT_EQ(up->GetComponent<TiledObject>()->shape, TiledShape::Point);

    // "Out1" names "*Up" as its parent and keeps its world place: the centre of Tiled's top-left
    // rectangle (16, 0)-(32, 16), which is cell (1, 2).
    Entity* out = root->Find("*PlayerPosition/*Up/Out1");
    ASSERT_NE(out, nullptr);
    // The position compared is the world one, so moving "Out1" under "*Up" at (2, 2.5) must not
    // shift it by its parent's place.
    ExpectNear(out->position(), {1.5f, 2.5f});
    EXPECT_EQ(Vec2i::CellOf(out->position()), (Vec2i{1, 2}));

    const TiledObject* center = ObjectOf(root, "*PlayerPosition/*Center");
    ASSERT_NE(center, nullptr);
    // An object's position is the centre of its rectangle, not Tiled's top-left corner: 24 / 16 =
    // 1.5 across, and (48 - 32) / 16 = 1 up.
    ExpectNear(center->entity()->position(), {1.5f, 1});  // (8, 24) + (32, 16) / 2 -> (24, 32) px
    ExpectNear(center->size, {2, 1});
    EXPECT_EQ(center->type, "Marker");
    EXPECT_EQ(center->tiledId, 3);
    EXPECT_EQ(center->GetInt("hp"), 5);
    EXPECT_FLOAT_EQ(center->GetFloat("speed"), 1.5f);
    EXPECT_TRUE(center->GetBool("boss"));
    EXPECT_EQ(center->GetString("line"), "first\nsecond");
    EXPECT_EQ(center->GetColor("tint"), Color::Rgba8(0x10, 0x20, 0x30, 0xff));
    // The second argument comes back when the property is missing, and also, as the next line
    // shows, when its text is not a number.
    EXPECT_EQ(center->GetInt("missing", 7), 7);
    EXPECT_EQ(center->GetInt("line", -1), -1);  // not a number

    const TiledObject* rock = ObjectOf(root, "Colliders/Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->shape, TiledShape::Polygon);
    ExpectNear(rock->entity()->position(), {3, 0});
    ASSERT_EQ(rock->points.size(), 3u);
    ExpectNear(rock->points[2], {1, 1});  // Tiled's -16 (up) is +1

    // A tile object stands on its bottom-left corner in Tiled: (0, 48) px is the map's foot.
    const TiledObject* tileObj = ObjectOf(root, "Colliders/Object 5");
    ASSERT_NE(tileObj, nullptr);
    EXPECT_EQ(tileObj->shape, TiledShape::Tile);
    // The corner is at world (0, 0), and half of a one-unit tile on both axes puts the centre at
    // (0.5, 0.5).
    ExpectNear(tileObj->entity()->position(), {0.5f, 0.5f});
    EXPECT_EQ(tileObj->tile, "Dungeon/3");
}

namespace {

// Copies the tiles into a list that can be compared whole. The order of ForEachTile is kept, so
// two maps match when they also visit their cells in the same order.
std::vector<std::tuple<Vec2i, std::string, TileData>> Snapshot(const Tilemap& map) {
    std::vector<std::tuple<Vec2i, std::string, TileData>> out;
    map.ForEachTile([&](Vec2i c, const TileBase& t, const TileData& d) { out.emplace_back(c, t.name(), d); });
    return out;
}

// Compares two entities and then their children in pairs. An ASSERT ends the call it is in, not
// the whole walk: a mismatch skips that subtree while its siblings are still compared.
void ExpectSameTree(Entity* a, Entity* b) {
    ASSERT_EQ(a->name(), b->name());
    // Must hold before the loop at the end, which uses the child count of a to index into b.
    ASSERT_EQ(a->ChildCount(), b->ChildCount()) << a->name();
    EXPECT_EQ(a->activeSelf(), b->activeSelf()) << a->name();
    ExpectNear(a->localPosition(), b->localPosition());
    auto* ma = a->GetComponent<Tilemap>();
    auto* mb = b->GetComponent<Tilemap>();
    // Both entities have a Tilemap or neither has, so testing ma alone is enough before both are
    // dereferenced.
    ASSERT_EQ(ma == nullptr, mb == nullptr) << a->name();
    if (ma) {
        EXPECT_EQ(Snapshot(*ma), Snapshot(*mb)) << a->name();
        EXPECT_EQ(ma->color, mb->color);
    }
    auto* oa = a->GetComponent<TiledObject>();
    auto* ob = b->GetComponent<TiledObject>();
    ASSERT_EQ(oa == nullptr, ob == nullptr) << a->name();
    if (oa) {
        EXPECT_EQ(oa->properties, ob->properties) << a->name();
        EXPECT_EQ(oa->type, ob->type);
        EXPECT_EQ(oa->shape, ob->shape);
        ExpectNear(oa->size, ob->size);
        EXPECT_EQ(oa->points, ob->points);
    }
    for (int i = 0; i < a->ChildCount(); ++i) ExpectSameTree(a->Child(i), b->Child(i));
}

}  // namespace

// Checks the two formats twice: first the built trees, then the definitions they came from, which
// also catches differences that building would hide.
TEST_F(TiledMapLoad, TmxAndTmjOfOneMapBuildTheSameTree) {
    Entity* fromXml = Build("Maps/Room.tmx");
    Entity* fromJson = Build("Maps/Room.tmj");
    ASSERT_TRUE(fromXml && fromJson);
    ExpectSameTree(fromXml, fromJson);

    const TiledMapDef* x = engine().Service<TiledMaps>().Load("Maps/Room.tmx");
    const TiledMapDef* j = engine().Service<TiledMaps>().Load("Maps/Room.tmj");
    ASSERT_TRUE(x && j);
    EXPECT_EQ(x->layers, j->layers);
    EXPECT_EQ(x->properties, j->properties);
    ASSERT_EQ(x->tilesets.size(), j->tilesets.size());
    for (size_t i = 0; i < x->tilesets.size(); ++i) {
        // Copies, so that blanking the source does not alter the definitions, which belong to the
        // map service. The two sources name different files by design, and the rest must be equal.
        TiledTileset a = x->tilesets[i], b = j->tilesets[i];
        a.source = b.source = "";  // .tsx beside .tsj
        EXPECT_EQ(a, b);
    }
}

TEST_F(TiledMapLoad, AMapIsReadOnceAndBuiltAgainAndAgain) {
    TiledMaps& maps = engine().Service<TiledMaps>();
    const TiledMapDef* first = maps.Load("Maps/Room");  // no extension: .tmx first
    ASSERT_NE(first, nullptr);
    // The same pointer means that the second Load did not read the file again.
    EXPECT_EQ(first, maps.Load("Maps/Room"));
    Entity* a = maps.Instantiate("Maps/Room", scene());
    Entity* b = maps.Instantiate("Maps/Room", scene());
    ASSERT_TRUE(a && b && a != b);
    // Both builds share the tile assets.
    EXPECT_EQ(MapOf(a, "Walls")->GetTile({0, 2}), MapOf(b, "Walls")->GetTile({0, 2}));
}

// Checks flips by their effect: the cell transform is applied to both unit axes and compared with
// where they should point, whatever fields the transform uses inside.
TEST(TiledFlips, DiagonalAndMirrorBitsBecomeTheCellTransform) {
    // One 1x1 map per flag combination; the tile is a plain one made from the tileset.
    struct Case {
        uint32_t bits;
        Vec2i xImage;  // where the sprite's +x axis ends up (y up)
        Vec2i yImage;
    };
    // Tiled's diagonal flip swaps x and y in a space where y points down. Right becomes down,
    // which is (0, -1) with y up, and up becomes left, (-1, 0). Adding the horizontal flip then
    // negates x: (0, -1) stays and (-1, 0) turns into (1, 0), a clockwise quarter turn.
    const Case cases[] = {
        {0, {1, 0}, {0, 1}},
        {tiled_gid::kFlipHorizontal, {-1, 0}, {0, 1}},
        {tiled_gid::kFlipVertical, {1, 0}, {0, -1}},
        {tiled_gid::kFlipDiagonal, {0, -1}, {-1, 0}},
        // Tiled's "rotate 90 degrees clockwise" is diagonal + horizontal.
        {tiled_gid::kFlipDiagonal | tiled_gid::kFlipHorizontal, {0, -1}, {1, 0}},
        {tiled_gid::kFlipHorizontal | tiled_gid::kFlipVertical, {-1, 0}, {0, -1}},
    };
    test::TestScene ts;
    for (const Case& c : cases) {
        // The flags sit in the high bits of the tile id, so the text holds 1 | bits as one
        // unsigned decimal number. The reader has to split them again to find tile 1.
        std::string tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
            <tileset firstgid="1" name="T" tilewidth="8" tileheight="8" tilecount="1" columns="1"><image source="t.png"/></tileset>
            <layer name="L" width="1" height="1"><data encoding="csv">)" +
                          std::to_string(1u | c.bits) + "</data></layer></map>";
        LogCapture log;
        auto def = TiledMapReader::ReadTmx("Flip.tmx", tmx);
        ASSERT_NE(def, nullptr);
        TiledMapBuilder builder(*def, ts.engine().Service<TileAssets>(), nullptr);
        Entity* root = builder.Instantiate(ts.scene());
        // Looks up the layer from the root just built. The scene is shared by all cases, so roots
        // of earlier ones may still be in it.
        TileTransform t = root->Find("L")->GetComponent<Tilemap>()->GetTransform({0, 0});
        EXPECT_EQ(t.Apply({1, 0}), c.xImage) << c.bits;
        EXPECT_EQ(t.Apply({0, 1}), c.yImage) << c.bits;
    }
}

// Chunk positions are in tiles and may be negative. Rows are flipped with the map's height of 4
// although the map is infinite, so cell y = 3 - row, and rows past the fourth fall below zero.
TEST(TiledInfinite, ChunksLandAtTheirCells) {
    std::string tmj = R"({"type":"map","orientation":"orthogonal","infinite":true,"width":4,"height":4,
        "tilewidth":16,"tileheight":16,
        "tilesets":[{"firstgid":1,"name":"T","tilewidth":16,"tileheight":16,"tilecount":2,"columns":2,"image":"t.png"}],
        "layers":[{"type":"tilelayer","name":"L","id":1,"chunks":[
            {"x":-16,"y":0,"width":2,"height":1,"data":[1,0]},
            {"x":0,"y":4,"width":1,"height":2,"data":[0,2]}]}]})";
    test::TestScene ts;
    LogCapture log;
    auto def = TiledMapReader::ReadTmj("Inf.tmj", tmj);
    ASSERT_NE(def, nullptr);
    TiledMapBuilder builder(*def, ts.engine().Service<TileAssets>(), nullptr);
    Tilemap* map = builder.Instantiate(ts.scene())->Find("L")->GetComponent<Tilemap>();
    // The chunks list four ids, but the two zeros are empty cells and place nothing.
    EXPECT_EQ(map->tileCount(), 2);
    EXPECT_TRUE(map->HasTile({-16, 3}));  // row 0 of 4 rows
    EXPECT_TRUE(map->HasTile({0, -2}));   // row 5
    // The second chunk starts at row 4 and is two rows high, so its id 2 is in row 5. Taking off
    // firstgid 1 leaves local tile 1 of tileset "T".
    EXPECT_EQ(map->GetTile({0, -2})->name(), "T/1");
}
