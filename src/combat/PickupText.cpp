/*
 * Fills, moves and removes a floating label. Awake looks for a text only if none is set, Start
 * begins the countdown to removal, and Update raises the entity by speed times the frame's length.
 */
#include "combat/PickupText.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/WorldText.h"

namespace ff {

std::string PickupText::Label(const std::string& name, int count) {
    return name + " +" + (count >= 9999 ? std::string("∞") : std::to_string(count));
}

void PickupText::Awake() {
    if (!pickupText) pickupText = entity()->GetComponentInChildren<WorldText>(true);
}

void PickupText::Start() {
    scene()->timers().After(duration, [this] { scene()->Destroy(entity()); }, false, this);
}

void PickupText::Update() { entity()->Translate({0.f, speed * time().deltaTime}); }

void PickupText::ShowPickup(const std::string& name, int count) { ShowPickup(name, count, Color::White(), nullptr); }

void PickupText::ShowPickup(const std::string& name, int count, Color color, Entity* follow) {
    // A missing text skips only the label and colour; the entity is still attached to `follow`.
    if (WorldText* t = pickupText.get()) {
        t->text = Label(name, count);
        t->color = color;
    }
    // Update keeps translating the entity after this, so the text rises while it moves along with
    // its new parent.
    if (follow) entity()->SetParent(follow, true);
}

}  // namespace ff
