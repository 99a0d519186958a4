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
/// The sample that stands for kFoeLook and later (a dash's end, the cornered test).
constexpr int kFoeLookSample = 2;
static_assert(kFoeSamples[kFoeLookSample] == kFoeLook && Evasion::kDashCover >= kFoeLook);

/// Earliest t in [0, window] with |r0 + v t| <= reach, given `rr` = |r0|², `a` = |v|² and
/// `b` = 2 r0·v; kNever when none.
float EarliestContact(float rr, float a, float b, float reach, float window) {
    if (window < 0) return kNever;
    float c = rr - reach * reach;
    if (c <= 0) return 0;
    if (a < 1e-9f) return kNever;
    if (b >= 0) return kNever;  // drawing apart
    float disc = b * b - 4 * a * c;
    if (disc < 0) return kNever;
    float t = (-b - std::sqrt(disc)) / (2 * a);
    return t <= window ? t : kNever;
}

/// A shot against a body that walks for a while and then stands where its walk ended while the
/// shot flies on, worked out once so that it can be asked at more than one reach.
struct Closing {
    bool none;         // the shot's flight ends before it starts
    float walk, rest;  // how long the body walks, then stands within the look
    float rr0, a0, b0;  // while it walks: the shot's offset and relative velocity
    float rr1, a1, b1;  // while it stands
    Closing(const Evasion::Shot& s, float life, Vec2 from, Vec2 velocity, float walkFor, float horizon) {
        const float end = std::min(horizon, life);
        none = end < 0;
        if (none) return;
        walk = std::clamp(walkFor, 0.f, end);
        rest = end - walk;
        const Vec2 r0 = s.at - from;
        const Vec2 v = s.velocity - velocity;
        const Vec2 r1 = r0 + v * walk;
        rr0 = Vec2::Dot(r0, r0), a0 = Vec2::Dot(v, v), b0 = 2 * Vec2::Dot(r0, v);
        rr1 = Vec2::Dot(r1, r1), a1 = Vec2::Dot(s.velocity, s.velocity), b1 = 2 * Vec2::Dot(r1, s.velocity);
    }
    float Within(float reach) const {
        if (none) return kNever;
        if (float t = EarliestContact(rr0, a0, b0, reach, walk); t < kNever) return t;
        if (float t = EarliestContact(rr1, a1, b1, reach, rest); t < kNever) return walk + t;
        return kNever;
    }
};

int NearestWayOf(Vec2 direction) {
    float angle = PortableMath::Atan2(direction.y, direction.x);
    if (angle < 0) angle += 6.2831853f;
    return int(std::lround(angle / 6.2831853f * float(Evasion::kWays))) % Evasion::kWays;
}

Vec2 WayOf(int k) {
    float angle = float(k) * 6.2831853f / float(Evasion::kWays);
    return {PortableMath::Cos(angle), PortableMath::Sin(angle)};
}

/// The ways and the way nearest each, worked out once: they never change.
struct WayTable {
    Vec2 way[Evasion::kWays];
    int nearest[Evasion::kWays];
    WayTable() {
        for (int k = 0; k < Evasion::kWays; ++k) {
            way[k] = WayOf(k);
            nearest[k] = NearestWayOf(way[k]);
        }
    }
};

const WayTable& Ways() {
    static const WayTable table;
    return table;
}

float LifeOf(const Evasion::Shot& s) {
    float speed = s.velocity.Length();
    return speed > 1e-6f ? s.reach / speed : kNever;
}

}  // namespace

Vec2 Evasion::Way(int k) {
    return k >= 0 && k < kWays ? Ways().way[k] : WayOf(k);
}

void Evasion::Begin(const Body& body) {
    body_ = body;
    shots_.clear();
    foes_.clear();
    source_ = nullptr;
    free_.fill(kNever);
    room_.fill(1);
    roomHere_ = 1;
    freeKnown_ = roomKnown_ = 0;
    roomHereKnown_ = false;
}

void Evasion::MeasureWith(Surroundings& source) { source_ = &source; }

float Evasion::FreeAt(int k) const {
    if (!(freeKnown_ & (1u << k))) {
        freeKnown_ |= 1u << k;
        if (source_) free_[size_t(k)] = source_->FreeDistance(k);
    }
    return free_[size_t(k)];
}

float Evasion::RoomAt(int k) const {
    if (!(roomKnown_ & (1u << k))) {
        roomKnown_ |= 1u << k;
        if (source_) room_[size_t(k)] = source_->Room(k, FreeAt(Ways().nearest[k]));
    }
    return room_[size_t(k)];
}

float Evasion::RoomHere() const {
    if (!roomHereKnown_) {
        roomHereKnown_ = true;
        if (source_) roomHere_ = source_->RoomHere();
    }
    return roomHere_;
}

float Evasion::FreeDistance(Vec2 direction) const {
    if (direction.SqrLength() < 1e-12f) return 0;
    return FreeAt(NearestWayOf(direction));
}

float Evasion::RoomCost(int way) const {
    float room = way < 0 ? RoomHere() : RoomAt(way);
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
    return TimeToHit(s, LifeOf(s), from, velocity, walkFor, reachOf, horizon);
}

