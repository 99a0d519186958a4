// The TMJ / TSJ (JSON) side of the Tiled reader.
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/JsonParser.h"
#include "platform/core/Log.h"
#include "platform/tilemap/TileJson.h"
#include "platform/tilemap/TiledFormat.h"

namespace ff::tiled_format {

namespace {

using Json = nlohmann::json;

// An explicit null counts as absent, and so does any key looked up in a value that is not an
// object. The pointer refers into `j` and lasts only as long as it does.
const Json* Member(const Json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// The fallback is for a missing key only; a value of the wrong kind throws. A number written with
// a fraction, such as 3.0, is refused too.
int Int(const Json& j, const char* key, const std::string& where, int fallback = 0) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_number_integer()) Fail(where + ": \"" + key + "\" must be an integer");
    return v->get<int>();
}

// Reads the full unsigned 32-bit range, because Tiled keeps flip flags in the top bits of an id:
// 2147483649 is tile 1 mirrored, and would not fit an int. A missing key gives 0, the empty id.
uint32_t Gid(const Json& j, const char* key, const std::string& where) {
    const Json* v = Member(j, key);
    if (!v) return 0;
    if (!v->is_number_unsigned() && !(v->is_number_integer() && v->get<int64_t>() >= 0))
        Fail(where + ": \"" + key + "\" must be a tile id");
    uint64_t g = v->get<uint64_t>();
    if (g > 0xFFFFFFFFull) Fail(where + ": \"" + key + "\" is out of range");
    return uint32_t(g);
}

float Float(const Json& j, const char* key, const std::string& where, float fallback = 0) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where + ": \"" + key + "\" must be a number");
    double d = v->get<double>();
    // Written as a negated <= so that NaN, which fails any such comparison, is refused as well.
    // The test is made on the double, before it is narrowed.
    if (!(std::fabs(d) <= kMaxNumber)) Fail(where + ": \"" + key + "\" is out of range");
    return float(d);
}

bool Bool(const Json& j, const char* key, const std::string& where, bool fallback) {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(where + ": \"" + key + "\" must be true or false");
    return v->get<bool>();
}

