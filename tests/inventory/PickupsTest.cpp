// Pickups by touch (coins and potions), the rising pickup text, the pick label, the quality
// colours, the ammunition counter and armour on the floor.
#include <gtest/gtest.h>

#include "combat/PickupText.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/WeaponDataManager.h"
#include "interface/HintMessageBox.h"
#include "interface/消息框多按钮.h"
#include "inventory/BulletUI.h"
#include "inventory/CoinPicker.h"
#include "inventory/HealthItemPicker.h"
#include "inventory/MyButtonPick.h"
#include "inventory/MyHealthItemPicker.h"
#include "inventory/MyPickableArmor.h"
#include "inventory/MyPickableItem.h"
#include "inventory/武器颜色.h"
#include "platform/character/Health.h"
#include "platform/character/Inventory.h"
#include "platform/character/ItemPicker.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterSkillData.h"
#include "world/WorldTestScene.h"

namespace ff::test {
namespace {

// A world with managers, texts and the canvas, in which a simple player and pickups from the
// templates are placed. Tests either put both on one spot and let physics make the contact, or
// keep the player away at {5, 5} and call the pickup's method themselves, so that a contact cannot
// count twice.
class PickupScene : public WorldTestScene {
public:
    PickupScene() {
        AddManagers();
        scene().Find("Managers")->AddComponent<LanguageDataManager>();
        templates().Instantiate("UI/Interface/Canvas");
        PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
        Step();
    }
    // The skill data is static, so the potion talent set in one test would otherwise carry over
    // into the next.
    ~PickupScene() { MyCharacterSkillData::ResetAll(); }

