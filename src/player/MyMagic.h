#pragma once
/// A character's magic: a small resource counted in whole units but held as a float so it
/// refills smoothly, `resumeMagicPerSecond` per second of game time up to `MaximumMagic`.
/// `UseMagic` spends one unit while any is left (the last fraction may take it below 0). The
/// `MyMagicBar` on the same entity shows it; the bar is held by weak reference.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class MyMagicBar;

class MyMagic : public Component {
public:
    int InitialMagic = 5;
    int MaximumMagic = 5;
    float CurrentMagic = 0.f;
    float resumeMagicPerSecond = 1.f;
    Ref<MyMagicBar> _magicBar;

    /// False when no magic is left (0 or less); otherwise spends one unit.
    bool UseMagic();
    void UpdateMagicBar(bool show);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace ff
