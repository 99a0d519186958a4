#pragma once
/// The tile manager on the root of every room template. When the room builder clones a template
/// it asks this component to dress the room in the level's biome, to register the room's cells
/// with the walkability grid, to place the player at the entry side, to wall up the exits that lead
/// nowhere, to bar the open ones while enemies live, to scatter decorations and to place a chest;
/// when the room is cleared it takes the bars away. It lives with its room and owns nothing beyond
/// it: the bars, decorations and chest it places are entities of the room.
///
/// What it expects of a template (a Tiled map under a `TiledMap`, or children made by hand):
/// tile layers "Ground", "Walls", "WallsToGround", "Shadow" and "GroundDecoration"; a child
/// "*PlayerPosition" with the five markers "*Up", "*Down", "*Left", "*Right", "*Center", the four
/// side markers carrying a `RoomExit` and one child per doorway cell ("Out" in the name: the cell
/// takes the wall edge when the doorway is walled up; "Collider": skipped then); a child
/// "Colliders" gathering the room's solid objects on the physics layer "Obstacles".
///
/// At creation it builds a Tiled map on its entity, finds the layers by those names when they were
/// not set, and gives each layer a renderer (the layer's Tiled properties "sortingLayer" and
/// "sortingOrder" place it) and, when the layer's property "solid" is true, a collider on the
/// "Obstacles" layer.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/templates/TemplateRef.h"
#include "world/Biome.h"
#include "world/ExitDirection.h"
#include "world/MapDecoration.h"
#include "world/TileAssetRef.h"

namespace ff {

class Tilemap;
class RoomExit;

class RoomTilesManager : public Component {
public:
    static constexpr const char* kPlayerPosition = "*PlayerPosition";
    static constexpr const char* kColliders = "Colliders";
    static constexpr const char* kLockPlayer = "LockPlayer";
    /// How far the shadow layer is raised in a biome without a wall edge, so the wall shows again
    /// along the wall foot.
    static constexpr float kShadowLift = 0.4f;
    /// Draws of a chest place before the room goes without one.
    static constexpr int kChestDraws = 100;

    Ref<Tilemap> groundMap, wallsMap, wallsToGroundMap, shadowMap, groundDecorationMap;
    /// In the template: the tiles it was painted with; after Init: the biome's.
    TileAssetRef groundTile, wallsTile, wallsToGroundTile, groundDecorationTile;
    /// The room's corner cells: smallest x with largest y, and largest x with smallest y.
    Vec2i leftUpPos, rightDownPos;

    Ref<Entity> player;
    Ref<Entity> playerPosition;
    /// The marker the player was placed at last.
    Ref<Entity> spawnTransform;
    /// Holds the bars that go when the room is cleared.
    Ref<Entity> lockPlayerGO;
    ExitDirection spawnDirection = ExitDirection::Center;
    /// The exits that are not walled up.
    std::vector<Ref<RoomExit>> 未封出口;

    void Awake() override;

    /// Dresses the room in `biome` and builds the walkability grid from its layers. A tile the
    /// biome lacks (art not there) leaves the template's tile in place, logged once.
    void Init(Biome& biome);
    /// Puts the player one unit inside the room from the marker of `entry` (at the centre marker
    /// for Center); without a player yet, the marker's checkpoint becomes the level's spawn point.
    /// The cells under the marker take no spawns.
    void InitPlayer(ExitDirection entry);
    /// Walls up the `sealed` sides and, with enemies, bars the open ones. Room 1's bar on its entry
    /// side stays for good.
    void InitExits(const std::vector<ExitDirection>& sealed, const Biome& biome, bool hasEnemy);
    /// Walls up the doorway cell under marker child `t`.
    void SetWallTile(Entity& t);
    /// Scatters one decoration kind over its candidate cells at the spacing its clearances allow.
    void InitDecoration(MapDecoration& decoration);
    /// Places the chest on a candidate cell whose four neighbours are candidates too; none on
    /// level 4, none if 100 draws find no such cell.
    void InitChest(const TemplateRef& chest, bool wallOrGround);
    /// Takes the bars away and shows the signposts of the exits that lead somewhere.
    void UnlockPlayerIn();

    /// The marker of a side under "*PlayerPosition", or null.
    Entity* Marker(ExitDirection side) const;
    Entity* Colliders();

    // Authoring: run while a template is made; the results are stored in it.
    /// Corners from the cells holding walls, starting all four bounds at 0.
    void CalculateRoomGridCorner();
    /// The edge (or, without an edge tile, the shadow) along every wall cell that has a non-wall
    /// neighbour.
    void GenerateWallsToGroundTiles();
    void ClearWallsToGroundAndShadowMap();

private:
    void FindLayers();
    void PrepareLayers();
    std::string RoomName() const;
};

}  // namespace ff
