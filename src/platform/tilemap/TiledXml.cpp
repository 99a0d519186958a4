// The TMX / TSX (XML) side of the Tiled reader.
#include <cmath>
#include <cstring>
#include <string>

#include <tinyxml2.h>

#include "platform/core/Log.h"
#include "platform/tilemap/TileJson.h"
#include "platform/tilemap/TiledFormat.h"

namespace ff::tiled_format {

namespace {

using tinyxml2::XMLElement;

// The fallback stands in only for an absent attribute; one written as "" stays empty.
std::string Text(const XMLElement* e, const char* attr, const char* fallback = "") {
    const char* v = e->Attribute(attr);
    return v ? v : fallback;
}

// An absent attribute takes the fallback, but one that is present and unreadable ends the read, so
// bad input is not mistaken for a default.
int Int(const XMLElement* e, const char* attr, int fallback = 0) {
    if (!e->Attribute(attr)) return fallback;
    int v = 0;
    if (e->QueryIntAttribute(attr, &v) != tinyxml2::XML_SUCCESS)
        Fail(std::string("<") + e->Name() + "> attribute " + attr + "=\"" + Text(e, attr) + "\" is not an integer");
    return v;
}

// Tile ids are read unsigned because Tiled keeps flip flags in the top bits: tile 1 flipped
// horizontally is 2147483649, too large for a signed int. An absent id is 0, which means no tile.
uint32_t Gid(const XMLElement* e, const char* attr) {
    if (!e->Attribute(attr)) return 0;
    unsigned v = 0;
    if (e->QueryUnsignedAttribute(attr, &v) != tinyxml2::XML_SUCCESS)
        Fail(std::string("<") + e->Name() + "> attribute " + attr + "=\"" + Text(e, attr) + "\" is not a tile id");
    return v;
}

float Float(const XMLElement* e, const char* attr, float fallback = 0) {
    if (!e->Attribute(attr)) return fallback;
    double v = 0;
    if (e->QueryDoubleAttribute(attr, &v) != tinyxml2::XML_SUCCESS)
        Fail(std::string("<") + e->Name() + "> attribute " + attr + "=\"" + Text(e, attr) + "\" is not a number");
    // Written as a negated <= so that NaN, which fails every comparison, is refused along with
    // values that are too large. The test runs on the double, before it is narrowed to float.
    if (!(std::fabs(v) <= kMaxNumber))
        Fail(std::string("<") + e->Name() + "> attribute " + attr + "=\"" + Text(e, attr) + "\" is out of range");
    return float(v);
}

// A present attribute with any text other than "1" or "true" reads as false, not as the fallback.
bool Bool(const XMLElement* e, const char* attr, bool fallback) {
    if (!e->Attribute(attr)) return fallback;
    std::string v = Text(e, attr);
    return v == "1" || v == "true";
}

// Tiled 1.9 renamed an object's and tile's "type" to "class".
std::string TypeOf(const XMLElement* e) {
    return e->Attribute("class") ? Text(e, "class") : Text(e, "type");
}

// Adds the owner's properties to `out`, recursing into class values with the path so far as
// prefix: "max" inside "hp" inside "stats" is stored as "stats.hp.max". The class property itself
// gets no entry, so Has("stats") is false. A repeated name overwrites the earlier value.
void ReadProperties(const XMLElement* owner, TiledProperties& out, const std::string& prefix = "", int depth = 0) {
    const XMLElement* props = owner->FirstChildElement("properties");
    if (!props) return;
    // Past the cap at least one level has been entered, so the prefix ends in a dot, which the
    // message cuts off.
    if (depth > kMaxPropertyDepth)
        Fail("property \"" + prefix.substr(0, prefix.size() - 1) + "\": class properties nest deeper than " +
             std::to_string(kMaxPropertyDepth));
    for (const XMLElement* p = props->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        std::string name = prefix + Text(p, "name");
        std::string type = Text(p, "type", "string");
        if (type == "class") {
            ReadProperties(p, out, name + ".", depth + 1);
            continue;
        }
        // Multi-line strings are written as the element's text instead of a value.
        std::string value = p->Attribute("value") ? Text(p, "value") : (p->GetText() ? p->GetText() : "");
        out.Set(std::move(name), std::move(value), std::move(type));
    }
}

// Shared by embedded and external tilesets. It leaves firstGid alone, since that number belongs to
// the map using the tileset and not to the tileset itself.
void ReadTilesetBody(const XMLElement* e, TiledTileset& ts) {
    ts.name = Text(e, "name");
    ts.tileWidth = Int(e, "tilewidth");
    ts.tileHeight = Int(e, "tileheight");
    ts.tileCount = Int(e, "tilecount");
    ts.columns = Int(e, "columns");
    if (const XMLElement* img = e->FirstChildElement("image")) ts.image = Text(img, "source");
    ReadProperties(e, ts.properties);
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
        TiledTilesetTile tile;
        tile.id = Int(t, "id");
        tile.type = TypeOf(t);
        ReadProperties(t, tile.properties);
        // Keyed by the id local to the tileset. Only tiles with their own element appear here, so
        // a lookup has to allow for a missing id.
        ts.tiles[tile.id] = std::move(tile);
    }
}

// Turns the content of a data or chunk element into raw tile ids, flip flags included. An empty
// encoding means the ids are written as child tile elements.
std::vector<uint32_t> DecodeData(const XMLElement* holder, const std::string& encoding, const std::string& compression,
                                 size_t expected, const std::string& where) {
    if (encoding.empty()) {
        std::vector<uint32_t> gids;
        // Reads at most one id more than expected: for a block of 4 cells it stops after 5, which
        // is enough to show that the data is too long without collecting all of it.
        for (const XMLElement* t = holder->FirstChildElement("tile"); t && gids.size() <= expected;
             t = t->NextSiblingElement("tile"))
            gids.push_back(Gid(t, "gid"));
        return gids;
    }
    // GetText gives null for an element without text; the decoders then receive an empty body.
    const char* text = holder->GetText();
    std::string_view body = text ? text : "";
    if (encoding == "csv") return ParseCsv(body, where);
    if (encoding == "base64") return ParseBase64(body, compression, expected, where);
    Fail(where + ": unknown encoding \"" + encoding + "\"");
}

// The block's size and place are checked before its data is decoded, so the data cannot be asked
// to fill more than a room.
void ReadBlock(const XMLElement* holder, TiledLayerDef& layer, const std::string& encoding,
               const std::string& compression, int x0, int row0, int width, int height, const std::string& where) {
    CheckBlock(x0, row0, width, height, where);
    size_t expected = size_t(width) * size_t(height);
    AppendCells(layer.cells, DecodeData(holder, encoding, compression, expected, where), x0, row0, width, height,
                where);
}

// A layer without a data element is left with no cells and is not an error. The presence of chunk
// elements, not the map's infinite flag, decides which form is read.
void ReadTileLayer(const XMLElement* e, TiledLayerDef& layer, const std::string& where) {
    const XMLElement* data = e->FirstChildElement("data");
    if (!data) return;
    // Encoding and compression stand on the data element and hold for each chunk in it.
    std::string encoding = Text(data, "encoding"), compression = Text(data, "compression");
    if (data->FirstChildElement("chunk")) {
        for (const XMLElement* c = data->FirstChildElement("chunk"); c; c = c->NextSiblingElement("chunk"))
            ReadBlock(c, layer, encoding, compression, Int(c, "x"), Int(c, "y"), Int(c, "width"), Int(c, "height"),
                      where);
        return;
    }
    // A finite layer is a single block at the origin, with the size given on the layer and not the
    // one on the map.
    ReadBlock(data, layer, encoding, compression, 0, 0, Int(e, "width"), Int(e, "height"), where);
}

// Splits text such as "0,0 16,0 16,-8" into pairs: spaces separate the points and a comma
// separates x from y. Empty text gives an empty list.
std::vector<Vec2> ReadPoints(const XMLElement* e, const std::string& where) {
    std::vector<Vec2> out;
    std::string s = Text(e, "points");
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        size_t comma = s.find(',', i), end = s.find(' ', i);
        if (end == std::string::npos) end = s.size();
        // A comma beyond the next space belongs to a later point: in "5 6,7" the first space is at
        // 1 and the comma at 3, so "5" has no y and the list is refused.
        if (comma == std::string::npos || comma > end) Fail(where + ": bad point list \"" + s + "\"");
        try {
            out.push_back({std::stof(s.substr(i, comma - i)), std::stof(s.substr(comma + 1, end - comma - 1))});
        } catch (const std::exception&) {
            // std::stof throws on text that is not a number or does not fit a float; the fault is
            // reported here with the layer and object it came from.
            Fail(where + ": bad point list \"" + s + "\"");
        }
        i = end;
    }
    return out;
}

