/*
 * Tells the component registry which inventory components templates may name and which of their
 * members templates may fill. Each entry pairs a text name with a C++ type, and each field pairs a
 * text name with a member pointer. The compiler checks the pointers but not the names, so changing
 * a string here breaks templates that use the old one.
 */
#include "inventory/InventoryComponents.h"

#include "combat/PickupText.h"
#include "inventory/ArmorSlotKeys.h"
#include "inventory/BulletUI.h"
#include "inventory/CoinFlight.h"
#include "inventory/CoinPicker.h"
#include "inventory/CoinUI.h"
#include "inventory/HealthItemPicker.h"
#include "inventory/MyArmorButton.h"
#include "inventory/MyButtonPick.h"
#include "inventory/MyHealthItemPicker.h"
#include "inventory/MyPickableArmor.h"
#include "inventory/MyPickableItem.h"
#include "inventory/MyPickableWeapon.h"
#include "inventory/MyWeaponButton.h"
#include "inventory/WeaponSlotKeys.h"
#include "platform/character/ItemPicker.h"
#include "platform/character/PickableItem.h"
#include "platform/render/WorldText.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/CanvasGroup.h"
#include "player/MyInputManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterInventoryComponents(ComponentRegistry& reg) {
    // The floating text sits in combat/ because the health component shows heals with it.
    reg.Add<PickupText>("PickupText")
        .Field("pickupText", &PickupText::pickupText)
        .Field("speed", &PickupText::speed)
        .Field("duration", &PickupText::duration);
    // Pick depends on members that CoinPicker gets from ItemPicker, such as quantity, hence the
    // inherited fields.
    reg.Add<CoinPicker>("CoinPicker").Inherit<ItemPicker>();
    reg.Add<HealthItemPicker>("HealthItemPicker").Inherit<ItemPicker>();
    reg.Add<MyHealthItemPicker>("MyHealthItemPicker")
        .Field("healthHeal", &MyHealthItemPicker::healthHeal)
        .Field("mFeedback", &MyHealthItemPicker::mFeedback)
        .Field("picked", &MyHealthItemPicker::picked);
    reg.Add<MyPickableItem>("MyPickableItem").Inherit<PickableItem>();
    reg.Add<MyPickableArmor>("MyPickableArmor").Inherit<PickableItem>().Field("price", &MyPickableArmor::price);
    reg.Add<MyButtonPick>("MyButtonPick")
        .Field("nameText", &MyButtonPick::nameText)
        .Field("ammoCountText", &MyButtonPick::ammoCountText)
        .Field("coinText", &MyButtonPick::coinText)
        .Field("buttonImage", &MyButtonPick::buttonImage);
    // An unset target falls back to the component's own rectangle, and without a sprite the flying
    // picture gets none assigned. A maxInFlight of 0 turns the flights off.
    reg.Add<CoinFlight>("CoinFlight")
        .Field("target", &CoinFlight::target)
        .Field("coinSprite", &CoinFlight::coinSprite)
        .Field("duration", &CoinFlight::duration)
        .Field("maxInFlight", &CoinFlight::maxInFlight);
    reg.Add<CoinUI>("CoinUI").Field("coinText", &CoinUI::coinText);
    // Instance is set in Awake, so it is not a field.
    reg.Add<BulletUI>("BulletUI").Field("countText", &BulletUI::countText);
    reg.Add<MyPickableWeapon>("MyPickableWeapon").Inherit<PickableItem>().Field("price", &MyPickableWeapon::price);
    // BulletUI mirrors the text of ammoCountText for the active slot, so a slot template that
    // leaves it out shows an empty counter.
    reg.Add<MyWeaponButton>("MyWeaponButton")
        .Field("lockWeapon", &MyWeaponButton::lockWeapon)
        .Field("weaponIndex", &MyWeaponButton::weaponIndex)
        .Field("myInputManager", &MyWeaponButton::myInputManager)
        .Field("weaponImage", &MyWeaponButton::weaponImage)
        .Field("coolDownImage", &MyWeaponButton::coolDownImage)
        .Field("buttonImage", &MyWeaponButton::buttonImage)
        .Field("group", &MyWeaponButton::group)
        .Field("nameText", &MyWeaponButton::nameText)
        .Field("pickText", &MyWeaponButton::pickText)
        .Field("ammoCountText", &MyWeaponButton::ammoCountText)
        .Field("greenButtonSprite", &MyWeaponButton::greenButtonSprite)
        .Field("grayButtonSprite", &MyWeaponButton::grayButtonSprite);
    reg.Add<WeaponSlotKeys>("WeaponSlotKeys");
    // The group may be left out when a CanvasGroup sits on the same entity, as Awake looks for it
    // there. The button checks each of these widgets for null before using it.
    reg.Add<MyArmorButton>("MyArmorButton")
        .Field("group", &MyArmorButton::group)
        .Field("armorImage", &MyArmorButton::armorImage)
        .Field("coolDownImage", &MyArmorButton::coolDownImage)
        .Field("nameText", &MyArmorButton::nameText)
        .Field("ammoCountText", &MyArmorButton::ammoCountText)
        .Field("pickText", &MyArmorButton::pickText);
    // It has no fields because it finds the button through MyArmorButton::Instance and its input
    // names are fixed in the class.
    reg.Add<ArmorSlotKeys>("ArmorSlotKeys");
}

}  // namespace ff
