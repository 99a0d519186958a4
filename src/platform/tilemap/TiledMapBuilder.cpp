/*
 * Turns a map definition into entities in two passes. The first walks the layers depth first: each
 * becomes an entity, tile cells are resolved through TileFor, and objects are built and added to
 * one list shared by the whole walk. The second uses that list to move objects under the parents
 * they name, which may sit in another layer or come later in the map. On the way, pixels with y
 * down become tile units with y up.
 */
#include "platform/tilemap/TiledMapBuilder.h"

#include <map>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledObject.h"
#include "platform/tilemap/Tilemap.h"

namespace ff {

namespace {

// Tiled mirrors diagonally first, then horizontally, then vertically, in its y-down image space.
// In our y-up space the diagonal mirror is the anti-diagonal one.
TileTransform FlipsOf(uint32_t gid) {
    // Mirrors do not commute, so the order of these steps matters. With the diagonal and
    // horizontal bits set, (x, y) goes to (-y, -x) and then to (y, -x), a quarter turn clockwise.
    TileTransform t;
    if (gid & tiled_gid::kFlipDiagonal) t = TileTransform::FromMatrix({0, -1, -1, 0});
    if (gid & tiled_gid::kFlipHorizontal) t = TileTransform::Compose({true, false, 0}, t);
    if (gid & tiled_gid::kFlipVertical) t = TileTransform::Compose({false, true, 0}, t);
    return t;
}

TiledKind KindOf(TiledLayerKind k) {
    switch (k) {
        case TiledLayerKind::Tiles: return TiledKind::TileLayer;
        case TiledLayerKind::Objects: return TiledKind::ObjectLayer;
        case TiledLayerKind::Group: return TiledKind::GroupLayer;
        default: return TiledKind::ImageLayer;
    }
}

}  // namespace

TiledMapBuilder::TiledMapBuilder(const TiledMapDef& map, TileAssets& tiles, Templates* templates)
    : map_(map), tiles_(tiles), templates_(templates) {}

// For positions: with 16-pixel tiles and 10 rows, (32, 40) becomes (2, 10 - 2.5) = (2, 7.5).
Vec2 TiledMapBuilder::ToWorld(Vec2 p) const {
    return {p.x / float(map_.tileWidth), float(map_.height) - p.y / float(map_.tileHeight)};
}

// For differences between points, so the map height stays out and y only changes sign: with
// 16-pixel tiles, (8, 8) becomes (0.5, -0.5).
Vec2 TiledMapBuilder::ToWorldOffset(Vec2 p) const {
    return {p.x / float(map_.tileWidth), -p.y / float(map_.tileHeight)};
}

TilePtr TiledMapBuilder::TileFor(uint32_t rawGid) {
    uint32_t gid = rawGid & tiled_gid::kIdMask;
    if (auto it = resolved_.find(gid); it != resolved_.end()) return it->second;
    TilePtr tile;
    const TiledTileset* ts = map_.TilesetOf(gid);
    if (ts) {
        // Ids inside a tileset count from 0: with firstGid 101, gid 105 is tile 4.
        int id = int(gid - ts->firstGid);
        auto t = ts->tiles.find(id);
        const TiledProperties* props = t != ts->tiles.end() ? &t->second.properties : nullptr;
        std::string where = "Tiled map " + map_.file + ": tileset \"" + ts->name + "\" tile " + std::to_string(id);
        if (props && props->Has("tile")) {
            const std::string& path = props->GetString("tile");
            tile = tiles_.Get(path);
            if (!tile) Log::Error(where + ": tile asset \"" + path + "\" does not load; its cells stay empty");
        } else {
            std::string path = ts->name + "/" + std::to_string(id);
            tile = tiles_.TryGet(path);
            if (!tile) {
                TileData d;
                if (props) {
                    d.sprite = props->GetString("sprite");
                    if (props->GetString("collider") == "Grid") d.colliderType = TileColliderType::Grid;
                }
                Log::Warning(where + ": no tile asset \"" + path + "\" and no \"tile\" property; made a plain tile" +
                             (d.sprite.empty() ? " that shows nothing" : " showing \"" + d.sprite + "\""));
                tile = std::make_shared<const Tile>(path, std::move(d));
                tiles_.Add(tile);  // so clones of the built map find it by name
            }
        }
    }
    // A null result is stored too, so an unresolvable id is reported once and not again for every
    // cell that uses it.
    resolved_[gid] = tile;
    return tile;
}

Entity* TiledMapBuilder::Instantiate(Scene& scene, Entity* parent) {
    Entity* root = scene.CreateEntity(map_.name, parent);
    BuildInto(*root);
    return root;
}

void TiledMapBuilder::BuildInto(Entity& root) {
    // A root that already has a TiledObject keeps it as it is; the map's properties are then not
    // copied.
    if (!root.GetComponent<TiledObject>()) {
        auto* info = root.AddComponent<TiledObject>();
        info->kind = TiledKind::Map;
        info->properties = map_.properties;
    }
    std::vector<std::pair<const TiledObjectDef*, Entity*>> objects;
    for (const TiledLayerDef& layer : map_.layers) BuildLayer(layer, root, objects);

    // Objects that name a parent object move under it once every object exists.
    std::map<int, Entity*> byId;
    // For a repeated name the first object wins, for a repeated id the last. Names are those of
    // the map file, so the made-up "Object 7" of an unnamed object is not found here.
    std::map<std::string, Entity*, std::less<>> byName;
    for (auto& [def, e] : objects) {
        byId[def->id] = e;
        byName.emplace(def->name, e);
    }
    for (auto& [def, e] : objects) {
        if (!def->properties.Has("parent")) continue;
        const std::string& ref = def->properties.GetString("parent");
        Entity* target = nullptr;
        if (def->properties.TypeOf("parent") == "object") {
            auto it = byId.find(def->properties.GetInt("parent", -1));
            target = it == byId.end() ? nullptr : it->second;
        } else if (auto it = byName.find(ref); it != byName.end()) {
            target = it->second;
        }
        std::string where = "Tiled map " + map_.file + ": object " + std::to_string(def->id);
        // Tested against the hierarchy as moved so far, which stops cycles: if A names B and B
        // names A, A goes under B first and B's request is then refused.
        if (!target) Log::Error(where + ": parent \"" + ref + "\" is no object of the map");
        else if (target == e || target->IsChildOf(e)) Log::Error(where + ": parent \"" + ref + "\" is the object itself or inside it");
        else e->SetParent(target, true);
    }
}

void TiledMapBuilder::BuildLayer(const TiledLayerDef& layer, Entity& parent,
                                 std::vector<std::pair<const TiledObjectDef*, Entity*>>& objects) {
    Scene& scene = *parent.scene();
    Entity* e = scene.CreateEntity(layer.name, &parent);
    e->SetLocalPosition(ToWorldOffset(layer.offset));
    auto* info = e->AddComponent<TiledObject>();
    info->kind = KindOf(layer.kind);
    info->tiledId = layer.id;
    info->type = layer.type;
    info->properties = layer.properties;

    switch (layer.kind) {
        case TiledLayerKind::Tiles: {
            auto* map = e->AddComponent<Tilemap>();
            map->color = layer.tint;
            map->color.a *= layer.opacity;
            std::vector<Tilemap::TileChange> changes;
            changes.reserve(layer.cells.size());
            for (const TiledCell& c : layer.cells) {
                TilePtr tile = TileFor(c.gid);
                // With 10 rows, row 0 becomes y = 9 and row 9 becomes y = 0. The flips come from
                // the raw gid because TileFor masks them off.
                if (tile) changes.push_back({{c.x, map_.height - 1 - c.row}, std::move(tile), FlipsOf(c.gid)});
            }
            map->SetTiles(changes);
            break;
        }
        case TiledLayerKind::Objects:
            for (const TiledObjectDef& o : layer.objects)
                if (Entity* oe = BuildObject(o, *e)) objects.emplace_back(&o, oe);
            break;
        case TiledLayerKind::Group:
            // Nested layers sit under this entity, so group offsets add up, and their objects join
            // the same list for the parent pass.
            for (const TiledLayerDef& sub : layer.layers) BuildLayer(sub, *e, objects);
            break;
        case TiledLayerKind::Image: break;
    }
    if (!layer.visible) e->SetActive(false);
}

Entity* TiledMapBuilder::BuildObject(const TiledObjectDef& o, Entity& layer) {
    const float tw = float(map_.tileWidth), th = float(map_.tileHeight);
    Vec2 origin = ToWorld({o.x, o.y});
    Vec2 size{o.width / tw, o.height / th};
    Vec2 local = origin;
    // The entity goes to the shape's centre, but Tiled places and turns a shape by its corner, so
    // the half size is rotated before it is added. With 16-pixel tiles and 10 rows, a 32 x 16
    // rectangle at (16, 16) has origin (1, 9) and size (2, 1): its centre is (2, 8.5) unrotated
    // and (0.5, 8) at rotation 90. Angles are negated because turning y around reverses the sense
    // of rotation.
    switch (o.shape) {
        case TiledShape::Point:
        case TiledShape::Polygon:
        // These stay at the origin, which the points of a polygon or polyline are relative to.
        case TiledShape::Polyline: break;
        // A tile object's origin is its bottom-left corner, every other shape's its top-left one.
        case TiledShape::Tile: local = origin + Vec2{size.x / 2, size.y / 2}.Rotated(-o.rotation); break;
        default: local = origin + Vec2{size.x / 2, -size.y / 2}.Rotated(-o.rotation); break;
    }
    std::string name = !o.name.empty() ? o.name : "Object " + std::to_string(o.id);

    // Shared by template clones and plain entities, so both get the same name, pose and
    // TiledObject. It captures locals by reference and must not be kept beyond this call.
    auto fill = [&](Entity& e) {
        e.SetName(name);
        e.SetLocalPosition(local);
        e.SetLocalRotation(-o.rotation);
        auto* info = e.AddComponent<TiledObject>();
        info->kind = TiledKind::Object;
        info->tiledId = o.id;
        info->type = o.type;
        info->shape = o.shape;
        info->size = size;
        info->properties = o.properties;
        for (Vec2 p : o.points) info->points.push_back({p.x / tw, -p.y / th});
        if (o.gid)
            if (TilePtr t = TileFor(o.gid)) info->tile = t->name();
    };

    Entity* e = nullptr;
    if (o.properties.Has("template")) {
        const std::string& path = o.properties.GetString("template");
        if (!templates_) {
            Log::Warning("Tiled map " + map_.file + ": object " + std::to_string(o.id) + " names template \"" + path +
                         "\", but no template service is at hand; made a plain entity");
        } else {
            Templates::Options opt;
            opt.parent = &layer;
            opt.configure = fill;
            e = templates_->Instantiate(path, opt);
            if (!e)
                Log::Error("Tiled map " + map_.file + ": object " + std::to_string(o.id) + ": template \"" + path +
                           "\" does not load; made a plain entity");
        }
    }
    // Also reached when the template could not be cloned, so the object still gets an entity that
    // others can name as parent.
    if (!e) {
        e = layer.scene()->CreateEntity(name, &layer);
        fill(*e);
    }
    if (!o.visible) e->SetActive(false);
    return e;
}

}  // namespace ff
