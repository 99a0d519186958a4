#pragma once
/// A bar in the world that shows a value from 0 to 1: a background and a foreground drawn as
/// filled rectangles centred on its entity (cheap: two rectangles, no texture). Health bars over
/// characters are made of these. `UpdateBar` maps a value between a minimum and a maximum onto
/// the progress; the foreground's colour is what marks a highlighted bar.
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace ff {

class ProgressBar : public Drawable {
public:
    /// World units.
    Vec2 size{0.8f, 0.1f};
    Color backgroundColor = Color::Rgba8(40, 20, 20, 200);
    /// The foreground image's colour.
    Color foregroundColor = Color::Rgba8(220, 40, 40);
    /// Drawn around the bar when its alpha is above 0.
    Color borderColor = Color::Clear();

    float progress() const { return progress_; }
    void SetProgress(float value);
    /// Progress = (current - min) / (max - min), clamped to 0..1; 0 when the range is empty.
    virtual void UpdateBar(float currentValue, float minValue, float maxValue);

    bool WorldBounds(Rect& out) const override;
    void Draw(Renderer& renderer, const CameraView& view) override;

private:
    float progress_ = 1.f;
};

}  // namespace ff
