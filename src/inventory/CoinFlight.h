#pragma once
/// Picked-up coins fly from where they lay to the coin counter: a coin picture crosses the
/// screen in `duration` seconds of real time, and the counter swells for a moment when it lands.
/// Sits on the counter's entity; the flying pictures are its children and go when they land.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class RectTransform;
struct Sprite;

class CoinFlight : public Component {
public:
    /// The counter's icon, where coins land; the component's own rectangle when none.
    Ref<RectTransform> target;
    const Sprite* coinSprite = nullptr;
    float duration = 0.45f;
    /// At most this many coins in the air at once (a pile picked up flies as a few).
    int maxInFlight = 8;

    int inFlight() const { return int(flights_.size()); }

    void Awake() override;
    void Update() override;

private:
    struct Flight {
        Ref<Entity> coin;
        Vec2 from;
        double start = 0;
    };
    void Launch(Vec2 worldPosition);
    Vec2 TargetPoint() const;

    std::vector<Flight> flights_;
    double pulseUntil_ = -1;
};

}  // namespace ff
