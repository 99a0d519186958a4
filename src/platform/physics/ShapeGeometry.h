#pragma once
/// Exact overlap and sweep tests between convex shapes in world space, used by the queries and
/// the trigger pass. Box2D pads polygons with a skin and its shape cast stops short of contact;
/// here a box flush against a wall or a circle tangent to it does not overlap it, and a cast
/// stops where the surfaces meet. Shapes are values; nothing is owned.
#include <cstdint>

#include "platform/core/Math.h"

class b2Fixture;

namespace ff {

/// A circle (count 1: centre v[0], radius) or a convex polygon (count >= 3, counter-clockwise,
/// outward unit normals n[i] of edge v[i] -> v[i+1], radius 0).
struct ConvexShape {
    static constexpr int kMaxVertices = 8;
    int count = 0;
    Vec2 v[kMaxVertices];
    Vec2 n[kMaxVertices];
    float radius = 0;

    bool IsCircle() const { return count == 1; }
    static ConvexShape Circle(Vec2 centre, float radius);
    /// A box of half extents `half` about `centre`, turned by `degrees`.
    static ConvexShape Box(Vec2 centre, Vec2 half, float degrees);
    /// The fixture's shape placed by its body's transform (circles and polygons only).
    static ConvexShape FromFixture(const b2Fixture& fixture);
    ConvexShape Translated(Vec2 d) const;
    Rect Bounds() const;
};

/// A fixture's shape in the world, kept for the body transform it was placed with: placed again
/// only when that transform differs in any bit (a fixture's own shape never changes; a new shape
/// is a new fixture), so it is always what FromFixture would give.
class PlacedShape {
public:
    const ConvexShape& Of(const b2Fixture& fixture) const;

private:
    mutable uint32_t pose_[4] = {};  // the body's p.x, p.y, q.s, q.c, as bits
    mutable bool placed_ = false;
    mutable ConvexShape shape_;
};

/// How far shapes must interpenetrate to count as overlapping; touching is not overlapping.
inline constexpr float kOverlapSlop = 1e-5f;

/// True when the shapes share area (deeper than kOverlapSlop).
bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b);
/// True when the point is inside the shape or on its boundary.
bool ShapeContains(const ConvexShape& s, Vec2 p);

struct ShapeCastHit {
    float fraction = 0;  // of the translation, 0..1
    Vec2 point;          // on the target's surface
    Vec2 normal;         // the target's surface normal, against the motion
};

/// Sweeps `moving` by `translation` against the fixed `target`. True with the first time of
/// contact when the surfaces meet within the sweep; shapes that overlap at the start, or only
/// graze (slide along a face, touch a corner), give false. Call ShapesOverlap for the start.
bool CastShape(const ConvexShape& moving, Vec2 translation, const ConvexShape& target, ShapeCastHit& hit);

}  // namespace ff
