#pragma once
/// One weapon line of the equipment page: the weapon in the slot whose index is the line's place
/// among its siblings, with its picture, coloured name, ammunition ("∞" from 9999 on) and the
/// numbers read from its weapon and projectile templates. Without a weapon the line is hidden.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class Image;
class Text;
class Templates;
struct InventoryItem;

class MenuItemWeapon : public Component {
public:
    Ref<Entity> layout;
    Ref<Image> weaponImage;
    Ref<Text> countText, weaponNameText, attackText, forceText, coolDownText, recoilText, bulletCountText,
        bulletSpeedText, distanceText, comboText;

    /// What the line shows of a weapon item, as texts.
    struct Stats {
        std::string attack, force, coolDown, recoil, bulletCount, bulletSpeed, distance, combo;
    };
    static Stats StatsOf(const InventoryItem& item, Templates& templates);
    /// The ammunition as shown: the number, or "∞" from 9999 on.
    static std::string CountText(int quantity);
    /// Floats the way the page writes them: at most three decimals, no trailing zeros.
    static std::string Number(float value);

    void OnEnable() override;
};

}  // namespace ff
