// The armour button: hidden while no armour is worn, ready with its icon, name and uses, the
// skill on a press with its cooldown (shortened by quick cooling), one use a frame however many
// presses arrive, the last use hiding it, unlimited uses, the boots refused while frozen, the
// pick and replace prompt, picks that add uses or throw the worn armour out, armour without
// uses refused, and armour lying on the floor taken through the button.
#include <gtest/gtest.h>

#include <string>

#include "combat/CombatScene.h"
#include "foundation/LanguageDataManager.h"
#include "inventory/MyArmorButton.h"
#include "inventory/MyPickableArmor.h"
#include "platform/character/EnemySlowdown.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItems.h"
#include "platform/character/ItemPicker.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterArmor.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterMovement.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyCharacterSkillShield.h"

namespace ff::test {
namespace {

using States = MyArmorButton::States;

// A player with the components armour needs, a one-slot inventory and the button are wired up
// here. Tests change the slot, run a frame so the button notices, press, and read three things:
// uses() for how often a skill was started, Uses() for what is left in the slot, and the state.
class ArmorButton : public ::testing::Test {
protected:
    ArmorButton() {
        t.scene().CreateEntity("Managers")->AddComponent<LanguageDataManager>();
        // Nothing hands this inventory to the button; the entity's name, kInventoryName, is the
        // link between them.
        inventory = t.scene().CreateEntity(MyArmorButton::kInventoryName)->AddComponent<Inventory>();
        // With one slot, a different armour can come in only when the worn one leaves.
        inventory->numberOfSlots = 1;
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player, 50);
        player->AddComponent<MyCharacterMovement>();
        dash = player->AddComponent<MyCharacterDash2D>();
        shield = player->AddComponent<MyCharacterSkillShield>();
        player->AddComponent<MyCharacterArmor>();
        // Built inactive, as a template is: the button finds its parts when it wakes.
        Entity* e = t.scene().CreateEntity("Armor");
        e->SetActive(false);
        e->AddComponent<CanvasGroup>();
        button = e->AddComponent<MyArmorButton>();
        button->armorImage = t.scene().CreateEntity("Icon", e)->AddComponent<Image>();
        button->coolDownImage = t.scene().CreateEntity("Cooldown", e)->AddComponent<Image>();
        button->nameText = t.scene().CreateEntity("Name", e)->AddComponent<Text>();
        button->ammoCountText = t.scene().CreateEntity("Uses", e)->AddComponent<Text>();
        button->pickText = t.scene().CreateEntity("Pick", e)->AddComponent<Text>();
        e->SetActive(true);
        t.Step();
    }
    // The necklace sets a static flag that would carry over into later tests, so it is cleared
    // here.
    ~ArmorButton() override { EnemySlowdown::Set时间项链技能(false); }

    // The reference leads to the engine's shared definition. Tests that need another cooldown copy
    // it into a local InventoryItem and change the copy.
    const InventoryItem& Def(const std::string& id) {
        const InventoryItem* item = t.engine().Service<InventoryItems>().Find(id);
        EXPECT_NE(item, nullptr) << id;
        return *item;
    }
    // Fills the slot directly, without the picking rules of PickArmor, and runs a frame so that
    // the button reads the new slot.
    void Wear(const std::string& id, int uses) {
        inventory->SetItem(0, Def(id), uses);
        t.Step();
    }
    /// One press as a finger makes it, this frame.
    void Press() {
        button->ButtonFirstPressed();
        button->ButtonPressed();
        button->ButtonReleased();
    }
    // An empty slot reads as 0, so spent armour and no armour look the same here; quantity is read
    // only when there is an item.
    int Uses() { return inventory->IsSlotEmpty(0) ? 0 : inventory->Slot(0)->quantity; }
    float Alpha() { return button->group->alpha; }
    std::string Lang(const char* key) { return LanguageDataManager::Instance->GetContent(key); }

