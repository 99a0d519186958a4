// The weapon slots: what a slot shows, its cooldown and burst pattern, ammunition, switching
// between slots, the pick prompt and picking from the ground, and the keys that reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "inventory/BulletUI.h"
#include "inventory/MyWeaponButton.h"
#include "inventory/WeaponSlotKeys.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/character/Weapon.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "player/MyInputManager.h"

namespace ff::test {
namespace {

using States = MyWeaponButton::States;

// Fixture with one player, an inventory under the name the slots use, and three slot buttons with
// indices 0 to 2. Tests change the inventory through Give or work the slots as a finger would,
// then step frames, because slot state, held weapon and texts are checked only after the scene has
// had time to follow.
class WeaponSlots : public ::testing::Test {
protected:
    WeaponSlots() : t(CombatScene::TestData()) {
        t.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player, 50);
        handle = player->AddComponent<CharacterHandleWeapon>();
        handle->shootOnButton = true;
        inventory = t.scene().CreateEntity(MyWeaponButton::kInventoryName)->AddComponent<Inventory>();
        for (int i = 0; i < 3; ++i) {
            // Built inactive, as a template is: the slot registers its index when it wakes.
            Entity* e = t.scene().CreateEntity("Slot" + std::to_string(i + 1));
            e->SetActive(false);
            auto* slot = e->AddComponent<MyWeaponButton>();
            slot->weaponIndex = i;
            Entity* ammo = t.scene().CreateEntity("Ammo", e);
            slot->ammoCountText = ammo->AddComponent<Text>();
            Entity* pick = t.scene().CreateEntity("Pick", e);
            slot->pickText = pick->AddComponent<Text>();
            slots.push_back(slot);
            // Waking comes last, when the index and both texts are already set, so the slot never
            // runs with half of its fields filled.
            e->SetActive(true);
        }
        t.Step();
    }
    // The current button is static and outlives the scene, so it is cleared here. Otherwise the
    // next test would begin with a slot of this test's scene as the active one.
    ~WeaponSlots() override { MyWeaponButton::currentWeaponButton = nullptr; }

    // Builds the item by hand instead of looking it up in the game's item list, so a test can pair
    // any id with any template under Weapons/. The weapon reference is not bound to the templates
    // here; Give does that for items it puts in a slot.
    static InventoryItem Item(const std::string& id, const std::string& weapon) {
        InventoryItem item;
        item.itemID = id;
        item.itemClass = ItemClasses::Weapon;
        item.weapon = TemplateRef("Weapons/" + weapon);
        return item;
    }
    // Writes straight into the inventory, bypassing the slot's own PickWeapon. The slot reacts on
    // later frames, so callers step before they look at its state or at the held weapon.
    void Give(int slot, const std::string& id, const std::string& weapon, int quantity) {
        InventoryItem item = Item(id, weapon);
        item.weapon.Bind(&t.templates());
        inventory->SetItem(slot, item, quantity);
    }
    /// Holds a slot's button for `frames` frames, as a finger would.
    void Hold(MyWeaponButton* slot, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The first press is sent once, on frame 0, and the held press on every frame
            // including that one. Hold(slot, 1) is therefore a tap: both calls, one frame, then
            // the release.
            if (i == 0) slot->ButtonFirstPressed();
            slot->ButtonPressed();
            t.Step();
        }
        slot->ButtonReleased();
    }
    // Reads the use count of the weapon held now, so after a switch it counts for another weapon.
    // No weapon gives -1, which keeps it apart from a weapon that has not fired (0).
    int Shots() {
        Weapon* w = handle->CurrentWeapon();
        return w ? w->useCount() : -1;
    }
    std::string AmmoText(int slot) { return slots[size_t(slot)]->ammoCountText->text; }

    CombatScene t;
    Entity* player = nullptr;
    CharacterHandleWeapon* handle = nullptr;
    Inventory* inventory = nullptr;
    std::vector<MyWeaponButton*> slots;
};

TEST_F(WeaponSlots, AFilledSlotBecomesTheActiveOneAndTheCharacterHoldsItsWeapon) {
    Entity* counter = t.scene().CreateEntity("Ammo");
    auto* ammo = counter->AddComponent<BulletUI>();
    ammo->countText = t.scene().CreateEntity("Count", counter)->AddComponent<Text>();
    t.Step();
    EXPECT_EQ(ammo->countText->text, "") << "no active slot: an empty counter";
    EXPECT_EQ(slots[0]->state(), States::Hide);
    Give(0, "Gun", "Single", 9999);
    t.Step(2);
    EXPECT_EQ(slots[0]->state(), States::Using);
    EXPECT_EQ(MyWeaponButton::Current(), slots[0]);
    ASSERT_NE(handle->CurrentWeapon(), nullptr);
    EXPECT_EQ(Templates::BaseName(handle->CurrentWeapon()->entity()->name()), "Single");
    EXPECT_EQ(AmmoText(0), "∞");
    EXPECT_EQ(ammo->countText->text, "∞") << "the counter shows the active slot's ammunition";
    EXPECT_EQ(slots[1]->state(), States::Hide) << "an empty slot stays hidden";
}