// Copies an object's attributes as the file gives them, without converting coordinates. The id is
// read first so that the messages that follow can name the object.
void ReadObject(const std::string& file, const XMLElement* e, TiledObjectDef& o, const std::string& layerWhere) {
    o.id = Int(e, "id");
    std::string where = layerWhere + ", object " + std::to_string(o.id);
    if (e->Attribute("template"))
        Log::Warning("Tiled map " + file + ": " + where + " uses object template \"" + Text(e, "template") +
                     "\", which is not read; the object keeps only its own attributes");
    o.name = Text(e, "name");
    o.type = TypeOf(e);
    o.x = Float(e, "x");
    o.y = Float(e, "y");
    o.width = Float(e, "width");
    o.height = Float(e, "height");
    o.rotation = Float(e, "rotation");
    o.gid = Gid(e, "gid");
    o.visible = Bool(e, "visible", true);
    // The shape tests run in order and the last match wins, so a shape element overrides the tile
    // shape set by the gid. With no match the shape keeps its default.
    if (o.gid) o.shape = TiledShape::Tile;
    if (e->FirstChildElement("ellipse")) o.shape = TiledShape::Ellipse;
    if (e->FirstChildElement("point")) o.shape = TiledShape::Point;
    if (e->FirstChildElement("text")) o.shape = TiledShape::Text;
    if (const XMLElement* p = e->FirstChildElement("polygon")) {
        o.shape = TiledShape::Polygon;
        o.points = ReadPoints(p, where);
    }
    if (const XMLElement* p = e->FirstChildElement("polyline")) {
        o.shape = TiledShape::Polyline;
        o.points = ReadPoints(p, where);
    }
    ReadProperties(e, o.properties);
}

