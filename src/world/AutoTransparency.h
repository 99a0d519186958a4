#pragma once
/// Scenery the player can walk behind (tree tops, tall walls): its sprites fade to half
/// transparent while the player is nearer than `distanceToTransparent` and back to opaque when
/// the player moves away, at a speed of 1 alpha per second of game time. The renderers belong to
/// the scenery's own tree.
#include <vector>

#include "platform/core/PositionCache.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Tween.h"

namespace ff {

class Entity;
class SpriteRenderer;

class AutoTransparency : public Component {
public:
    enum class States { Normal = 0, Transparency = 1 };

    static constexpr float kFadeSpeed = 1.f;
    static constexpr float kTransparentAlpha = 0.5f;

    float distanceToTransparent = 1.f;
    std::vector<Ref<SpriteRenderer>> renderers;
    /// The player, found by tag at first use.
    Ref<Entity> _target;
    /// The distance measured last.
    float distance = 0.f;

    States state() const { return fsm_.State(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    PositionCache position_;
    void FadeAll(float alpha);
    void StopFades();
    bool MeasureDistance();

    StateMachine<States> fsm_{this};
    /// One fade per renderer, so no two fades fight over a renderer.
    std::vector<Tween> currentTweener;
};

}  // namespace ff
