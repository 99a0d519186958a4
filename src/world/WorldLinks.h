#pragma once
/// The calls the world makes into the subsystems beside it: play-time settlement, the message
/// strip and the multi-button prompt, the player's dash and speech bubble, and the cameras. Each
/// reaches its target through the target's `Instance` (or the player entity) and does nothing when
/// the target is not there, as in tests that build only the world.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class CameraFollowPlayer;
class Entity;
class Scene;

namespace world_links {

/// Settles the play time into the lifetime total.
void SettlePlayTime();
/// The transient message strip at the top of the screen.
void ShowMessage(const std::string& text);
/// A modal prompt with one button per text; every button also closes the box.
void ShowChoice(const std::string& message, std::vector<std::string> buttonTexts,
                std::vector<std::function<void()>> actions);
/// Ends a dash of the player in progress.
void StopDash(Entity& player);
/// Whether the player is dashing.
bool IsDashing(const Entity& player);
/// The player's speech bubble shows `text` for `seconds`.
void ShowPlayerDialog(Scene& scene, const std::string& text, float seconds);
/// Before the player exists: the checkpoint on `marker` becomes the level's initial spawn point,
/// where the character framework creates the player.
void SetInitialSpawnPoint(Entity& marker);
/// Keeps a following camera inside a room's corner cells.
void ChangeCameraBound(CameraFollowPlayer* camera, Vec2i leftUpPos, Vec2i rightDownPos);
/// The orthographic size of a following camera's own camera.
void SetCameraViewSize(CameraFollowPlayer* camera, float size);
/// The current health of a character; false when it has no health component.
bool CurrentHealth(const Entity& character, float& health);
/// The text of a language key in the interface language; the key itself without a language table.
std::string Text(std::string_view key);

}  // namespace world_links
}  // namespace ff
