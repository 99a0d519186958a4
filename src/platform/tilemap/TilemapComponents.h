#pragma once
/// Registers the tilemap module's components with the template registry, so templates can
/// carry them and live trees holding them can be cloned:
///   "Tilemap"     fields "color", "tiles" ({"palette": [tile asset paths], "cells": [[x, y, i], or
///                 [x, y, i, t] with t = 4 * flipX + quarter turns]})
///   "TiledObject" fields "kind", "tiledId", "type", "shape", "size", "points", "tile", "properties"
///   "TiledMap"    fields "map", "built"
/// A tile in "tiles" is found by its name through TileAssets: loaded assets have their path as
/// name; a tile made in code must be added to TileAssets for a clone to find it.
namespace ff {

class ComponentRegistry;

void RegisterTilemapComponents(ComponentRegistry& registry);

}  // namespace ff
