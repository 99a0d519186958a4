#pragma once
/// The text that rises from a pickup or a heal ("Coin +12", "+∞"): the root of the "PickupCanvas"
/// template, with a world text below it. It rises at `speed` and removes itself after
/// `duration` seconds of game time.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class Entity;
class WorldText;

class PickupText : public Component {
public:
    static constexpr const char* kTemplate = "PickupCanvas";

    /// The text found below it at creation.
    Ref<WorldText> pickupText;
    float speed = 2.f;
    float duration = 1.f;

    /// name + " +" + count ("+∞" from 9999 up), in white.
    void ShowPickup(const std::string& name, int count);
    /// The same text in `color`; with `follow` the text becomes its child and moves with it.
    void ShowPickup(const std::string& name, int count, Color color, Entity* follow);

    /// The text shown for a count.
    static std::string Label(const std::string& name, int count);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace ff
