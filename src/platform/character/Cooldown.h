#pragma once
/// The cooldown of an ability, a plain value held by the ability that uses it: a charge that is
/// consumed over `consumptionDuration` once started, rests empty for `pauseOnEmptyDuration`, then
/// refills over `refillDuration`. The ability may start again only once it is full (idle).
/// Radial dials show `CurrentDurationLeft()` out of `consumptionDuration`.
namespace ff {

class Cooldown {
public:
    enum class States { Idle, Consuming, PauseOnEmpty, Refilling };

    /// Never blocks; the charge is never consumed.
    bool unlimited = false;
    float consumptionDuration = 0.2f;
    float pauseOnEmptyDuration = 0.f;
    float refillDuration = 1.f;
    /// Whether Stop may end the consumption early.
    bool canInterruptConsumption = true;

    /// Full and idle.
    void Initialization();
    bool Ready() const { return unlimited || state_ == States::Idle; }
    /// Starts consuming when ready; false (nothing changes) otherwise.
    bool Start();
    /// Ends a consumption early (when allowed): the charge rests empty, then refills.
    void Stop();
    void Update(float deltaTime);

    States state() const { return state_; }
    /// Seconds of charge left, 0 … consumptionDuration.
    float CurrentDurationLeft() const { return left_; }

private:
    States state_ = States::Idle;
    float left_ = 0.2f;
    float pauseTimer_ = 0.f;
};

}  // namespace ff
