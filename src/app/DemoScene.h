#pragma once
/// The presentation scene: a dungeon room of tiles with torches, the hero walking under the
/// player's joystick or WASD, a hurt figure flashing white and a fallen one in grey, titles in
/// Chinese and English, a floating joystick and three touch buttons (fire, dash, skill with a
/// radial cooldown dial). A small playable picture of the engine layer; the scene owns it all.
namespace ff {

class Scene;

void BuildDemoScene(Scene& scene);

}  // namespace ff
