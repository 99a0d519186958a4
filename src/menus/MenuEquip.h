#pragma once
/// The equipment page: a line per weapon slot that holds a weapon, and the armour line when the
/// armour slot holds one. With the player dead no weapon line shows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class MyHealth;

class MenuEquip : public Component {
public:
    std::vector<Ref<Entity>> menuItemWeapons;
    Ref<Entity> menuItemArmor;
    Ref<MyHealth> playerHP;
    /// Shown when the page has nothing to show (no weapon, no armour).
    Ref<Entity> emptyHint;

    void Start() override;
    void OnEnable() override;

private:
    MyHealth* Player();
};

}  // namespace ff
