/*
 * Answers overlap, containment and sweep questions for circles and convex polygons in world space.
 * Fixtures are first turned into ConvexShape values, which the public functions then sort by kind:
 * circle pairs become distance tests, circle and polygon pairs look at faces and corners, and
 * polygon pairs use separating axes. Overlaps and sweeps demand a depth beyond kOverlapSlop, so
 * shapes that merely touch do not meet, whereas ShapeContains includes the edge. The polygon code
 * relies on unit normals that point outward, with n[i] belonging to the edge from v[i] to v[i +
 * 1].
 */
#include "platform/physics/ShapeGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace ff {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
// A quarter turn counter-clockwise: (1, 0) becomes (0, 1).
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float ee = Vec2::Dot(e, e);
    // Clamping keeps the nearest point on the segment: for p = (5, 1) and a segment from (0, 0) to
    // (4, 0), u is 1.25, cut to 1, and the result is 1 + 1 = 2. A segment without length counts as
    // the point a.
    float u = ee > 0 ? Clamp(Vec2::Dot(p - a, e) / ee, 0.f, 1.f) : 0.f;
    return (a + e * u - p).SqrLength();
}

bool CirclePolygonOverlap(const ConvexShape& poly, Vec2 c, float r) {
    // The largest signed distance from the centre to an edge's line; positive means the centre is
    // outside.
    float sep = -kInf;
    for (int i = 0; i < poly.count; ++i) sep = std::max(sep, Vec2::Dot(poly.n[i], c - poly.v[i]));
    float reach = r - kOverlapSlop;
    if (sep > reach) return false;
    if (sep <= 0) return reach > sep;  // centre inside: overlaps unless the circle is a mere point on the edge
    // Near a corner the edge lines understate the distance. With a corner at (1, 1) and the centre
    // at (1.8, 1.8), sep is 0.8 but the corner is about 1.13 away, so a circle of radius 1 passes
    // the test above and must be refused here.
    float best = kInf;
    for (int i = 0; i < poly.count; ++i)
        best = std::min(best, SegmentDistanceSq(c, poly.v[i], poly.v[(i + 1) % poly.count]));
    return reach > 0 && best < reach * reach;
}

/// Least separation of b from a's edges: below -slop on every axis of a means a does not
/// separate them.
bool SeparatedByFacesOf(const ConvexShape& a, const ConvexShape& b) {
    // For each face of a, finds the vertex of b that lies deepest behind it. Boxes sharing an edge
    // line give 0, which counts as separated.
    for (int i = 0; i < a.count; ++i) {
        float least = kInf;
        for (int j = 0; j < b.count; ++j) least = std::min(least, Vec2::Dot(a.n[i], b.v[j] - a.v[i]));
        if (least >= -kOverlapSlop) return true;
    }
    return false;
}

/// Ray of a point from `c` along `d` (t in 0..1) against a circle (`centre`, `R`); graze-free.
bool SweepPointCircle(Vec2 c, Vec2 d, Vec2 centre, float R, float& t) {
    // Solves |m + d * t| = R for the earlier t. From (-5, 0) moving by (10, 0) towards R = 2 at
    // the origin: a = 100, b = -50, cc = 21, disc = 400, so root = (50 - 20) / 100 = 0.3, where
    // the point is at x = -2.
    Vec2 m = c - centre;
    float a = Vec2::Dot(d, d);
    if (a <= 0) return false;
    float b = Vec2::Dot(m, d);
    float cc = Vec2::Dot(m, m) - R * R;
    if (b >= 0) return false;  // moving away or along
    // The cheaper refusals first: each one alone says no, so their order does not matter.
    float disc = b * b - a * cc;
    if (disc < 0) return false;
    float root = (-b - std::sqrt(disc)) / a;
    if (root > 1) return false;
    // Deepest point of the sweep: a mere graze does not count.
    float tc = Clamp(-b / a, 0.f, 1.f);
    float minDist = (m + d * tc).Length();
    if (R - minDist <= kOverlapSlop) return false;
    // The root is negative when the point starts inside the circle; the hit is then at the very
    // start.
    t = std::max(root, 0.f);
    return true;
}

