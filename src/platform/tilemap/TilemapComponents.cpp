/*
 * Gives the tilemap module's components a JSON form and registers them. A tilemap's cells travel
 * as one value: ContentOf copies them out of a live map, the codec turns them into a palette of
 * tile names plus cells that index it, and SetContent loads a value back into a map. Reading needs
 * the template service, since names are resolved to tiles through TileAssets; writing needs only
 * the value itself.
 */
#include "platform/tilemap/TilemapComponents.h"

#include <vector>

#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledMap.h"
#include "platform/tilemap/TiledObject.h"
#include "platform/tilemap/Tilemap.h"

namespace ff {

/// A tilemap's cells as one field value.
struct TilemapContent {
    // Holds shared handles, so the tiles outlive the map they were copied from. Write dereferences
    // each one, so no entry may carry a null tile.
    std::vector<Tilemap::TileChange> cells;
};

template <>
struct FieldCodec<TilemapContent> {
    static bool Read(const Json& j, TilemapContent& out, FieldReader& r) {
        if (!j.is_object()) return r.Fail("expected {\"palette\": [...], \"cells\": [...]}");
        if (!r.templates()) return r.Fail("tiles can only be read by the template service");
        TileAssets& assets = r.templates()->engine().Service<TileAssets>();
        std::vector<TilePtr> palette;
        if (auto p = j.find("palette"); p != j.end()) {
            auto s = r.At("palette");
            if (!p->is_array()) return r.Fail("expected an array of tile asset paths");
            for (size_t i = 0; i < p->size(); ++i) {
                auto si = r.At(i);
                if (!(*p)[i].is_string()) return r.Fail("expected a tile asset path");
                TilePtr t = assets.Get((*p)[i].get<std::string>());
                if (!t) return r.Fail("tile \"" + (*p)[i].get<std::string>() + "\" is no tile asset");
                palette.push_back(std::move(t));
            }
        }
        // Cleared only once the palette has been resolved: a bad palette leaves the caller's value
        // as it was, while a bad cell leaves the cells read before it.
        out.cells.clear();
        if (auto c = j.find("cells"); c != j.end()) {
            auto s = r.At("cells");
            if (!c->is_array()) return r.Fail("expected an array of [x, y, tile] cells");
            for (size_t i = 0; i < c->size(); ++i) {
                auto si = r.At(i);
                const Json& e = (*c)[i];
                if (!e.is_array() || e.size() < 3 || e.size() > 4) return r.Fail("expected [x, y, tile] or [x, y, tile, transform]");
                for (const Json& n : e)
                    if (!n.is_number_integer()) return r.Fail("expected integers");
                // The palette is read before the cells whatever the key order, so the index can be
                // checked here. With no palette, even index 0 fails.
                int index = e[2].get<int>();
                if (index < 0 || size_t(index) >= palette.size()) return r.Fail("tile index out of the palette");
                int code = e.size() == 4 ? e[3].get<int>() : 0;
                if (code < 0 || code > 7) return r.Fail("transform must be 0..7 (4 * flipX + quarter turns)");
                // The 4 is the mirror and the low two bits are the quarter turns: 6 gives flipX
                // with two turns, 3 gives three turns unmirrored.
                out.cells.push_back({{e[0].get<int>(), e[1].get<int>()}, palette[size_t(index)],
                                     TileTransform{code >= 4, false, code & 3}});
            }
        }
        return true;
    }

