/*
 * Runs value slides from a list of heap-allocated states that Tween handles reach by id. To and
 * Move add a state, the handle's setters adjust it, and Tick reads the start value on the first
 * run after the delay, then applies the eased value each frame. Finishing, killing or losing the
 * target only marks a state killed; Tick erases marked states after its loop.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"

namespace ff {

float Evaluate(Ease ease, float t) {
    constexpr float halfPi = 1.5707963267948966f;
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - PortableMath::Cos(t * halfPi);
        case Ease::OutSine: return PortableMath::Sin(t * halfPi);
        case Ease::InOutSine: return -(PortableMath::Cos(t * 2.f * halfPi) - 1.f) / 2.f;
        // The power alone gives 2^-10, about 0.001, at t = 0, so the exact start is returned by
        // hand; OutExpo does the same for its end at t = 1.
        case Ease::InExpo: return t == 0.f ? 0.f : PortableMath::Pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - PortableMath::Pow(2.f, -10.f * t);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = service_ ? service_->Get(id_) : nullptr) s->ease = ease;
    return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
    if (auto* s = service_ ? service_->Get(id_) : nullptr) s->realTime = realTime;
    return *this;
}
Tween& Tween::SetSpeedBased(bool on) {
    // Takes effect only if set before the tween starts, because Tick converts speed to duration
    // once, at the start.
    if (auto* s = service_ ? service_->Get(id_) : nullptr) s->speedBased = on;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* s = service_ ? service_->Get(id_) : nullptr) s->delay = seconds;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* s = service_ ? service_->Get(id_) : nullptr) s->onComplete = std::move(action);
    return *this;
}
void Tween::Kill(bool complete) {
    auto* s = service_ ? service_->Get(id_) : nullptr;
    if (!s) return;
    if (complete) {
        service_->Finish(*s);
    } else {
        s->killed = true;
    }
}
bool Tween::IsActive() const {
    const auto* s = service_ ? service_->Get(id_) : nullptr;
    return s != nullptr;
}

TweenService::State* TweenService::Get(uint64_t id) {
    // Killed states are skipped although they stay listed until Tick erases them, so a handle goes
    // inactive at once.
    for (auto& t : tweens_)
        if (t->id == id && !t->killed) return t.get();
    return nullptr;
}
const TweenService::State* TweenService::Get(uint64_t id) const {
    for (auto& t : tweens_)
        if (t->id == id && !t->killed) return t.get();
    return nullptr;
}

uint64_t TweenService::Add(std::unique_ptr<State> s, Object* target) {
    s->id = nextId_++;
    s->hasTarget = target != nullptr;
    s->target = Ref<Object>(target);
    uint64_t id = s->id;
    tweens_.push_back(std::move(s));
    return id;
}

Tween TweenService::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       Object* target) {
    auto s = std::make_unique<State>();
    s->getF = std::move(get);
    s->setF = std::move(set);
    s->endF = end;
    s->duration = duration;
    return Tween(this, Add(std::move(s), target));
}

Tween TweenService::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
                       Object* target) {
    auto s = std::make_unique<State>();
    s->isPoint = true;
    s->getV = std::move(get);
    s->setV = std::move(set);
    s->endV = end;
    s->duration = duration;
    return Tween(this, Add(std::move(s), target));
}

Tween TweenService::Move(Entity* entity, Vec2 end, float duration) {
    // Both callbacks hold a Ref and test it, and the entity is also the target, so Tick drops the
    // tween once the entity is destroyed.
    Ref<Entity> e(entity);
    return To([e] { return e ? e->position() : Vec2{}; },
              [e](Vec2 p) {
                  if (e) e->SetPosition(p);
              },
              end, duration, entity);
}

void TweenService::KillAll(const Object* target, bool complete) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.get() == target && !t->killed) {
            if (complete)
                Finish(*t);
            else
                t->killed = true;
        }
}

size_t TweenService::Count() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->killed; }));
}

void TweenService::Apply(State& s, float t) {
    float k = Evaluate(s.ease, t);
    if (s.isPoint) {
        if (s.setV) s.setV(Vec2::Lerp(s.startV, s.endV, k));
    } else {
        if (s.setF) s.setF(Lerp(s.startF, s.endF, k));
    }
}

void TweenService::Finish(State& s) {
    if (s.killed) return;
    // A tween completed during its delay, or before its first Tick, has no start value yet; it is
    // read here so that Apply has both ends to blend.
    if (!s.started) {
        if (s.isPoint && s.getV) s.startV = s.getV();
        if (!s.isPoint && s.getF) s.startF = s.getF();
        s.started = true;
    }
    Apply(s, 1.f);
    // Marked before the completion action runs, so that action already sees the tween as inactive
    // and a second Finish returns early.
    s.killed = true;
    auto done = std::move(s.onComplete);
    if (done) done();
}

void TweenService::Tick() {
    // Tweens added by a setter or completion action wait for the next Tick. The reference below
    // survives such growth because the vector holds pointers, not the states themselves.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        State& s = *tweens_[i];
        if (s.killed) continue;
        if (s.hasTarget && !s.target) {
            s.killed = true;
            continue;
        }
        float dt = s.realTime ? time_.unscaledDeltaTime : time_.deltaTime;
        if (s.delay > 0) {
            s.delay -= dt;
            if (s.delay > 0) continue;
            // Time beyond the delay counts towards the slide: with 0.1 s of delay left and a 0.25
            // s frame, the tween starts with 0.15 s elapsed.
            dt = -s.delay;
            s.delay = 0;
        }
        if (!s.started) {
            s.started = true;
            if (s.isPoint) s.startV = s.getV ? s.getV() : Vec2{};
            else s.startF = s.getF ? s.getF() : 0.f;
            if (s.speedBased) {
                float dist = s.isPoint ? Vec2::Distance(s.startV, s.endV) : std::fabs(s.endF - s.startF);
                // The duration field held a speed until now: a distance of 10 at speed 5 becomes 2
                // seconds. A speed of zero or less gives duration 0, which finishes in this same
                // Tick.
                s.duration = s.duration > 0 ? dist / s.duration : 0.f;
            }
        }
        s.elapsed += dt;
        if (s.duration <= 0 || s.elapsed >= s.duration) {
            Finish(s);
        } else {
            Apply(s, s.elapsed / s.duration);
        }
    }
    std::erase_if(tweens_, [](auto& t) { return t->killed; });
}

}  // namespace ff