    CombatScene t;
    Inventory* inventory = nullptr;
    Entity* player = nullptr;
    MyCharacterDash2D* dash = nullptr;
    MyCharacterSkillShield* shield = nullptr;
    MyArmorButton* button = nullptr;
};

TEST_F(ArmorButton, HiddenWhileNothingIsWornAndReadyWithTheArmoursLookOnceItIs) {
    EXPECT_EQ(button->state(), States::Hide);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(button->group->blocksRaycasts) << "touches pass through a hidden button";
    Press();
    EXPECT_EQ(button->uses(), 0) << "an empty slot does nothing";
    Wear("Shield01", 3);
    EXPECT_EQ(button->state(), States::Ready);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_EQ(button->armorImage->sprite, Def("Shield01").icon);
    EXPECT_EQ(button->nameText->text, Lang("Shield01"));
    EXPECT_EQ(button->ammoCountText->text, "3");
    EXPECT_FLOAT_EQ(button->fullCoolDownTime, Def("Shield01").cooldownTime);
}

TEST_F(ArmorButton, ThreeShieldUsesSpreadOverTheCooldownsThenTheButtonHides) {
    Wear("Shield01", 3);
    // Taken from the button rather than the definition, as this is the time it really waits. The
    // check for more than 3 s makes sure that the second press falls well inside it.
    const float cooldown = button->fullCoolDownTime;
    ASSERT_GT(cooldown, 3.f);
    for (int use = 1; use <= 3; ++use) {
        Press();
        EXPECT_EQ(button->uses(), use);
        EXPECT_TRUE(shield->skillUsing);
        EXPECT_EQ(Uses(), 3 - use);
        Press();
        EXPECT_EQ(button->uses(), use) << "nothing during the cooldown";
        t.Step();
        if (use < 3) {
            EXPECT_GT(button->coolDownImage->fillAmount, 0.9f) << "the cooldown image is full right after a use";
        }
        t.StepSeconds(cooldown);
    }
    EXPECT_EQ(button->state(), States::Hide) << "hidden once the last use is spent";
    EXPECT_EQ(button->ammoCountText->text, "");
}

TEST_F(ArmorButton, QuickCoolingTakesFivePercentALevelOffTheArmoursCooldown) {
    // With 10 s as the base, levels 0, 2 and 4 give 10, 9 and 8 s.
    for (int level : {0, 2, 4}) {
        MyCharacterSkillData::Set速冷(level);
        inventory->DestroyItem(0);
        // Puts the last use far into the past, so that the cooldown left from the level before
        // does not block the first press.
        button->lastShootTime = -1000.0;
        InventoryItem necklace = Def("TimeNecklace");
        necklace.cooldownTime = 10.f;
        inventory->SetItem(0, necklace, 9);
        t.Step(2);
        const float expected = 10.f * (1.f - 0.05f * float(level));
        EXPECT_NEAR(button->fullCoolDownTime, expected, 1e-4f) << level;
        Press();
        const int used = button->uses();
        // Brackets the moment of release: at level 2 the press after 8.9 s is refused and the one
        // after 9.05 s works. uses() keeps counting across levels, hence the comparison with used.
        t.StepSeconds(expected - 0.1f);
        Press();
        EXPECT_EQ(button->uses(), used) << "still cooling at level " << level;
        t.StepSeconds(0.15f);
        Press();
        EXPECT_EQ(button->uses(), used + 1) << "usable again after " << expected << " s";
        t.StepSeconds(5.5f);
    }
}

TEST_F(ArmorButton, TwoPressesInOneFrameSpendOneUse) {
    InventoryItem shoes = Def("Shoe01");
    shoes.cooldownTime = 0.f;  // nothing but the frame rule holds a second press back
    // Set directly rather than through Wear, which would put on the definition with its own
    // cooldown.
    inventory->SetItem(0, shoes, 5);
    t.Step();
    // No frame passes between the two presses, so the button gets both in the same frame; 5 uses
    // become 4, not 3.
    Press();
    Press();
    EXPECT_EQ(button->uses(), 1);
    EXPECT_EQ(Uses(), 4);
    t.Step();
    Press();
    EXPECT_EQ(button->uses(), 2) << "the next frame may use it again";
}

TEST_F(ArmorButton, UnlimitedUsesShowInfinityAndAreNeverSpent) {
    // The quantity 9999 stands for unlimited: it is shown as ∞, and a press leaves it as it is.
    Wear("TimeNecklace", 9999);
    EXPECT_EQ(button->ammoCountText->text, "∞");
    Press();
    EXPECT_TRUE(EnemySlowdown::时间项链技能());
    EXPECT_EQ(Uses(), 9999);
    EXPECT_EQ(button->ammoCountText->text, "∞");
}

TEST_F(ArmorButton, TheBootsWaitWhileThePlayerIsFrozenButTheShieldAndNecklaceDoNot) {
    struct Case {
        const char* id;
        bool works;
    };
    auto* freeze = player->GetComponent<CharacterSkillState>();
    for (const Case& c : {Case{"Shoe01", false}, Case{"Shield01", true}, Case{"TimeNecklace", true}}) {
        inventory->DestroyItem(0);
        button->lastShootTime = -1000.0;
        Wear(c.id, 3);
        freeze->SetFrozen(2.f);
        t.Step();
        ASSERT_EQ(freeze->State(), SkillStates::Frozen);
        const int before = button->uses();
        Press();
        EXPECT_EQ(button->uses() - before, c.works ? 1 : 0) << c.id;
        EXPECT_EQ(Uses(), c.works ? 2 : 3) << c.id;
        // Outlasts the 2 s freeze, so the next case starts with a player that is no longer frozen
        // by this one.
        t.StepSeconds(5.5f);
    }
}

TEST_F(ArmorButton, ThePickPromptSaysPickOrReplaceAndAPressRunsThePickAction) {
    struct Case {
        const char* worn;
        const char* ground;
        const char* label;
    };
    // The label depends on the slot: empty or holding the same armour reads 拾取, since the uses are
    // simply added, and different armour reads 替换, since the worn one has to go.
    for (const Case& c : {Case{"", "Shield01", "拾取"}, Case{"Shield01", "Shield01", "拾取"},
                          Case{"TimeNecklace", "Shield01", "替换"}}) {
        inventory->DestroyItem(0);
        if (*c.worn) Wear(c.worn, 2);
        t.Step();
        int picks = 0;
        button->PickEvent = [&picks] { ++picks; };
        button->ChangeToPickState(c.ground);
        EXPECT_EQ(button->state(), States::Pick) << c.worn;
        EXPECT_EQ(Alpha(), 1.f);
        EXPECT_EQ(button->pickText->text, Lang(c.label)) << c.worn;
        EXPECT_TRUE(button->pickText->entity()->activeSelf());
        // The three calls of Press are made one by one here. The first two together must run
        // PickEvent once, and the uses are checked before the release.
        button->ButtonFirstPressed();
        button->ButtonPressed();
        EXPECT_EQ(picks, 1);
        EXPECT_EQ(button->uses(), 0) << "the pick press starts no skill";
        button->ButtonReleased();
        button->PickToNormalState();
        EXPECT_EQ(button->state(), *c.worn ? States::Ready : States::Hide) << c.worn;
        EXPECT_FALSE(button->pickText->entity()->activeSelf());
    }
}

TEST_F(ArmorButton, AButtonUsedWithinHalfASecondRefusesThePickPrompt) {
    Wear("Shield01", 3);
    Press();
    // 0.3 s after the use the prompt is refused; another 0.3 s makes 0.6 s, past the half second,
    // and the same call works.
    t.StepSeconds(0.3f);
    button->ChangeToPickState("TimeNecklace");
    EXPECT_EQ(button->state(), States::Ready);
    t.StepSeconds(0.3f);
    button->ChangeToPickState("TimeNecklace");
    EXPECT_EQ(button->state(), States::Pick);
}

TEST_F(ArmorButton, PickingTheSameArmourAddsUsesAndAnotherThrowsTheWornOneOutWithItsUses) {
    button->PickArmor(Def("Shield01"), 3, {0, 0});
    EXPECT_EQ(Uses(), 3);
    button->PickArmor(Def("Shield01"), 2, {0, 0});
    EXPECT_EQ(Uses(), 5);
    t.Step();
    // The third argument is where the worn armour is thrown out from: it lands 1.5 units from {2,
    // 1} with its 3 + 2 = 5 uses.
    button->PickArmor(Def("Shoe01"), 10, {2, 1});
    ASSERT_FALSE(inventory->IsSlotEmpty(0));
    EXPECT_EQ(inventory->Slot(0)->itemID, "Shoe01");
    EXPECT_EQ(Uses(), 10);
    t.Step();
    EXPECT_EQ(button->ammoCountText->text, "10");
    ItemPicker* thrown = nullptr;
    for (ItemPicker* p : t.scene().FindObjectsOfType<ItemPicker>())
        if (p->itemID == "Shield01") thrown = p;
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->quantity, 5) << "with the uses it had left";
    EXPECT_NEAR(Vec2::Distance(thrown->entity()->position(), {2, 1}), 1.5f, 1e-3f);
    EXPECT_GT(thrown->canPickDelay, 0.f) << "not at once within reach again";
}

