/*
 * Runs one weapon slot's button: its looks, cooldown, firing, switching and exchange with weapons
 * on the ground. Each frame Update redraws the cooldown and then runs the current state; a filled
 * slot goes from Hide or Empty to Using, which equips the weapon and makes this the shared current
 * button, while other filled slots wait in Ready. A held press fires in Using and switches weapons
 * in Ready. Over a ground weapon the slot enters Pick and later leaves through Ready, where
 * changeToThisWeapon tells it to become active.
 */
#include "inventory/MyWeaponButton.h"

#include <algorithm>
#include <string>

#include "combat/CharacterSkillState.h"
#include "combat/ProjectileSelfBoom.h"
#include "foundation/PlayerDataUtility.h"
#include "inventory/DropPoint.h"
#include "inventory/武器颜色.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/character/ItemPicker.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyInputManager.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "world/WorldLinks.h"

namespace ff {

namespace {

std::string AmmoText(int quantity) {
    // For whole numbers this is the same as kUnlimited or more, the limit Fire uses.
    return quantity > InventoryItem::kUnlimited - 1 ? std::string("∞") : std::to_string(quantity);
}

/// How far the weapon's shots fly before they burst: the range of its pooled projectile.
float RangeOf(Weapon* weapon) {
    auto* shooter = dynamic_cast<ProjectileWeapon*>(weapon);
    // A null weapon, one that shoots no projectiles or one with an empty pool counts as range 0,
    // which UpdateAimDistance raises to at least 10.
    if (!shooter || shooter->pool().size() == 0) return 0.f;
    Entity* shot = shooter->pool().At(0);
    auto* boom = shot ? shot->GetComponent<ProjectileSelfBoom>() : nullptr;
    return boom ? boom->waitDistanceToBoom : 0.f;
}

}  // namespace

// ---- lookups ----

MyWeaponButton* MyWeaponButton::Current() {
    MyWeaponButton* b = currentWeaponButton.get();
    // A button being destroyed counts as none, even while the reference still resolves.
    return b && !b->IsDestroying() ? b : nullptr;
}

MyWeaponButton* MyWeaponButton::ByIndex(int index) {
    // Searched with find, because indexing the map would add an entry for an unknown index.
    auto it = weaponButtonDict.find(index);
    MyWeaponButton* b = it == weaponButtonDict.end() ? nullptr : it->second.get();
    return b && !b->IsDestroying() ? b : nullptr;
}

Inventory* MyWeaponButton::FindInventory() {
    // Looked up when first needed and again whenever the kept reference has gone empty; the
    // player's parts below follow the same pattern.
    if (!inventory_) inventory_ = Inventory::Find(*scene(), kInventoryName);
    return inventory_.get();
}

Entity* MyWeaponButton::Player() {
    if (!player_) player_ = scene()->FindWithTag("Player");
    return player_.get();
}

Health* MyWeaponButton::PlayerHealth() {
    if (!health_)
        if (Entity* p = Player()) health_ = p->GetComponent<Health>();
    return health_.get();
}

CharacterHandleWeapon* MyWeaponButton::Handle() {
    if (!handle_)
        if (Entity* p = Player()) handle_ = p->GetComponentInChildren<CharacterHandleWeapon>(true);
    return handle_.get();
}

InventoryItem* MyWeaponButton::Item() const {
    // The const is cast away because FindInventory fills its cached reference on first use.
    auto* self = const_cast<MyWeaponButton*>(this);
    Inventory* inv = self->FindInventory();
    InventoryItem* item = inv ? inv->Slot(weaponIndex) : nullptr;
    // A slot can hold an object that still counts as empty; callers see a plain null in both
    // cases.
    return InventoryItem::IsNull(item) ? nullptr : item;
}

bool MyWeaponButton::IsEmpty() const { return Item() == nullptr; }

// ---- lifecycle ----

void MyWeaponButton::Awake() {
    // Puts the last shot far in the past, so the first press does not wait for a cooldown.
    lastShootTime = -1000.0;
    if (Entity* label = pickText ? pickText->entity() : nullptr) label->SetActive(false);
    if (!group) group = GetComponent<CanvasGroup>();
    if (!buttonImage) buttonImage = GetComponent<Image>();
    if (auto* button = GetComponent<Button>()) {
        button->onFirstPress.AddListener([this] { ButtonFirstPressed(); }, this);
        button->onHeld.AddListener([this] { ButtonPressed(); }, this);
        button->onRelease.AddListener([this] { ButtonReleased(); }, this);
    }
    fsm_.Configure(States::Hide)
        .Enter([this] { Hide_Enter(); })
        .Update([this] { Hide_Update(); })
        .Exit([this] { Hide_Exit(); });
    fsm_.Configure(States::Empty).Enter([this] { Empty_Enter(); }).Update([this] { Empty_Update(); });
    fsm_.Configure(States::Ready).Enter([this] { Ready_Enter(); }).Update([this] { Ready_Update(); });
    fsm_.Configure(States::Using).Enter([this] { Using_Enter(); }).Update([this] { Using_Update(); });
    fsm_.Configure(States::Pick).Enter([this] { Pick_Enter(); }).Exit([this] { Pick_Exit(); });
    // Comes after the states are configured and the default parts are found, since Hide_Enter
    // works on the group and the button image.
    fsm_.ChangeState(States::Hide);
    weaponButtonDict[weaponIndex] = this;
}

void MyWeaponButton::OnDestroy() {
    // The timer's callback uses this button, so it must not run after the button is gone.
    if (emptyTimer_ && scene()) scene()->timers().Cancel(emptyTimer_);
}

void MyWeaponButton::Update() {
    // Runs in every state, so a slot waiting in Ready goes on showing its own cooldown.
    CoolDownConsume();
    fsm_.Update();
}

// ---- cooldown ----

void MyWeaponButton::获取冷却值() {
    Weapon* held = Handle() ? Handle()->CurrentWeapon() : nullptr;
    float base = held ? held->CoolDownTime : 0.f;
    // Each level takes 6 % off: a base of 0.5 at level 5 gives 0.5 * 0.7 = 0.35.
    fullCoolDownTime = base * (1.f - 0.06f * float(MyCharacterSkillData::速冷()));
}

void MyWeaponButton::UpdateAimDistance() {
    Weapon* held = Handle() ? Handle()->CurrentWeapon() : nullptr;
    // The sum is held between 10 and 20: a range of 8 with 1 added gives 10, and 18 with 4 added
    // gives 20.
    PlayerDataUtility::AimDistance(std::clamp(RangeOf(held) + float(MyCharacterSkillData::穿杨()), 10.f, 20.f));
}

float MyWeaponButton::CooldownInForce() const {
    // The short wait applies inside a burst and the full one before its first shot. In a burst of
    // 3 the next number is 2 after the first shot, so 连发冷却 counts; after the third it is back at 1
    // and fullCoolDownTime counts.
    return 连发数 != 0 && 连发下一子弹次序 != 1 ? 连发冷却 : fullCoolDownTime;
}

void MyWeaponButton::CoolDownConsume() {
    coolDownTime = float(time().time - lastShootTime);
    float cooldown = CooldownInForce();
    // A cooldown of zero or less counts as finished, which also avoids dividing by it. Otherwise
    // 0.5 s into a cooldown of 2 s gives 0.25, and the image stays filled to 0.75.
    float done = cooldown <= 0.f || coolDownTime >= cooldown ? 1.f : coolDownTime / cooldown;
    if (Image* fill = coolDownImage.get()) fill->fillAmount = 1.f - done;
}

// ---- looks ----

void MyWeaponButton::SetVisible(bool on) {
    if (CanvasGroup* g = group.get()) {
        g->alpha = on ? 1.f : 0.f;
        // Follows the alpha, so that an invisible button does not catch touches.
        g->blocksRaycasts = on;
    }
}

void MyWeaponButton::ShowBlank() {
    if (Image* face = buttonImage.get(); face && grayButtonSprite) face->SetSprite(grayButtonSprite);
    if (Image* icon = weaponImage.get()) icon->SetEnabled(false);
    if (Image* fill = coolDownImage.get()) fill->fillAmount = 0.f;
    if (Text* t = nameText.get()) t->text.clear();
    if (Text* t = ammoCountText.get()) {
        t->text.clear();
        // The whole text entity goes off here; ShowAmmo switches it on again.
        t->entity()->SetActive(false);
    }
}

void MyWeaponButton::ShowName(const InventoryItem& item) {
    if (Text* t = nameText.get()) {
        t->text = world_links::Text(item.itemID);
        // The colour is looked up by the translated name on display, not by the item's id.
        t->color = 武器颜色::获取颜色(t->text);
    }
}

void MyWeaponButton::ShowAmmo(const InventoryItem& item) {
    if (Text* t = ammoCountText.get()) {
        t->entity()->SetActive(true);
        t->text = AmmoText(item.quantity);
    }
}

void MyWeaponButton::Hide_Enter() {
    SetVisible(false);
    ShowBlank();
}

void MyWeaponButton::Hide_Update() {
    SetVisible(false);
    // A weapon arriving in a hidden slot is taken in hand at once, without waiting in Ready.
    if (!IsEmpty()) fsm_.ChangeState(States::Using);
}

void MyWeaponButton::Hide_Exit() { SetVisible(true); }

void MyWeaponButton::Empty_Enter() {
    SetVisible(true);
    ShowBlank();
}

void MyWeaponButton::Empty_Update() {
    if (!IsEmpty()) fsm_.ChangeState(States::Using);
}

void MyWeaponButton::Ready_Enter() {
    SetVisible(true);
    if (Image* face = buttonImage.get(); face && grayButtonSprite) face->SetSprite(grayButtonSprite);
    InventoryItem* item = Item();
    if (!item) return;
    if (Image* icon = weaponImage.get()) {
        icon->SetSprite(item->icon);
        icon->SetEnabled(item->icon != nullptr);
    }
    ShowName(*item);
    // Ready_Update compares the slot with this count to notice ammunition that changed while the
    // weapon was waiting.
    ammoCount = item->quantity;
    ShowAmmo(*item);
}

void MyWeaponButton::Ready_Update() {
    Health* health = PlayerHealth();
    // A dead player neither switches weapons nor changes this slot's state.
    if (health && health->currentHealth <= 0) return;
    InventoryItem* item = Item();
    // Without a switch request the slot just watches its item: an emptied slot hides, and a
    // changed quantity takes the weapon in hand.
    if (!changeToThisWeapon) {
        if (!item) fsm_.ChangeState(States::Hide);
        else if (item->quantity != ammoCount) fsm_.ChangeState(States::Using);
        return;
    }
    if (item) weapon_ = item->weapon.Get(engine().Service<Templates>());
    // A switch refused because the held weapon was busy is not tried again.
    if (HeldWeaponIdle()) BecomeActive();
    changeToThisWeapon = false;
}

void MyWeaponButton::Equip(const InventoryItem& item) {
    // The template is remembered because Using_Update compares it with the slot's item to detect a
    // replacement.
    weapon_ = item.weapon.Get(engine().Service<Templates>());
    if (CharacterHandleWeapon* h = Handle()) h->ChangeWeapon(weapon_, item.itemID);
}

void MyWeaponButton::Using_Enter() {
    SetVisible(true);
    InventoryItem* item = Item();
    if (!item) return;
    ShowName(*item);
    ShowAmmo(*item);
    Equip(*item);
    // Read after Equip, so that it is the weapon just equipped; the aim distance and the cooldown
    // below depend on the same order.
    Weapon* held = Handle() ? Handle()->CurrentWeapon() : nullptr;
    UpdateAimDistance();
    engine().Service<SettingsStore>().SetInt("WeaponIndex", weaponIndex);
    // From here on Current() names this button, and another one still in Using steps back to Ready
    // in its next Using_Update.
    currentWeaponButton = this;
    if (Image* face = buttonImage.get(); face && greenButtonSprite) face->SetSprite(greenButtonSprite);
    if (Image* icon = weaponImage.get()) {
        icon->SetSprite(item->icon);
        icon->SetEnabled(item->icon != nullptr);
    }
    获取冷却值();
    // The time of the last shot belongs to the button, so switching away and back does not shorten
    // its cooldown.
    coolDownTime = float(time().time - lastShootTime);
    if (auto* shooter = dynamic_cast<ProjectileWeapon*>(held)) {
        // Taking the weapon in hand starts a fresh burst; a count of 0 means no burst, and
        // CooldownInForce then uses the full cooldown.
        连发数 = shooter->连发数;
        连发下一子弹次序 = 1;
    } else {
        连发数 = 0;
    }
}

void MyWeaponButton::Using_Update() {
    CoolDownConsume();
    if (Current() != this) fsm_.ChangeState(States::Ready);
    InventoryItem* item = Item();
    if (!item) {
        fsm_.ChangeState(States::Hide);
        return;
    }
    const Template* wanted = item->weapon.Get(engine().Service<Templates>());
    // Compares templates, so more ammunition for the same weapon changes just the number below and
    // does not equip it again.
    if (wanted != weapon_) {
        // The slot's item was replaced: hold the new weapon.
        Equip(*item);
        if (Image* icon = weaponImage.get()) {
            icon->SetSprite(item->icon);
            icon->SetEnabled(item->icon != nullptr);
        }
        获取冷却值();
        coolDownTime = float(time().time - lastShootTime);
        ShowName(*item);
    }
    if (Text* t = ammoCountText.get()) t->text = AmmoText(item->quantity);
}

void MyWeaponButton::Pick_Enter() {
    SetVisible(true);
    InventoryItem* item = Item();
    // An empty slot counts as the same weapon, because nothing would be thrown out: it reads "拾取"
    // (pick up), and a slot with a different weapon reads "替换" (replace).
    bool same = !item || item->itemID == itemIDToPick;
    if (Text* t = pickText.get()) {
        t->text = world_links::Text(same ? "拾取" : "替换");
        t->entity()->SetActive(true);
    }
}

void MyWeaponButton::Pick_Exit() {
    if (Text* t = pickText.get()) t->entity()->SetActive(false);
}

// ---- presses ----

bool MyWeaponButton::HeldWeaponIdle() {
    CharacterHandleWeapon* h = Handle();
    Weapon* held = h ? h->CurrentWeapon() : nullptr;
    // Empty hands count as idle, so they do not block a switch.
    return !held || held->IsIdle();
}

void MyWeaponButton::BecomeActive() {
    // The old button leaves Using before this one enters, so there is no frame with two slots in
    // use. If this button is already current, it does not pass through Ready.
    if (MyWeaponButton* active = Current(); active && active != this) active->fsm_.ChangeState(States::Ready);
    fsm_.ChangeState(States::Using);
}

void MyWeaponButton::ButtonFirstPressed() {
    // Picking hangs on the first press and not on the held one, so holding the button does not
    // pick again and again.
    if (fsm_.State() != States::Pick) return;
    // Set before the event, which can end the Pick state while the finger is still down.
    // ButtonPressed then ignores the rest of this press, so picking a weapon does not also fire
    // it.
    picked = true;
    if (PickEvent) PickEvent();
}

void MyWeaponButton::ButtonReleased() { picked = false; }

void MyWeaponButton::ButtonPressed() {
    if (picked || fsm_.State() == States::Pick) return;
    Entity* player = Player();
    auto* skill = player ? player->GetComponent<CharacterSkillState>() : nullptr;
    // A skill in progress blocks both firing and switching; a player without the component is not
    // held back.
    if (skill && skill->State() != SkillStates::Normal) return;
    // Computed afresh, since a press may come before this frame's Update. Right after a shot it is
    // 0, so a second press in the same frame is refused as long as the cooldown is above zero.
    coolDownTime = float(time().time - lastShootTime);
    if (coolDownTime < CooldownInForce()) return;
    if (fsm_.State() == States::Using) {
        Fire();
    } else if (fsm_.State() == States::Ready) {
        // A press on a waiting slot selects it without firing; the shot needs a further call, when
        // the state is Using.
        InventoryItem* item = Item();
        if (item) weapon_ = item->weapon.Get(engine().Service<Templates>());
        if (!HeldWeaponIdle()) return;
        if (!item) {
            // Empty keeps the button visible, unlike Hide.
            fsm_.ChangeState(States::Empty);
            return;
        }
        BecomeActive();
    }
}

void MyWeaponButton::Fire() {
    InventoryItem* item = Item();
    if (!item) return;  // a fire press on a slot that turned out empty ends silently
    if (!myInputManager) myInputManager = MyInputManager::MyInstance();
    if (MyInputManager* im = myInputManager.get()) im->ShootButtonDown();
    // Counts from 1 up to 连发数 and starts over: with 3 it goes 1, 2, 3, 1. Together with
    // lastShootTime it decides how long the next press must wait.
    if (连发数 != 0) 连发下一子弹次序 = 连发下一子弹次序 + 1 > 连发数 ? 1 : 连发下一子弹次序 + 1;
    lastShootTime = time().time;
    // Unlimited ammunition is not counted down.
    if (item->quantity >= InventoryItem::kUnlimited) {
        if (Text* t = ammoCountText.get()) t->text = "∞";
    } else if (Inventory* inv = FindInventory()) {
        inv->RemoveOne(weaponIndex);
        // The slot is read again because the last round can leave it empty; the number is
        // rewritten only if something is left.
        InventoryItem* left = inv->Slot(weaponIndex);
        if (left && left->quantity != 0)
            if (Text* t = ammoCountText.get()) t->text = std::to_string(left->quantity);
    }
    // Each shot replaces the pending check, so there is at most one and it comes 0.3 s after the
    // latest shot.
    if (emptyTimer_) scene()->timers().Cancel(emptyTimer_);
    emptyTimer_ = scene()->timers().After(
        0.3f,
        [this] {
            // Cleared first, so that Fire and OnDestroy do not cancel a timer that has already
            // run.
            emptyTimer_ = 0;
            // A slot with rounds left, or refilled within the 0.3 s, keeps its weapon in hand.
            if (!IsEmpty()) return;
            fsm_.ChangeState(States::Hide);
            if (CharacterHandleWeapon* h = Handle()) h->ChangeWeapon(nullptr, "");
            currentWeaponButton = nullptr;
        },
        false, this);
}

// ---- picking from the ground ----

void MyWeaponButton::ChangeToPickState(const std::string& itemID) {
    // A locked slot turns down any weapon whose id is not in kLockedWeapons and stays as it is.
    if (lockWeapon && std::none_of(std::begin(kLockedWeapons), std::end(kLockedWeapons),
                                   [&](const char* id) { return itemID == id; }))
        return;
    // Stored before the state changes, because Pick_Enter reads it to choose between the two
    // texts.
    itemIDToPick = itemID;
    if (fsm_.State() == States::Pick) return;
    if (time().time - lastShootTime < 0.5) return;  // a slot that just fired does not offer the pick
    // Pick is left through Ready, not Using; this request makes Ready_Update take the weapon in
    // hand again if the player walks on without picking.
    if (fsm_.State() == States::Using) changeToThisWeapon = true;
    fsm_.ChangeState(States::Pick);
}

void MyWeaponButton::PickToNormalState() {
    if (fsm_.State() != States::Pick) return;
    // The slot is judged as it is now, so one that was empty before the pick goes to Ready with
    // its new weapon.
    fsm_.ChangeState(IsEmpty() ? States::Hide : States::Ready);
}

// Fills an empty slot, adds to the same weapon, or swaps and throws the old weapon on the ground;
// it does not equip anything itself.
void MyWeaponButton::PickWeapon(const InventoryItem& item, int quantity, Vec2 pickerPos) {
    Inventory* inv = FindInventory();
    if (!inv) return;
    InventoryItem* held = Item();
    if (!held) {
        inv->SetItem(weaponIndex, item, quantity);
    } else if (held->itemID == item.itemID) {
        // The rounds are added together: 30 in the slot and 20 picked make 50.
        held->quantity += quantity;
    } else {
        // The template and the remaining quantity are read before DestroyItem clears the slot they
        // come from.
        const Template* ground = held->pickable.Get(engine().Service<Templates>());
        int oldQuantity = held->quantity;
        inv->DestroyItem(weaponIndex);
        inv->SetItem(weaponIndex, item, quantity);
        RoomManager* rooms = RoomManager::Instance.get();
        // The thrown weapon is placed under the entity of the room's tiles; if there is no room
        // manager or no tiles, the parent is null.
        Entity* room = rooms && rooms->roomTilesManager ? rooms->roomTilesManager->entity() : nullptr;
        if (ground) {
            Vec2 at = DropPoint(scene()->System<PhysicsWorld>(), pickerPos);
            Entity* thrown = engine().Service<Templates>().Instantiate(*ground, at, room);
            if (auto* picker = thrown ? thrown->GetComponent<ItemPicker>() : nullptr) {
                // The old weapon keeps its rounds: one thrown with 12 left lies there with 12.
                picker->quantity = oldQuantity;
                picker->canPickDelay = 0.3f;
            }
        }
    }
    // Acted on once the slot is back in Ready, where Ready_Update makes it the active one if the
    // held weapon is idle.
    changeToThisWeapon = true;
}

}  // namespace ff
