/*
 * Keeps a value as a fraction and draws it as a fill that grows from the left edge of the bar's
 * world rectangle, projected to the screen anew at each draw.
 */
#include "platform/character/ProgressBar.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/render/Renderer.h"

namespace ff {

void ProgressBar::SetProgress(float value) { progress_ = std::clamp(value, 0.f, 1.f); }

void ProgressBar::UpdateBar(float currentValue, float minValue, float maxValue) {
    float range = maxValue - minValue;
    // With a minimum of 20, a maximum of 120 and a value of 45 the progress is 25 / 100 = 0.25. A
    // reversed range gives 0, like an empty one.
    SetProgress(range > 0.f ? (currentValue - minValue) / range : 0.f);
}

bool ProgressBar::WorldBounds(Rect& out) const {
    if (!entity()) return false;
    Vec2 p = entity()->position();
    Vec2 s{size.x * entity()->lossyScale().x, size.y * entity()->lossyScale().y};
    out = {p.x - s.x * 0.5f, p.y - s.y * 0.5f, s.x, s.y};
    return true;
}

void ProgressBar::Draw(Renderer& renderer, const CameraView& view) {
    Rect w;
    if (!WorldBounds(w)) return;
    // World y grows upwards and screen y downwards, so the top left corner is taken at w.y + w.h.
    Vec2 tl = view.WorldToScreen({w.x, w.y + w.h});
    Vec2 br = view.WorldToScreen({w.x + w.w, w.y});
    Rect screen{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    if (backgroundColor.a > 0.f) renderer.FillRect(screen, backgroundColor);
    if (progress_ > 0.f && foregroundColor.a > 0.f)
        renderer.FillRect({screen.x, screen.y, screen.w * progress_, screen.h}, foregroundColor);
    if (borderColor.a > 0.f) renderer.DrawRect(screen, borderColor, 1.f);
}

}  // namespace ff
