#pragma once
/// The floating label over a pickup the player stands on: the item's name (in its quality
/// colour), its quantity and, on the label for sale items, the price. Two live in the interface:
/// `Instance` for free items and `InstanceCoin` (an entity whose name contains "Coin") for sale
/// items. Hidden except while the player stands on a pickup. Holds its parts by weak reference.
#include <string>

#include "platform/core/Component.h"

namespace ff {

class Entity;
class Image;
class Text;

class MyButtonPick : public Component {
public:
    static inline Ref<MyButtonPick> Instance;
    static inline Ref<MyButtonPick> InstanceCoin;
    /// Canvas units above the pickup's screen point.
    static constexpr float kRaise = 150.f;

    Ref<Text> nameText;
    Ref<Text> ammoCountText;
    Ref<Text> coinText;
    Ref<Image> buttonImage;
    Ref<Entity> picker;

    /// The sale label: the price, then as the free label.
    void Setup(const std::string& name, int ammo, bool weaponOrArmour, Entity* pickerEntity, int coin);
    /// Name, quantity and colour, placed over `pickerEntity`.
    void Setup(const std::string& name, int ammo, bool weaponOrArmour, Entity* pickerEntity);

    /// The quantity as shown: "∞" from 9999 up.
    static std::string AmmoLabel(int ammo);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceOver(const Entity& target);
};

}  // namespace ff