std::string Str(const Json& j, const char* key, const std::string& where, const char* fallback = "") {
    const Json* v = Member(j, key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(where + ": \"" + key + "\" must be a text");
    return v->get<std::string>();
}

// Tiled has used both keys for the same thing. "class" wins whenever it is present, even if it
// holds an empty text.
std::string TypeOf(const Json& j, const std::string& where) {
    return Member(j, "class") ? Str(j, "class", where) : Str(j, "type", where);
}

// Numbers as TMX writes them: whole numbers without a fraction.
std::string NumberText(const Json& v) {
    // Integers are printed directly, so large ones do not lose digits by passing through a double.
    if (v.is_number_integer()) return v.dump();
    double d = v.get<double>();
    // 3.0 becomes "3". Below 1e15 a double holds whole numbers exactly and the cast to int64_t
    // cannot overflow.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
    char buf[64];
    // Gives the shortest text that reads back as the same double, with a point whatever the
    // locale: 2.5 becomes "2.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, end);
}

// Turns nested members into dotted names: a property "enemy" holding {"stats": {"hp": 5}} becomes
// "enemy.stats.hp" = "5" of type "int". Types are taken from the JSON values, as members carry
// none of their own here. Arrays and nulls are passed over. `prefix` must end in a dot, which the
// depth message cuts off again.
void FlattenClass(const Json& members, TiledProperties& out, const std::string& prefix, int depth = 0) {
    if (depth > kMaxPropertyDepth)
        Fail("property \"" + prefix.substr(0, prefix.size() - 1) + "\": class properties nest deeper than " +
             std::to_string(kMaxPropertyDepth));
    for (auto& [k, v] : members.items()) {
        std::string name = prefix + k;
        if (v.is_object()) FlattenClass(v, out, name + ".", depth + 1);
        else if (v.is_boolean()) out.Set(name, v.get<bool>() ? "true" : "false", "bool");
        else if (v.is_number_integer()) out.Set(name, NumberText(v), "int");
        else if (v.is_number()) out.Set(name, NumberText(v), "float");
        else if (v.is_string()) out.Set(name, v.get<std::string>(), "string");
    }
}

// Properties are stored as text with a type name beside them, whatever kind of JSON value they
// came from. A missing list is fine and adds nothing.
void ReadProperties(const Json& owner, TiledProperties& out, const std::string& where) {
    const Json* props = Member(owner, "properties");
    if (!props) return;
    if (!props->is_array()) Fail(where + ": \"properties\" must be an array");
    for (const Json& p : *props) {
        if (!p.is_object()) Fail(where + ": a property must be an object");
        std::string name = Str(p, "name", where);
        std::string type = Str(p, "type", where, "string");
        const Json* v = Member(p, "value");
        // A class leaves no entry under its own name, only its members; one without an object as
        // its value adds nothing.
        if (type == "class") {
            if (v && v->is_object()) FlattenClass(*v, out, name + ".");
            continue;
        }
        std::string text;
        // A missing or null value becomes an empty text, so the property still exists under its
        // name.
        if (!v) text = "";
        else if (v->is_string()) text = v->get<std::string>();
        else if (v->is_boolean()) text = v->get<bool>() ? "true" : "false";
        else if (v->is_number()) text = NumberText(*v);
        else Fail(where + ": property \"" + name + "\" has a value of no known kind");
        // The declared type is kept, not the JSON one: a "float" property written as 3 is stored
        // as "3" of type "float".
        out.Set(std::move(name), std::move(text), std::move(type));
    }
}

// Serves both external files and tilesets embedded in a map. It does not touch firstGid, which the
// map assigns and the caller has to supply.
void ReadTilesetBody(const Json& j, TiledTileset& ts, const std::string& where) {
    if (!j.is_object()) Fail(where + ": a tileset must be an object");
    ts.name = Str(j, "name", where);
    ts.tileWidth = Int(j, "tilewidth", where);
    ts.tileHeight = Int(j, "tileheight", where);
    ts.tileCount = Int(j, "tilecount", where);
    ts.columns = Int(j, "columns", where);
    ts.image = Str(j, "image", where);
    ReadProperties(j, ts.properties, where);
    if (const Json* tiles = Member(j, "tiles")) {
        if (!tiles->is_array()) Fail(where + ": \"tiles\" must be an array");
        for (const Json& t : *tiles) {
            TiledTilesetTile tile;
            tile.id = Int(t, "id", where);
            std::string at = where + ", tile " + std::to_string(tile.id);
            tile.type = TypeOf(t, at);
            ReadProperties(t, tile.properties, at);
            // Keyed by the id local to the tileset, not the map-wide one. A repeated id replaces
            // the earlier entry.
            ts.tiles[tile.id] = std::move(tile);
        }
    }
}

// `expected` matters only for base64, where it bounds the unpacking. A plain array is returned at
// whatever length it has, and AppendCells is given the block's size alongside it.
std::vector<uint32_t> DecodeData(const Json& data, const std::string& encoding, const std::string& compression,
                                 size_t expected, const std::string& where) {
    if (encoding == "base64") {
        if (!data.is_string()) Fail(where + ": base64 \"data\" must be a text");
        return ParseBase64(data.get<std::string>(), compression, expected, where);
    }
    if (encoding != "csv") Fail(where + ": unknown encoding \"" + encoding + "\"");
    if (!data.is_array()) Fail(where + ": \"data\" must be an array of tile ids");
    std::vector<uint32_t> out;
    out.reserve(data.size());
    for (const Json& v : data) {
        // Flip flags make large ids normal, so 4294967295 still passes while 4294967296 and -1 are
        // refused.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<uint64_t>() > 0xFFFFFFFFull)
            Fail(where + ": \"data\" must hold tile ids");
        out.push_back(uint32_t(v.get<uint64_t>()));
    }
    return out;
}

// The block's size and place are checked before its data is decoded, so the data cannot be asked
// to fill more than a room.
void ReadBlock(const Json& data, TiledLayerDef& layer, const std::string& encoding, const std::string& compression,
               int x0, int row0, int width, int height, const std::string& where) {
    CheckBlock(x0, row0, width, height, where);
    // Relies on CheckBlock having run, since a negative side would turn into a huge count here.
    // Widening before the product keeps it out of int: a 16 x 16 chunk expects 256 ids.
    size_t expected = size_t(width) * size_t(height);
    AppendCells(layer.cells, DecodeData(data, encoding, compression, expected, where), x0, row0, width, height,
                where);
}

void ReadTileLayer(const Json& j, TiledLayerDef& layer, const std::string& where) {
    std::string encoding = Str(j, "encoding", where, "csv"), compression = Str(j, "compression", where);
    // The presence of "chunks" decides how the layer is read, not the map's "infinite" flag.
    // Chunks share the layer's encoding and compression, and add their cells to the same list at
    // their own positions.
    if (const Json* chunks = Member(j, "chunks")) {
        if (!chunks->is_array()) Fail(where + ": \"chunks\" must be an array");
        for (const Json& c : *chunks) {
            if (!c.is_object()) Fail(where + ": a chunk must be an object");
            const Json* data = Member(c, "data");
            if (!data) Fail(where + ": a chunk has no \"data\"");
            ReadBlock(*data, layer, encoding, compression, Int(c, "x", where), Int(c, "y", where),
                      Int(c, "width", where), Int(c, "height", where), where);
        }
        return;
    }
    const Json* data = Member(j, "data");
    // A tile layer without data is accepted as an empty one.
    if (!data) return;
    ReadBlock(*data, layer, encoding, compression, 0, 0, Int(j, "width", where), Int(j, "height", where), where);
}

// The points are kept as written, which in Tiled means relative to the object's position.
std::vector<Vec2> ReadPoints(const Json& list, const std::string& where) {
    if (!list.is_array()) Fail(where + ": a point list must be an array");
    std::vector<Vec2> out;
    for (const Json& p : list) out.push_back({Float(p, "x", where), Float(p, "y", where)});
    return out;
}

void ReadObject(const std::string& file, const Json& j, TiledObjectDef& o, const std::string& layerWhere) {
    if (!j.is_object()) Fail(layerWhere + ": an object must be an object");
    // Read first so that later messages can name the object.
    o.id = Int(j, "id", layerWhere);
    std::string where = layerWhere + ", object " + std::to_string(o.id);
    // A template only earns a warning, so one such object does not cost the whole map.
    if (Member(j, "template"))
        Log::Warning("Tiled map " + file + ": " + where + " uses object template \"" + Str(j, "template", where) +
                     "\", which is not read; the object keeps only its own attributes");
    o.name = Str(j, "name", where);
    o.type = TypeOf(j, where);
    o.x = Float(j, "x", where);
    o.y = Float(j, "y", where);
    o.width = Float(j, "width", where);
    o.height = Float(j, "height", where);
    o.rotation = Float(j, "rotation", where);
    o.gid = Gid(j, "gid", where);
    o.visible = Bool(j, "visible", where, true);
    // The shape tests run in order and a later match replaces an earlier one: an object with both
    // a gid and a polygon ends up as a polygon, though its gid stays set. If none matches, the
    // shape keeps the default of TiledObjectDef.
    if (o.gid) o.shape = TiledShape::Tile;
    // "ellipse" and "point" must be true to count, while "text", "polygon" and "polyline" count by
    // being present.
    if (Bool(j, "ellipse", where, false)) o.shape = TiledShape::Ellipse;
    if (Bool(j, "point", where, false)) o.shape = TiledShape::Point;
    if (Member(j, "text")) o.shape = TiledShape::Text;
    if (const Json* p = Member(j, "polygon")) {
        o.shape = TiledShape::Polygon;
        o.points = ReadPoints(*p, where);
    }
    if (const Json* p = Member(j, "polyline")) {
        o.shape = TiledShape::Polyline;
        o.points = ReadPoints(*p, where);
    }
    ReadProperties(j, o.properties, where);
}

// Appends the layers in file order and calls itself for groups, so the result is a tree like the
// file's. The depth limit bounds the recursion: depths 0 to 32 are read, 33 is refused.
void ReadLayers(const std::string& file, const Json& list, std::vector<TiledLayerDef>& out, int depth = 0) {
    if (depth > kMaxLayerDepth) Fail("group layers nest deeper than " + std::to_string(kMaxLayerDepth));
    if (!list.is_array()) Fail("\"layers\" must be an array");
    for (const Json& j : list) {
        if (!j.is_object()) Fail("a layer must be an object");
        TiledLayerDef layer;
        layer.name = Str(j, "name", "a layer");
        std::string where = "layer \"" + layer.name + "\"";
        // A missing "type" gives an empty text, which falls through to the unknown type error
        // below.
        std::string type = Str(j, "type", where);
        if (type == "tilelayer") layer.kind = TiledLayerKind::Tiles;
        else if (type == "objectgroup") layer.kind = TiledLayerKind::Objects;
        else if (type == "group") layer.kind = TiledLayerKind::Group;
        else if (type == "imagelayer") layer.kind = TiledLayerKind::Image;
        else Fail(where + ": unknown layer type \"" + type + "\"");
        layer.id = Int(j, "id", where);
        // TypeOf cannot be used here: in a layer "type" already names its kind, so only "class"
        // can hold the user's type.
        layer.type = Str(j, "class", where);
        layer.visible = Bool(j, "visible", where, true);
        // A missing opacity means fully opaque, so the usual fallback of 0 would hide the layer.
        layer.opacity = Float(j, "opacity", where, 1);
        layer.offset = {Float(j, "offsetx", where), Float(j, "offsety", where)};
        // ReadTiledColor gives no message of its own, so one is made here. Without a "tintcolor"
        // the layer keeps its default tint.
        if (Member(j, "tintcolor") && !tile_json::ReadTiledColor(Str(j, "tintcolor", where), layer.tint))
            Fail(where + ": bad tint colour \"" + Str(j, "tintcolor", where) + "\"");
        ReadProperties(j, layer.properties, where);
        switch (layer.kind) {
            case TiledLayerKind::Tiles: ReadTileLayer(j, layer, where); break;
            case TiledLayerKind::Objects:
                if (const Json* objects = Member(j, "objects")) {
                    if (!objects->is_array()) Fail(where + ": \"objects\" must be an array");
                    for (const Json& o : *objects) {
                        TiledObjectDef obj;
                        ReadObject(file, o, obj, where);
                        layer.objects.push_back(std::move(obj));
                    }
                }
                break;
            case TiledLayerKind::Group:
                // Children go into the group's own list. The group's offset, opacity and tint are
                // not merged into them here.
                if (const Json* sub = Member(j, "layers")) ReadLayers(file, *sub, layer.layers, depth + 1);
                break;
            // The image itself is not read, but the layer stays in the list with its common
            // fields, keeping its place in the order.
            case TiledLayerKind::Image: break;
        }
        out.push_back(std::move(layer));
    }
}

// Turns the parser's error text into the ReadError that the rest of the reader throws.
Json ParseText(const std::string& text) {
    std::string error;
    auto j = JsonParser::Parse<Json>(text, error);
    if (!j) Fail("JSON does not parse: " + error);
    // The explicit move matters: returning *j alone would copy the whole document.
    return std::move(*j);
}

}  // namespace

