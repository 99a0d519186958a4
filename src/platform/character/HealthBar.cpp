/*
 * Builds one bar entity under the character, feeds it health values and switches it on and off. An
 * update that asks to show the bar also stamps the clock, and `Update` hides the bar once that
 * stamp is old enough. Everything reaches the bar through weak references, so calls made before it
 * exists or after it is gone do nothing.
 */
#include "platform/character/HealthBar.h"

#include "platform/character/Health.h"
#include "platform/character/ProgressBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void HealthBar::Start() { Initialization(); }

void HealthBar::Initialization() {
    // A repeated run keeps the existing bar and only switches it on, so no second one is made.
    if (barEntity_) {
        barEntity_->SetActive(true);
        return;
    }
    if (!MakeBar()) return;
    if (!alwaysVisible) ShowBar(false);
    // Fills in the starting values without showing the bar or touching the stamp.
    if (Health* h = GetComponent<Health>()) UpdateBar(float(h->currentHealth), 0.f, float(h->maximumHealth), false);
}

bool HealthBar::MakeBar() {
    Entity* owner = entity();
    if (healthBarType == HealthBarTypes::Prefab) {
        const Template* t = healthBarPrefab.Get(engine().Service<Templates>());
        if (!t) {
            Log::Warning("HealthBar on \"" + owner->name() + "\": the bar template \"" + healthBarPrefab.path() +
                         "\" is missing; no health bar");
            return false;
        }
        Entity* bar = engine().Service<Templates>().Instantiate(*t, owner);
        if (!bar) return false;
        bar->SetLocalPosition(healthBarOffset);
        bar->SetLocalRotation(0.f);
        bar->SetName("HealthBar");
        barEntity_ = bar;
        bar_ = bar->GetComponentInChildren<ProgressBar>(true);
        // Still a success: the clone is kept, shown and hidden as usual, and only the value
        // updates are skipped.
        if (!bar_) Log::Warning("HealthBar on \"" + owner->name() + "\": the bar template has no ProgressBar");
        return true;
    }
    Entity* bar = scene()->CreateEntity("HealthBar", owner);
    bar->SetLocalPosition(healthBarOffset);
    auto* pb = bar->AddComponent<ProgressBar>();
    pb->size = size;
    pb->foregroundColor = foregroundColor;
    pb->backgroundColor = backgroundColor;
    pb->SetSortingLayerName(sortingLayerName);
    pb->SetSortingOrder(sortingOrder);
    barEntity_ = bar;
    bar_ = pb;
    return true;
}

void HealthBar::UpdateBar(float currentHealth, float minHealth, float maxHealth, bool show) {
    if (ProgressBar* pb = bar_.get()) pb->UpdateBar(currentHealth, minHealth, maxHealth);
    if (show) {
        ShowBar(true);
        shownAt_ = time().time;
    }
}

void HealthBar::ShowBar(bool on) {
    if (Entity* e = barEntity_.get(); e && e->activeSelf() != on) e->SetActive(on);
}

bool HealthBar::barVisible() const {
    Entity* e = barEntity_.get();
    // Also false when the bar itself is on but a parent is inactive.
    return e && e->activeInHierarchy();
}

void HealthBar::Update() {
    if (alwaysVisible || !barEntity_) return;
    // Each shown update restarts the wait: with 1 s, changes at 0 and 0.8 keep the bar up until
    // just past 1.8.
    if (barEntity_->activeSelf() && time().time - shownAt_ > double(displayDurationOnHurt)) ShowBar(false);
}

void HealthBar::OnDestroy() {
    if (Entity* e = barEntity_.get(); e && scene()) scene()->Destroy(e);
}

}  // namespace ff
