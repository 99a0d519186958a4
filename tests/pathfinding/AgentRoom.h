#pragma once
// A headless room for walking enemies: floor and solid walls painted from text (the walls a
// tilemap collider on "Obstacles", as rooms are built), the walkability grid read from it, and
// AI characters with movement, orientation and an AStarAgent.
//
// Art rows run top to bottom; the bottom row is y = 0, the left column x = 0.
//   '.' floor   '#' wall over floor   ' ' nothing
#include <string>
#include <vector>

#include "pathfinding/AStarAgent.h"
#include "pathfinding/AStarManager.h"
#include "pathfinding/PathfindingComponents.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/CharacterFixture.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

namespace ff::test {

class AgentRoom : public CharacterScene {
public:
    AgentRoom() {
        RegisterPathfindingComponents(engine().Service<ComponentRegistry>());
        grid = scene().CreateEntity("AStarManager")->AddComponent<AStarManager>();
        Entity* room = scene().CreateEntity("Room");
        ground = scene().CreateEntity("Ground", room)->AddComponent<Tilemap>();
        Entity* wallEntity = scene().CreateEntity("Walls", room);
        wallEntity->SetLayer(Layers::Obstacles);
        walls = wallEntity->AddComponent<Tilemap>();
    }

    /// Paints the room and reads it into the grid. Call once, before adding enemies.
    void Build(const std::vector<std::string>& art) {
        const int height = int(art.size());
        int width = 0;
        for (int r = 0; r < height; ++r) {
            const std::string& row = art[size_t(r)];
            width = std::max(width, int(row.size()));
            for (int c = 0; c < int(row.size()); ++c) {
                const Vec2i cell{c, height - 1 - r};
                if (row[size_t(c)] == '.' || row[size_t(c)] == '#') ground->SetTile(cell, floorTile_);
                if (row[size_t(c)] == '#') walls->SetTile(cell, wallTile_);
            }
        }
        walls->entity()->AddComponent<TilemapCollider2D>();
        grid->SetMap(ground, walls, nullptr, {0, height - 1}, {width - 1, 0});
    }

    /// An AI character at `at` with movement, orientation and an agent.
    Entity* AddEnemy(Vec2 at, const std::string& name = "Enemy") {
        Entity* e = AddCharacter<CharacterMovement, CharacterOrientation2D>(name, at, CharacterTypes::AI);
        e->AddComponent<AStarAgent>();
        return e;
    }
    /// A marker entity to follow, without a body.
    Entity* AddMarker(Vec2 at, const std::string& name = "Marker") {
        Entity* e = scene().CreateEntity(name);
        e->SetPosition(at);
        return e;
    }

    AStarManager* grid = nullptr;
    Tilemap* ground = nullptr;
    Tilemap* walls = nullptr;

private:
    TilePtr floorTile_ = Tile::Make("Floor", "floor");
    TilePtr wallTile_ = Tile::Make("Wall", "wall", TileColliderType::Grid);
};

}  // namespace ff::test