/// A circle (c, r) moving by d against a fixed polygon.
bool SweepCirclePolygon(Vec2 c, float r, Vec2 d, const ConvexShape& poly, ShapeCastHit& hit) {
    // Works as if the centre were a point moving against the polygon grown by r: its faces pushed
    // out by r, its corners rounded into circles of radius r. The earliest hit of either kind
    // wins.
    float best = kInf;
    for (int i = 0; i < poly.count; ++i) {
        Vec2 n = poly.n[i];
        float dn = Vec2::Dot(n, d);
        // Only faces the circle moves towards can be entered; this also leaves out one it slides
        // along.
        if (dn >= 0) continue;
        float s0 = Vec2::Dot(n, c - poly.v[i]);
        if (r - s0 - dn <= kOverlapSlop) continue;  // never gets deeper than a touch
        // The centre is s0 from the face's line and nears it by -dn over the sweep. With s0 = 5, r
        // = 1 and dn = -8 they meet at t = (1 - 5) / -8 = 0.5.
        float t = std::max((r - s0) / dn, 0.f);
        if (t > 1 || t >= best) continue;
        Vec2 a = poly.v[i], b = poly.v[(i + 1) % poly.count];
        Vec2 p = c + d * t - n * r;
        Vec2 e = b - a;
        float u = Vec2::Dot(p - a, e) / Vec2::Dot(e, e);
        if (u < 0 || u > 1) continue;  // beyond the edge: a corner decides
        best = t;
        hit = {t, p, n};
    }
    for (int j = 0; j < poly.count; ++j) {
        float t;
        // On a tie the face found earlier stays, and with it the flat face's normal.
        if (!SweepPointCircle(c, d, poly.v[j], r, t) || t >= best) continue;
        best = t;
        Vec2 n = (c + d * t - poly.v[j]).Normalized();
        hit = {t, poly.v[j], n};
    }
    // `best` is still infinite if nothing was hit, and `hit` is then left unwritten.
    return best <= 1;
}

// The span of the vertices along an axis. The radius is not added, so this suits polygons only.
void Project(const ConvexShape& s, Vec2 axis, float& lo, float& hi) {
    lo = kInf;
    hi = -kInf;
    for (int i = 0; i < s.count; ++i) {
        float p = Vec2::Dot(axis, s.v[i]);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
    }
}

/// Middle of the touching features of a (on the +n side) and b, whose faces meet at time of contact.
Vec2 ContactPoint(const ConvexShape& a, const ConvexShape& b, Vec2 n) {
    // Vertices this close to the extreme count as part of the touching feature, so rounding does
    // not reduce a flat face to one corner.
    constexpr float kTie = 1e-4f;
    Vec2 tg = Perp(n);
    float aLow, aHigh, bLow, bHigh;
    Project(a, n, aLow, aHigh);
    Project(b, n, bLow, bHigh);
    float fa0 = kInf, fa1 = -kInf, fb0 = kInf, fb1 = -kInf;
    for (int i = 0; i < a.count; ++i)
        if (Vec2::Dot(n, a.v[i]) <= aLow + kTie) {
            float u = Vec2::Dot(tg, a.v[i]);
            fa0 = std::min(fa0, u);
            fa1 = std::max(fa1, u);
        }
    for (int i = 0; i < b.count; ++i)
        if (Vec2::Dot(n, b.v[i]) >= bHigh - kTie) {
            float u = Vec2::Dot(tg, b.v[i]);
            fb0 = std::min(fb0, u);
            fb1 = std::max(fb1, u);
        }
    // The features are spans along the tangent. Spans 0..2 and 1..5 share 1..2 and give 1.5; spans
    // that miss each other, such as 0..1 and 3..5, give the middle of the gap, 2.
    float lo = std::max(fa0, fb0), hi = std::min(fa1, fb1);
    float u = lo <= hi ? 0.5f * (lo + hi) : 0.5f * (std::min(fa1, fb1) + std::max(fa0, fb0));
    return n * bHigh + tg * u;
}

