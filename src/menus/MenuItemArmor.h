#pragma once
/// The armour line of the equipment page: picture, uses left and name of the armour in slot
/// `index`; left as it was when the slot holds no armour.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;
class Text;

class MenuItemArmor : public Component {
public:
    Ref<Image> icon;
    Ref<Text> countText, nameText;
    int index = 0;

    void OnEnable() override;
};

}  // namespace ff
