/*
 * Offers armour on the ground to the player and carries out the pick or purchase. Each contact in
 * OnTriggerStay2D keeps the label up and, once per visit, hands the armour button a PickEvent that
 * leads back to PickArmor. PickArmor takes the payment, runs the inherited pick flow and passes
 * the armour to the button or, without one, to the inventory by an event. Stepping off or being
 * disabled gives the button back.
 */
#include "inventory/MyPickableArmor.h"

#include "foundation/PlayerDataUtility.h"
#include "interface/消息框多按钮.h"
#include "inventory/MyArmorButton.h"
#include "inventory/MyButtonPick.h"
#include "inventory/MyPickableWeapon.h"
#include "platform/character/Character.h"
#include "platform/character/InputManager.h"
#include "platform/character/Inventory.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "player/MyInputManager.h"
#include "world/WorldLinks.h"

namespace ff {

namespace {

/// The one-time explanation of an armour kind: its flag's getter and setter and its message.
struct Explanation {
    const char* itemID;
    bool (*shown)();
    void (*setShown)(bool);
    const char* messageKey;
};

// Getter and setter share one name; the function pointer types in Explanation choose the overload.
constexpr Explanation kExplanations[] = {
    {"TimeNecklace", &PlayerDataUtility::提示时间项链, &PlayerDataUtility::提示时间项链, "时间项链描述"},
    {"Shield01", &PlayerDataUtility::提示圣光盾, &PlayerDataUtility::提示圣光盾, "圣光盾描述"},
    {"Shoe01", &PlayerDataUtility::提示疾风靴, &PlayerDataUtility::提示疾风靴, "疾风靴描述"},
};

}  // namespace

// Judges the stored colliding entity, which PickArmor sets to the player before it calls PickItem.
bool MyPickableArmor::CheckIfPickable() {
    Entity* e = collidingEntity();
    Character* c = e ? e->GetComponentInParent<Character>() : nullptr;
    return c && c->IsPlayer();
}

void MyPickableArmor::Pick(Entity* picker) {
    const ItemPicker* p = this->picker();
    const std::string id = p ? p->itemID : std::string();
    for (const Explanation& e : kExplanations) {
        // Skips other kinds and kinds whose flag says the message was already shown.
        if (id != e.itemID || e.shown()) continue;
        if (消息框多按钮* box = 消息框多按钮::Instance.get())
            box->显示消息(world_links::Text(e.messageKey), {world_links::Text("道具提示确定")}, {[] {}}, true);
        e.setShown(true);
    }
    MyPickableItem::Pick(picker);
}

bool MyPickableArmor::PickArmor(Entity& player) {
    // A second press in the same frame reaches armour that is already taken.
    if (taken_) return false;
    ItemPicker* p = picker();
    const InventoryItem* item = p ? p->Item() : nullptr;
    const int quantity = p ? p->quantity : 0;
    if (!item || quantity <= 0) return false;  // nothing to wear: no coins taken either
    if (price != 0) {
        // A balance equal to the price is enough: 50 coins for a price of 50 leaves 0.
        if (PlayerDataUtility::Coin() < price) {
            world_links::ShowMessage(world_links::Text(MyPickableWeapon::kTooFewCoins));
            return false;
        }
        PlayerDataUtility::Coin(PlayerDataUtility::Coin() - price);
        engine().trace().Write("purchase", {{"item", item->itemID}, {"price", price}});
    }
    // Position and quantity are read before PickItem and used after it, so the pick flow cannot
    // alter what the slot receives.
    const Vec2 at = entity()->position();
    // Set before the pick flow starts, so that a further press during or after it stops at the
    // check on top.
    taken_ = true;
    HidePrompt();
    SetCollidingEntity(&player);
    PickItem(&player);
    engine().trace().Write("pickup", {{"item", item->itemID}, {"quantity", quantity}});
    // The button puts the armour into its slot itself and needs the position to throw out armour
    // it replaces; the event names the inventory instead.
    if (MyArmorButton* slot = MyArmorButton::Instance.get())
        slot->PickArmor(*item, quantity, at);
    else
        engine().events().Raise(InventoryPickEvent{item, kCarryInventory, quantity});
    return true;
}

// Runs on each contact while the player stands here, so a flag keeps the warning from filling the
// log.
bool MyPickableArmor::HasUses() {
    const ItemPicker* p = picker();
    if (p && p->quantity > 0) return true;
    if (!zeroUsesWarned_) {
        zeroUsesWarned_ = true;
        Log::Warning("MyPickableArmor \"" + entity()->name() + "\": armour \"" + (p ? p->itemID : std::string()) +
                     "\" lies with " + std::to_string(p ? p->quantity : 0) + " uses; it cannot be picked");
    }
    return false;
}

void MyPickableArmor::OnTriggerStay2D(Collider2D& other) {
    Entity* e = other.entity();
    if (!e || !e->CompareTag("Player") || !HasUses()) return;
    // Called on each contact; prompting_ makes the repeats return early.
    ShowPrompt();
    if (MyArmorButton* slot = MyArmorButton::Instance.get()) {
        if (asked_) return;  // the button is asked once per visit
        asked_ = true;
        const ItemPicker* p = picker();
        slot->ChangeToPickState(p ? p->itemID : std::string());
        // The button keeps this closure, which may outlive the armour or the player, so both are
        // held weakly and tested before use.
        Ref<MyPickableArmor> self = this;
        Ref<Entity> who = e;
        slot->PickEvent = [self, who] {
            if (self && who) self->PickArmor(*who);
        };
        return;
    }
    // Without an armour button the action button takes it.
    auto* character = e->GetComponentInParent<Character>();
    InputManager* input = character ? character->linkedInputManager() : nullptr;
    if (input && input->InteractButton().IsDown()) PickArmor(*e);
}

void MyPickableArmor::OnTriggerExit2D(Collider2D& other) {
    if (!other.entity() || !other.entity()->CompareTag("Player")) return;
    HidePrompt();
    // Lets the next visit ask the button again.
    asked_ = false;
    if (MyArmorButton* slot = MyArmorButton::Instance.get()) {
        slot->PickToNormalState();
        slot->PickEvent = nullptr;
    }
}

void MyPickableArmor::OnDisable() {
    // Picked (or gone with its room) while the player stood on it: the button is a button again.
    if (!asked_) return;
    // Cleared first, so the button is given back once per visit, and armour that never asked
    // leaves it alone.
    asked_ = false;
    if (MyArmorButton* slot = MyArmorButton::Instance.get()) {
        slot->PickToNormalState();
        slot->PickEvent = nullptr;
    }
}

void MyPickableArmor::ShowPrompt() {
    MyButtonPick* label = price != 0 ? MyButtonPick::InstanceCoin.get() : MyButtonPick::Instance.get();
    // With no label found, prompting_ stays false and the next contact tries again.
    if (!label || prompting_) return;
    prompting_ = true;
    // The label of the other kind goes down, so that free and sale labels are not up together.
    MyButtonPick* other = price != 0 ? MyButtonPick::Instance.get() : MyButtonPick::InstanceCoin.get();
    if (other) other->entity()->SetActive(false);
    label->entity()->SetActive(true);
    const ItemPicker* p = picker();
    if (label->entity()->ChildCount() > 0)
        if (auto* icon = label->entity()->Child(0)->GetComponent<Image>(); icon && p && p->Item())
            icon->SetSprite(p->Item()->icon);
    const std::string name = ItemName();
    const int quantity = p ? p->quantity : 0;
    if (price != 0)
        label->Setup(name, quantity, true, entity(), price);
    else
        label->Setup(name, quantity, false, entity());
}

void MyPickableArmor::HidePrompt() {
    // Armour that put up no prompt must not take down the labels, which other pickups share.
    if (!prompting_) return;
    prompting_ = false;
    if (auto* l = MyButtonPick::Instance.get()) l->entity()->SetActive(false);
    if (auto* l = MyButtonPick::InstanceCoin.get()) l->entity()->SetActive(false);
}

}  // namespace ff