float Evasion::TimeToHit(const Shot& s, float life, Vec2 from, Vec2 velocity, float walkFor, float reachOf,
                         float horizon) {
    return Closing(s, life, from, velocity, walkFor, horizon).Within(reachOf);
}

float Evasion::TimeToHit(const Shot& s, Vec2 from, Vec2 velocity, float walkFor, float reachOf, float nearOf,
                         float horizon, float& near) {
    const Closing closing(s, LifeOf(s), from, velocity, walkFor, horizon);
    const float hit = closing.Within(reachOf);
    if (!(hit < kNever)) near = closing.Within(nearOf);
    return hit;
}

bool Evasion::OutOfReach(const Body& body, const Shot& s) {
    // Its path over the horizon against the farthest the body gets (walking or dashing), with
    // room to spare for rounding.
    Vec2 path = s.velocity * kHorizon, to = body.at - s.at;
    float along = path.SqrLength() > 1e-12f ? std::clamp(Vec2::Dot(to, path) / path.SqrLength(), 0.f, 1.f) : 0.f;
    float gap = Vec2::Distance(s.at + path * along, body.at);
    float excursion = std::max(body.speed * kHorizon, body.dashDistance);
    return gap > excursion + body.radius + s.radius + kShotMargin + kNearMiss + 0.5f;
}

void Evasion::Prepare() const {
    shotFacts_.clear();
    for (const Shot& s : shots_) {
        ShotFacts f;
        f.life = LifeOf(s);
        f.meets = body_.radius + s.radius + kShotMargin;
        f.heading = s.velocity.Normalized();
        f.onLine = s.velocity.SqrLength() > 1e-12f && TimeToHit(s, f.life, body_.at, {}, 0, f.meets, kHorizon) < kNever;
        // Shots meet nothing while a dash covers; after it they fly on from here.
        f.later = s;
        f.later.at = s.at + s.velocity * kDashCover;
        f.later.reach = s.reach - s.velocity.Length() * kDashCover;
        f.afterDash = !(f.later.reach < 0);
        f.laterLife = LifeOf(f.later);
        shotFacts_.push_back(f);
    }
    foeFacts_.clear();
    for (const Foe& f : foes_) {
        FoeFacts facts;
        for (int i = 0; i < 3; ++i) facts.at[i] = f.at + f.velocity * std::min(kFoeSamples[i], kFoeLook);
        bool calm = f.state == FoeState::Calm;
        // A calm enemy that is not coming closer is only kept off its touch; one that chases is
        // kept at a distance, so it never catches up.
        Vec2 towards = (body_.at - f.at).Normalized();
        bool chasing = Vec2::Dot(f.velocity, towards) > 0.5f;
        facts.keep = !calm ? kFiringDistance : chasing ? body_.touchDistance : body_.radius + f.radius + 0.4f;
        facts.weight = calm ? 1.5f : 0.6f;
        facts.touch = body_.radius + f.radius + 0.25f;
        foeFacts_.push_back(facts);
    }
}

float Evasion::FoeCost(Vec2 at, int sample) const {
    float cost = 0;
    for (const FoeFacts& f : foeFacts_) {
        float d = Vec2::Distance(at, f.at[sample]);
        if (d < f.keep) cost += f.weight * (f.keep - d) * (f.keep - d);
        if (d < f.touch) cost += 6.f;  // within its touch
    }
    return cost;
}

Evasion::Outcome Evasion::Walk(Vec2 direction, int way, float leanFloor, float giveUpAbove) const {
    Outcome o;
    float walkFor = 0;
    Vec2 velocity;
    const bool walking = direction.SqrLength() > 1e-12f;
    if (walking) {
        float free = std::max(0.f, FreeAt(way) - kWallGap);
        walkFor = free / body_.speed;
        velocity = direction * body_.speed;
        // Walking into a wall is standing still, only worse: it gets nowhere and looks busy.
        if (free < 0.4f) o.cost += 0.2f;
    }
    for (size_t i = 0; i < shots_.size(); ++i) {
        const Shot& s = shots_[i];
        const ShotFacts& f = shotFacts_[i];
        // Across a shot's line is the quickest way off it, and stays off it however far it flies.
        if (walking && f.onLine) o.cost += 0.3f * std::fabs(Vec2::Dot(direction, f.heading));
        // A hit, else a near miss: one working out of the motion for both.
        const Closing closing(s, f.life, body_.at, velocity, walkFor, kHorizon);
        float hit = closing.Within(f.meets);
        if (hit < kNever) {
            o.cost += 10.f / (hit + 0.1f);
            o.hitIn = std::min(o.hitIn, hit);
        } else if (float near = closing.Within(f.meets + kNearMiss); near < kNever) {
            o.cost += 0.5f / (near + 0.2f);
        }
        // Every term to come is a cost of zero or more: a walk already past the best cannot win.
        if (o.cost + leanFloor > giveUpAbove) {
            o.cost = kUnbounded;
            return o;
        }
    }
    // The enemies are judged along the walk, not only where it ends: walking through one is no way out.
    float foes = 0;
    for (int i = 0; i < 3; ++i) foes = std::max(foes, FoeCost(body_.at + velocity * std::min(walkFor, kFoeSamples[i]), i));
    o.cost += foes;
    return o;
}