TEST_F(ArmorButton, ArmourWithoutUsesIsNotTakenAndTheWornOneStays) {
    Wear("Shield01", 2);
    // The boots differ from the worn shield, so a pick would replace it; with 0 uses the swap is
    // refused and the shield keeps its 2.
    button->PickArmor(Def("Shoe01"), 0, {0, 0});
    ASSERT_FALSE(inventory->IsSlotEmpty(0));
    EXPECT_EQ(inventory->Slot(0)->itemID, "Shield01");
    EXPECT_EQ(Uses(), 2);
}

TEST_F(ArmorButton, ArmourOnTheFloorIsTakenThroughTheButtonAndASaleNeedsItsPrice) {
    // Marks the boots as already explained, so taking them does not call for the one-time
    // explanation.
    PlayerDataUtility::提示疾风靴(true);
    player->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Templates::Options o;
    o.position = {0, 0};
    o.configure = [](Entity& root) { root.GetComponent<ItemPicker>()->quantity = 10; };
    Entity* shoes = t.templates().Instantiate("Pickables/Shoe01", o);
    shoes->GetComponent<MyPickableArmor>()->price = 50;
    // One coin short of the price: the press takes nothing, the coins stay and the boots stay on
    // the floor.
    PlayerDataUtility::Coin(49);
    t.StepSeconds(0.2f);
    ASSERT_EQ(button->state(), States::Pick) << "standing on it turns the button into its pick";
    Press();
    EXPECT_TRUE(inventory->IsSlotEmpty(0)) << "too few coins";
    EXPECT_EQ(PlayerDataUtility::Coin(), 49);
    EXPECT_TRUE(shoes->activeSelf());
    PlayerDataUtility::Coin(50);
    // A new frame, so the second attempt does not share one with the refused press. It spends
    // exactly the 50 coins.
    t.Step();
    Press();
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    ASSERT_FALSE(inventory->IsSlotEmpty(0));
    EXPECT_EQ(inventory->Slot(0)->itemID, "Shoe01");
    EXPECT_EQ(Uses(), 10);
    t.Step(2);
    EXPECT_EQ(button->state(), States::Ready) << "a button again once the armour is taken";
}

}  // namespace
}  // namespace ff::test
