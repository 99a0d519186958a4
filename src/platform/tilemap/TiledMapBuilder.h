#pragma once
/// Turns a Tiled map definition into entities. The map's root holds one child per layer, named as
/// the layer and in Tiled's order: a tile layer gets a `Tilemap`, an object layer one child per
/// object, a group layer its layers nested; every layer and object gets a `TiledObject` with its
/// class and properties. Hidden layers and objects are built inactive.
///
/// Units and axes: one map tile (tilewidth x tileheight pixels) is one world unit. Tiled's y axis
/// points down and ours up, so in a map of H rows Tiled's row r is cell y = H-1-r (column c is
/// x = c), and a Tiled pixel point (px, py) is world (px / tilewidth, H - py / tileheight). The
/// map thus covers (0, 0)-(W, H) with Tiled's top-left corner at (0, H).
///
/// Tiles: a tileset tile with a custom property "tile" uses the tile asset of that resource path;
/// otherwise the asset "<tileset name>/<tile id>" if one exists; otherwise a plain tile is made
/// from the tileset tile's properties "sprite" and "collider" ("Grid" or "None"), with a warning.
/// Flip bits become the cell's transform.
///
/// Objects: an object with a property "template" is a clone of that template (named as the object);
/// one with a property "parent" (an object reference, or an object's name) is moved under that
/// object, keeping its world pose.
///
/// The builder remembers which tile each tile id resolved to, so keep one per map definition.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tilemap/TiledMapDef.h"
#include "platform/tilemap/TileBase.h"

namespace ff {

class Entity;
class Scene;
class Templates;
class TileAssets;

class TiledMapBuilder {
public:
    /// `templates` may be null: objects' "template" properties are then ignored with a warning.
    TiledMapBuilder(const TiledMapDef& map, TileAssets& tiles, Templates* templates);

    /// A new entity named as the map under `parent` (null: a root of `scene`), holding the layers.
    Entity* Instantiate(Scene& scene, Entity* parent = nullptr);
    /// Builds the layers as children of `root` and gives it the map's properties.
    void BuildInto(Entity& root);

    /// The tile a global tile id stands for (flip bits ignored); null if it cannot be resolved.
    TilePtr TileFor(uint32_t gid);

private:
    void BuildLayer(const TiledLayerDef& layer, Entity& parent,
                    std::vector<std::pair<const TiledObjectDef*, Entity*>>& objects);
    Entity* BuildObject(const TiledObjectDef& o, Entity& layer);
    Vec2 ToWorld(Vec2 tiledPixels) const;
    Vec2 ToWorldOffset(Vec2 tiledPixels) const;

    const TiledMapDef& map_;
    TileAssets& tiles_;
    Templates* templates_;
    std::unordered_map<uint32_t, TilePtr> resolved_;  // by gid without flip bits; null: unresolvable
};

}  // namespace ff