    /// A player that touches triggers: a dynamic body without gravity, with health 50 of 100.
    Health* AddToucher(Vec2 at) {
        Entity* p = scene().CreateEntity("Player");
        p->SetTag("Player");
        p->SetLayer(Layers::Player);
        p->SetPosition(at);
        auto* rb = p->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        // Without this the body would fall away from the pickup while the scene steps.
        rb->SetGravityScale(0.f);
        p->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        p->AddComponent<Character>()->characterType = CharacterTypes::Player;
        auto* h = p->AddComponent<Health>();
        h->initialHealth = 50;
        h->maximumHealth = 100;
        player = p;
        return h;
    }
    /// A shipped pickup, its picker given `quantity`.
    Entity* Drop(const std::string& id, int quantity, Vec2 at) {
        Templates::Options o;
        o.position = at;
        o.configure = [quantity](Entity& root) { root.GetComponent<ItemPicker>()->quantity = quantity; };
        return templates().Instantiate("Pickables/" + id, o);
    }
    std::string Lang(const char* key) { return LanguageDataManager::Instance->GetContent(key); }
};

TEST(Coins, APickedCoinAddsToThePurseAndTheTotalAndDecidesTheReminderOnce) {
    struct Case {
        int owned;
        int storedHint;
        bool reminder;
    };
    // 190 + 15 = 205 is enough for the reminder, 150 + 15 = 165 is not, and a stored hint of 1
    // blocks it even at 205. The stored value ends as 1 in the three cases, so a first coin that
    // leaves too little uses the reminder up.
    for (Case c : {Case{190, 0, true}, Case{150, 0, false}, Case{190, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " owned, hint " + std::to_string(c.storedHint));
        PickupScene s;
        auto& settings = s.engine().Service<SettingsStore>();
        settings.SetInt(CoinPicker::kHintKey, c.storedHint);
        PlayerDataUtility::Coin(c.owned);
        // Compared as a difference, because the total need not start at 0.
        const int total = PlayerDataUtility::总获得金币();
        s.AddToucher({0, 0});
        Entity* coin = s.Drop("Coin", 15, {0, 0});
        ASSERT_NE(coin, nullptr);
        s.Step(3);
        EXPECT_EQ(PlayerDataUtility::Coin(), c.owned + 15);
        EXPECT_EQ(PlayerDataUtility::总获得金币(), total + 15);
        EXPECT_EQ(settings.GetInt(CoinPicker::kHintKey), 1);
        EXPECT_FALSE(coin->activeSelf());
        // The coin's text rises, yellow, without a name.
        auto* text = s.scene().FindObjectOfType<PickupText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->pickupText->text, " +15");
        EXPECT_EQ(text->pickupText->color, MyPickableItem::kCoinColor);

        HintMessageBox* box = HintMessageBox::Instance.get();
        ASSERT_NE(box, nullptr);
        // The reminder comes late: still closed after 0.8 s, open by 1.1 s, not counting the few
        // frames run before.
        s.StepSeconds(0.8f);
        EXPECT_FALSE(box->IsOpen());
        s.StepSeconds(0.3f);
        EXPECT_EQ(box->IsOpen(), c.reminder);
        if (c.reminder) {
            EXPECT_EQ(box->showText->text, s.Lang("金币提示升级天赋问1"));
        }
    }
}

TEST(Coins, ACoinIsPickedOnce) {
    PickupScene s;
    PlayerDataUtility::Coin(0);
    // PickOnTouch is called by hand, so no physics is involved, and the toucher is a bare entity:
    // a coin needs no component on it. The return value tells whether this touch took the coin.
    Entity* coin = s.Drop("Coin", 3, {0, 0});
    auto* picker = coin->GetComponent<CoinPicker>();
    Entity* toucher = s.scene().CreateEntity("Toucher");
    EXPECT_TRUE(picker->PickOnTouch(*toucher));
    EXPECT_EQ(PlayerDataUtility::Coin(), 3);
    EXPECT_FALSE(picker->PickOnTouch(*toucher));
    EXPECT_EQ(PlayerDataUtility::Coin(), 3);
}

TEST(Potions, APotionHealsWithThePotionTalentOnlyOnce) {
    PickupScene s;
    // The potion heals 20 × 115 / 100 = 23, which takes 50 to 73; a second heal would show as 96.
    MyCharacterSkillData::SetPotionAdd(15);
    Health* health = s.AddToucher({5, 5});
    s.Step();
    ASSERT_EQ(health->currentHealth, 50);
    Entity* potion = s.Drop("Potion", 1, {0, 0});
    // A Ref turns empty when its entity is destroyed, so it can be asked after the step, when the
    // plain pointer potion can no longer be used.
    Ref<Entity> ref = potion;
    auto* heal = potion->GetComponent<MyHealthItemPicker>();
    heal->healthHeal = 20;
    auto* body = s.player->GetComponent<CircleCollider2D>();
    heal->OnTriggerEnter2D(*body);
    heal->OnTriggerEnter2D(*body);  // the same frame: used already
    EXPECT_EQ(health->currentHealth, 73);
    s.Step();
    EXPECT_FALSE(ref);
}

TEST(Potions, TheHealIsTruncatedInWholePercent) {
    struct Case {
        int heal, add, expected;
    };
    // The heal is heal × (100 + add) / 100 with the fraction dropped: 7 × 133 = 931 gives 9, 1 ×
    // 199 gives 1, and an add of -50 halves 10 to 5.
    for (Case c : {Case{20, 15, 23}, Case{20, 0, 20}, Case{50, 10, 55}, Case{7, 33, 9}, Case{1, 99, 1}, Case{10, -50, 5}})
        EXPECT_EQ(MyHealthItemPicker::HealAmount(c.heal, c.add), c.expected) << c.heal << " " << c.add;
}

TEST(Potions, TouchingThePotionOnTheFloorHeals) {
    PickupScene s;
    Health* health = s.AddToucher({0, 0});
    s.Step();  // the player's health starts first, as in the game
    s.Drop("Potion", 1, {0, 0});
    s.Step(3);
    EXPECT_EQ(health->currentHealth, 70);  // the shipped potion heals 20
    // The contact heals once, from 50 to 70; three further frames on the same spot add nothing.
    s.Step(3);
    EXPECT_EQ(health->currentHealth, 70);
}

TEST(Potions, AHealthItemPickerHealsOnEveryTouchAndPicksOtherItems) {
    PickupScene s;
    Health* health = s.AddToucher({5, 5});
    s.Step();
    auto* body = s.player->GetComponent<CircleCollider2D>();
    Entity* e = s.scene().CreateEntity("Fountain");
    auto* fountain = e->AddComponent<HealthItemPicker>();
    fountain->itemID = "Potion";  // a health item: its bonus of 20 on each touch
    fountain->OnTriggerEnter2D(*body);
    // Two touches give 50 + 20 + 20 = 90. Unlike the potion, the picker is not used up, which is
    // why the same object can be tried again with another itemID.
    fountain->OnTriggerEnter2D(*body);
    EXPECT_EQ(health->currentHealth, 90);
    EXPECT_FALSE(fountain->picked);
    fountain->itemID = "Coin";  // any other item is picked as usual
    PlayerDataUtility::Coin(0);
    fountain->OnTriggerEnter2D(*body);
    EXPECT_TRUE(fountain->picked);
    EXPECT_EQ(health->currentHealth, 90);
}

TEST(PickupTexts, TheLabelReadsInfinityFrom9999) {
    struct Case {
        const char* name;
        int count;
        const char* text;
    };
    // 9999 itself already reads as infinity, 9998 is still written out, and larger counts stay at
    // the sign.
    for (Case c : {Case{"Coin", 12, "Coin +12"}, Case{"x", 9998, "x +9998"}, Case{"x", 9999, "x +∞"},
                   Case{"x", 12000, "x +∞"}, Case{"", 5, " +5"}})
        EXPECT_EQ(PickupText::Label(c.name, c.count), c.text);
}

TEST(PickupTexts, TheTextRisesAndGoesAfterItsDuration) {
    PickupScene s;
    Entity* e = s.templates().Instantiate(PickupText::kTemplate, Vec2{1, 1});
    ASSERT_NE(e, nullptr);
    auto* text = e->GetComponent<PickupText>();
    text->ShowPickup("Potion", 1);
    EXPECT_EQ(text->pickupText->text, "Potion +1");
    EXPECT_EQ(text->pickupText->color, Color::White());
    Ref<Entity> ref = e;
    s.StepSeconds(0.5f);
    ASSERT_TRUE(ref);
    // It rises 2 units a second: from y = 1 to 2 after 0.5 s. The next 0.6 s take it past its
    // duration, and it removes itself.
    EXPECT_NEAR(e->position().y, 1.f + 2.f * 0.5f, 0.1f);
    s.StepSeconds(0.6f);
    EXPECT_FALSE(ref);
}

TEST(PickLabels, TheQuantityReadsInfinityFrom9999) {
    struct Case {
        int ammo;
        const char* text;
    };
    for (Case c : {Case{12, "12"}, Case{9998, "9998"}, Case{9999, "∞"}, Case{20000, "∞"}})
        EXPECT_EQ(MyButtonPick::AmmoLabel(c.ammo), c.text);
}

TEST(PickLabels, SetupShowsNameQuantityPriceAndTheQualityColour) {
    PickupScene s;
    auto* table = s.scene().CreateEntity("Weapons")->AddComponent<WeaponDataManager>();
    table->weaponDatas = {{"M_1_4_W", "Spore Blaster", "绿色", 150, 260}};
    Entity* e = s.scene().CreateEntity("ButtonPickCoin");
    auto text = [&](const char* name) { return s.scene().CreateEntity(name, e)->AddComponent<Text>(); };
    Text* name = text("Name");
    Text* ammo = text("Ammo");
    Text* price = text("Price");
    auto* label = e->AddComponent<MyButtonPick>();
    label->nameText = name;
    label->ammoCountText = ammo;
    label->coinText = price;
    // Adding the component is enough to register it as InstanceCoin and to hide its entity; no
    // frame has run yet.
    EXPECT_EQ(MyButtonPick::InstanceCoin.get(), label);
    EXPECT_FALSE(e->activeSelf());
    Entity* pickup = s.scene().CreateEntity("Pickup");
    // The colour is not passed in: it is found by the name in the table, where Spore Blaster has
    // 绿色. A name without a row, as in the second call, turns white.
    label->Setup("Spore Blaster", 12, true, pickup, 260);
    EXPECT_EQ(name->text, "Spore Blaster");
    EXPECT_EQ(name->color, 武器颜色::绿);
    EXPECT_EQ(ammo->text, "12");
    EXPECT_EQ(price->text, "260");
    EXPECT_EQ(label->picker.get(), pickup);
    label->Setup("Unknown", 9999, false, pickup);
    EXPECT_EQ(ammo->text, "∞");
    EXPECT_EQ(name->color, 武器颜色::白);
}

TEST(WeaponColours, QualityNamesAndWeaponNames) {
    struct Case {
        const char* name;
        Color colour;
    };
    // An unlisted quality such as 金色 falls back to white instead of failing.
    for (Case c : {Case{"白色", 武器颜色::白}, Case{"绿色", 武器颜色::绿}, Case{"蓝色", 武器颜色::蓝}, Case{"紫色", 武器颜色::紫},
                   Case{"橙色", 武器颜色::橙}, Case{"红色", 武器颜色::红}, Case{"金色", 武器颜色::白}, Case{"", 武器颜色::白}})
        EXPECT_EQ(武器颜色::获取颜色从颜色名(c.name), c.colour) << c.name;
    EXPECT_EQ(武器颜色::红, (Color{226 / 255.f, 29 / 255.f, 36 / 255.f, 1.f}));
    EXPECT_EQ(武器颜色::紫, (Color{162 / 255.f, 120 / 255.f, 1.f, 1.f}));

    PickupScene s;
    auto* table = s.scene().CreateEntity("Weapons")->AddComponent<WeaponDataManager>();
    table->weaponDatas = {{"M_1_4_W", "Spore Blaster", "绿色", 150, 260},
                          {"M_3_5_W", "Magma Gatling", "橙色", 55, 1300},
                          {"M_9_9_W", "Odd", "金色", 1, 1}};
    // Two ways lead to white here: a row whose quality has no colour, and a weapon without a row.
    for (Case c : {Case{"Spore Blaster", 武器颜色::绿}, Case{"Magma Gatling", 武器颜色::橙}, Case{"Odd", 武器颜色::白},
                   Case{"No such weapon", 武器颜色::白}})
        EXPECT_EQ(武器颜色::获取颜色(c.name), c.colour) << c.name;
}

TEST(AmmoCounter, EmptyWithoutAnActiveSlot) {
    struct Case {
        int count;
        const char* text;
    };
    // Here 9999 alone reads as infinity and 10000 is written out, unlike the pickup text and the
    // pick label, where larger counts show the sign too. 0 gives no text.
    for (Case c : {Case{0, ""}, Case{9999, "∞"}, Case{12, "12"}, Case{10000, "10000"}})
        EXPECT_EQ(BulletUI::CountLabel(c.count), c.text);
    PickupScene s;
    Entity* e = s.scene().CreateEntity("Ammo");
    auto* label = s.scene().CreateEntity("Count", e)->AddComponent<Text>();
    // A leftover text, so that the check at the end proves the counter cleared it.
    label->text = "old";
    auto* ui = e->AddComponent<BulletUI>();
    ui->countText = label;
    s.Step();
    EXPECT_EQ(BulletUI::Instance.get(), ui);
    EXPECT_EQ(label->text, "");
}

TEST(Armour, TheFirstOfEachKindExplainsItselfOnceAndIsCarried) {
    PickupScene s;
    // The pickup is not told about this bag; the entity's name is what lets it be found.
    Entity* bag = s.scene().CreateEntity("ArmorInventory");
    auto* carried = bag->AddComponent<Inventory>();
    carried->numberOfSlots = 1;
    // Not yet explained, so the first shield opens the prompt; picking it up sets the flag to
    // true.
    PlayerDataUtility::提示圣光盾(false);
    s.AddToucher({5, 5});
    s.Step();
    消息框多按钮* box = 消息框多按钮::Instance.get();
    ASSERT_NE(box, nullptr);

    Entity* shield = s.Drop("Shield01", 3, {0, 0});
    ASSERT_TRUE(shield->GetComponent<MyPickableArmor>()->PickArmor(*s.player));
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), s.Lang("圣光盾描述"));
    EXPECT_TRUE(PlayerDataUtility::提示圣光盾());
    ASSERT_FALSE(carried->IsSlotEmpty(0));
    EXPECT_EQ(carried->Slot(0)->itemID, "Shield01");
    EXPECT_EQ(carried->Slot(0)->quantity, 3);
    EXPECT_FALSE(shield->activeSelf());
    // Closed before the second pick, so that a closed box afterwards means that no explanation
    // came up again.
    box->关闭();

