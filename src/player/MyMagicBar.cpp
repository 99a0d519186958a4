/*
 * Builds a progress bar under its entity and animates it as values arrive. Initialization makes
 * the bar from a template or from two drawn layers. UpdateBar turns a value into a target between
 * 0 and 1 and notes when it fell and when it was last shown; Update then moves the layers toward
 * that target and handles visibility. The fractions front_ and delayed_ reach the screen through
 * Apply, and the delays are measured with Now, so they follow the chosen TimeScale.
 */
#include "player/MyMagicBar.h"

#include <algorithm>
#include <cmath>

#include "platform/character/ProgressBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/templates/Templates.h"

namespace ff {

void MyMagicBar::Start() { Initialization(); }

double MyMagicBar::Now() const { return TimeScale == TimeScales::Time ? time().time : time().unscaledTime; }

void MyMagicBar::Initialization() {
    // Calling this again reuses the existing bar and only switches it on, so no second one is
    // built.
    if (Entity* b = bar_.get()) {
        b->SetActive(true);
        return;
    }
    if (!MakeBar()) return;
    if (!AlwaysVisible) Show(false);
    // All fractions start full, so a first value below the maximum already leaves a delayed
    // stretch.
    target_ = front_ = delayed_ = 1.f;
    Apply();
}

bool MyMagicBar::MakeBar() {
    Entity* owner = entity();
    if (MagicBarType == MagicBarTypes::Blueprint) {
        const Template* t = MagicBarBlueprint.empty() ? nullptr : MagicBarBlueprint.Get(engine().Service<Templates>());
        if (!t) {
            Log::Warning("MyMagicBar on \"" + owner->name() + "\": no bar template is set, so no magic bar is displayed");
            return false;
        }
        Entity* bar = engine().Service<Templates>().Instantiate(*t, owner);
        if (!bar) return false;
        bar->SetLocalPosition(MagicBarOffset);
        bar->SetName("MagicBar");
        bar_ = bar;
        // delayedBar_ stays empty for a template bar, so Apply drives only this one ProgressBar.
        frontBar_ = bar->GetComponentInChildren<ProgressBar>(true);
        return true;
    }
    Entity* bar = scene()->CreateEntity("MagicBar|" + owner->name(), owner);
    bar->SetLocalPosition(MagicBarOffset);
    // Back: border and background with the delayed stretch; front: the magic itself.
    Entity* back = scene()->CreateEntity("MagicBar Delayed Foreground", bar);
    auto* delayed = back->AddComponent<ProgressBar>();
    delayed->size = Size;
    delayed->backgroundColor = BackgroundColor;
    delayed->borderColor = BorderColor;
    delayed->foregroundColor = DelayedColor;
    Entity* front = scene()->CreateEntity("MagicBar Foreground", bar);
    auto* fg = front->AddComponent<ProgressBar>();
    // The front layer loses the padding on both sides: width 1 with padding 0.1 leaves 0.8, and
    // oversized padding leaves 0.
    fg->size = {std::max(0.f, Size.x - 2.f * BackgroundPadding.x), std::max(0.f, Size.y - 2.f * BackgroundPadding.y)};
    fg->backgroundColor = Color::Clear();
    fg->foregroundColor = ForegroundColor;
    for (ProgressBar* p : {delayed, fg}) {
        if (!SortingLayerName.empty()) p->SetSortingLayerName(SortingLayerName);
    }
    delayed->SetSortingOrder(10);
    fg->SetSortingOrder(11);
    bar_ = bar;
    frontBar_ = fg;
    delayedBar_ = delayed;
    return true;
}

void MyMagicBar::UpdateBar(float current, float minimum, float maximum, bool show) {
    // Values that arrive before the bar exists are dropped; a caller that reports every frame, as
    // MyMagic does, soon supplies a new one.
    if (!bar_) return;
    float range = maximum - minimum;
    // A value below the minimum clamps to empty, and a range of zero reads as empty instead of
    // dividing by it; 3 of 5 gives 0.6.
    float p = range > 0.f ? std::clamp((current - minimum) / range, 0.f, 1.f) : 0.f;
    if (p < target_) changedAt_ = Now();  // the delayed stretch waits from the last loss
    target_ = p;
    if (!LerpFrontBar) front_ = p;
    if (p > delayed_) delayed_ = p;  // a refill never shows a pale stretch
    if (HideBarAtZero && p <= 0.f && !finalHideStarted_) {
        finalHideStarted_ = true;
        hideAt_ = Now() + std::max(0.f, HideBarAtZeroDelay);
        if (!InstantiatedOnDeath.empty())
            if (const Template* t = InstantiatedOnDeath.Get(engine().Service<Templates>()))
                engine().Service<Templates>().Instantiate(*t, entity()->position() + MagicBarOffset);
    }
    if (!AlwaysVisible && show) {
        showMark_ = true;
        lastShownAt_ = Now();
    }
    Apply();
}

void MyMagicBar::Update() {
    if (!bar_) return;
    if (finalHideStarted_) {
        if (Now() >= hideAt_ && bar_->activeSelf()) {
            showMark_ = false;
            Show(false);
        }
        return;
    }
    float dt = TimeScale == TimeScales::Time ? time().deltaTime : time().unscaledDeltaTime;
    // Closes a share of the remaining gap each frame, 20 % at speed 10 and 0.02 s; the cap at 1
    // keeps a long frame from overshooting.
    if (LerpFrontBar) front_ += (target_ - front_) * std::min(1.f, LerpFrontBarSpeed * dt);
    if (Now() - changedAt_ >= Delay) {
        if (LerpDelayedBar)
            delayed_ += (front_ - delayed_) * std::min(1.f, LerpDelayedBarSpeed * dt);
        else
            delayed_ = front_;
    }
    delayed_ = std::max(delayed_, front_);
    if (!AlwaysVisible) {
        // Each update that asks to be shown renews lastShownAt_, so the bar hides only after
        // DisplayDurationOnHit passes without one.
        if (showMark_ && Now() - lastShownAt_ > DisplayDurationOnHit) showMark_ = false;
        Show(showMark_);
    }
    Apply();
}

void MyMagicBar::Apply() {
    if (ProgressBar* f = frontBar_.get()) f->SetProgress(front_);
    if (ProgressBar* d = delayedBar_.get()) d->SetProgress(delayed_);
}

void MyMagicBar::Show(bool on) {
    if (Entity* b = bar_.get(); b && b->activeSelf() != on) b->SetActive(on);
}

bool MyMagicBar::barVisible() const {
    const Entity* b = bar_.get();
    return b && b->activeInHierarchy();
}

void MyMagicBar::OnDestroy() {
    if (Entity* b = bar_.get(); b && scene()) scene()->Destroy(b);
}

}  // namespace ff
