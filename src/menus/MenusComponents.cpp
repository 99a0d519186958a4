/*
 * Makes the menus' components known to the registry by name, with the fields that can be set
 * through it, and installs the hook that hands the end of a run to EndOfRunScreen. Each name
 * string is paired with a type or a member pointer. The strings are separate from the C++ names,
 * so renaming a member in the code does not rename its field here.
 */
#include "menus/MenusComponents.h"

#include "combat/MyHealth.h"
#include "menus/EndOfRunScreen.h"
#include "menus/IconUI.h"
#include "menus/MenuEquip.h"
#include "menus/MenuItemArmor.h"
#include "menus/MenuItemWeapon.h"
#include "menus/MyMenu.h"
#include "menus/主菜单.h"
#include "menus/箭头指示.h"
#include "menus/视野设置.h"
#include "menus/设置之游戏时间.h"
#include "menus/音乐音量条.h"
#include "menus/音效音量.h"
#include "platform/core/Scene.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterMenusComponents(ComponentRegistry& reg) {
    // Only the two sounds are registered; the panel, tabs and pages are made by MyMenu::Build.
    reg.Add<MyMenu>("MyMenu").Field("clickSound", &MyMenu::clickSound).Field("awardSound", &MyMenu::awardSound);
    reg.Add<MenuEquip>("MenuEquip")
        .Field("menuItemWeapons", &MenuEquip::menuItemWeapons)
        .Field("menuItemArmor", &MenuEquip::menuItemArmor)
        .Field("emptyHint", &MenuEquip::emptyHint);
    // A new reference in MenuItemWeapon needs its own entry here before the registry can fill it.
    // BuildEquipment sets the same members directly.
    reg.Add<MenuItemWeapon>("MenuItemWeapon")
        .Field("layout", &MenuItemWeapon::layout)
        .Field("weaponImage", &MenuItemWeapon::weaponImage)
        .Field("countText", &MenuItemWeapon::countText)
        .Field("weaponNameText", &MenuItemWeapon::weaponNameText)
        .Field("attackText", &MenuItemWeapon::attackText)
        .Field("forceText", &MenuItemWeapon::forceText)
        .Field("coolDownText", &MenuItemWeapon::coolDownText)
        .Field("recoilText", &MenuItemWeapon::recoilText)
        .Field("bulletCountText", &MenuItemWeapon::bulletCountText)
        .Field("bulletSpeedText", &MenuItemWeapon::bulletSpeedText)
        .Field("distanceText", &MenuItemWeapon::distanceText)
        .Field("comboText", &MenuItemWeapon::comboText);
    reg.Add<MenuItemArmor>("MenuItemArmor")
        .Field("icon", &MenuItemArmor::icon)
        .Field("countText", &MenuItemArmor::countText)
        .Field("nameText", &MenuItemArmor::nameText)
        .Field("index", &MenuItemArmor::index);
    reg.Add<主菜单>("主菜单")
        .Field("隐藏UI元素", &主菜单::隐藏UI元素)
        .Field("摇杆", &主菜单::摇杆)
        .Field("装备按钮", &主菜单::装备按钮)
        .Field("clickSound", &主菜单::clickSound);
    reg.Add<音乐音量条>("音乐音量条")
        .Field("音乐开", &音乐音量条::音乐开)
        .Field("音乐关", &音乐音量条::音乐关)
        .Field("音效开", &音乐音量条::音效开)
        .Field("音效关", &音乐音量条::音效关)
        .Field("musicSlider", &音乐音量条::musicSlider)
        .Field("soundSlider", &音乐音量条::soundSlider)
        .Field("音乐Image", &音乐音量条::音乐Image)
        .Field("音效Image", &音乐音量条::音效Image);
    // A type without fields is still added, so that it is known by its name.
    reg.Add<音效音量>("音效音量");
    reg.Add<视野设置>("视野设置").Field("视野Slider", &视野设置::视野Slider);
    reg.Add<设置之游戏时间>("设置之游戏时间").Field("游戏时间", &设置之游戏时间::游戏时间);
    reg.Add<IconUI>("IconUI").Field("clickSound", &IconUI::clickSound);
    reg.Add<箭头指示>("箭头指示");
    reg.Add<EndOfRunScreen>("EndOfRunScreen");
}

void WireMenusHooks() {
    // This assignment replaces the hook set before.
    RunEnd::show = [](Scene&, RunEnd::Kind kind, const std::string& heading, std::function<void()> next) {
        // The screen is looked up at each call, not captured, so the hook keeps no reference to a
        // screen of an earlier scene.
        EndOfRunScreen* screen = EndOfRunScreen::Instance.get();
        // False tells the caller that no screen took over and `next` will not be called from here.
        if (!screen) return false;
        screen->Show(kind, heading, std::move(next));
        return true;
    };
}

}  // namespace ff
