/*
 * Drives tilemaps through the template system: parsing a template, instantiating it, and cloning
 * the result. Templates come either from the fixture's data or from JSON written in the test, and
 * the tests then look up entities by path and inspect their components. Faulty tile content is
 * refused at Parse, while a map that cannot be loaded is reported at Instantiate and still yields
 * an entity. The last test goes to the tile assets directly. Log captures are opened before the
 * step whose messages they check.
 */
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledMap.h"
#include "platform/tilemap/TiledObject.h"
#include "platform/tilemap/Tilemap.h"
#include "TilemapFixture.h"

using namespace ff;

namespace {

// Shares the fixture's engine, so the templates and the tile assets used in a test are services of
// the same engine.
class TiledMapComponent : public test::TilemapFixture {
protected:
    Templates& templates() { return engine().Service<Templates>(); }
};

// Counts direct children by name, adding 1 for each match. Find returns a single entity and so
// could not show that a layer was built twice.
int LayerCount(Entity* root, const char* name) {
    int n = 0;
    for (int i = 0; i < root->ChildCount(); ++i) n += root->Child(i)->name() == name;
    return n;
}

}  // namespace

TEST_F(TiledMapComponent, ATemplateBuildsItsMapAtAwake) {
    LogCapture log;
    Entity* room = templates().Instantiate("RoomTemplate");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name(), "Room(Clone)");
    // The flag is already set when Instantiate returns, so no frame has to pass before the layers
    // can be looked up.
    EXPECT_TRUE(room->GetComponent<TiledMap>()->built);
    // Guards the lookup so that a missing layer fails the assertion below instead of crashing the
    // test.
    Tilemap* walls = room->Find("Walls") ? room->Find("Walls")->GetComponent<Tilemap>() : nullptr;
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->GetSprite({1, 2}), "Sprites/Dungeon:wall_bottom");
    EXPECT_EQ(room->GetComponent<TiledObject>()->GetString("biome"), "Forest");

    // An object with a "template" property is a clone of it, named as the object and placed by the map.
    Entity* barrel = room->Find("Colliders/Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->tag(), "Barrel");
    EXPECT_EQ(barrel->localScale(), (Vec2{2, 2}));
    EXPECT_NEAR(barrel->position().x, 2.5f, 1e-4f);
    EXPECT_NEAR(barrel->position().y, 0.5f, 1e-4f);
    EXPECT_NE(barrel->GetComponent<TiledObject>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A built room already has its layers as children, and the clone copies them. If the clone then
// built its map again, "Walls" would appear twice and the child counts would differ.
TEST_F(TiledMapComponent, CloningABuiltRoomCopiesTheLayersOnce) {
    Entity* room = templates().Instantiate("RoomTemplate");
    ASSERT_NE(room, nullptr);
    Entity* copy = templates().Clone(*room);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ChildCount(), room->ChildCount());
    EXPECT_EQ(LayerCount(copy, "Walls"), 1);

    Tilemap* a = room->Find("Walls")->GetComponent<Tilemap>();
    Tilemap* b = copy->Find("Walls")->GetComponent<Tilemap>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tileCount(), a->tileCount());
    // Every tile of the original must be in the copy at the same cell, as the very same tile
    // object and with equal cell data. Together with the equal counts above, this rules out extra
    // tiles in the copy.
    a->ForEachTile([&](Vec2i c, const TileBase& t, const TileData& d) {
        EXPECT_EQ(b->GetTile(c), &t);
        // An ASSERT inside the lambda leaves just this call, so the remaining tiles are still
        // compared. It protects the dereference that follows.
        ASSERT_NE(b->GetTileData(c), nullptr);
        EXPECT_EQ(*b->GetTileData(c), d);
    });
    EXPECT_EQ(b->GetTransform({3, 1}), (TileTransform{true, false, 0}));
    // Implicit tiles made from the tileset's properties clone too.
    EXPECT_EQ(copy->Find("Deco/Spikes")->GetComponent<Tilemap>()->GetSprite({1, 1}), "Sprites/Dungeon:spikes");
    const TiledObject* center = copy->Find("*PlayerPosition/*Center")->GetComponent<TiledObject>();
    EXPECT_EQ(center->GetInt("hp"), 5);
    // The type tag is copied with the value, so "hp" is still an int property in the clone.
    EXPECT_EQ(center->properties.TypeOf("hp"), "int");
}

