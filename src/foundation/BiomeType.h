#pragma once
/// The look of a level's rooms; the level table stores it as its integer value.
namespace ff {

enum class BiomeType { Forest = 0, DungeonBlue = 1, DungeonGray = 2 };

}  // namespace ff
