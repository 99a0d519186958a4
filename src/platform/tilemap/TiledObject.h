#pragma once
/// What a Tiled map said about an entity built from it: for an object its id, type (class),
/// shape, size and custom properties; for a layer or the map root its class and properties.
/// The map loader adds it; game code reads it (`GetComponent<TiledObject>()->GetInt("hp")`).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tilemap/TiledMapDef.h"
#include "platform/tilemap/TiledProperties.h"

namespace ff {

enum class TiledKind { Object, TileLayer, ObjectLayer, GroupLayer, ImageLayer, Map };

class TiledObject : public Component {
public:
    TiledKind kind = TiledKind::Object;
    /// Tiled's object id (layer id for layers; 0 for the map).
    int tiledId = 0;
    /// The object's type (Tiled 1.9 on: its class); a layer's class.
    std::string type;
    TiledShape shape = TiledShape::Rectangle;
    /// World units. The entity stands at the shape's centre (a point at the point; a polygon or
    /// polyline at its first Tiled corner, with `points` relative to it, y up).
    Vec2 size;
    std::vector<Vec2> points;
    /// Tile objects: the tile asset the object shows.
    std::string tile;
    TiledProperties properties;

    bool Has(std::string_view name) const { return properties.Has(name); }
    const std::string& GetString(std::string_view name, const std::string& fallback = {}) const {
        return properties.GetString(name, fallback);
    }
    int GetInt(std::string_view name, int fallback = 0) const { return properties.GetInt(name, fallback); }
    float GetFloat(std::string_view name, float fallback = 0.f) const { return properties.GetFloat(name, fallback); }
    bool GetBool(std::string_view name, bool fallback = false) const { return properties.GetBool(name, fallback); }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return properties.GetColor(name, fallback);
    }
};

}  // namespace ff
