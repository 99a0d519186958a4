/*
 * Prepares a built room for play: finds its tile layers, dresses them in the biome's tiles, places
 * the player, seals or bars the doorways, and scatters decorations and a chest. Init hands the
 * layers to the AStarManager, whose wall and ground seed sets are the shared pool: InitExits takes
 * doorway cells out of it, and InitDecoration and InitChest draw from what is left. InitPlayer has
 * to run before InitExits, which reads the entry side to decide which bar stays. UnlockPlayerIn
 * later removes the bars and turns on the signposts. The last methods compute the room's corners
 * and wall edges from the wall layer alone.
 */
#include "world/RoomTilesManager.h"

#include <algorithm>
#include <unordered_set>

#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TiledMap.h"
#include "platform/tilemap/TiledObject.h"
#include "platform/tilemap/Tilemap.h"
#include "world/RoomExit.h"
#include "world/RoomManager.h"
#include "world/WorldLinks.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

/// The candidate cells of a set in a fixed order (x, then y), so a seed picks the same cells
/// whatever order the set keeps them in.
std::vector<Vec2i> Sorted(const CellSet& set) {
    std::vector<Vec2i> out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}

/// A clearance cut toward zero; a negative one counts as zero.
int Clearance(float v) { return v > 0.f ? int(v) : 0; }

}  // namespace

std::string RoomTilesManager::RoomName() const { return Templates::BaseName(entity()->name()); }

void RoomTilesManager::Awake() {
    // The tiled map has to be built first, because FindLayers looks for the layers among the child
    // entities.
    if (auto* tiled = GetComponent<TiledMap>()) tiled->EnsureBuilt();
    FindLayers();
    PrepareLayers();
}

void RoomTilesManager::FindLayers() {
    auto layer = [this](Ref<Tilemap>& ref, const char* name) {
        // A layer that is already set wins over the lookup by name; one that is not found stays
        // null, and the code below tests for that.
        if (ref) return;
        if (Entity* e = entity()->Find(name)) ref = e->GetComponent<Tilemap>();
    };
    layer(groundMap, "Ground");
    layer(wallsMap, "Walls");
    layer(wallsToGroundMap, "WallsToGround");
    layer(shadowMap, "Shadow");
    // The floor-decoration layer is always the child of that name.
    groundDecorationMap.reset();
    layer(groundDecorationMap, "GroundDecoration");
}

void RoomTilesManager::PrepareLayers() {
    // Components already on a layer are left as they are, so running this again adds nothing
    // twice. The tiled properties count only where the renderer or collider is added here.
    for (Tilemap* map : entity()->GetComponentsInChildren<Tilemap>(true)) {
        Entity* e = map->entity();
        auto* info = e->GetComponent<TiledObject>();
        if (!e->GetComponent<TilemapRenderer>()) {
            auto* r = e->AddComponent<TilemapRenderer>();
            if (info) {
                if (info->Has("sortingLayer")) r->SetSortingLayerName(info->GetString("sortingLayer"));
                r->SetSortingOrder(info->GetInt("sortingOrder", 0));
            }
        }
        if (info && info->GetBool("solid") && !e->GetComponent<TilemapCollider2D>()) {
            e->SetLayer(Layers::Obstacles);
            e->AddComponent<TilemapCollider2D>();
        }
    }
}

Entity* RoomTilesManager::Marker(ExitDirection side) const {
    // Falls back to the lookup by name, so markers can be found even before InitPlayer or
    // InitExits has set playerPosition.
    Entity* markers = playerPosition ? playerPosition.get() : entity()->Find(kPlayerPosition);
    return markers ? markers->Find(MarkerName(side)) : nullptr;
}

Entity* RoomTilesManager::Colliders() {
    // An entity made below becomes a child under the same name, so the next call finds it here and
    // does not warn again.
    if (Entity* c = entity()->Find(kColliders)) return c;
    Log::Warning("room " + RoomName() + ": no \"Colliders\" entity; made one");
    return scene()->CreateEntity(kColliders, entity());
}

