#pragma once
/// Puts a Tiled map into a template: at Awake the map named by `map` (a resource path under
/// assets/, see TiledMaps) is built as children of this entity — one per layer, as
/// TiledMapBuilder describes. A room template carries its room this way. A clone of a live,
/// built entity already has the children, and `built` (cloned with it) keeps them from being
/// built twice. Components that need the layers before this Awake ran call EnsureBuilt.
#include <string>

#include "platform/core/Component.h"

namespace ff {

class TiledMap : public Component {
public:
    /// "Rooms/Forest/Room_1.tmx", or without extension.
    std::string map;
    /// True once the layers exist under the entity.
    bool built = false;

    void Awake() override { EnsureBuilt(); }
    /// Builds the layers now unless they exist; false when the map does not load (logged).
    bool EnsureBuilt();
};

}  // namespace ff
