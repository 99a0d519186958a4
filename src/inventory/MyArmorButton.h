#pragma once
/// The armour slot's on-screen button: it shows the worn armour (slot 0 of the inventory named
/// "ArmorInventory": icon, name, uses left, the cooldown as a filling image) and, while held,
/// starts the armour's skill (`MyCharacterArmor::SkillStart`) each time the cooldown allows,
/// spending one use a time (9999 or more: unlimited, "∞"). While the player stands on armour
/// lying on the ground it becomes that armour's "pick"/"replace" button (`Pick`); a press then
/// runs `PickEvent`, set by the armour on the ground.
///
/// The cooldown is the armour's `cooldownTime` less 5 % a level of quick cooling, read every
/// frame. A press does nothing while a pick press is held, in `Pick`, during the cooldown, outside
/// `Ready`, or with the wind boots while the player is frozen. At most one use happens in a frame,
/// however many presses arrive in it (a key and a finger together). `Instance` is set at
/// creation. The button holds the interface parts and the player's parts by weak reference and
/// owns nothing.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"

namespace ff {

class CanvasGroup;
class Image;
class Inventory;
class Text;
struct InventoryItem;

class MyArmorButton : public Component {
public:
    enum class States { Hide = 0, Empty = 1, Ready = 2, Pick = 3 };

    static constexpr const char* kInventoryName = "ArmorInventory";
    /// Since the last use, the button refuses to turn into a pick button for this long.
    static constexpr double kPickRefusalAfterUse = 0.5;

    static inline Ref<MyArmorButton> Instance;

    Ref<CanvasGroup> group;
    Ref<Image> armorImage;
    Ref<Image> coolDownImage;
    Ref<Text> nameText;
    Ref<Text> ammoCountText;
    Ref<Text> pickText;
    std::string itemIDToPick;
    std::function<void()> PickEvent;

    float coolDownTime = 0.f;
    float fullCoolDownTime = 0.f;
    double lastShootTime = -1000.0;
    bool picked = false;

    States state() const { return fsm_.State(); }
    /// The worn armour, or null when slot 0 counts as empty.
    InventoryItem* Item() const;
    bool IsEmpty() const { return Item() == nullptr; }
    /// Uses of the skill since the start, for the pilot and tests.
    int uses() const { return uses_; }

    void UpdateUI();
    void 获取冷却值();
    void CoolDownConsume();

    void ButtonFirstPressed();
    void ButtonPressed();
    void ButtonReleased();

    void ChangeToPickState(const std::string& itemID);
    void PickToNormalState();
    /// Takes `item` with `quantity` uses: into an empty slot, onto the same armour, or in place of
    /// another, which is thrown 1.5 units from `pickerPos` with its uses left.
    void PickArmor(const InventoryItem& item, int quantity, Vec2 pickerPos);

    void Awake() override;
    void Update() override;

private:
    void Hide_Enter();
    void Hide_Update();
    void Ready_Enter();
    void Ready_Update();
    void Pick_Enter();
    void Pick_Exit();

    void SetVisible(bool on);
    void ShowUses(const InventoryItem& item);
    Inventory* FindInventory() const;
    bool PlayerFrozen();

    StateMachine<States> fsm_{this};
    mutable Ref<Inventory> inventory_;
    Ref<Entity> player_;
    std::string shownItemID_;
    long usedFrame_ = -1;
    int uses_ = 0;
};

}  // namespace ff
