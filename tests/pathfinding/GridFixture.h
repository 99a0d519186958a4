#pragma once
// A headless scene with an AStarManager and a room painted from text, for the pathfinding tests.
//
// Art rows run top to bottom; the bottom row is y = origin.y, the left column x = origin.x.
//   '.' floor   '#' floor + wall   'S' floor + wall + shadow   's' floor + shadow
//   'W' wall without floor          ' ' nothing
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pathfinding/AStarManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"
#include "support/TestScene.h"

namespace ff::test {

class GridFixture : public ::testing::Test {
protected:
    GridFixture() {
        Entity* managerEntity = scene().CreateEntity("AStarManager");
        grid = managerEntity->AddComponent<AStarManager>();
        room = scene().CreateEntity("Room");
        ground = Layer("Ground");
        walls = Layer("Walls");
        shadow = Layer("Shadow");
        colliders = scene().CreateEntity("Colliders", room);
    }

    Scene& scene() { return world_.scene(); }

    /// Paints the art and reads it into the grid with the art's own corners.
    void Build(const std::vector<std::string>& art, Vec2i origin = {0, 0}) {
        Paint(art, origin);
        int width = 0;
        for (auto& row : art) width = std::max(width, int(row.size()));
        leftUp = {origin.x, origin.y + int(art.size()) - 1};
        rightDown = {origin.x + width - 1, origin.y};
        grid->SetMap(ground, walls, shadow, leftUp, rightDown);
    }

    void Paint(const std::vector<std::string>& art, Vec2i origin = {0, 0}) {
        const int height = int(art.size());
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < int(art[size_t(r)].size()); ++c) {
                const char k = art[size_t(r)][size_t(c)];
                const Vec2i cell{origin.x + c, origin.y + height - 1 - r};
                if (k == '.' || k == '#' || k == 'S' || k == 's') ground->SetTile(cell, floorTile_);
                if (k == '#' || k == 'S' || k == 'W') walls->SetTile(cell, wallTile_);
                if (k == 'S' || k == 's') shadow->SetTile(cell, shadowTile_);
            }
        }
    }

    /// A solid 1 x 1 box over `cell` on `layer`, under `parent` (the room's "Colliders" by default).
    Entity* Obstacle(Vec2i cell, Entity* parent = nullptr, int layer = Layers::Obstacles) {
        Entity* e = scene().CreateEntity("Rock", parent ? parent : colliders);
        e->SetPosition(cell.Centre());
        e->SetLayer(layer);
        e->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return e;
    }

    AStarManager* grid = nullptr;
    Entity* room = nullptr;
    Tilemap* ground = nullptr;
    Tilemap* walls = nullptr;
    Tilemap* shadow = nullptr;
    Entity* colliders = nullptr;
    Vec2i leftUp, rightDown;

private:
    Tilemap* Layer(const char* name) { return scene().CreateEntity(name, room)->AddComponent<Tilemap>(); }

    TestScene world_;
    TilePtr floorTile_ = Tile::Make("Floor", "floor");
    TilePtr wallTile_ = Tile::Make("Wall", "wall");
    TilePtr shadowTile_ = Tile::Make("Edge", "edge");
};

}  // namespace ff::test