/// Separating-axis sweep of polygon a moving by d against polygon b.
bool SweepPolygons(const ConvexShape& a, Vec2 d, const ConvexShape& b, ShapeCastHit& hit) {
    // Each axis gives a time window in which the shapes overlap on it. They overlap for real only
    // while all windows are open, from the latest start (`enter`) to the earliest end (`exit`).
    float enter = -kInf, exit = kInf, touch = 0;
    Vec2 axisHit;
    auto axis = [&](Vec2 n) {
        float a0, a1, b0, b1;
        Project(a, n, a0, a1);
        Project(b, n, b0, b1);
        float dn = Vec2::Dot(n, d);
        // No motion along this axis, so the spans must overlap already; if not, they never will.
        // This is what makes a slide flush along a wall miss.
        if (std::fabs(dn) < 1e-12f) return a1 > b0 + kOverlapSlop && a0 < b1 - kOverlapSlop;
        // Overlap deeper than the slop on this axis while t is in (lo, hi).
        float lo, hi, first;
        // With a at 0..1, b at 3..4 and dn = 4, `first` is (3 - 1) / 4 = 0.5, the moment of touch;
        // `lo` comes just after it and `hi` just before 1.
        if (dn > 0) {
            lo = (b0 + kOverlapSlop - a1) / dn;
            hi = (b1 - kOverlapSlop - a0) / dn;
            first = (b0 - a1) / dn;
        } else {
            lo = (b1 - kOverlapSlop - a0) / dn;
            hi = (b0 + kOverlapSlop - a1) / dn;
            first = (b1 - a0) / dn;
        }
        if (lo > enter) {
            enter = lo;
            touch = first;
            // The axis that opens last is the one the shapes meet on; its sign is chosen so that
            // the normal points against the motion.
            axisHit = dn > 0 ? -n : n;
        }
        exit = std::min(exit, hi);
        return true;
    };
    for (int i = 0; i < a.count; ++i)
        if (!axis(a.n[i])) return false;
    for (int i = 0; i < b.count; ++i)
        if (!axis(b.n[i])) return false;
    if (enter >= exit || exit <= 0 || enter > 1 || enter < 0) return false;
    // Touch comes slightly before the slop is used up, so a pair that starts in contact can have a
    // touch time just below 0.
    float t = Clamp(touch, 0.f, 1.f);
    hit.fraction = t;
    hit.normal = axisHit;
    // The point is taken with a moved to the time of contact, where its face lies on b's.
    hit.point = ContactPoint(a.Translated(d * t), b, axisHit);
    return true;
}

}  // namespace

ConvexShape ConvexShape::Circle(Vec2 centre, float r) {
    ConvexShape s;
    s.count = 1;
    s.v[0] = centre;
    s.radius = r;
    return s;
}

ConvexShape ConvexShape::Box(Vec2 centre, Vec2 half, float degrees) {
    ConvexShape s;
    s.count = 4;
    // Corners run counter-clockwise from the lower left, in step with the normals: corner 0 to
    // corner 1 is the bottom edge, facing (0, -1). Reordering one list alone would break the face
    // tests.
    const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const Vec2 normals[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        s.v[i] = centre + corners[i].Rotated(degrees);
        s.n[i] = normals[i].Rotated(degrees);
    }
    return s;
}

ConvexShape ConvexShape::FromFixture(const b2Fixture& fixture) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    ConvexShape s;
    if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        return Circle(ToVec(b2Mul(xf, c->m_p)), c->m_radius);
    }
    if (shape->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(shape);
        // Vertices past kMaxVertices are dropped, and the polygon's own Box2D radius is not taken
        // over.
        s.count = std::min(p->m_count, int(kMaxVertices));
        for (int i = 0; i < s.count; ++i) {
            s.v[i] = ToVec(b2Mul(xf, p->m_vertices[i]));
            // Normals are directions, so they are turned but not moved.
            s.n[i] = ToVec(b2Mul(xf.q, p->m_normals[i]));
        }
    }
    return s;
}

// Rebuilds the world-space shape only when the body's pose has changed. The fixture itself is not
// compared, so one PlacedShape must serve one fixture whose shape stays the same. The returned
// reference changes with the next rebuild.
const ConvexShape& PlacedShape::Of(const b2Fixture& fixture) const {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    // Comparing bits makes a not-a-number pose equal to itself, so it does not force a rebuild on
    // each call.
    const uint32_t pose[4] = {std::bit_cast<uint32_t>(xf.p.x), std::bit_cast<uint32_t>(xf.p.y),
                              std::bit_cast<uint32_t>(xf.q.s), std::bit_cast<uint32_t>(xf.q.c)};
    if (!placed_ || pose[0] != pose_[0] || pose[1] != pose_[1] || pose[2] != pose_[2] || pose[3] != pose_[3]) {
        shape_ = ConvexShape::FromFixture(fixture);
        std::copy(pose, pose + 4, pose_);
        placed_ = true;
    }
    return shape_;
}