TEST_F(TiledMapComponent, TilesCanBeWrittenInATemplate) {
    // A cell is [x, y, palette index] with an optional fourth number for the transform. [-1, 5, 1,
    // 5] puts palette entry 1, the wall, at (-1, 5) with transform 5, which reads back as {true,
    // false, 1} below.
    auto t = templates().Parse(Json::parse(R"({"name": "Layer", "components": [{"type": "Tilemap",
        "color": "#FF000080",
        "tiles": {"palette": ["Tiles/Ground", "Tiles/Wall"], "cells": [[0, 0, 0], [-1, 5, 1, 5], [-1, 4, 1]]}}]})"),
                               "Code.json");
    ASSERT_NE(t, nullptr);
    Entity* e = templates().Instantiate(*t);
    ASSERT_NE(e, nullptr);
    auto* map = e->GetComponent<Tilemap>();
    EXPECT_EQ(map->tileCount(), 3);
    EXPECT_EQ(map->GetSprite({0, 0}), "Sprites/Dungeon:ground");
    EXPECT_EQ(map->GetSprite({-1, 5}), "Sprites/Dungeon:wall");
    // Both walls use the same tile, but this one has no wall beneath it and so shows its foot,
    // while the one at (-1, 5) stands on it and stays plain.
    EXPECT_EQ(map->GetSprite({-1, 4}), "Sprites/Dungeon:wall_bottom");
    EXPECT_EQ(map->GetTransform({-1, 5}), (TileTransform{true, false, 1}));
    EXPECT_FLOAT_EQ(map->color.r, 1.f);
}

TEST_F(TiledMapComponent, BadTileContentIsRefusedWithTheFileNamed) {
    struct Case {
        const char* tiles;
        const char* fault;
    };
    // One fault per case: a palette tile that does not exist, index 3 in a palette of one, a cell
    // with two numbers, and transform 9 where 7 is the highest.
    for (Case c : {Case{R"({"palette": ["Tiles/Nope"], "cells": []})", "Tiles/Nope"},
                   Case{R"({"palette": ["Tiles/Ground"], "cells": [[0, 0, 3]]})", "out of the palette"},
                   Case{R"({"palette": ["Tiles/Ground"], "cells": [[0, 0]]})", "expected [x, y, tile]"},
                   Case{R"({"palette": ["Tiles/Ground"], "cells": [[0, 0, 0, 9]]})", "transform must be 0..7"}}) {
        // A fresh capture for each case, so an error from an earlier one cannot satisfy the
        // checks.
        LogCapture log;
        std::string text = std::string(R"({"name": "Layer", "components": [{"type": "Tilemap", "tiles": )") + c.tiles + "}]}";
        auto t = templates().Parse(Json::parse(text), "Bad.json");
        EXPECT_EQ(t, nullptr) << c.tiles;
        EXPECT_TRUE(log.Contains("Bad.json", LogLevel::Error)) << c.tiles;
        EXPECT_TRUE(log.Contains(c.fault, LogLevel::Error)) << c.tiles;
    }
}

TEST_F(TiledMapComponent, AMapThatDoesNotLoadLeavesTheEntityEmpty) {
    auto t = templates().Parse(Json::parse(R"({"name": "Room", "components": [{"type": "TiledMap", "map": "Maps/Nowhere.tmx"}]})"),
                               "Code.json");
    // Parsing succeeds although the map does not exist. The capture opens after this point, so the
    // error it finds comes from instantiating.
    ASSERT_NE(t, nullptr);
    LogCapture log;
    Entity* room = templates().Instantiate(*t);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->ChildCount(), 0);
    // The flag stays false after a failed load, which lets callers tell an empty room from a built
    // one.
    EXPECT_FALSE(room->GetComponent<TiledMap>()->built);
    EXPECT_TRUE(log.Contains("Maps/Nowhere.tmx", LogLevel::Error));
}

TEST_F(TiledMapComponent, TileAssetsReportMalformedFiles) {
    TileAssets& assets = engine().Service<TileAssets>();
    LogCapture log;
    EXPECT_EQ(assets.Get("Tiles/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Tiles/Missing.json: file not found", LogLevel::Error));
    // TryGet is the quiet lookup: it also gives null for a missing asset, but the check below
    // finds no message at any level.
    EXPECT_EQ(assets.TryGet("Tiles/AlsoMissing"), nullptr);
    EXPECT_FALSE(log.Contains("AlsoMissing"));
    // Asking twice gives the same pointer, so tiles can be compared by address.
    EXPECT_EQ(assets.Get("Tiles/Ground"), assets.Get("Tiles/Ground"));
    for (const char* bad : {"Tiles/BadKind", "Tiles/BadRule", "Tiles/BadOverride"}) {
        EXPECT_EQ(assets.Get(bad), nullptr) << bad;
        EXPECT_TRUE(log.Contains(std::string(bad) + ".json", LogLevel::Error)) << bad;
    }
    EXPECT_TRUE(log.Contains("unknown tile type \"Glass\""));
    EXPECT_TRUE(log.Contains("must be an array of 8 integers"));
    EXPECT_TRUE(log.Contains("is not a loadable rule tile"));
}
