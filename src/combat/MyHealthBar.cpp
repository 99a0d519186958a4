/*
 * Decides each frame whether a character's bar shows and in which colour, from two inputs: how
 * full the bar is and whether the aim marker entity is active. Initialization builds the bar and
 * fills it from the health component; the other methods fetch it through progressBar() and do
 * nothing when it is null.
 */
#include "combat/MyHealthBar.h"

#include "platform/character/Health.h"
#include "platform/character/ProgressBar.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace ff {

void MyHealthBar::Initialization() {
    // An existing bar is only switched back on, so a repeated call does not build a second one.
    if (barEntity_) {
        barEntity_->SetActive(true);
        return;
    }
    if (!MakeBar()) return;
    if (!alwaysVisible) ShowBar(false);
    UpdateProgressBar();
}

void MyHealthBar::UpdateProgressBar() {
    ProgressBar* bar = progressBar();
    Health* h = GetComponent<Health>();
    if (bar && h) bar->UpdateBar(float(h->currentHealth), 0.f, float(h->maximumHealth));
}

void MyHealthBar::TargetOn() {
    if (ProgressBar* bar = progressBar()) bar->foregroundColor = tagetColor;
}

void MyHealthBar::TargetOff() {
    if (ProgressBar* bar = progressBar()) bar->foregroundColor = normalColor;
}

void MyHealthBar::Update() {
    // The base update runs first, so the ShowBar(true) calls below come after whatever it decided
    // for this frame.
    HealthBar::Update();
    ProgressBar* bar = progressBar();
    // Both bounds are strict: a bar at 0.5 is shown, while an empty or full one is left to the
    // base class.
    if (showIfHurt && bar && bar->progress() > 0.f && bar->progress() < 1.f) ShowBar(true);
    if (Entity* arrow = ArrowCanvas.get()) {
        if (!arrow->activeSelf()) {
            TargetOff();
        } else {
            ShowBar(true);
            TargetOn();
        }
    }
}

}  // namespace ff
