#pragma once
/// One of the player's three weapon slots and its on-screen button: the whole player-side weapon
/// logic. It shows the slot's weapon (icon, name in its quality colour, ammunition, cooldown as a
/// filling image), fires the weapon while held — one shoot-button-down to the input manager per
/// shot its cooldown and burst pattern allow, one unit of ammunition a shot — makes its weapon
/// the held one when pressed, and turns into a "pick"/"replace" button while the player stands on
/// a weapon lying on the ground.
///
/// Exactly one slot is active (`currentWeaponButton`); its weapon is the one the character holds.
/// The slot's item lives in the inventory named "WeaponInventory", slot `weaponIndex`. The slot
/// holds the interface parts and the player's parts by weak reference and owns nothing; the
/// class-wide registry and active slot outlive a scene, and a destroyed slot reads as none.
#include <functional>
#include <map>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Timers.h"

namespace ff {

class CanvasGroup;
class CharacterHandleWeapon;
class Health;
class Image;
class Inventory;
class MyInputManager;
class Template;
class Text;
class Weapon;
struct InventoryItem;
struct Sprite;

class MyWeaponButton : public Component {
public:
    enum class States { Hide = 0, Empty = 1, Ready = 2, Using = 3, Pick = 4 };

    /// The three weapons a locked slot takes from the ground.
    static constexpr const char* kLockedWeapons[3] = {"M_1_1_W", "M_1_2_W", "M_1_3_W"};
    static constexpr float 连发冷却 = 0.1f;
    static constexpr const char* kInventoryName = "WeaponInventory";

    /// The active slot; none at start and after its weapon ran dry.
    static inline Ref<MyWeaponButton> currentWeaponButton;
    /// Slots by index; a new slot with an index replaces the old entry.
    static inline std::map<int, Ref<MyWeaponButton>> weaponButtonDict;

    bool lockWeapon = false;
    int weaponIndex = 0;
    Ref<MyInputManager> myInputManager;
    Ref<Image> weaponImage;
    Ref<Image> coolDownImage;
    Ref<Image> buttonImage;
    Ref<CanvasGroup> group;
    Ref<Text> nameText;
    Ref<Text> pickText;
    Ref<Text> ammoCountText;
    const Sprite* greenButtonSprite = nullptr;
    const Sprite* grayButtonSprite = nullptr;

    /// Seconds since this slot's last shot, refreshed every frame.
    float coolDownTime = 0.f;
    float fullCoolDownTime = 0.f;
    double lastShootTime = -1000.0;
    std::string itemIDToPick;
    int ammoCount = 0;
    /// What a press does in `Pick`; set by the weapon lying on the ground.
    std::function<void()> PickEvent;
    bool picked = false;
    bool changeToThisWeapon = false;
    int 连发数 = 0;
    int 连发下一子弹次序 = 1;

    States state() const { return fsm_.State(); }
    /// The weapon template of the slot's item as last equipped or looked up.
    const Template* weapon() const { return weapon_; }

    /// The slot's item, or null when the slot counts as empty.
    InventoryItem* Item() const;
    bool IsEmpty() const;

    void 获取冷却值();
    /// The auto-aim distance from the held weapon's range and the range talent, 10 to 20.
    void UpdateAimDistance();
    void CoolDownConsume();
    /// The cooldown that applies to the next shot: the burst interval inside a burst.
    float CooldownInForce() const;

    void ButtonFirstPressed();
    void ButtonPressed();
    void ButtonReleased();

    void ChangeToPickState(const std::string& itemID);
    void PickToNormalState();
    /// Takes `item` with `quantity` units (adds to the same weapon, or throws the old one out at
    /// `pickerPos`), then makes this slot the active one as soon as the held weapon is idle.
    void PickWeapon(const InventoryItem& item, int quantity, Vec2 pickerPos);

    /// The slot whose entity lives, or null.
    static MyWeaponButton* Current();
    static MyWeaponButton* ByIndex(int index);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Hide_Enter();
    void Hide_Update();
    void Hide_Exit();
    void Empty_Enter();
    void Empty_Update();
    void Ready_Enter();
    void Ready_Update();
    void Using_Enter();
    void Using_Update();
    void Pick_Enter();
    void Pick_Exit();

    /// The slot's look in `Hide` and `Empty`: grey, no icon, no texts.
    void ShowBlank();
    void SetVisible(bool on);
    void ShowName(const InventoryItem& item);
    void ShowAmmo(const InventoryItem& item);
    /// Equips the slot item's weapon on the player and reads its figures.
    void Equip(const InventoryItem& item);
    /// The held weapon is none or idle: a switch may happen.
    bool HeldWeaponIdle();
    void BecomeActive();
    /// One shot through the input manager, with the ammunition it costs.
    void Fire();

    Inventory* FindInventory();
    Entity* Player();
    Health* PlayerHealth();
    CharacterHandleWeapon* Handle();

    StateMachine<States> fsm_{this};
    const Template* weapon_ = nullptr;
    Ref<Inventory> inventory_;
    Ref<Entity> player_;
    Ref<Health> health_;
    Ref<CharacterHandleWeapon> handle_;
    TimerId emptyTimer_ = 0;
};

}  // namespace ff
