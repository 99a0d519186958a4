/*
 * Refills magic each frame up to the maximum, spends it one unit at a time and reports the amount
 * to the bar on the same entity, if there is one.
 */
#include "player/MyMagic.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "player/MyMagicBar.h"

namespace ff {

void MyMagic::Awake() { _magicBar = GetComponent<MyMagicBar>(); }

void MyMagic::OnEnable() {
    CurrentMagic = float(InitialMagic);
    UpdateMagicBar(false);
}

void MyMagic::Update() {
    CurrentMagic = std::min(CurrentMagic + resumeMagicPerSecond * time().deltaTime, float(MaximumMagic));
    if (MyMagicBar* bar = _magicBar.get()) bar->UpdateBar(CurrentMagic, 0.f, float(MaximumMagic), true);
}

bool MyMagic::UseMagic() {
    // Any amount above 0 pays for a use: 0.3 leaves -0.7, which has to refill past 0 before the
    // next.
    if (CurrentMagic <= 0.f) return false;
    CurrentMagic -= 1.f;
    UpdateMagicBar(true);
    return true;
}

void MyMagic::UpdateMagicBar(bool show) {
    if (MyMagicBar* bar = _magicBar.get()) bar->UpdateBar(CurrentMagic, 0.f, float(MaximumMagic), show);
}

}  // namespace ff
