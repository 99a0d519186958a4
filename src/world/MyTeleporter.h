#pragma once
/// The teleporter behind an open portal: a player walking onto it (not dashing through it) is
/// asked whether to go on to the next level; after level 4 the run ends with a message fitting
/// the difficulty and the start scene is loaded again. Lives with its portal's room.
#include "platform/core/Component.h"

namespace ff {

class MyTeleporter : public Component {
public:
    /// Seconds during which the teleporter ignores the player.
    float waitToGo = 2.f;
    /// A prompt is open or was accepted.
    bool entered = false;
    /// The level it leads to; 0 at creation means the level after the current one.
    int enterLevel = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// The player stepped on: ask (or end the run), unless it is too early, a prompt is open or
    /// the player is dashing.
    void PlayerEntered(Entity& player);
};

}  // namespace ff