void RoomTilesManager::Init(Biome& biome) {
    // The old tiles are kept before take overwrites the fields, because SwapTile needs to know
    // which tile to replace in the layers.
    const TilePtr oldGround = groundTile.tile, oldWalls = wallsTile.tile, oldEdge = wallsToGroundTile.tile,
                  oldDecoration = groundDecorationTile.tile;
    // A tile the biome names but that did not load keeps the template's, so the room stays whole.
    auto take = [this](const TileAssetRef& want, TileAssetRef& have, const char* what) {
        // There are three outcomes: a loaded tile replaces the room's, a named but missing one is
        // logged and skipped, and an empty path keeps the room's tile silently.
        if (want.tile) {
            have = want;
        } else if (!want.path.empty()) {
            Log::Warning("room " + RoomName() + ": the biome's " + what + " tile \"" + want.path +
                         "\" is missing; the room keeps its own");
        }
    };
    take(biome.groundTile, groundTile, "floor");
    take(biome.wallsTile, wallsTile, "wall");
    take(biome.groundDecorationTile, groundDecorationTile, "floor-decoration");
    // For the wall edge an empty path does not mean "keep the room's tile" as it does for the
    // other three: it means the biome has no edge at all, so the tile is reset.
    const bool noEdge = biome.wallsToGroundTile.path.empty();
    if (noEdge) wallsToGroundTile = TileAssetRef();
    else take(biome.wallsToGroundTile, wallsToGroundTile, "wall-edge");

    if (auto* grid = AStarManager::Instance.get())
        grid->SetMap(groundMap.get(), wallsMap.get(), shadowMap.get(), leftUpPos, rightDownPos);
    else
        Log::Error("room " + RoomName() + ": no AStarManager in the scene; the room has no walkability grid");

    if (groundMap && oldGround != groundTile.tile) groundMap->SwapTile(oldGround.get(), groundTile.tile);
    if (wallsMap && oldWalls != wallsTile.tile) wallsMap->SwapTile(oldWalls.get(), wallsTile.tile);
    if (noEdge) {
        if (wallsToGroundMap) wallsToGroundMap->ClearAllTiles();
        // Without an edge tile the shadow layer is drawn with the wall tile and raised by
        // kShadowLift. The lift is added to the present position, so this branch counts on Init
        // running once per room.
        if (shadowMap) {
            if (oldEdge) shadowMap->SwapTile(oldEdge.get(), wallsTile.tile);
            Entity* s = shadowMap->entity();
            s->SetLocalPosition(s->localPosition() + Vec2{0.f, kShadowLift});
        }
    } else if (oldEdge != wallsToGroundTile.tile) {
        if (wallsToGroundMap) wallsToGroundMap->SwapTile(oldEdge.get(), wallsToGroundTile.tile);
        if (shadowMap) shadowMap->SwapTile(oldEdge.get(), wallsToGroundTile.tile);
    }
    // Decoration cells are replaced only where the template had a decoration tile to look for; a
    // room without one gets none from the biome here.
    if (oldDecoration && oldDecoration != groundDecorationTile.tile && groundDecorationMap)
        groundDecorationMap->SwapTile(oldDecoration.get(), groundDecorationTile.tile);
}

void RoomTilesManager::InitPlayer(ExitDirection entry) {
    playerPosition = entity()->Find(kPlayerPosition);
    if (!playerPosition) {
        Log::Print("playerPosition null");
        Log::Error("room " + RoomName() + ": no \"*PlayerPosition\" entity; the player is not placed");
        return;
    }
    spawnTransform = playerPosition->Find(MarkerName(entry));
    // Stored before the marker is tested, so InitExits knows the entry side even when its marker
    // is missing.
    spawnDirection = entry;
    if (!spawnTransform) {
        Log::Error("spawnPosition null" + std::string(ExitDirectionName(entry)) + " (room " + RoomName() + ")");
        return;
    }
    player = scene()->FindWithTag("Player");

    // The player is put one unit inward from the doorway marker: entering by Up with the marker at
    // (5, 9) gives (5, 8), entering by Left with it at (0, 4) gives (1, 4). Any other side keeps
    // the marker's own position.
    Vec2 target = spawnTransform->position();
    switch (entry) {
        case ExitDirection::Up: target.y -= 1; break;
        case ExitDirection::Down: target.y += 1; break;
        case ExitDirection::Left: target.x += 1; break;
        case ExitDirection::Right: target.x -= 1; break;
        default: break;
    }
    // With no tagged player in the scene yet, the marker itself is passed on as the initial spawn
    // point, without the inward step.
    if (player) player->SetPosition(target);
    else world_links::SetInitialSpawnPoint(*spawnTransform);

    // Each child of the entry marker is reported to the grid as a cell of the doorway the player
    // came through.
    if (auto* grid = AStarManager::Instance.get())
        for (int i = 0; i < spawnTransform->ChildCount(); ++i)
            grid->PlayerExitSetup(TileMapAStar::V3ToV3Int(spawnTransform->Child(i)->position()));
}