// Appends the layers under `parent` in document order and calls itself for groups, so each group
// holds its children in its own list. The map's direct children are at depth 0.
void ReadLayers(const std::string& file, const XMLElement* parent, std::vector<TiledLayerDef>& out, int depth = 0) {
    if (depth > kMaxLayerDepth) Fail("group layers nest deeper than " + std::to_string(kMaxLayerDepth));
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        TiledLayerDef layer;
        if (tag == "layer") layer.kind = TiledLayerKind::Tiles;
        else if (tag == "objectgroup") layer.kind = TiledLayerKind::Objects;
        else if (tag == "group") layer.kind = TiledLayerKind::Group;
        else if (tag == "imagelayer") layer.kind = TiledLayerKind::Image;
        else continue;
        layer.id = Int(e, "id");
        layer.name = Text(e, "name");
        layer.type = Text(e, "class");
        layer.visible = Bool(e, "visible", true);
        layer.opacity = Float(e, "opacity", 1);
        layer.offset = {Float(e, "offsetx"), Float(e, "offsety")};
        // No tint attribute leaves the layer's default tint; a tint that cannot be read ends the
        // read.
        if (e->Attribute("tintcolor") && !tile_json::ReadTiledColor(Text(e, "tintcolor"), layer.tint))
            Fail("layer \"" + layer.name + "\": bad tint colour \"" + Text(e, "tintcolor") + "\"");
        ReadProperties(e, layer.properties);
        std::string where = "layer \"" + layer.name + "\"";
        switch (layer.kind) {
            case TiledLayerKind::Tiles: ReadTileLayer(e, layer, where); break;
            case TiledLayerKind::Objects:
                for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
                    TiledObjectDef obj;
                    ReadObject(file, o, obj, where);
                    layer.objects.push_back(std::move(obj));
                }
                break;
            case TiledLayerKind::Group: ReadLayers(file, e, layer.layers, depth + 1); break;
            // For an image layer only the common attributes and properties are kept; its picture
            // is not read.
            case TiledLayerKind::Image: break;
        }
        out.push_back(std::move(layer));
    }
}

// The returned element belongs to `doc`, so the caller must keep the document alive while it walks
// the tree.
const XMLElement* ParseRoot(tinyxml2::XMLDocument& doc, const std::string& text, const char* rootName) {
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        Fail(std::string("XML does not parse (line ") + std::to_string(doc.ErrorLineNum()) +
             "): " + (doc.ErrorStr() ? doc.ErrorStr() : "unknown error"));
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), rootName) != 0)
        Fail(std::string("expected a <") + rootName + "> element at the top");
    return root;
}

}  // namespace

// The result holds copies of the text, so it outlives the local document. Its firstGid is not set
// here, as an external tileset does not know the map's numbering.
TiledTileset ReadTsx(const std::string&, const std::string& text) {
    tinyxml2::XMLDocument doc;
    TiledTileset ts;
    ReadTilesetBody(ParseRoot(doc, text, "tileset"), ts);
    return ts;
}

// Reads the header first and checks it before the tilesets and layers, so a map with a bad header
// is refused before any layer data is decoded.
std::unique_ptr<TiledMapDef> ParseTmx(const std::string& file, const std::string& text) {
    tinyxml2::XMLDocument doc;
    const XMLElement* root = ParseRoot(doc, text, "map");
    auto map = std::make_unique<TiledMapDef>();
    std::string orientation = Text(root, "orientation", "orthogonal");
    if (orientation != "orthogonal") Fail("orientation \"" + orientation + "\" is not supported (only orthogonal)");
    map->width = Int(root, "width");
    map->height = Int(root, "height");
    map->tileWidth = Int(root, "tilewidth");
    map->tileHeight = Int(root, "tileheight");
    map->infinite = Bool(root, "infinite", false);
    CheckHeader(*map);
    ReadProperties(root, map->properties);
    for (const XMLElement* t = root->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset")) {
        // The first id is written in the map even when the tileset is external, so it is read here
        // and passed along.
        uint32_t first = Gid(t, "firstgid");
        if (t->Attribute("source")) {
            map->tilesets.push_back(LoadTileset(Beside(file, Text(t, "source")), first));
        } else {
            TiledTileset ts;
            ts.firstGid = first;
            ReadTilesetBody(t, ts);
            map->tilesets.push_back(std::move(ts));
        }
    }
    ReadLayers(file, root, map->layers);
    return map;
}

}  // namespace ff::tiled_format
