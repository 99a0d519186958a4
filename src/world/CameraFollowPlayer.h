#pragma once
/// Moves its entity (and so the render Camera on it) after the player inside the current room's
/// bounds. Strict mode sits exactly on the target and always clamps; smooth mode closes a
/// fraction of the gap every frame, jumps when the target is more than `kJumpDistance` away (a
/// room change), and clamps once `ChangeBound` has given it bounds. The room builder calls
/// `ChangeBound` for the main and the mini-map camera at every room shown.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class CameraFollowPlayer : public Component {
public:
    /// Farther than this (world units) the smooth camera jumps instead of gliding.
    static constexpr float kJumpDistance = 10.f;

    /// What to follow; the entity tagged "Player" when none.
    Ref<Entity> target;
    /// Catch-up rate of the smooth mode, per second.
    float speed = 5.f;
    /// Smooth mode clamps only once this is set (by ChangeBound).
    bool bound = false;
    bool strictFollow = false;
    /// World units the view may go past the room's outer walls, so that what stands at the walls
    /// (doorways, the player) comes clear of the interface drawn along the screen's edges.
    float margin = 0.f;
    /// The view's size in world units, measured at the last ChangeBound.
    float width = 0.f, height = 0.f;
    /// Allowed range of the camera centre.
    float minX = 0.f, maxX = 0.f, minY = 0.f, maxY = 0.f;
    /// The position worked out this frame.
    Vec2 tmp;

    /// Bounds from the room's corner cells (their lower-left corners as world points): the view
    /// stays inside the room's outer edge, the far sides of those cells included, widened by
    /// `margin`; a room narrower than the view lets the camera move between the swapped limits.
    void ChangeBound(Vec2i leftUpPos, Vec2i rightDownPos);
    /// One frame of following (LateUpdate calls it after everything moved).
    void Follow(float deltaTime);

    void LateUpdate() override;

private:
    Vec2 Clamped(Vec2 p) const;
    Entity* FindTarget();
};

}  // namespace ff