Evasion::Outcome Evasion::Dash(int k) const {
    Outcome o;
    Vec2 way = Way(k);
    float distance = std::min(body_.dashDistance, std::max(0.f, FreeAt(k) - kWallGap));
    if (distance < 1.f) o.cost += 0.5f;  // a dash into a wall only buys the cover
    Vec2 end = body_.at + way * distance;
    for (const ShotFacts& f : shotFacts_) {
        // Shots meet nothing while the dash covers; after it the body stands where it ended.
        if (!f.afterDash) continue;
        float hit = TimeToHit(f.later, f.laterLife, end, {}, 0, f.meets, kHorizon - kDashCover);
        if (hit < kNever) {
            o.cost += 10.f / (hit + kDashCover + 0.1f);
            o.hitIn = std::min(o.hitIn, hit + kDashCover);
        }
    }
    o.cost += FoeCost(end, kFoeLookSample);
    return o;
}

Evasion::Choice Evasion::Choose(Vec2 wish, Vec2 previous) const {
    Prepare();
    Choice choice;
    Vec2 wishWay = wish.Normalized();
    const int wishIndex = wishWay.SqrLength() > 1e-12f ? NearestWayOf(wishWay) : -1;
    Outcome asWished = Walk(wishWay, wishIndex);
    choice.steer = wish;
    choice.hitIn = asWished.hitIn;
    if (asWished.cost < 0.01f) return choice;  // the fight's own way is safe
    choice.threatened = true;

    // The way that costs least, leaning towards what the fight wants and what was chosen last.
    const WayTable& ways = Ways();
    auto lean = [&](Vec2 way, int index) {
        return -0.6f * Vec2::Dot(way, wishWay) - 0.4f * Vec2::Dot(way, previous) + RoomCost(index);
    };
    // The first of the lowest scores, in the order wish, stand, way 0, 1, ...: standing first,
    // then the ways from the most promising on, so that the walls of a way that cannot win are
    // not measured.
    Vec2 bestWay = wishWay;
    int bestIndex = wishIndex, bestOrder = -2;
    Outcome best = asWished;
    float bestScore = asWished.cost + lean(wishWay, wishIndex);
    auto consider = [&](Vec2 way, int index, int order, float leanFloor) {
        Outcome o = Walk(way, index, leanFloor, bestScore);
        float score = o.cost + lean(way, index);
        if (score < bestScore || (score == bestScore && order < bestOrder))
            bestScore = score, best = o, bestWay = way, bestIndex = index, bestOrder = order;
    };
    consider({}, -1, -1, tryEveryWay ? -kUnbounded : lean({}, -1));
    // A way scores no less than its floor: the cost of walking along shot lines and the lean,
    // before its walls and room are known (all the rest adds costs of zero or more).
    struct Trial {
        float floor;
        float leanFloor;
        int k;
    };
    std::array<Trial, kWays> trials;
    for (int k = 0; k < kWays; ++k) {
        const Vec2 way = ways.way[k];
        float cost = 0;
        for (const ShotFacts& f : shotFacts_)
            if (f.onLine) cost += 0.3f * std::fabs(Vec2::Dot(way, f.heading));
        const float leanFloor = -0.6f * Vec2::Dot(way, wishWay) - 0.4f * Vec2::Dot(way, previous);
        float floor = cost + leanFloor;
        // Sorted by floor as it comes (insertion: sixteen of them, and no order needed of NaN).
        int i = k;
        for (; i > 0 && floor < trials[size_t(i - 1)].floor; --i) trials[size_t(i)] = trials[size_t(i - 1)];
        trials[size_t(i)] = {floor, leanFloor, k};
    }
    for (const Trial& t : trials) {
        if (!tryEveryWay && (t.floor > bestScore || (t.floor == bestScore && t.k > bestOrder))) continue;
        consider(ways.way[t.k], ways.nearest[t.k], t.k, tryEveryWay ? -kUnbounded : t.leanFloor);
    }
    choice.steer = bestWay;
    choice.hitIn = best.hitIn;

    // A shot about to land whatever way it walks: dash, the way that is safest once the cover ends.
    const float bestFree = bestIndex < 0 ? 0.f : FreeAt(bestIndex);
    bool cornered = FoeCost(body_.at + bestWay * std::min(body_.speed * kFoeLook, std::max(0.f, bestFree - kWallGap)),
                            kFoeLookSample) >= 6.f;
    if (body_.canDash && (best.hitIn < kDashWhenHitWithin || cornered)) {
        int bestDash = -1;
        Outcome dash;
        float dashScore = 1e30f;
        for (int k = 0; k < kWays; ++k) {
            Outcome o = Dash(k);
            float score = o.cost - 0.3f * Vec2::Dot(ways.way[k], wishWay) + RoomCost(ways.nearest[k]);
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