    Entity* second = s.Drop("Shield01", 1, {0, 0});
    EXPECT_TRUE(second->GetComponent<MyPickableArmor>()->PickArmor(*s.player));
    EXPECT_FALSE(box->IsOpen());
}

TEST(Armour, ASaleItemNeedsThePrice) {
    PickupScene s;
    s.AddToucher({5, 5});
    s.Step();
    PlayerDataUtility::提示疾风靴(true);
    Entity* shoe = s.Drop("Shoe01", 10, {0, 0});
    auto* armour = shoe->GetComponent<MyPickableArmor>();
    armour->price = 300;
    // One coin short refuses the sale and takes nothing; 300 is enough and is spent in full, so
    // having exactly the price suffices.
    PlayerDataUtility::Coin(299);
    EXPECT_FALSE(armour->PickArmor(*s.player));
    EXPECT_EQ(PlayerDataUtility::Coin(), 299);
    EXPECT_TRUE(shoe->activeSelf());
    PlayerDataUtility::Coin(300);
    EXPECT_TRUE(armour->PickArmor(*s.player));
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    EXPECT_FALSE(shoe->activeSelf());
}

TEST(Armour, ArmourOnTheFloorIsNotTakenByTouch) {
    PickupScene s;
    s.AddToucher({0, 0});
    // On the player's own spot, where a coin would be picked within a few frames; armour waits for
    // a call to PickArmor.
    Entity* shield = s.Drop("Shield01", 3, {0, 0});
    s.Step(5);
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_FALSE(shield->GetComponent<ItemPicker>()->picked);
}

}  // namespace
}  // namespace ff::test
