#pragma once
/// The dress of one biome: its floor, wall, wall-edge and floor-decoration tiles, the decoration
/// kinds scattered in each of its rooms, and the bar that closes an exit while enemies live. A
/// plain record, edited in the scene inside `RoomManager::biomes`.
#include <vector>

#include "foundation/BiomeType.h"
#include "platform/templates/TemplateRef.h"
#include "world/MapDecoration.h"
#include "world/TileAssetRef.h"

namespace ff {

struct Biome {
    ff::BiomeType BiomeType = ff::BiomeType::Forest;
    TileAssetRef groundTile;
    TileAssetRef wallsTile;
    /// None for a biome whose walls meet the floor without an edge.
    TileAssetRef wallsToGroundTile;
    TileAssetRef groundDecorationTile;
    std::vector<MapDecoration> decorations;
    TemplateRef lockPlayerInEntity;
};

}  // namespace ff
