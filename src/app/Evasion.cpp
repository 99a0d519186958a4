#include "app/Evasion.h"

#include <algorithm>
#include <cmath>

namespace ff::app {

namespace {

constexpr float kNever = 1e9f;
/// The body stops a little short of what it walks into.
constexpr float kWallGap = 0.05f;
/// A near miss (inside this much more room) counts a little: clean dodges are preferred.
constexpr float kNearMiss = 0.35f;
/// How far ahead the enemies' own movement is followed.
constexpr float kFoeLook = 0.5f;
/// When the enemies are judged on a walk: where the body is after these times.
constexpr float kFoeSamples[] = {0.15f, 0.3f, 0.5f};

/// Earliest t in [0, window] with |r0 + v t| <= reach; kNever when none.
float EarliestContact(Vec2 r0, Vec2 v, float reach, float window) {
    if (window < 0) return kNever;
    float c = Vec2::Dot(r0, r0) - reach * reach;
    if (c <= 0) return 0;
    float a = Vec2::Dot(v, v);
    if (a < 1e-9f) return kNever;
    float b = 2 * Vec2::Dot(r0, v);
    if (b >= 0) return kNever;  // drawing apart
    float disc = b * b - 4 * a * c;
    if (disc < 0) return kNever;
    float t = (-b - std::sqrt(disc)) / (2 * a);
    return t <= window ? t : kNever;
}

}  // namespace

Vec2 Evasion::Way(int k) {
    float angle = float(k) * 6.2831853f / float(kWays);
    return {PortableMath::Cos(angle), PortableMath::Sin(angle)};
}

void Evasion::Begin(const Body& body) {
    body_ = body;
    shots_.clear();
    foes_.clear();
    free_.fill(kNever);
    room_.fill(1);
    roomHere_ = 1;
}

namespace {
int NearestWay(Vec2 direction) {
    float angle = PortableMath::Atan2(direction.y, direction.x);
    if (angle < 0) angle += 6.2831853f;
    return int(std::lround(angle / 6.2831853f * float(Evasion::kWays))) % Evasion::kWays;
}
}  // namespace

float Evasion::FreeDistance(Vec2 direction) const {
    if (direction.SqrLength() < 1e-12f) return 0;
    return free_[size_t(NearestWay(direction))];
}

float Evasion::RoomCost(Vec2 direction) const {
    float room = direction.SqrLength() < 1e-12f ? roomHere_ : room_[size_t(NearestWay(direction))];
    return 4.f * std::max(0.f, kRoomEnough - room) / kRoomEnough;
}

bool Evasion::AnythingToFear() const {
    if (!shots_.empty()) return true;
    for (const Foe& f : foes_) {
        float keep = f.state == FoeState::Calm ? body_.touchDistance : kFiringDistance;
        if (Vec2::Distance(f.at, body_.at) < keep + (body_.speed + f.velocity.Length()) * kFoeLook + 1.f) return true;
    }
    return false;
}

float Evasion::TimeToHit(const Shot& s, Vec2 from, Vec2 velocity, float walkFor, float reachOf, float horizon) {
    float speed = s.velocity.Length();
    float life = speed > 1e-6f ? s.reach / speed : kNever;
    float end = std::min(horizon, life);
    if (end < 0) return kNever;
    float walk = std::clamp(walkFor, 0.f, end);
    Vec2 r0 = s.at - from;
    Vec2 v = s.velocity - velocity;
    if (float t = EarliestContact(r0, v, reachOf, walk); t < kNever) return t;
    // Then the body stands where its walk ended, and the shot flies on.
    Vec2 r1 = r0 + v * walk;
    if (float t = EarliestContact(r1, s.velocity, reachOf, end - walk); t < kNever) return walk + t;
    return kNever;
}

float Evasion::FoeCost(Vec2 at, float after) const {
    float cost = 0;
    for (const Foe& f : foes_) {
        Vec2 e = f.at + f.velocity * std::min(after, kFoeLook);
        float d = Vec2::Distance(at, e);
        bool calm = f.state == FoeState::Calm;
        // A calm enemy that is not coming closer is only kept off its touch; one that chases is
        // kept at a distance, so it never catches up.
        Vec2 towards = (body_.at - f.at).Normalized();
        bool chasing = Vec2::Dot(f.velocity, towards) > 0.5f;
        float keep = !calm ? kFiringDistance : chasing ? body_.touchDistance : body_.radius + f.radius + 0.4f;
        if (d < keep) cost += (calm ? 1.5f : 0.6f) * (keep - d) * (keep - d);
        if (d < body_.radius + f.radius + 0.25f) cost += 6.f;  // within its touch
    }
    return cost;
}

Evasion::Outcome Evasion::Walk(Vec2 direction) const {
    Outcome o;
    float walkFor = 0;
    Vec2 velocity;
    if (direction.SqrLength() > 1e-12f) {
        float free = std::max(0.f, FreeDistance(direction) - kWallGap);
        walkFor = free / body_.speed;
        velocity = direction * body_.speed;
        // Walking into a wall is standing still, only worse: it gets nowhere and looks busy.
        if (free < 0.4f) o.cost += 0.2f;
    }
    for (const Shot& s : shots_) {
        // Across a shot's line is the quickest way off it, and stays off it however far it flies.
        if (direction.SqrLength() > 1e-12f && s.velocity.SqrLength() > 1e-12f &&
            TimeToHit(s, body_.at, {}, 0, body_.radius + s.radius + kShotMargin, kHorizon) < kNever)
            o.cost += 0.3f * std::fabs(Vec2::Dot(direction, s.velocity.Normalized()));
        float hit = TimeToHit(s, body_.at, velocity, walkFor, body_.radius + s.radius + kShotMargin, kHorizon);
        if (hit < kNever) {
            o.cost += 10.f / (hit + 0.1f);
            o.hitIn = std::min(o.hitIn, hit);
        } else if (float near = TimeToHit(s, body_.at, velocity, walkFor,
                                          body_.radius + s.radius + kShotMargin + kNearMiss, kHorizon);
                   near < kNever) {
            o.cost += 0.5f / (near + 0.2f);
        }
    }
    // The enemies are judged along the walk, not only where it ends: walking through one is no way out.
    float foes = 0;
    for (float t : kFoeSamples) foes = std::max(foes, FoeCost(body_.at + velocity * std::min(walkFor, t), t));
    o.cost += foes;
    return o;
}

Evasion::Outcome Evasion::Dash(int k) const {
    Outcome o;
    Vec2 way = Way(k);
    float distance = std::min(body_.dashDistance, std::max(0.f, free_[size_t(k)] - kWallGap));
    if (distance < 1.f) o.cost += 0.5f;  // a dash into a wall only buys the cover
    Vec2 end = body_.at + way * distance;
    for (const Shot& s : shots_) {
        // Shots meet nothing while the dash covers; after it the body stands where it ended.
        Shot later = s;
        later.at = s.at + s.velocity * kDashCover;
        later.reach = s.reach - s.velocity.Length() * kDashCover;
        if (later.reach < 0) continue;
        float hit = TimeToHit(later, end, {}, 0, body_.radius + s.radius + kShotMargin, kHorizon - kDashCover);
        if (hit < kNever) {
            o.cost += 10.f / (hit + kDashCover + 0.1f);
            o.hitIn = std::min(o.hitIn, hit + kDashCover);
        }
    }
    o.cost += FoeCost(end, kDashCover);
    return o;
}

Evasion::Choice Evasion::Choose(Vec2 wish, Vec2 previous) const {
    Choice choice;
    Vec2 wishWay = wish.Normalized();
    Outcome asWished = Walk(wishWay);
    choice.steer = wish;
    choice.hitIn = asWished.hitIn;
    if (asWished.cost < 0.01f) return choice;  // the fight's own way is safe
    choice.threatened = true;

    // The way that costs least, leaning towards what the fight wants and what was chosen last.
    auto lean = [&](Vec2 way) {
        return -0.6f * Vec2::Dot(way, wishWay) - 0.4f * Vec2::Dot(way, previous) + RoomCost(way);
    };
    Vec2 bestWay = wishWay;
    Outcome best = asWished;
    float bestScore = asWished.cost + lean(wishWay);
    for (int k = -1; k < kWays; ++k) {
        Vec2 way = k < 0 ? Vec2{} : Way(k);
        Outcome o = Walk(way);
        float score = o.cost + lean(way);
        if (score < bestScore) bestScore = score, best = o, bestWay = way;
    }
    choice.steer = bestWay;
    choice.hitIn = best.hitIn;

    // A shot about to land whatever way it walks: dash, the way that is safest once the cover ends.
    bool cornered = FoeCost(body_.at + bestWay * std::min(body_.speed * kFoeLook,
                                                          std::max(0.f, FreeDistance(bestWay) - kWallGap)),
                            kFoeLook) >= 6.f;
    if (body_.canDash && (best.hitIn < kDashWhenHitWithin || cornered)) {
        int bestDash = -1;
        Outcome dash;
        float dashScore = 1e30f;
        for (int k = 0; k < kWays; ++k) {
            Outcome o = Dash(k);
            float score = o.cost - 0.3f * Vec2::Dot(Way(k), wishWay) + RoomCost(Way(k));
            if (score < dashScore) dashScore = score, dash = o, bestDash = k;
        }
        if (bestDash >= 0 && dash.cost < best.cost) {
            choice.dash = true;
            choice.steer = Way(bestDash);
            choice.hitIn = dash.hitIn;
        }
    }
    return choice;
}

}  // namespace ff::app