// One row: the starting quantity, how many taps to give, and the quantity and slot text expected
// afterwards.
struct AmmoCase {
    const char* name;
    int quantity;
    int shots;
    int left;
    const char* label;
};
class Ammunition : public WeaponSlots, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(Ammunition, EachShotCostsOneUnitUnlessUnlimited) {
    const AmmoCase& k = GetParam();
    Give(0, "Gun", "Single", k.quantity);
    t.Step(2);
    for (int i = 0; i < k.shots; ++i) {
        Hold(slots[0], 1);
        t.Step(40);  // past the slot's cooldown and the weapon's own pace
    }
    // Checked before the quantity, so that a tap swallowed by the cooldown shows up as a missing
    // shot and not as wrong ammunition.
    EXPECT_EQ(Shots(), k.shots);
    InventoryItem* item = inventory->Slot(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quantity, k.left);
    EXPECT_EQ(AmmoText(0), k.label);
}

// The rows sit on both sides of the unlimited mark. 9999 is still 9999 after five shots, while
// 9998 is an ordinary count and three shots leave 9995. Ten less four leaves 6.
INSTANTIATE_TEST_SUITE_P(Slots, Ammunition,
                         ::testing::Values(AmmoCase{"UnlimitedStaysUnlimited", 9999, 5, 9999, "∞"},
                                           AmmoCase{"JustBelowCountsDown", 9998, 3, 9995, "9995"},
                                           AmmoCase{"AFewShotsOfTen", 10, 4, 6, "6"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponSlots, TheLastUnitEmptiesTheSlotAndTheWeaponGoesAFifthOfASecondLater) {
    Give(0, "Gun", "Single", 1);
    t.Step(2);
    // The three calls run with no frame between them, so the check below shows that the last unit
    // is spent within the calls themselves and not on a later update.
    slots[0]->ButtonFirstPressed();
    slots[0]->ButtonPressed();
    slots[0]->ButtonReleased();
    EXPECT_TRUE(slots[0]->IsEmpty());
    t.Step();
    EXPECT_EQ(slots[0]->state(), States::Hide) << "hidden on the next frame";
    EXPECT_NE(handle->CurrentWeapon(), nullptr) << "still held until the 0.3 s timer";
    // The cast drops any fraction of a frame, so two frames are added to be sure of landing past
    // the timer.
    t.Step(int(0.3f / TestScene::kFrame) + 2);
    EXPECT_EQ(handle->CurrentWeapon(), nullptr);
    EXPECT_EQ(MyWeaponButton::Current(), nullptr);
}

TEST_F(WeaponSlots, AHeldBurstWeaponFiresItsBurstThenWaitsTheFullCooldown) {
    Give(0, "Gun", "SlowBurst", 9999);
    t.Step(2);
    std::vector<double> at;
    int seen = Shots();
    const double start = t.engine().time().time;
    slots[0]->ButtonFirstPressed();
    // The button stays down for 1.5 s. The second burst ends at 1.4 s and the next could not begin
    // before 2.4 s, so exactly six shots fit.
    for (int i = 0; i < int(1.5 / TestScene::kFrame); ++i) {
        slots[0]->ButtonPressed();
        t.Step();
        if (Shots() != seen) {
            seen = Shots();
            // The time is read after the frame has been stepped, so even the shot of the first
            // press is recorded slightly after 0. The tolerance of one and a half frames below
            // allows for this.
            at.push_back(t.engine().time().time - start);
        }
    }
    // 0, 0.1, 0.2, then a full second after the last shot: 1.2, 1.3, 1.4 (to a frame).
    const std::vector<double> expected{0, 0.1, 0.2, 1.2, 1.3, 1.4};
    ASSERT_EQ(at.size(), expected.size());
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], expected[i], 1.5 * TestScene::kFrame) << "shot " << i;
}

TEST_F(WeaponSlots, ATapOnAnotherSlotWhileTheWeaponIsBusyIsNotRemembered) {
    // A filled slot becomes the active one: fill the other first.
    Give(1, "Other", "SlowBurst", 9999);
    t.Step(2);
    Give(0, "Gun", "Single", 9999);  // 0.5 s between uses: busy after a shot
    t.Step(2);
    ASSERT_EQ(MyWeaponButton::Current(), slots[0]);
    Hold(slots[0], 1);
    Hold(slots[1], 1);  // the held weapon is busy
    // Long enough for the held weapon to become idle again. A tap that had been stored would take
    // effect during these frames and change the active slot.
    t.Step(40);
    EXPECT_EQ(MyWeaponButton::Current(), slots[0]) << "the tap was not kept for later";
    Hold(slots[1], 1);  // idle now
    t.Step();
    EXPECT_EQ(MyWeaponButton::Current(), slots[1]);
    EXPECT_EQ(slots[0]->state(), States::Ready);
    EXPECT_EQ(Templates::BaseName(handle->CurrentWeapon()->entity()->name()), "SlowBurst");
}

