#pragma once
/// The bar that shows a character's magic in the world, above the character: the framework's
/// health-bar behaviour adapted to magic. `Blueprint` clones a bar template (its `ProgressBar`
/// anywhere in the tree); `Drawn` builds one from a border-and-background bar, a delayed bar
/// and a foreground bar. The foreground eases towards each new value; the delayed bar waits
/// `Delay` seconds and then follows, so a spent unit shows as a short pale stretch. Unless
/// `AlwaysVisible`, the bar shows after a shown update for `DisplayDurationOnHit` seconds.
/// When the value reaches 0 with `HideBarAtZero`, the bar hides for good `HideBarAtZeroDelay`
/// seconds later (cloning `InstantiatedOnDeath` first when set). Display timers run on the
/// unscaled clock unless `TimeScale` is `Time`.
///
/// The bar entity, "MagicBar" (cloned) or "MagicBar|" + the character's name (drawn), is a child
/// of the character made at start; destroying this component destroys it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class ProgressBar;

class MyMagicBar : public Component {
public:
    enum class MagicBarTypes { Blueprint = 0, Drawn = 1 };
    enum class TimeScales { UnscaledTime = 0, Time = 1 };

    MagicBarTypes MagicBarType = MagicBarTypes::Drawn;
    TimeScales TimeScale = TimeScales::UnscaledTime;
    TemplateRef MagicBarBlueprint;
    Vec2 Size{1.f, 0.2f};
    Vec2 BackgroundPadding{0.01f, 0.01f};
    Color ForegroundColor = Color::Rgba8(70, 150, 255);
    Color DelayedColor = Color::Rgba8(200, 230, 255);
    Color BorderColor = Color::Rgba8(20, 16, 30);
    Color BackgroundColor = Color::Rgba8(30, 30, 60, 220);
    std::string SortingLayerName = "UI";
    float Delay = 0.5f;
    bool LerpFrontBar = true;
    float LerpFrontBarSpeed = 15.f;
    bool LerpDelayedBar = true;
    float LerpDelayedBarSpeed = 15.f;
    TemplateRef InstantiatedOnDeath;
    Vec2 MagicBarOffset{0.f, 1.f};
    bool AlwaysVisible = true;
    float DisplayDurationOnHit = 1.f;
    bool HideBarAtZero = true;
    float HideBarAtZeroDelay = 1.f;

    void Initialization();
    void UpdateBar(float current, float minimum, float maximum, bool show);

    /// The value the bar is heading for, 0 … 1, and what its two bars show now.
    float targetProgress() const { return target_; }
    float frontProgress() const { return front_; }
    float delayedProgress() const { return delayed_; }
    bool barVisible() const;
    bool finalHideStarted() const { return finalHideStarted_; }
    Entity* barEntity() const { return bar_.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    double Now() const;
    bool MakeBar();
    void Show(bool on);
    void Apply();

    Ref<Entity> bar_;
    Ref<ProgressBar> frontBar_;
    Ref<ProgressBar> delayedBar_;
    float target_ = 1.f;
    float front_ = 1.f;
    float delayed_ = 1.f;
    double changedAt_ = 0.0;
    double lastShownAt_ = -1e9;
    bool showMark_ = false;
    bool finalHideStarted_ = false;
    double hideAt_ = 0.0;
};

}  // namespace ff
