// A weapon on the ground taken into a slot: free, bought with exactly its price, refused when the
// coins fall short (nothing paid, nothing taken), and a held weapon swapped out onto the floor.
// The slots are pick buttons only while the player stands on it, even when it goes (its room
// hidden, or taken away) with the player still on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "foundation/PlayerDataUtility.h"
#include "inventory/MyPickableWeapon.h"
#include "inventory/MyWeaponButton.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItems.h"
#include "platform/character/ItemPicker.h"
#include "player/MyInputManager.h"

namespace ff::test {
namespace {

class WeaponOnTheGround : public ::testing::Test {
protected:
    WeaponOnTheGround() {
        t.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player, 50);
        player->AddComponent<CharacterHandleWeapon>();
        inventory = t.scene().CreateEntity(MyWeaponButton::kInventoryName)->AddComponent<Inventory>();
        for (int i = 0; i < 3; ++i) {
            Entity* e = t.scene().CreateEntity("Slot" + std::to_string(i + 1));
            e->SetActive(false);
            auto* slot = e->AddComponent<MyWeaponButton>();
            slot->weaponIndex = i;
            slots.push_back(slot);
            e->SetActive(true);
        }
        t.Step();
    }
    ~WeaponOnTheGround() override { MyWeaponButton::currentWeaponButton = nullptr; }

    MyPickableWeapon* Ground(const std::string& id, int quantity, int price, Vec2 at) {
        const Template* pickable = t.engine().Service<InventoryItems>().Find(id)->pickable.Get(t.templates());
        Entity* e = t.templates().Instantiate(*pickable, at);
        e->GetComponent<ItemPicker>()->quantity = quantity;
        auto* weapon = e->GetComponent<MyPickableWeapon>();
        weapon->price = price;
        return weapon;
    }

    CombatScene t;
    Entity* player = nullptr;
    Inventory* inventory = nullptr;
    std::vector<MyWeaponButton*> slots;
};

TEST_F(WeaponOnTheGround, ExactlyThePriceBuysItAndLeavesNoCoins) {
    PlayerDataUtility::Coin(300);
    MyPickableWeapon* ground = Ground("M_2_1_W", 150, 300, {3, 0});
    ASSERT_TRUE(ground->PickInto(*slots[1], *player));
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    ASSERT_FALSE(slots[1]->IsEmpty());
    EXPECT_EQ(inventory->Slot(1)->itemID, "M_2_1_W");
    EXPECT_EQ(inventory->Slot(1)->quantity, 150);
    EXPECT_FALSE(ground->entity()->activeSelf()) << "taken off the floor";
}

TEST_F(WeaponOnTheGround, TooFewCoinsBuyNothingAndPayNothing) {
    PlayerDataUtility::Coin(299);
    MyPickableWeapon* ground = Ground("M_2_1_W", 150, 300, {3, 0});
    EXPECT_FALSE(ground->PickInto(*slots[1], *player));
    EXPECT_EQ(PlayerDataUtility::Coin(), 299);
    EXPECT_TRUE(slots[1]->IsEmpty());
    EXPECT_TRUE(ground->entity()->activeSelf());
}

TEST_F(WeaponOnTheGround, TakingADifferentWeaponIntoAFullSlotThrowsTheOldOneOut) {
    MyPickableWeapon* first = Ground("M_1_2_W", 9999, 0, {2, 0});
    ASSERT_TRUE(first->PickInto(*slots[0], *player));
    t.Step(3);
    MyPickableWeapon* second = Ground("M_2_2_W", 120, 0, {4, 0});
    ASSERT_TRUE(second->PickInto(*slots[0], *player));
    EXPECT_EQ(inventory->Slot(0)->itemID, "M_2_2_W");
    // The old weapon lies on the floor about 1.5 units from where the new one was, with its
    // ammunition, and cannot be touched for its first 0.3 s.
    std::vector<ItemPicker*> lying;
    for (auto* p : t.scene().FindObjectsOfType<ItemPicker>(false))
        if (p->itemID == "M_1_2_W") lying.push_back(p);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->quantity, 9999);
    EXPECT_NEAR(Vec2::Distance(lying[0]->entity()->position(), {4, 0}), 1.5f, 0.05f);
    EXPECT_GT(lying[0]->canPickDelay, 0.f);
}

struct GoneCase {
    const char* what;
    void (*gone)(Entity& weapon);
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.what; }
};

class AWeaponThatGoesFromUnderThePlayer : public WeaponOnTheGround,
                                          public ::testing::WithParamInterface<GoneCase> {};

TEST_P(AWeaponThatGoesFromUnderThePlayer, GivesTheSlotsBackAsTheyWere) {
    MyPickableWeapon* ground = Ground("M_2_1_W", 150, 0, {0, 0});
    t.Step(3);
    for (MyWeaponButton* slot : slots) ASSERT_EQ(slot->state(), MyWeaponButton::States::Pick) << "standing on it";
    GetParam().gone(*ground->entity());
    t.Step(3);
    for (MyWeaponButton* slot : slots)
        EXPECT_EQ(slot->state(), MyWeaponButton::States::Hide) << GetParam().what << ": empty slots hide again";
}

INSTANTIATE_TEST_SUITE_P(Ways, AWeaponThatGoesFromUnderThePlayer,
                         ::testing::Values(GoneCase{"its room hidden", [](Entity& w) { w.SetActive(false); }},
                                           GoneCase{"destroyed", [](Entity& w) { w.scene()->Destroy(&w); }}));

}  // namespace
}  // namespace ff::test