// Pins a refusal at 0.4 s after a shot and an offer at 0.6 s, leaving a margin on both sides of
// the limit for frames lost in rounding. The empty slot is asked at the same moment to show that
// the wait belongs to the slot that fired.
TEST_F(WeaponSlots, ASlotThatJustFiredDoesNotOfferThePick) {
    Give(0, "Gun", "Single", 9999);
    t.Step(2);
    Hold(slots[0], 1);
    t.Step(int(0.4f / TestScene::kFrame));
    slots[0]->ChangeToPickState("Other");
    EXPECT_NE(slots[0]->state(), States::Pick) << "fired 0.4 s ago";
    slots[1]->ChangeToPickState("Other");
    EXPECT_EQ(slots[1]->state(), States::Pick) << "an empty slot offers it";
    t.Step(int(0.2f / TestScene::kFrame));
    slots[0]->ChangeToPickState("Other");
    EXPECT_EQ(slots[0]->state(), States::Pick) << "fired 0.6 s ago";
}

TEST_F(WeaponSlots, LeavingThePickPromptReturnsTheActiveSlotToUse) {
    Give(0, "Gun", "Single", 9999);
    t.Step(2);
    slots[0]->ChangeToPickState("Other");
    ASSERT_EQ(slots[0]->state(), States::Pick);
    EXPECT_EQ(slots[0]->pickText->text, "替换") << "a different weapon would replace this one";
    Hold(slots[0], 5);
    EXPECT_EQ(Shots(), 0) << "a slot in the pick prompt does not fire";
    // Leaving the prompt gives Ready at once. The slot is still the current one, so the next frame
    // turns it to Using; checking for Using without that step would fail.
    slots[0]->PickToNormalState();
    EXPECT_EQ(slots[0]->state(), States::Ready);
    t.Step();
    EXPECT_EQ(slots[0]->state(), States::Using);
}

TEST_F(WeaponSlots, ALockedSlotOnlyOffersTheThreeStartingWeapons) {
    slots[2]->lockWeapon = true;
    slots[2]->ChangeToPickState("M_2_1_W");
    EXPECT_NE(slots[2]->state(), States::Pick);
    // The same weapon on an unlocked slot is accepted, which proves that the refusal above comes
    // from the lock and not from the weapon.
    slots[1]->ChangeToPickState("M_2_1_W");
    EXPECT_EQ(slots[1]->state(), States::Pick);
    slots[2]->ChangeToPickState("M_1_2_W");
    EXPECT_EQ(slots[2]->state(), States::Pick);
}

TEST_F(WeaponSlots, PickingTheSameWeaponAddsItsAmmunitionAndMakesTheSlotActive) {
    Give(1, "Other", "SlowBurst", 10);
    t.Step(2);
    // Filling slot 0 takes the active role away from slot 1, so the pick below has to win it back.
    // The ids match, so its 15 units join the 10 already there to make 25.
    Give(0, "Gun", "Single", 9999);
    t.Step(2);
    ASSERT_EQ(MyWeaponButton::Current(), slots[0]);
    slots[1]->PickWeapon(Item("Other", "SlowBurst"), 15, {3, 3});
    t.Step(2);
    EXPECT_EQ(inventory->Slot(1)->quantity, 25);
    EXPECT_EQ(MyWeaponButton::Current(), slots[1]);
}

TEST_F(WeaponSlots, FireAndTheSlotKeysWorkTheSlotsLikeAFinger) {
    auto* keys = t.scene().CreateEntity("Keys")->AddComponent<WeaponSlotKeys>();
    (void)keys;
    Give(2, "Other", "SlowBurst", 9999);
    t.Step(2);
    // Given last so that slot 0 is the active one and Fire acts on it.
    Give(0, "Gun", "Single", 9999);
    t.Step(2);
    Input& input = t.engine().Service<Input>();
    input.SetVirtualButton("Fire", true);
    t.Step(3);
    input.SetVirtualButton("Fire", false);
    t.Step();
    EXPECT_EQ(Shots(), 1) << "one shot: the slot's cooldown and the weapon's pace decide";
    // Lets the weapon become idle first, since a switch asked for while it is busy is dropped.
    t.Step(40);
    // Key names count from one, so Slot3 reaches slots[2].
    input.SetVirtualButton("Slot3", true);
    t.Step(2);
    input.SetVirtualButton("Slot3", false);
    t.Step();
    EXPECT_EQ(MyWeaponButton::Current(), slots[2]);
    input.SetVirtualButton("SwitchWeapon", true);
    t.Step();
    input.SetVirtualButton("SwitchWeapon", false);
    t.Step(2);
    EXPECT_EQ(MyWeaponButton::Current(), slots[0]) << "the next slot that holds a weapon, wrapping round";
}

}  // namespace
}  // namespace ff::test
