// The equipment page: a line per weapon held (name, ammunition, the numbers of its weapon and
// shot), the armour line, and nothing for a dead player.
#include <gtest/gtest.h>

#include "combat/MyHealth.h"
#include "menus/MenuEquip.h"
#include "menus/MenuItemArmor.h"
#include "menus/MenuItemWeapon.h"
#include "menus/MenuWorld.h"
#include "platform/character/InventoryItems.h"
#include "platform/templates/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff::test {

namespace {

// Menu world with shortcuts to both inventories and the equipment page. Both page() and line()
// open the menu at that page on each call, so a test need not open it first. After a change made
// while the page is showing, Reopen closes it before opening, so that the lines are filled again.
struct EquipmentWorld : MenuWorld {
    Inventory& weapons() { return *Inventory::Find(scene(), "WeaponInventory"); }
    Inventory& armour() { return *Inventory::Find(scene(), "ArmorInventory"); }
    void Give(Inventory& inv, int slot, const char* id, int quantity) {
        const InventoryItem* item = engine().Service<InventoryItems>().Find(id);
        // A failed assertion returns from this helper only; the calling test is marked as failed
        // but runs on.
        ASSERT_NE(item, nullptr) << id;
        inv.SetItem(slot, *item, quantity);
    }
    MenuEquip& page() {
        menu().Open(MyMenu::kEquipment);
        return *menu().UIParts[MyMenu::kEquipment]->GetComponent<MenuEquip>();
    }
    MenuItemWeapon& line(int i) { return *page().menuItemWeapons[size_t(i)]->GetComponent<MenuItemWeapon>(); }
    /// Shows the page afresh, as reopening it does.
    void Reopen() {
        menu().Close();
        menu().Open(MyMenu::kEquipment);
    }
};

}  // namespace

TEST(EquipmentPage, UnlimitedAmmunitionShowsInfinityFrom9999) {
    struct Case {
        int quantity;
        const char* shown;
    };
    for (Case c : {Case{9999, "∞"}, Case{10000, "∞"}, Case{9998, "9998"}, Case{1, "1"}})
        EXPECT_EQ(MenuItemWeapon::CountText(c.quantity), c.shown) << c.quantity;

    EquipmentWorld w;
    w.Give(w.weapons(), 0, "M_1_1_W", 9999);
    w.Give(w.weapons(), 2, "M_1_2_W", 9998);
    w.page();
    EXPECT_TRUE(w.page().menuItemWeapons[0]->activeSelf());
    EXPECT_FALSE(w.page().menuItemWeapons[1]->activeSelf()) << "an empty slot has no line";
    EXPECT_TRUE(w.page().menuItemWeapons[2]->activeSelf());
    EXPECT_EQ(w.line(0).countText->text, "∞");
    EXPECT_EQ(w.line(2).countText->text, "9998");
    EXPECT_FALSE(w.line(0).weaponNameText->text.empty());
    EXPECT_NE(w.line(0).weaponNameText->text, "M_1_1_W") << "the name is translated";
}

// Expected values are read from the game's own templates, following item to weapon to projectile
// to shot, so retuning a weapon does not break the test. What it checks is that each number is
// taken from the right component and written in the right form.
TEST(EquipmentPage, TheNumbersComeFromTheWeaponAndItsShot) {
    EquipmentWorld w;
    auto& items = w.engine().Service<InventoryItems>();
    auto& templates = w.templates();
    for (const char* id : {"M_1_1_W", "M_1_3_W", "M_2_1_W"}) {
        const InventoryItem* item = items.Find(id);
        ASSERT_NE(item, nullptr);
        const Template* weapon = item->weapon.Get(templates);
        ASSERT_NE(weapon, nullptr) << id;
        const Json* shotPath = weapon->FindValue("MyProjectileWeapon", "projectile");
        ASSERT_NE(shotPath, nullptr) << id;
        const Template* shot = templates.Load(shotPath->get<std::string>());
        ASSERT_NE(shot, nullptr);
        const MenuItemWeapon::Stats s = MenuItemWeapon::StatsOf(*item, templates);
        EXPECT_EQ(s.attack, std::to_string(shot->FindValue("MyDamageOnTouch", "damageCaused")->get<int>())) << id;
        EXPECT_EQ(s.coolDown, MenuItemWeapon::Number(weapon->FindValue("MyProjectileWeapon", "CoolDownTime")->get<float>()));
        EXPECT_EQ(s.bulletSpeed, MenuItemWeapon::Number(shot->FindValue("MyProjectile", "speed")->get<float>()));
        const int burst = weapon->FindValue("MyProjectileWeapon", "连发数")->get<int>();
        EXPECT_EQ(s.combo, std::to_string(burst == 0 ? 1 : burst)) << "a burst of 0 shows as 1";
    }
    // Two weapons hurt through what their shots leave behind: their attack is given.
    for (auto [id, attack] : {std::pair{"M_1_5_W", "3"}, std::pair{"M_1_6_W_1", "15"}})
        EXPECT_EQ(MenuItemWeapon::StatsOf(*items.Find(id), templates).attack, attack) << id;
}

// A tiny negative value rounds to zero and must lose its sign as well: -0.0001 gives 0, not -0.
// Whole numbers lose the decimal point, so 2.0 gives 2.
TEST(EquipmentPage, NumbersAreWrittenWithoutTrailingZeros) {
    for (auto [value, shown] : {std::pair{0.45f, "0.45"}, std::pair{2.f, "2"}, std::pair{0.f, "0"}, std::pair{12.5f, "12.5"},
                                std::pair{-0.0001f, "0"}})
        EXPECT_EQ(MenuItemWeapon::Number(value), shown) << value;
}

TEST(EquipmentPage, TheArmourLineShowsTheArmourHeld) {
    EquipmentWorld w;
    w.page();
    // Checked before any armour is given, so the line seen later can only come from the Shield01
    // put in the slot.
    EXPECT_FALSE(w.page().menuItemArmor->activeSelf());
    w.Give(w.armour(), 0, "Shield01", 3);
    w.Reopen();
    ASSERT_TRUE(w.page().menuItemArmor->activeSelf());
    auto* line = w.page().menuItemArmor->GetComponent<MenuItemArmor>();
    EXPECT_EQ(line->countText->text, "3");
    EXPECT_FALSE(line->nameText->text.empty());
}

TEST(EquipmentPage, ADeadPlayerHasNoEquipmentTabAndNoWeaponLines) {
    EquipmentWorld w;
    w.Give(w.weapons(), 0, "M_1_1_W", 9999);
    // The base world creates no player, so this one is built by hand with the tag and health that
    // the test needs.
    Entity* player = w.scene().CreateEntity("Player");
    player->SetTag("Player");
    auto* hp = player->AddComponent<MyHealth>();
    // The living case comes first and shows the tab and the line. Only the health changes before
    // the second look, so their absence there is due to the zero.
    hp->currentHealth = 10;
    w.page();
    EXPECT_TRUE(w.menu().TabShown(MyMenu::kEquipment));
    EXPECT_TRUE(w.page().menuItemWeapons[0]->activeSelf());

    hp->currentHealth = 0;
    w.Reopen();
    EXPECT_FALSE(w.menu().TabShown(MyMenu::kEquipment));
    // page() goes directly to the equipment page even though its tab is hidden, and the weapon
    // still held in slot 0 must not bring its line back.
    for (auto& line : w.page().menuItemWeapons) EXPECT_FALSE(line->activeSelf());
}

}  // namespace ff::test
