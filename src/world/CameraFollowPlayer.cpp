/*
 * Moves the camera in LateUpdate, either locked to the target or gliding towards it, and keeps its
 * centre within limits that `ChangeBound` derives from the room and the view size.
 */
#include "world/CameraFollowPlayer.h"

#include <cmath>
#include <utility>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace ff {

void CameraFollowPlayer::ChangeBound(Vec2i leftUpPos, Vec2i rightDownPos) {
    // Without a camera on this entity the size measured before is kept.
    if (auto* camera = GetComponent<Camera>()) {
        Vec2 lowerLeft = camera->ViewportToWorldPoint({0.f, 0.f});
        Vec2 upperRight = camera->ViewportToWorldPoint({1.f, 1.f});
        width = std::fabs(upperRight.x - lowerLeft.x);
        height = std::fabs(upperRight.y - lowerLeft.y);
    }
    bound = true;
    // A corner names its cell by the lower-left corner; the room ends one unit further on.
    minX = float(leftUpPos.x) - margin + width / 2.f;
    // Half the view is taken off each side: cells 0 to 19 with a view 10 wide and no margin allow
    // 5 to 15.
    maxX = float(rightDownPos.x) + 1.f + margin - width / 2.f;
    minY = float(rightDownPos.y) - margin + height / 2.f;
    maxY = float(leftUpPos.y) + 1.f + margin - height / 2.f;
    // A view 30 wide in that room gives 15 and 5, swapped so that the lower limit comes first for
    // `Clamp`.
    if (minX > maxX) std::swap(minX, maxX);
    if (maxY < minY) std::swap(minY, maxY);
}

Vec2 CameraFollowPlayer::Clamped(Vec2 p) const { return {Clamp(p.x, minX, maxX), Clamp(p.y, minY, maxY)}; }

Entity* CameraFollowPlayer::FindTarget() {
    if (!target) target = scene()->FindWithTag("Player");
    return target.get();
}

void CameraFollowPlayer::Follow(float deltaTime) {
    Entity* self = entity();
    if (strictFollow) {
        Entity* t = FindTarget();
        if (!t) return;
        tmp = Clamped(t->position());
        self->SetPosition(tmp);
        return;
    }
    // On first finding the target the camera goes straight to it, without a glide.
    if (!target) {
        Entity* t = FindTarget();
        if (!t) return;
        tmp = t->position();
    } else {
        Vec2 to = target->position();
        Vec2 from = self->position();
        if (Vec2::Distance(from, to) > kJumpDistance)
            tmp = to;
        else
            tmp = Vec2::Lerp(from, to, Clamp01(speed * deltaTime));
    }
    // Clamped after the step, so neither a jump nor a glide leaves the room's limits.
    if (bound) tmp = Clamped(tmp);
    self->SetPosition(tmp);
}

void CameraFollowPlayer::LateUpdate() { Follow(time().deltaTime); }

}  // namespace ff
