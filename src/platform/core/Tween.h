#pragma once
/// Tweens: slide a value (a float or a point) to an end value over a duration or at a speed, with
/// an ease and an action on completion. The start value is read when the tween first runs.
/// A tween bound to a target is killed when the target is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace ff {

class Entity;

enum class Ease { Linear, InSine, OutSine, InOutSine, InExpo, OutExpo, InQuad, OutQuad };
float Evaluate(Ease ease, float t);

class TweenService;

/// A handle to a running tween. Calls on a finished or killed tween do nothing.
class Tween {
public:
    Tween() = default;
    Tween(TweenService* service, uint64_t id) : service_(service), id_(id) {}
    Tween& SetEase(Ease ease);
    /// True: runs on real time, so it goes on while the game is paused.
    Tween& SetUpdate(bool realTime);
    /// The duration given was a speed in units per second.
    Tween& SetSpeedBased(bool on = true);
    Tween& SetDelay(float seconds);
    Tween& OnComplete(std::function<void()> action);
    /// Stops the tween; with `complete` the value jumps to its end and the completion action runs.
    void Kill(bool complete = false);
    bool IsActive() const;
    uint64_t id() const { return id_; }

private:
    TweenService* service_ = nullptr;
    uint64_t id_ = 0;
};

class TweenService {
public:
    explicit TweenService(const Time& time) : time_(time) {}
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
             Object* target = nullptr);
    Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration,
             Object* target = nullptr);
    /// Moves an entity's world position.
    Tween Move(Entity* entity, Vec2 end, float duration);
    void KillAll(const Object* target, bool complete = false);
    size_t Count() const;
    void Tick();

private:
    friend class Tween;
    struct State {
        uint64_t id = 0;
        bool isPoint = false;
        std::function<float()> getF;
        std::function<void(float)> setF;
        std::function<Vec2()> getV;
        std::function<void(Vec2)> setV;
        float startF = 0, endF = 0;
        Vec2 startV, endV;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        bool speedBased = false;
        bool started = false;
        bool killed = false;
        bool hasTarget = false;
        Ref<Object> target;
        std::function<void()> onComplete;
    };
    State* Get(uint64_t id);
    const State* Get(uint64_t id) const;
    void Apply(State& s, float t);
    void Finish(State& s);
    uint64_t Add(std::unique_ptr<State> s, Object* target);

    const Time& time_;
    std::vector<std::unique_ptr<State>> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace ff
