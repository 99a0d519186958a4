#pragma once
/// The shop of the spawn room. When its room is first built it puts four different weapons from
/// `weapons` on the stands `pos1`…`pos4` and one armour item from `props` on `pos5`, drawn with
/// the shared random source (re-seeded per room, so a room's seed gives the same shop). A weapon
/// is sold with three times its ammunition count at its price from the weapon table, armour at
/// 1200 with the uses of its kind. Each stand's price tag (its child "Price": a coin and the
/// amount) shows the price while the ware is there, in red while the player cannot pay it.
/// A player who has never earned 500 coins in all finds the shop closed: its stands show nothing
/// and it does nothing more. An open shop switches on its child "Keep", which holds the floor
/// before the stands clear of scenery; a closed one leaves the room's floor, and so what the
/// room draws from its seed, as it is without a shop. Buying is the pickables' own business (they pay, then take the ware); the wares are
/// children of the stands, so they live and hide with the room, and a bought one stays gone.
///
/// The stands are found by these names among the shop's children when the fields are not set.
/// Holds the stands and wares by weak reference; owns nothing.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Entity;
class WorldText;

class Shop : public Component {
public:
    static constexpr int kStands = 5;
    static constexpr int kWeaponStands = 4;
    static constexpr int kOpenFromCoinsEarned = 500;
    static constexpr int kArmourPrice = 1200;
    static constexpr int kMagazinesSold = 3;
    static constexpr Color kAffordable{1.f, 0.882f, 0.353f, 1.f};
    static constexpr Color kTooDear{1.f, 0.38f, 0.33f, 1.f};
    static constexpr const char* kKeepName = "Keep";

    Ref<Entity> pos1, pos2, pos3, pos4, pos5;
    /// Weapon pickable templates ("Pickables/M_1_4_W"); none is offered twice.
    std::vector<TemplateRef> weapons;
    /// Armour pickable templates ("Pickables/Shoe01").
    std::vector<TemplateRef> props;

    /// Gives a ware's pickable (weapon or armour) its sale price; false when the entity has none.
    /// Set where the pickables are known; unset, the wares cannot be stocked.
    static inline std::function<bool(Entity& ware, int price)> SetWarePrice;

    /// The uses an armour item is sold with: wind boots 30, holy shield 9, time necklace 18;
    /// 10 for any other kind (logged).
    static int ArmourUses(std::string_view itemID);

    /// Whether the shop opened at its start (the player had earned enough coins by then).
    bool open() const { return open_; }
    /// Whether the shop has stocked itself (it does once, at its start, when open).
    bool stocked() const { return stocked_; }
    /// The ware on stand `index` (0 = pos1), or null: never stocked, sold, or gone with its room.
    Entity* Ware(int index) const;
    /// The price the ware on stand `index` was stocked at; 0 without one.
    int Price(int index) const;
    /// The stand `index` (0 = pos1), or null.
    Entity* Stand(int index) const;

    void Start() override;
    void Update() override;

private:
    void FindStands();
    void Close();
    void Stock();
    /// Clones `ware` on stand `index` and prices it; false (logged) when it cannot be sold.
    bool Put(const TemplateRef& ware, int index, bool weapon);
    void ShowTag(int index);

    std::array<Ref<Entity>, kStands> wares_;
    std::array<int, kStands> prices_{};
    std::array<Ref<WorldText>, kStands> amounts_;
    int shownCoins_ = -1;
    bool open_ = false;
    bool stocked_ = false;
};

}  // namespace ff
