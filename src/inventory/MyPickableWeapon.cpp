/*
 * Lets the player put a weapon from the ground into a chosen weapon slot. The first contact of a
 * visit puts up the label and gives each slot button a PickEvent bound to that slot; pressing one
 * runs PickInto, which takes the payment, runs the pick flow and hands the weapon to the slot.
 * Leaving or being disabled ends in EndPrompt, which hides the label and returns the slots to
 * normal.
 */
#include "inventory/MyPickableWeapon.h"

#include "foundation/PlayerDataUtility.h"
#include "inventory/MyButtonPick.h"
#include "inventory/MyWeaponButton.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/InventoryItem.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Image.h"
#include "player/MyInputManager.h"
#include "world/WorldLinks.h"

namespace ff {

namespace {

// The input manager's ButtonPick takes precedence; the registered label is the fallback.
Entity* FreeLabel() {
    if (auto* im = MyInputManager::MyInstance(); im && im->ButtonPick) return im->ButtonPick.get();
    return MyButtonPick::Instance ? MyButtonPick::Instance->entity() : nullptr;
}

Entity* SaleLabel() { return MyButtonPick::InstanceCoin ? MyButtonPick::InstanceCoin->entity() : nullptr; }

void SetActive(Entity* e, bool on) {
    if (e) e->SetActive(on);
}

void ShowIcon(Entity* label, const InventoryItem* item) {
    if (!label || !item || label->ChildCount() == 0) return;
    if (auto* icon = label->Child(0)->GetComponent<Image>()) icon->SetSprite(item->icon);
}

}  // namespace

// Besides being the player, the character must have a CharacterHandleWeapon on or below the
// colliding entity.
bool MyPickableWeapon::CheckIfPickable() {
    Entity* e = collidingEntity();
    Character* c = e ? e->GetComponentInParent<Character>() : nullptr;
    return c && c->IsPlayer() && e->GetComponentInChildren<CharacterHandleWeapon>(true);
}

bool MyPickableWeapon::PickInto(MyWeaponButton& slot, Entity& player) {
    ItemPicker* p = picker();
    const InventoryItem* item = p ? p->Item() : nullptr;
    // Two presses in one frame (two fingers, two keys) reach a ware that is already taken.
    if (!item || taken_) return false;
    if (price != 0) {
        // The check comes before anything is changed, so a refusal leaves coins, weapon and slots
        // as they were.
        if (PlayerDataUtility::Coin() < price) {
            world_links::ShowMessage(world_links::Text(kTooFewCoins));
            return false;
        }
        PlayerDataUtility::Coin(PlayerDataUtility::Coin() - price);
        engine().trace().Write("purchase", {{"item", item->itemID}, {"price", price}});
    }
    // Marked before the pick flow, so that a second press cannot pay or pick again.
    taken_ = true;
    // Quantity and position are kept now, because the slot is filled only after PickItem has run.
    const int quantity = p->quantity;
    const Vec2 at = entity()->position();
    // Withdraws older switch requests, so that only the slot picked into asks to become active.
    // With slot 0 in use and slot 2 pressed, slot 0 loses the request it got on entering Pick, and
    // PickWeapon sets one on slot 2.
    for (int i = 0; i < 3; ++i)
        if (MyWeaponButton* s = MyWeaponButton::ByIndex(i)) s->changeToThisWeapon = false;
    SetCollidingEntity(&player);
    PickItem(&player);
    engine().trace().Write("pickup", {{"item", item->itemID}, {"quantity", quantity}, {"slot", slot.weaponIndex}});
    slot.PickWeapon(*item, quantity, at);
    return true;
}

void MyPickableWeapon::OnTriggerStay2D(Collider2D& other) {
    Entity* player = other.entity();
    if (!player || !player->CompareTag("Player")) return;
    ItemPicker* p = picker();
    const InventoryItem* item = p ? p->Item() : nullptr;
    if (!item) return;
    playerOn_ = true;
    const bool sale = price != 0;
    Entity* label = sale ? SaleLabel() : FreeLabel();
    // The label's active state marks the prompt as set up, so the slots are bound once and not on
    // each contact.
    if (label && label->activeSelf()) return;  // the prompt is up already
    if (sale) {
        SetActive(FreeLabel(), false);
        SetActive(label, true);
        ShowIcon(label, item);
        if (MyButtonPick* b = MyButtonPick::InstanceCoin.get()) b->Setup(ItemName(), p->quantity, true, entity(), price);
    } else {
        SetActive(label, true);
        SetActive(SaleLabel(), false);
        ShowIcon(label, item);
        if (MyButtonPick* b = MyButtonPick::Instance.get()) b->Setup(ItemName(), p->quantity, false, entity());
    }
    Ref<Entity> who = player;
    for (int i = 0; i < 3; ++i) {
        MyWeaponButton* slot = MyWeaponButton::ByIndex(i);
        if (!slot) continue;
        slot->ChangeToPickState(item->itemID);
        Ref<MyWeaponButton> bound = slot;
        Ref<MyPickableWeapon> self = this;
        // The slot may keep this closure after the weapon, the button or the player is gone, so
        // all three are weak references tested before the call. It is set even on a slot that
        // refused the pick state; such a slot does not run it, as ButtonFirstPressed acts in Pick
        // alone.
        slot->PickEvent = [self, bound, who] {
            if (self && bound && who) self->PickInto(*bound, *who);
        };
    }
}

void MyPickableWeapon::OnTriggerExit2D(Collider2D& other) {
    Entity* player = other.entity();
    if (!player || !player->CompareTag("Player")) return;
    EndPrompt();
}

void MyPickableWeapon::OnDisable() {
    MyPickableItem::OnDisable();
    // A weapon nobody stands on must not take down the prompt of another one.
    if (playerOn_) EndPrompt();
}

void MyPickableWeapon::EndPrompt() {
    playerOn_ = false;
    if (price == 0) SetActive(FreeLabel(), false);
    SetActive(SaleLabel(), false);
    // Slots that are not in Pick ignore this call.
    for (int i = 0; i < 3; ++i)
        if (MyWeaponButton* slot = MyWeaponButton::ByIndex(i)) slot->PickToNormalState();
}

}  // namespace ff
