#pragma once
/// Makes the world's components, records and enums known to the template registry by name, so
/// the game scene and the room templates can hold them, and the world's tile kind known to the
/// tile assets.
namespace ff {

class ComponentRegistry;
class TileAssets;

void RegisterWorldComponents(ComponentRegistry& registry);
/// "GroupRuleTile" tile assets.
void RegisterWorldTiles(TileAssets& assets);

}  // namespace ff