    static Json Write(const TilemapContent& v, FieldWriter&) {
        Json palette = Json::array(), cells = Json::array();
        // Tiles are told apart by pointer and numbered by first appearance, so cells holding A, B,
        // A get indexes 0, 1, 0. The search is linear in the number of distinct tiles.
        std::vector<const TileBase*> seen;
        for (const auto& ch : v.cells) {
            size_t index = 0;
            while (index < seen.size() && seen[index] != ch.tile.get()) ++index;
            if (index == seen.size()) {
                seen.push_back(ch.tile.get());
                palette.push_back(ch.tile->name());
            }
            Json cell = Json::array({ch.cell.x, ch.cell.y, int(index)});
            // The format has no code for flipY. A flipY alone equals flipX with two quarter turns,
            // so it is written as 6; an identity is left out and reads back as 0.
            TileTransform t = TileTransform::FromMatrix(ch.transform.ToMatrix());  // canonical: flipX only
            if (!t.IsIdentity()) cell.push_back((t.flipX ? 4 : 0) + t.quarterTurns);
            cells.push_back(std::move(cell));
        }
        return Json{{"palette", std::move(palette)}, {"cells", std::move(cells)}};
    }
};

template <>
struct FieldCodec<TiledProperties> {
    static bool Read(const Json& j, TiledProperties& out, FieldReader& r) {
        if (!j.is_object()) return r.Fail("expected an object of name: value");
        // Filled aside and moved out at the end, so a failed read leaves the caller's properties
        // untouched.
        TiledProperties props;
        // Values are kept as text with a type name: 3 becomes "3" of type int, 2.5 becomes "2.5"
        // of type float. The integer test must come before the general number test, which accepts
        // integers too.
        for (auto& [name, v] : j.items()) {
            auto s = r.At(name);
            if (v.is_string()) props.Set(name, v.get<std::string>());
            else if (v.is_boolean()) props.Set(name, v.get<bool>() ? "true" : "false", "bool");
            else if (v.is_number_integer()) props.Set(name, v.dump(), "int");
            else if (v.is_number()) props.Set(name, v.dump(), "float");
            else if (v.is_object() && v.contains("value") && v["value"].is_string())
                props.Set(name, v["value"].get<std::string>(),
                          v.contains("type") && v["type"].is_string() ? v["type"].get<std::string>() : "string");
            else return r.Fail("expected a text, number, true/false or {\"value\", \"type\"}");
        }
        out = std::move(props);
        return true;
    }
    // Only strings are written bare. A true that was read as a plain boolean comes back as an
    // object with value "true" and type "bool", which Read turns into the same property.
    static Json Write(const TiledProperties& v, FieldWriter&) {
        Json out = Json::object();
        for (const auto& [name, value] : v.values()) {
            if (value.type == "string") out[name] = value.text;
            else out[name] = Json{{"value", value.text}, {"type", value.type}};
        }
        return out;
    }
};

namespace {

TilemapContent ContentOf(const Tilemap& map) {
    TilemapContent c;
    c.cells.reserve(size_t(map.tileCount()));
    // The callback gets a bare reference to the tile, so the shared handle and the cell's own
    // transform are fetched by cell.
    map.ForEachTile([&](Vec2i cell, const TileBase&, const TileData&) {
        c.cells.push_back({cell, map.GetTilePtr(cell), map.GetTransform(cell)});
    });
    return c;
}

// The map is emptied first because SetTiles touches only the cells it is given; old tiles
// elsewhere would otherwise stay.
void SetContent(Tilemap& map, TilemapContent c) {
    map.ClearAllTiles();
    map.SetTiles(c.cells);
}

}  // namespace

void RegisterTilemapComponents(ComponentRegistry& reg) {
    reg.Enum<TileColliderType>("TileColliderType")
        .Value("None", TileColliderType::None)
        .Value("Grid", TileColliderType::Grid);
    reg.Enum<TiledShape>("TiledShape")
        .Value("Rectangle", TiledShape::Rectangle)
        .Value("Ellipse", TiledShape::Ellipse)
        .Value("Point", TiledShape::Point)
        .Value("Polygon", TiledShape::Polygon)
        .Value("Polyline", TiledShape::Polyline)
        .Value("Text", TiledShape::Text)
        .Value("Tile", TiledShape::Tile);
    reg.Enum<TiledKind>("TiledKind")
        .Value("Object", TiledKind::Object)
        .Value("TileLayer", TiledKind::TileLayer)
        .Value("ObjectLayer", TiledKind::ObjectLayer)
        .Value("GroupLayer", TiledKind::GroupLayer)
        .Value("ImageLayer", TiledKind::ImageLayer)
        .Value("Map", TiledKind::Map);

    // The tint is bound straight to its member, but the cells sit in private chunks, so "tiles"
    // goes through the two functions above.
    reg.Add<Tilemap>("Tilemap")
        .Field("color", &Tilemap::color)
        .Property("tiles", &ContentOf, &SetContent);
    reg.Add<TiledObject>("TiledObject")
        .Field("kind", &TiledObject::kind)
        .Field("tiledId", &TiledObject::tiledId)
        .Field("type", &TiledObject::type)
        .Field("shape", &TiledObject::shape)
        .Field("size", &TiledObject::size)
        .Field("points", &TiledObject::points)
        .Field("tile", &TiledObject::tile)
        .Field("properties", &TiledObject::properties);
    reg.Add<TiledMap>("TiledMap").Field("map", &TiledMap::map).Field("built", &TiledMap::built);
}

}  // namespace ff