void RoomTilesManager::InitExits(const std::vector<ExitDirection>& sealed, const Biome& biome, bool hasEnemy) {
    // The common parent of the bars; UnlockPlayerIn opens the room by destroying this one entity.
    // It is made even when no bars follow.
    lockPlayerGO = scene()->CreateEntity(kLockPlayer, entity());
    if (!playerPosition) playerPosition = entity()->Find(kPlayerPosition);
    AStarManager* grid = AStarManager::Instance.get();

    // Starts with every side and loses the sealed ones below; what remains are the sides that get
    // a bar.
    std::vector<ExitDirection> open(kExitSides.begin(), kExitSides.end());
    for (ExitDirection side : kExitSides) {
        Entity* marker = Marker(side);
        if (!marker) {
            Log::Error("room " + RoomName() + ": no marker " + MarkerName(side));
            continue;
        }
        // Doorway cells leave the ground seeds on all sides, sealed or not, so decorations and
        // chests drawn afterwards from the seeds cannot land in a doorway.
        if (grid)
            for (int i = 0; i < marker->ChildCount(); ++i)
                grid->groundSeedDic.erase(TileMapAStar::V3ToV3Int(marker->Child(i)->position()));
        if (auto* exit = marker->GetComponent<RoomExit>()) 未封出口.push_back(exit);
    }
    for (ExitDirection side : sealed) {
        // Done before the marker test, so a sealed side without a marker is still not treated as
        // open.
        std::erase(open, side);
        Entity* marker = Marker(side);
        if (!marker) continue;
        auto* exit = marker->GetComponent<RoomExit>();
        // The signpost put up while the room was cloned is a child too, but no doorway cell:
        // walling its cell as one would undo the wall edge of the doorway's "Out" cell.
        Entity* sign = exit ? exit->指路标示.get() : nullptr;
        for (int i = 0; i < marker->ChildCount(); ++i)
            if (marker->Child(i) != sign) SetWallTile(*marker->Child(i));
        if (exit) {
            exit->已封(true);
            // Sealed exits leave the list collected above, so UnlockPlayerIn does not put up a
            // signpost for them.
            std::erase_if(未封出口, [exit](const Ref<RoomExit>& e) { return e.get() == exit; });
        }
    }
    // Bars only hold the player in while there are enemies; a room without them is finished once
    // its sealed sides are walled.
    if (!hasEnemy) return;

    const Template* bar = biome.lockPlayerInEntity.Get(engine().Service<Templates>());
    if (!bar) {
        Log::Error("room " + RoomName() + ": the biome has no bar template (\"" + biome.lockPlayerInEntity.path() +
                   "\"); the exits stay open");
        return;
    }
    RoomManager* rooms = RoomManager::Instance.get();
    const bool roomOne = rooms && rooms->CurrentRoomIndex == 1;
    for (ExitDirection side : open) {
        Entity* marker = Marker(side);
        if (!marker) continue;
        Entity* b = engine().Service<Templates>().Instantiate(*bar, marker);
        if (!b) continue;
        // The bar was created under the marker, so a zero local position puts it exactly on the
        // doorway.
        b->SetLocalPosition({0, 0});
        Vec2 scale = b->localScale();
        // The bar template fits the Left side unrotated. The other sides turn it, and Down and
        // Right also mirror it along its own y axis; the sign is flipped on the template's scale,
        // so its size is kept.
        switch (side) {
            case ExitDirection::Up: b->SetLocalRotation(-90.f); break;
            case ExitDirection::Down:
                b->SetLocalRotation(90.f);
                b->SetLocalScale({scale.x, -scale.y});
                break;
            case ExitDirection::Right:
                b->SetLocalRotation(180.f);
                b->SetLocalScale({scale.x, -scale.y});
                break;
            default: b->SetLocalRotation(0.f); break;
        }
        // Room 1 can never be left the way it was entered: that bar stays with its marker.
        if (roomOne && side == spawnDirection) continue;
        // Moving the bar under lockPlayerGO ties it to the unlocking; a bar skipped above is not
        // removed by UnlockPlayerIn.
        b->SetParent(lockPlayerGO.get(), true);
    }
}

