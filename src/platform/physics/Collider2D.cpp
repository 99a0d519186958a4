/*
 * Ties a collider to its scene's physics world: enabling adds it, disabling or destroying takes it
 * out. Setters store the value and mark the shapes dirty, leaving the rebuild to the world. The
 * queries sync the world before they look at the fixtures, and outside the world they give zero,
 * false or an empty box.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include <box2d/b2_fixture.h>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeGeometry.h"

namespace ff {

Collider2D::~Collider2D() {
    if (world_ && slot_ >= 0) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() { scene()->System<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    // Outside the world the flag alone is set, as there are no fixtures to rebuild.
    if (world_ && slot_ >= 0) world_->MarkShapesDirty();
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    friction_ = std::max(f, 0.f);
    ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
    // Kept within 0 to 1: 1.5 becomes 1.
    bounciness_ = std::clamp(b, 0.f, 1.f);
    ShapeChanged();
}

int Collider2D::shapeCount() const {
    if (!world_ || slot_ < 0) return 0;
    world_->SyncTransforms();
    return int(fixtures_.size());
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    if (!world_ || slot_ < 0) return false;
    world_->SyncTransforms();
    for (const ColliderFixture& f : fixtures_)
        if (ShapeContains(f.placed.Of(*f.fixture), world)) return true;
    return false;
}

Rect Collider2D::bounds() const {
    if (!world_ || slot_ < 0 || fixtures_.empty()) return {};
    world_->SyncTransforms();
    Rect r = fixtures_[0].placed.Of(*fixtures_[0].fixture).Bounds();
    for (size_t i = 1; i < fixtures_.size(); ++i) {
        Rect b = fixtures_[i].placed.Of(*fixtures_[i].fixture).Bounds();
        float x0 = std::min(r.x, b.x), y0 = std::min(r.y, b.y);
        float x1 = std::max(r.x + r.w, b.x + b.w), y1 = std::max(r.y + r.h, b.y + b.h);
        // The smallest box around both: x 0, width 2 joined with x 1, width 3 gives x 0, width 4.
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

}  // namespace ff
