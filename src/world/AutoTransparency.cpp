/*
 * Fades scenery with a two-state machine driven by the player's distance. Entering a state starts
 * one fade per renderer, and the state's update measures the distance and changes state when the
 * threshold is crossed. Without a player the state stays as it is.
 */
#include "world/AutoTransparency.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void AutoTransparency::Awake() {
    fsm_.Configure(States::Normal)
        .Enter([this] { FadeAll(1.f); })
        .Update([this] {
            if (MeasureDistance() && distance < distanceToTransparent) fsm_.ChangeState(States::Transparency);
        });
    fsm_.Configure(States::Transparency)
        .Enter([this] { FadeAll(kTransparentAlpha); })
        .Update([this] {
            // Exactly at the threshold counts as far: with 1.0, a distance of 1.0 is opaque and
            // 0.99 fades.
            if (MeasureDistance() && distance >= distanceToTransparent) fsm_.ChangeState(States::Normal);
        });
    fsm_.ChangeState(States::Normal);
}

void AutoTransparency::Update() { fsm_.Update(); }

void AutoTransparency::OnDestroy() { StopFades(); }

bool AutoTransparency::MeasureDistance() {
    // Looked for until found: scenery may be built before the player is.
    if (!_target) _target = scene()->FindWithTag("Player");
    if (!_target) return false;
    distance = Vec2::Distance(position_.Of(*entity()), _target->position());
    return true;
}

void AutoTransparency::StopFades() {
    for (auto& t : currentTweener) t.Kill();
    currentTweener.clear();
}

void AutoTransparency::FadeAll(float alpha) {
    // Running fades are stopped first, or the old and the new one would both write the same alpha.
    StopFades();
    for (auto& r : renderers) {
        Ref<SpriteRenderer> renderer = r;
        if (!renderer) continue;
        // The fade starts from the current alpha at constant speed: 1 to 0.5 takes half a second,
        // while turning back at 0.8 takes 0.2.
        currentTweener.push_back(scene()->tweens()
                                     .To([renderer] { return renderer ? renderer->color.a : 0.f; },
                                         [renderer](float a) {
                                             if (renderer) renderer->color.a = a;
                                         },
                                         alpha, kFadeSpeed, renderer.get())
                                     .SetSpeedBased()
                                     .SetEase(Ease::Linear));
    }
}

}  // namespace ff