ConvexShape ConvexShape::Translated(Vec2 d) const {
    ConvexShape s = *this;
    // Moving does not turn the shape, so normals and radius carry over.
    for (int i = 0; i < count; ++i) s.v[i] += d;
    return s;
}

Rect ConvexShape::Bounds() const {
    if (IsCircle()) return {v[0].x - radius, v[0].y - radius, 2 * radius, 2 * radius};
    Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
    for (int i = 0; i < count; ++i) {
        lo = {std::min(lo.x, v[i].x), std::min(lo.y, v[i].y)};
        hi = {std::max(hi.x, v[i].x), std::max(hi.y, v[i].y)};
    }
    // A shape without vertices gives an empty Rect; the infinite starting bounds must not get out.
    return count ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
}

bool ShapesOverlap(const ConvexShape& a, const ConvexShape& b) {
    if (a.count == 0 || b.count == 0) return false;
    if (a.IsCircle() && b.IsCircle()) {
        float reach = a.radius + b.radius - kOverlapSlop;
        // Squaring would hide a negative reach, hence the sign test first.
        return reach > 0 && (a.v[0] - b.v[0]).SqrLength() < reach * reach;
    }
    if (a.IsCircle()) return CirclePolygonOverlap(b, a.v[0], a.radius);
    if (b.IsCircle()) return CirclePolygonOverlap(a, b.v[0], b.radius);
    // The separating axis may belong to a face of either polygon, so both have to be tried.
    return !SeparatedByFacesOf(a, b) && !SeparatedByFacesOf(b, a);
}

bool ShapeContains(const ConvexShape& s, Vec2 p) {
    // Lets points on the edge count despite rounding. It is a distance for polygons but is added
    // to the squared radius for circles.
    constexpr float kEdge = 1e-6f;
    if (s.count == 0) return false;
    if (s.IsCircle()) return (p - s.v[0]).SqrLength() <= s.radius * s.radius + kEdge;
    for (int i = 0; i < s.count; ++i)
        if (Vec2::Dot(s.n[i], p - s.v[i]) > kEdge) return false;
    return true;
}

// `d` is the whole movement and the hit's fraction is a share of it. An empty shape or a zero
// movement hits nothing.
bool CastShape(const ConvexShape& moving, Vec2 d, const ConvexShape& target, ShapeCastHit& hit) {
    if (moving.count == 0 || target.count == 0 || d.SqrLength() <= 0) return false;
    if (moving.IsCircle() && target.IsCircle()) {
        // Adding the radii leaves a point moving against one circle. Radius 1 at (-5, 0) moving by
        // (10, 0) towards radius 2 at the origin: R = 3, t = 0.2, normal (-1, 0), point (-2, 0).
        float R = moving.radius + target.radius, t;
        if (!SweepPointCircle(moving.v[0], d, target.v[0], R, t)) return false;
        Vec2 n = (moving.v[0] + d * t - target.v[0]).Normalized();
        hit = {t, target.v[0] + n * target.radius, n};
        return true;
    }
    if (moving.IsCircle()) return SweepCirclePolygon(moving.v[0], moving.radius, d, target, hit);
    if (target.IsCircle()) {
        // The same sweep seen from the box: the circle comes at it the other way.
        ShapeCastHit seen;
        if (!SweepCirclePolygon(target.v[0], target.radius, -d, moving, seen)) return false;
        // The swapped sweep's normal points from the moving polygon to the circle; turned round,
        // it points away from the target as in the other cases, and leads from the circle's centre
        // to the point of contact.
        Vec2 n = -seen.normal;
        hit = {seen.fraction, target.v[0] + n * target.radius, n};
        return true;
    }
    return SweepPolygons(moving, d, target, hit);
}

}  // namespace ff
