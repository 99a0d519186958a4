#pragma once
/// What the game checks of its content before the first scene, beside the tables: the game
/// scene loads; the player template it names loads; every floor has a level-map picture that can
/// be played; every kind of room those pictures hold has a room template that builds and can be
/// crossed. Each fault is logged naming the file. A broken room template is refused (the room
/// builder takes another of its kind) as long as another is left; anything the game cannot play
/// without makes the start fail.
#include <string>

namespace ff {

class Engine;

class ContentChecks {
public:
    static constexpr const char* kGameScene = "Scenes/Game";

    /// False when the game cannot be played; fills RoomTemplateCheck::refused.
    static bool Run(Engine& engine, const std::string& scenePath = kGameScene);
};

}  // namespace ff
