/*
 * Turns the player's touch into one heal and then removes the potion. The trigger takes the amount
 * from HealAmount and hands it to the Health found on the touching entity or above it.
 */
#include "inventory/MyHealthItemPicker.h"

#include <climits>
#include <cstdint>

#include "platform/audio/SoundManager.h"
#include "platform/character/Health.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterSkillData.h"

namespace ff {

// The product is taken in 64 bits, so it cannot overflow before the division: 20 with 15 gives 20
// * 115 / 100 = 23.
int MyHealthItemPicker::HealAmount(int healthHeal, int potionAdd) {
    // In whole percent, so 20 with 15 % is 23 and not 22.99… cut to 22.
    const int64_t heal = int64_t(healthHeal) * (100 + int64_t(potionAdd)) / 100;
    // Held to the range of int before narrowing.
    return heal > INT_MAX ? INT_MAX : heal < INT_MIN ? INT_MIN : int(heal);
}

void MyHealthItemPicker::OnTriggerEnter2D(Collider2D& other) {
    if (picked || !other.entity() || !other.entity()->CompareTag("Player")) return;
    picked = true;
    const int heal = HealAmount(healthHeal, MyCharacterSkillData::PotionAdd());
    // A player without Health still uses the potion up.
    if (auto* health = other.entity()->GetComponentInParent<Health>()) health->GetHealth(heal, entity());
    if (!mFeedback.empty()) engine().Service<SoundManager>().PlaySound(mFeedback, entity()->position());
    const auto* picker = GetComponent<ItemPicker>();
    engine().trace().Write("pickup", {{"item", picker ? picker->itemID : Templates::BaseName(entity()->name())},
                                      {"quantity", heal}});
    // Destroyed last, because the sound and the trace above still read this entity.
    scene()->Destroy(entity());
}

}  // namespace ff
