#pragma once
/// The game's health bar: a wounded, living character keeps its bar on screen (`showIfHurt`),
/// and the enemy under the player's aim marker (`ArrowCanvas` active) shows its bar always, in
/// `tagetColor`; otherwise the bar is `normalColor` and follows the framework's rules.
#include "platform/character/HealthBar.h"

namespace ff {

class MyHealthBar : public HealthBar {
public:
    bool showIfHurt = true;
    Color normalColor = Color::Rgba8(220, 40, 40);
    Color tagetColor = Color::Rgba8(255, 200, 40);
    Ref<Entity> ArrowCanvas;

    void Initialization() override;
    /// The health component's current and maximum into the bar.
    void UpdateProgressBar();
    void TargetOn();
    void TargetOff();

    void Update() override;
};

}  // namespace ff
