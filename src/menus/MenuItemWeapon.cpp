/*
 * Turns an inventory item into the texts of a weapon line. OnEnable finds the slot, fills picture,
 * name and count, and passes the item to StatsOf, which goes from the weapon's template to its
 * projectile's and formats the figures through Number. Nothing here refreshes a line that is
 * already enabled.
 */
#include "menus/MenuItemWeapon.h"

#include <cstdio>

#include "foundation/LanguageDataManager.h"
#include "inventory/武器颜色.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

/// A field of the first of `types` the template's root has, or null.
const Json* Field(const Template* t, std::initializer_list<const char*> types, const char* field) {
    if (!t) return nullptr;
    // The order of `types` decides: a field found under an earlier type hides the same field under
    // a later one.
    for (const char* type : types)
        if (const Json* v = t->FindValue(type, field)) return v;
    return nullptr;
}

// A value of another type counts as missing, so get is reached only for a number.
float Num(const Json* v, float fallback) { return v && v->is_number() ? v->get<float>() : fallback; }

void Set(Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

std::string MenuItemWeapon::CountText(int quantity) {
    return quantity >= InventoryItem::kUnlimited ? "∞" : std::to_string(quantity);
}

std::string MenuItemWeapon::Number(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    // The point stops the stripping of zeros: 100 goes from "100.000" to "100." and then "100",
    // and 0.5 ends as "0.5".
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

MenuItemWeapon::Stats MenuItemWeapon::StatsOf(const InventoryItem& item, Templates& templates) {
    static constexpr std::initializer_list<const char*> kWeapon = {"MyProjectileWeapon", "ProjectileWeapon", "MyEnemyWeapon"};
    static constexpr std::initializer_list<const char*> kTouch = {"MyDamageOnTouch", "DamageOnTouch"};
    static constexpr std::initializer_list<const char*> kShot = {"MyProjectile", "Projectile"};
    const Template* weapon = item.weapon.Get(templates);
    const Template* shot = nullptr;
    // Without a "projectile" string `shot` stays null, and the shot's figures take their
    // fallbacks: attack, force and speed 0, distance 8.
    if (const Json* p = Field(weapon, kWeapon, "projectile"); p && p->is_string()) shot = templates.Load(p->get<std::string>());

    Stats s;
    int attack = int(Num(Field(shot, kTouch, "damageCaused"), 0));
    // These two hurt through what their shot leaves behind, not the shot's own touch.
    if (item.itemID == "M_1_5_W") attack = 3;
    if (item.itemID == "M_1_6_W_1") attack = 15;
    s.attack = std::to_string(attack);
    float force = 0;
    // The two entries are added, so [3, 4] shows as 7, not as the vector's length 5.
    if (const Json* f = Field(shot, kTouch, "damageCausedKnockbackForce"); f && f->is_array() && f->size() == 2)
        force = Num(&(*f)[0], 0) + Num(&(*f)[1], 0);
    s.force = Number(force);
    s.coolDown = Number(Num(Field(weapon, kWeapon, "CoolDownTime"), 0.5f));
    s.recoil = Number(Num(Field(weapon, kWeapon, "recoilForce"), 0));
    s.bulletCount = std::to_string(int(Num(Field(weapon, kWeapon, "projectilesPerShot"), 1)));
    s.bulletSpeed = Number(Num(Field(shot, kShot, "speed"), 0));
    s.distance = Number(Num(Field(shot, {"ProjectileSelfBoom"}, "waitDistanceToBoom"), 8.f));
    const int combo = int(Num(Field(weapon, kWeapon, "连发数"), 0));
    s.combo = std::to_string(combo == 0 ? 1 : combo);
    return s;
}

void MenuItemWeapon::OnEnable() {
    // Another sibling placed before the lines would shift them all to the wrong slots.
    const int i = entity()->SiblingIndex();
    Inventory* inventory = Inventory::Find(*scene(), "WeaponInventory");
    const InventoryItem* item = inventory && i < inventory->SlotCount() ? inventory->Slot(i) : nullptr;
    if (!item || item->itemClass != ItemClasses::Weapon || item->itemID.empty()) {
        // `layout` is switched off, not this entity, so a later OnEnable can bring the line back.
        if (layout) layout->SetActive(false);
        return;
    }
    if (Image* img = weaponImage.get()) img->SetSprite(item->icon);
    if (Text* name = weaponNameText.get()) {
        LanguageDataManager* l = LanguageDataManager::Instance.get();
        name->text = l ? l->GetContent(item->itemID) : item->itemID;
        // The colour is looked up by the name as displayed, so the text has to be set first.
        name->color = 武器颜色::获取颜色(name->text);
    }
    Set(countText.get(), CountText(item->quantity));
    const Stats s = StatsOf(*item, engine().Service<Templates>());
    Set(attackText.get(), s.attack);
    Set(forceText.get(), s.force);
    Set(coolDownText.get(), s.coolDown);
    Set(recoilText.get(), s.recoil);
    Set(bulletCountText.get(), s.bulletCount);
    Set(bulletSpeedText.get(), s.bulletSpeed);
    Set(distanceText.get(), s.distance);
    Set(comboText.get(), s.combo);
    if (layout) layout->SetActive(true);
}

}  // namespace ff
