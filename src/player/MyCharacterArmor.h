#pragma once
/// What the armour button starts: the skill of the armour worn in slot 0 of the inventory named
/// "ArmorInventory". The wind boots "Shoe01" dash (with their trail), the holy shield "Shield01"
/// raises `MyCharacterSkillShield` and shows its time on the skill time bar, the time necklace
/// "TimeNecklace" slows every enemy and enemy shot for 5 seconds (the character framework's
/// `EnemySlowdown` flag) with its looped sound (the screen's tint is `NecklaceTint`). Uses and
/// cooldown belong to the button.
///
/// The one on the entity tagged "Player" is `PlayerInstance`. Every armour component made clears
/// the necklace flag (a new scene starts unslowed). A necklace use while one runs restarts the
/// 5 seconds; the flag falls when the last use's time is up. The component owns the looped sound
/// and its timer; the inventory is held by weak reference.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Timers.h"

namespace ff {

class AudioSource;
class Inventory;
struct InventoryItem;

class MyCharacterArmor : public Component {
public:
    static constexpr float kNecklaceDuration = 5.f;
    static constexpr const char* kInventoryName = "ArmorInventory";

    static inline Ref<MyCharacterArmor> PlayerInstance;

    AudioClipRef 时间项链音效;
    /// The armour inventory of the scene, or null.
    Inventory* ArmorInventory();
    /// The worn armour, or null when slot 0 counts as empty.
    InventoryItem* ArmInventoryItem();

    void SkillStart();
    void 圣光盾技能开始();
    void TimeNecklaceSkillStart();

    bool necklaceRunning() const { return necklaceTimer_ != 0; }
    AudioSource* necklaceSound() const { return necklaceSound_.get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void BootsDash();
    void EndNecklace();
    void StopNecklaceSound();

    Ref<Inventory> inventory_;
    Ref<AudioSource> necklaceSound_;
    TimerId necklaceTimer_ = 0;
};

}  // namespace ff