// firstGid is left unset, since a tileset file cannot know it; the map passes that number to
// LoadTileset.
TiledTileset ReadTsj(const std::string&, const std::string& text) {
    Json j = ParseText(text);
    TiledTileset ts;
    ReadTilesetBody(j, ts, "the tileset");
    return ts;
}

// Builds the map in the order header, properties, tilesets, layers. A fault at any stage throws,
// and the unique_ptr then frees the partly built map.
std::unique_ptr<TiledMapDef> ParseTmj(const std::string& file, const std::string& text) {
    Json j = ParseText(text);
    if (!j.is_object()) Fail("expected a JSON object at the top");
    // "type" may be missing, but if present it must be "map", so that a tileset file given by
    // mistake is named as such.
    if (Member(j, "type") && Str(j, "type", "the map") != "map")
        Fail("\"type\" is \"" + Str(j, "type", "the map") + "\", not \"map\"");
    auto map = std::make_unique<TiledMapDef>();
    std::string orientation = Str(j, "orientation", "the map", "orthogonal");
    if (orientation != "orthogonal") Fail("orientation \"" + orientation + "\" is not supported (only orthogonal)");
    map->width = Int(j, "width", "the map");
    map->height = Int(j, "height", "the map");
    map->tileWidth = Int(j, "tilewidth", "the map");
    map->tileHeight = Int(j, "tileheight", "the map");
    map->infinite = Bool(j, "infinite", "the map", false);
    // Must stay ahead of the layers, so that an impossible size is refused before any tile data is
    // decoded.
    CheckHeader(*map);
    ReadProperties(j, map->properties, "the map");
    if (const Json* sets = Member(j, "tilesets")) {
        if (!sets->is_array()) Fail("\"tilesets\" must be an array");
        for (const Json& t : *sets) {
            if (!t.is_object()) Fail("a tileset must be an object");
            // The map-wide id of the set's first tile: with a first id of 49, id 50 is the set's
            // local tile 1.
            uint32_t first = Gid(t, "firstgid", "a tileset");
            if (Member(t, "source")) {
                // The path is resolved against the map's own file, not the working directory.
                map->tilesets.push_back(LoadTileset(Beside(file, Str(t, "source", "a tileset")), first));
            } else {
                TiledTileset ts;
                ts.firstGid = first;
                ReadTilesetBody(t, ts, "tileset \"" + Str(t, "name", "a tileset") + "\"");
                map->tilesets.push_back(std::move(ts));
            }
        }
    }
    // Layer ids are stored without being compared with the tilesets; that is left to Validate. A
    // map without "layers" comes back with none.
    if (const Json* layers = Member(j, "layers")) ReadLayers(file, *layers, map->layers);
    return map;
}

}  // namespace ff::tiled_format