// Walls up one child of a doorway marker, with the child's name deciding its part: "Collider"
// children are no cells and are skipped, "Out" children also get the wall edge, and the rest
// become plain wall. The grid is told as well, so that walkability follows the tiles.
void RoomTilesManager::SetWallTile(Entity& t) {
    const std::string& name = t.name();
    if (Contains(name, "Collider")) return;
    Vec2i cell = TileMapAStar::V3ToV3Int(t.position());
    if (wallsMap) wallsMap->SetTile(cell, wallsTile.tile);
    const bool isOut = Contains(name, "Out");
    if (isOut) {
        // The same choice as in Init: with an edge tile both the edge and shadow layers take it,
        // without one only the shadow layer is set, using the wall tile.
        if (wallsToGroundTile.tile) {
            if (wallsToGroundMap) wallsToGroundMap->SetTile(cell, wallsToGroundTile.tile);
            if (shadowMap) shadowMap->SetTile(cell, wallsToGroundTile.tile);
        } else if (shadowMap) {
            shadowMap->SetTile(cell, wallsTile.tile);
        }
    }
    if (auto* grid = AStarManager::Instance.get()) grid->WallTileExitSetup(cell, isOut);
}

void RoomTilesManager::UnlockPlayerIn() {
    // Without bars, or on a second call, there may be nothing to destroy; the reset keeps the
    // reference from pointing at the destroyed entity.
    if (lockPlayerGO) scene()->Destroy(lockPlayerGO.get());
    lockPlayerGO.reset();
    // Exits can disappear or be sealed after InitExits collected them, so each is tested again. A
    // GoToRoomIndex of 0 gets no signpost.
    for (auto& exit : 未封出口)
        if (exit && !exit->已封() && exit->GoToRoomIndex != 0) exit->显示指路标示();
}

// Fills the room with one kind of decoration until no candidate cell is left. Each pass draws a
// random cell and a random template, then strikes the cells within the clearances around it, so
// the clearances alone set how dense the result is.
void RoomTilesManager::InitDecoration(MapDecoration& decoration) {
    if (decoration.entities.empty()) return;
    AStarManager* grid = AStarManager::Instance.get();
    if (!grid) return;
    const bool onWalls = decoration.wallsOrGround;
    Tilemap* layer = onWalls ? wallsMap.get() : groundMap.get();
    Entity* parent = layer ? layer->entity() : entity();
    // A reference to the grid's own set, not a copy: cells used here are gone for the next
    // decoration kind and for the chest.
    CellSet& real = onWalls ? grid->wallsSeedDic : grid->groundSeedDic;

    const auto& d = decoration.upDownLeftRightDistance;
    if (!decoration.negativeClearanceLogged && (d[0] < 0 || d[1] < 0 || d[2] < 0 || d[3] < 0)) {
        // A negative clearance would leave the placed cell a candidate and the loop would never end.
        decoration.negativeClearanceLogged = true;
        Log::Error("room " + RoomName() + ": decoration kind \"" + decoration.entities.front().path() +
                   "\" has a negative clearance (" + std::to_string(d[0]) + ", " + std::to_string(d[1]) + ", " +
                   std::to_string(d[2]) + ", " + std::to_string(d[3]) + "); it counts as 0");
    }
    // The four entries are read in the order up, left, right, down. Fractions are cut, so 1.7
    // keeps one cell free and 0.9 none.
    const int up = Clearance(d[0]), left = Clearance(d[1]), right = Clearance(d[2]), down = Clearance(d[3]);

    Templates& templates = engine().Service<Templates>();
    Entity* colliders = nullptr;
    // The candidates are a separate list, because clearance applies only within this kind; another
    // kind may still use the cells struck from it.
    std::vector<Vec2i> candidates = Sorted(real);
    while (!candidates.empty()) {
        Vec2i cell = candidates[size_t(Random::Range(0, int(candidates.size())))];
        const TemplateRef& pick = decoration.entities[size_t(Random::Range(0, int(decoration.entities.size())))];
        Entity* clone = nullptr;
        if (const Template* t = pick.Get(templates)) clone = templates.Instantiate(*t, TileMapAStar::V3IntToV3(cell), parent);

        // With up 1, left 2, right 0 and down 0, a decoration at (4, 7) strikes x 2 to 4 and y 7
        // to 8. As no clearance is below zero, the drawn cell is always struck too, which is what
        // ends the loop.
        std::erase_if(candidates, [&](Vec2i c) {
            return c.x >= cell.x - left && c.x <= cell.x + right && c.y >= cell.y - down && c.y <= cell.y + up;
        });
        // The cell is used up even if the template did not load and nothing was placed.
        real.erase(cell);

        if (clone) {
            auto* collider = clone->GetComponent<Collider2D>();
            // Solid decorations move under the "Colliders" entity, while triggers and those
            // without a collider stay under the tile layer. The entity is looked up at the first
            // solid one, so a kind without any never causes it to be made.
            if (collider && !collider->isTrigger()) {
                if (!colliders) colliders = Colliders();
                clone->SetParent(colliders, true);
            }
        }
    }
}

