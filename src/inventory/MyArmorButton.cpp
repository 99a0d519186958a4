/*
 * Runs the armour slot's button: it shows the worn armour, spends its uses, and swaps it for
 * armour on the ground. A state machine moves between Hide for an empty slot, Ready for a filled
 * one, and Pick while a ground item is offered; ChangeToPickState and PickToNormalState enter and
 * leave Pick. Touch events and ArmorSlotKeys feed the same three press methods. Two members tie
 * these together: picked keeps a pick from also firing the armour, and lastShootTime drives the
 * cooldown and briefly refuses Pick after a use.
 */
#include "inventory/MyArmorButton.h"

#include "combat/CharacterSkillState.h"
#include "inventory/DropPoint.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterArmor.h"
#include "player/MyCharacterSkillData.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "world/WorldLinks.h"

namespace ff {

namespace {

std::string UsesText(int quantity) {
    return quantity > InventoryItem::kUnlimited - 1 ? std::string("∞") : std::to_string(quantity);
}

}  // namespace

// Looked up by name until found, then cached; callers must still handle null.
Inventory* MyArmorButton::FindInventory() const {
    if (!inventory_ && scene()) inventory_ = Inventory::Find(*scene(), kInventoryName);
    return inventory_.get();
}

// Maps both a missing inventory and a null item to nullptr, so callers need one check.
InventoryItem* MyArmorButton::Item() const {
    Inventory* inv = FindInventory();
    InventoryItem* item = inv ? inv->Slot(0) : nullptr;
    return InventoryItem::IsNull(item) ? nullptr : item;
}

bool MyArmorButton::PlayerFrozen() {
    if (!player_ && scene()) player_ = scene()->FindWithTag("Player");
    Entity* p = player_.get();
    auto* skill = p ? p->GetComponent<CharacterSkillState>() : nullptr;
    return skill && skill->State() == SkillStates::Frozen;
}

// ---- lifecycle ----

void MyArmorButton::Awake() {
    // Far enough in the past that the first use is not held back: at time 0 the elapsed time is
    // 1000 s.
    lastShootTime = -1000.0;
    if (!group) group = GetComponent<CanvasGroup>();
    if (Entity* label = pickText ? pickText->entity() : nullptr) label->SetActive(false);
    if (auto* button = GetComponent<Button>()) {
        button->onFirstPress.AddListener([this] { ButtonFirstPressed(); }, this);
        button->onHeld.AddListener([this] { ButtonPressed(); }, this);
        button->onRelease.AddListener([this] { ButtonReleased(); }, this);
    }
    fsm_.Configure(States::Hide).Enter([this] { Hide_Enter(); }).Update([this] { Hide_Update(); });
    fsm_.Configure(States::Ready).Enter([this] { Ready_Enter(); }).Update([this] { Ready_Update(); });
    fsm_.Configure(States::Pick).Enter([this] { Pick_Enter(); }).Exit([this] { Pick_Exit(); });
    // Entered only after the handlers are set, so that Hide_Enter runs and blanks the widgets.
    fsm_.ChangeState(States::Hide);
    Instance = this;
}

void MyArmorButton::Update() {
    CoolDownConsume();
    fsm_.Update();
}

// ---- cooldown and looks ----

void MyArmorButton::获取冷却值() {
    const InventoryItem* item = Item();
    float base = item ? item->cooldownTime : 0.f;
    // Each level takes 5% off: a base of 10 s at level 2 gives 9 s.
    fullCoolDownTime = base * (1.f - 0.05f * float(MyCharacterSkillData::速冷()));
}

void MyArmorButton::CoolDownConsume() {
    coolDownTime = float(time().time - lastShootTime);
    // The first branch also covers a cooldown of 0, avoiding a division by zero. At 2 s of 8 s,
    // done is 0.25 and the fill 0.75.
    float done = fullCoolDownTime <= coolDownTime ? 1.f : coolDownTime / fullCoolDownTime;
    if (Image* fill = coolDownImage.get()) fill->fillAmount = 1.f - done;
}

void MyArmorButton::SetVisible(bool on) {
    // Hides through the group and leaves the entity active, so Update can still notice armour
    // arriving in the slot.
    if (CanvasGroup* g = group.get()) {
        g->alpha = on ? 1.f : 0.f;
        g->blocksRaycasts = on;
    }
}

void MyArmorButton::ShowUses(const InventoryItem& item) {
    if (Text* t = ammoCountText.get()) t->text = UsesText(item.quantity);
}

void MyArmorButton::UpdateUI() {
    InventoryItem* item = Item();
    if (!item) return;
    if (Image* icon = armorImage.get()) {
        icon->SetSprite(item->icon);
        icon->SetEnabled(item->icon != nullptr);
    }
    if (Text* t = nameText.get()) t->text = world_links::Text(item->itemID);
    // Ready_Update compares against this to spot a changed armour.
    shownItemID_ = item->itemID;
    获取冷却值();
    ShowUses(*item);
}

void MyArmorButton::Hide_Enter() {
    SetVisible(false);
    if (Image* icon = armorImage.get()) icon->SetEnabled(false);
    if (Image* fill = coolDownImage.get()) fill->fillAmount = 0.f;
    if (Text* t = nameText.get()) t->text.clear();
    if (Text* t = ammoCountText.get()) {
        t->text.clear();
        t->entity()->SetActive(false);
    }
}

void MyArmorButton::Hide_Update() {
    SetVisible(false);
    if (!IsEmpty()) fsm_.ChangeState(States::Ready);
}

void MyArmorButton::Ready_Enter() {
    SetVisible(true);
    if (Image* icon = armorImage.get()) icon->SetEnabled(true);
    if (Text* t = ammoCountText.get()) t->entity()->SetActive(true);
    UpdateUI();
}

void MyArmorButton::Ready_Update() {
    InventoryItem* item = Item();
    if (!item) {
        fsm_.ChangeState(States::Hide);
        return;
    }
    // Another armour put straight into the slot shows itself; the cooldown is read every frame
    // so a quick-cooling level bought mid-run counts at once.
    if (item->itemID != shownItemID_) UpdateUI();
    获取冷却值();
    ShowUses(*item);
}

void MyArmorButton::Pick_Enter() {
    SetVisible(true);
    const InventoryItem* item = Item();
    // An empty slot counts as same, since there is nothing to replace.
    bool same = !item || item->itemID == itemIDToPick;
    if (Text* t = pickText.get()) {
        t->text = world_links::Text(same ? "拾取" : "替换");
        t->entity()->SetActive(true);
    }
}

void MyArmorButton::Pick_Exit() {
    if (Text* t = pickText.get()) t->entity()->SetActive(false);
}

// ---- presses ----

void MyArmorButton::ButtonFirstPressed() {
    if (fsm_.State() != States::Pick) return;
    // Set before PickEvent, which may lead out of the Pick state while the button is still held;
    // ButtonPressed would then use the fresh armour at once.
    picked = true;
    if (PickEvent) PickEvent();
}

void MyArmorButton::ButtonReleased() { picked = false; }

void MyArmorButton::ButtonPressed() {
    if (picked || fsm_.State() == States::Pick) return;
    // Measured now, not at the frame's start: a second press in the same frame sees the use
    // the first one made.
    coolDownTime = float(time().time - lastShootTime);
    if (coolDownTime < fullCoolDownTime) return;
    if (fsm_.State() != States::Ready) return;
    // Touch and keys can both call this in one frame, and a zero cooldown would let both through.
    if (usedFrame_ == time().frameCount) return;
    InventoryItem* item = Item();
    if (!item) return;
    // Checked before anything is spent, so a refused press costs neither a use nor the cooldown.
    if (item->itemID == "Shoe01" && PlayerFrozen()) return;
    if (MyCharacterArmor* armour = MyCharacterArmor::PlayerInstance.get()) armour->SkillStart();
    lastShootTime = time().time;
    usedFrame_ = time().frameCount;
    ++uses_;
    if (item->quantity > InventoryItem::kUnlimited - 1) {
        if (Text* t = ammoCountText.get()) t->text = "∞";
        return;
    }
    if (Inventory* inv = FindInventory()) {
        inv->RemoveOne(0);
        // Read again because removing the last use may empty the slot; Ready_Update then switches
        // to Hide.
        InventoryItem* left = inv->Slot(0);
        if (left && left->quantity != 0) ShowUses(*left);
    }
}

// ---- picking from the ground ----

void MyArmorButton::ChangeToPickState(const std::string& itemID) {
    itemIDToPick = itemID;
    if (fsm_.State() == States::Pick) return;
    // The id is kept but the state stays; the caller has to ask again once the delay has passed.
    if (time().time - lastShootTime < kPickRefusalAfterUse) return;
    fsm_.ChangeState(States::Pick);
}

void MyArmorButton::PickToNormalState() {
    if (fsm_.State() != States::Pick) return;
    fsm_.ChangeState(IsEmpty() ? States::Hide : States::Ready);
}

void MyArmorButton::PickArmor(const InventoryItem& item, int quantity, Vec2 pickerPos) {
    Inventory* inv = FindInventory();
    if (!inv) return;
    if (quantity <= 0) {
        // Armour without uses would take the slot as nothing and throw the worn one away.
        Log::Warning("MyArmorButton: armour \"" + item.itemID + "\" with " + std::to_string(quantity) +
                     " uses is not taken");
        return;
    }
    InventoryItem* worn = Item();
    if (!worn) {
        inv->SetItem(0, item, quantity);
    } else if (worn->itemID == item.itemID) {
        worn->quantity += quantity;
    } else {
        // Template and remaining uses are read first, because worn must not be used after
        // DestroyItem.
        const Template* ground = worn->pickable.Get(engine().Service<Templates>());
        const int oldQuantity = worn->quantity;
        inv->DestroyItem(0);
        inv->SetItem(0, item, quantity);
        UpdateUI();
        if (ground) {
            RoomManager* rooms = RoomManager::Instance.get();
            Entity* room = rooms && rooms->roomTilesManager ? rooms->roomTilesManager->entity() : nullptr;
            Entity* thrown = engine().Service<Templates>().Instantiate(*ground, DropPoint(scene()->System<PhysicsWorld>(), pickerPos), room);
            if (auto* picker = thrown ? thrown->GetComponent<ItemPicker>() : nullptr) {
                // The dropped armour keeps its remaining uses, so swapping back and forth does not
                // refill it.
                picker->quantity = oldQuantity;
                picker->canPickDelay = 0.3f;
            }
        }
    }
    // lastShootTime is left alone, so a cooldown already running is now measured against the new
    // armour's length.
    获取冷却值();
}

}  // namespace ff
