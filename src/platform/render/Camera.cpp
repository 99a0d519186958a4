/*
 * Registers enabled cameras with the scene's RenderWorld, picks the main one from that list, and
 * converts points through a view built afresh on each call.
 */
#include "platform/render/Camera.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"

namespace ff {

Camera* Camera::Main(const Scene& scene) {
    const RenderWorld* world = scene.FindSystem<RenderWorld>();
    if (!world) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : world->cameras()) {
        // The first tagged camera wins whatever its depth; among untagged ones an equal depth
        // keeps the earlier.
        if (c->entity()->CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

Rect Camera::PixelRect() const {
    const Vec2 s = RenderSettings::kLogicalSize;
    return {viewportRect.x * s.x, viewportRect.y * s.y, viewportRect.w * s.x, viewportRect.h * s.y};
}

CameraView Camera::View() const {
    CameraView v;
    v.position = entity() ? entity()->position() : Vec2{};
    // The floor keeps the division below finite: a viewport 720 pixels high with half height 6
    // gives 720 / 12 = 60 pixels per unit.
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.viewport = PixelRect();
    v.pixelsPerUnit = v.viewport.h / (2.f * v.orthographicSize);
    if (v.pixelsPerUnit <= 0) v.pixelsPerUnit = 1;
    return v;
}

Vec2 Camera::ViewportToWorldPoint(Vec2 p) const {
    CameraView v = View();
    // Viewport y runs up but screen y runs down, so p.y = 0 lands on the bottom edge.
    Vec2 screen{v.viewport.x + p.x * v.viewport.w, v.viewport.y + (1.f - p.y) * v.viewport.h};
    return v.ScreenToWorld(screen);
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    CameraView v = View();
    Vec2 s = v.WorldToScreen(world);
    return {(s.x - v.viewport.x) / v.viewport.w, 1.f - (s.y - v.viewport.y) / v.viewport.h};
}

void Camera::OnEnable() {
    if (Scene* s = scene()) s->System<RenderWorld>().Add(this);
}

void Camera::OnDisable() {
    if (Scene* s = scene()) s->System<RenderWorld>().Remove(this);
}

}  // namespace ff