// Places at most one chest, on a random seed cell whose four direct neighbours are seed cells too.
// Level 4 gets none.
void RoomTilesManager::InitChest(const TemplateRef& chest, bool wallOrGround) {
    if (auto* world = WorldManager::Instance.get(); world && world->CurrentLevel == 4) return;
    AStarManager* grid = AStarManager::Instance.get();
    if (!grid) return;
    Templates& templates = engine().Service<Templates>();
    const Template* t = chest.Get(templates);
    if (!t) return;
    Tilemap* layer = wallOrGround ? wallsMap.get() : groundMap.get();
    Entity* parent = layer ? layer->entity() : entity();

    std::vector<Vec2i> candidates = Sorted(wallOrGround ? grid->wallsSeedDic : grid->groundSeedDic);
    std::unordered_set<Vec2i, Vec2iHash> free(candidates.begin(), candidates.end());
    // A rejected cell stays in the list and may be drawn again, so the number of draws has to be
    // limited; a room where none of them fits goes without a chest.
    for (int draw = 0; draw < kChestDraws && !candidates.empty(); ++draw) {
        size_t i = size_t(Random::Range(0, int(candidates.size())));
        Vec2i c = candidates[i];
        // A chest at (3, 3) needs (3, 4), (3, 2), (2, 3) and (4, 3) in the set; diagonal cells do
        // not matter.
        if (!free.contains({c.x, c.y + 1}) || !free.contains({c.x, c.y - 1}) || !free.contains({c.x - 1, c.y}) ||
            !free.contains({c.x + 1, c.y}))
            continue;
        Entity* box = templates.Instantiate(*t, TileMapAStar::V3IntToV3(c), parent);
        candidates.erase(candidates.begin() + std::ptrdiff_t(i));
        free.erase(c);
        if (box) box->SetParent(Colliders(), true);
        return;
    }
}

void RoomTilesManager::CalculateRoomGridCorner() {
    // The bounds start at zero, so the box always includes cell (0, 0). Walls from (-6, -4) to (7,
    // 5) give the corners (-6, 5) and (7, -4); without wall tiles both corners are (0, 0).
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (wallsMap)
        wallsMap->ForEachTile([&](Vec2i c, const TileBase&, const TileData&) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        });
    leftUpPos = {minX, maxY};
    rightDownPos = {maxX, minY};
}

void RoomTilesManager::ClearWallsToGroundAndShadowMap() {
    if (wallsToGroundMap) wallsToGroundMap->ClearAllTiles();
    if (shadowMap) shadowMap->ClearAllTiles();
}

// Rebuilds the edge and shadow layers from the walls. A wall cell counts as edge if at least one
// of its eight neighbours, diagonals included, has no wall: in a solid block of 3 by 3 the eight
// outer cells do and the middle one does not.
void RoomTilesManager::GenerateWallsToGroundTiles() {
    ClearWallsToGroundAndShadowMap();
    if (!wallsMap) return;
    static constexpr Vec2i kAround[8] = {{0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}};
    std::vector<Vec2i> edges;
    wallsMap->ForEachTile([&](Vec2i c, const TileBase&, const TileData&) {
        for (Vec2i o : kAround)
            if (!wallsMap->HasTile(c + o)) {
                edges.push_back(c);
                // Leaves only the callback for this cell, so a cell with several open sides is
                // listed once.
                return;
            }
    });
    for (Vec2i c : edges) {
        if (!wallsToGroundTile.tile) {
            if (shadowMap) shadowMap->SetTile(c, wallsTile.tile);
        } else {
            if (wallsToGroundMap) wallsToGroundMap->SetTile(c, wallsToGroundTile.tile);
            if (shadowMap) shadowMap->SetTile(c, wallsToGroundTile.tile);
        }
    }
    // Without an edge tile the shadow layer is set to the edge layer's world position. This is an
    // absolute placement, unlike the offset Init adds.
    if (!wallsToGroundTile.tile && shadowMap && wallsToGroundMap)
        shadowMap->entity()->SetPosition(wallsToGroundMap->entity()->position());
}

}  // namespace ff
