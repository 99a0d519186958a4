// Every talent, at level 0, a middle level and its maximum, as the place that applies it sees
// it: stored level → talent value → the player's health, a potion's heal, a kill's life steal, a
// drop's chance and quantity, a shot's damage and range, the walking speed, a hit taken, the
// weapon slot's cooldown and the aim distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "TalentWorld.h"
#include "combat/MyProjectile.h"
#include "combat/ProjectileSelfBoom.h"
#include "inventory/MyHealthItemPicker.h"
#include "inventory/MyWeaponButton.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Inventory.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterMovement.h"
#include "player/MyInputManager.h"
#include "world/EnemyManager.h"

namespace ff::test {
namespace {

/// The world with the player and an enemy, both started.
struct Fight {
    // The frame stepped here starts both entities, so health that depends on a talent is already
    // worked out when a measure reads it. The talent's level therefore has to be set before a
    // Fight is built.
    explicit Fight(TalentWorld& w) : w(w) {
        player = w.t().AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        enemy = w.t().AddCharacter("Slime", {5, 0}, CharacterTypes::AI, 100);
        w.Step();
        hero = player->GetComponent<MyHealth>();
        slime = enemy->GetComponent<MyHealth>();
    }
    // The shot carries nothing but its projectile and owner. Passed to Damage as the source, it
    // lets a measure tell the player's shots from an enemy's without firing a weapon.
    Entity* ShotOf(Entity* owner) {
        Entity* s = w.scene().CreateEntity("Shot");
        s->AddComponent<MyProjectile>()->SetOwner(owner);
        return s;
    }
    TalentWorld& w;
    Entity* player = nullptr;
    Entity* enemy = nullptr;
    MyHealth* hero = nullptr;
    MyHealth* slime = nullptr;
};

/// What the place that applies a talent shows, measured in a world whose talent levels are set.
using Measure = std::function<double(TalentWorld& w)>;
/// What it should show for the talent's value v (= effect × level).
using Expect = std::function<double(int v)>;

// One talent at one place that applies it. A talent may have several cases: 8 is measured once as
// a shot's range and once as the aim distance.
struct EffectCase {
    const char* name;
    int talent;
    Measure measure;
    Expect expect;
    // Zero asks for equality as doubles; a positive value is the distance allowed, needed where
    // the measure is a random sample.
    double tolerance = 0;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

double MaximumHealth(TalentWorld& w) {
    Fight f(w);
    EXPECT_EQ(f.hero->currentHealth, f.hero->maximumHealth) << "a run starts at full health";
    return f.hero->maximumHealth;
}

double PotionHeal(TalentWorld& w) {
    Fight f(w);
    // Healing stops at the maximum, which is 50 without talents. From 1 there is room for 49, so
    // the potion's 20 and its talent bonus are not cut off.
    f.hero->currentHealth = 1;
    Templates::Options o;
    Entity* potion = w.t().templates().Instantiate("Pickables/Potion", o);
    auto* heal = potion->GetComponent<MyHealthItemPicker>();
    heal->healthHeal = 20;
    // The pickup is triggered by hand with the player's own collider, so no physics overlap has to
    // be set up.
    heal->OnTriggerEnter2D(*f.player->GetComponent<CircleCollider2D>());
    return f.hero->currentHealth - 1;
}

// The slime has 100 health, so 1000 damage surely kills it. The hero starts at 10, far enough
// under the maximum for the stolen health to show in full.
double LifeStolenPerKill(TalentWorld& w) {
    Fight f(w);
    f.hero->currentHealth = 10;
    f.slime->Damage(1000, nullptr, 0, 0);
    return f.hero->currentHealth - 10;
}

// Estimates the chance from 4000 draws. At a chance of 0.25 the standard error is about 0.007 and
// at 0.5 about 0.008, so the case's tolerance of 0.025 is some three times the noise.
double DropRate(TalentWorld& w) {
    auto* enemies = w.scene().CreateEntity("Enemies")->AddComponent<EnemyManager>();
    w.Step();
    enemies->enemyPickerDatas = {{"T", "Potion:1:4"}};
    // Seeded after the world has started and right before the draws, so each run counts the same
    // sequence.
    Random::InitState(3);
    const int n = 4000;
    int dropped = 0;
    // The table has a single entry, so each call returns no drop or one and the sum of the sizes
    // is the number of drops.
    for (int i = 0; i < n; ++i) dropped += int(enemies->GetPickers("T").size());
    return double(dropped) / n;
}

// The shield's base quantity is 10 and each point of the talent's value adds a fifth: a value of 2
// gives 14. The coins in the same drop must stay at 10.
double DroppedArmourUses(TalentWorld& w) {
    auto* enemies = w.scene().CreateEntity("Enemies")->AddComponent<EnemyManager>();
    w.Step();
    enemies->enemyPickerDatas = {{"T", "Shield01:10:1,Coin:10:1"}};
    auto drops = enemies->GetPickers("T");
    EXPECT_EQ(drops.size(), 2u);
    if (drops.size() == 2) {
        EXPECT_EQ(drops[1].quantity, 10) << "coins are not raised";
    }
    // EXPECT does not end the function, so an empty list still gets here. The -1 can't match an
    // expected quantity, which is at least 10.
    return drops.empty() ? -1 : drops[0].quantity;
}

double ShotDamage(TalentWorld& w) {
    Fight f(w);
    f.slime->Damage(2, f.ShotOf(f.player), 0, 0);
    const int dealt = 100 - f.slime->currentHealth;
    // Back to full, so the second hit is also read as the distance from 100.
    f.slime->currentHealth = 100;
    f.slime->Damage(2, f.ShotOf(f.enemy), 0, 0);
    EXPECT_EQ(100 - f.slime->currentHealth, 2) << "an enemy's shot gets nothing";
    return dealt;
}

// The talent works in the getter: 4 is stored and the raised speed comes back without a frame
// being stepped. A value of 3 gives 4 + 0.4 × 3 = 5.2.
double WalkingSpeed(TalentWorld& w) {
    auto* move = w.scene().CreateEntity("Walker")->AddComponent<MyCharacterMovement>();
    move->SetMovementSpeed(4.f);
    return move->MovementSpeed();
}

double HitTaken(TalentWorld& w) {
    Fight f(w);
    // Set before the hit, so that every level is measured under the same difficulty.
    PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
    const int before = f.hero->currentHealth;
    f.hero->Damage(8, nullptr, 0, 0);
    return before - f.hero->currentHealth;
}

// The range is the projectile's own distance plus the talent's value, with no limit, unlike the
// aim distance that the same talent raises.
double ShotRange(TalentWorld& w) {
    Fight f(w);
    Entity* shot = f.ShotOf(f.player);
    auto* boom = shot->AddComponent<ProjectileSelfBoom>();
    boom->waitDistanceToBoom = 8.f;
    return boom->Range();
}

/// The player with the slingshot (cooldown 0.45 s, range 8) in an active weapon slot.
MyWeaponButton* ArmedSlot(TalentWorld& w) {
    w.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
    Entity* player = w.t().AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    player->AddComponent<CharacterHandleWeapon>();
    auto* inventory = w.scene().CreateEntity(MyWeaponButton::kInventoryName)->AddComponent<Inventory>();
    Entity* e = w.scene().CreateEntity("Slot1");
    // The slot stays inactive until both texts are assigned, so it never runs with these fields
    // empty.
    e->SetActive(false);
    auto* slot = e->AddComponent<MyWeaponButton>();
    slot->ammoCountText = w.scene().CreateEntity("Ammo", e)->AddComponent<Text>();
    slot->pickText = w.scene().CreateEntity("Pick", e)->AddComponent<Text>();
    e->SetActive(true);
    w.Step();
    InventoryItem item;
    item.itemID = "M_1_1_W";
    item.itemClass = ItemClasses::Weapon;
    item.weapon = TemplateRef("Weapons/M_1_1_W");
    // The reference holds only a path until it is bound to the templates of this world.
    item.weapon.Bind(&w.t().templates());
    inventory->SetItem(0, item, 9999);
    // Frames for the slot to take up the weapon put into the inventory; the check below fails if
    // it has not become the current one.
    w.Step(3);
    EXPECT_EQ(MyWeaponButton::currentWeaponButton.get(), slot);
    return slot;
}

// Expected is 0.45 × (1 − 0.06 × v), so a value of 5 gives 0.315 s. The expectation is computed in
// float and then widened, to round as the slot's own float does.
double SlotCooldown(TalentWorld& w) { return ArmedSlot(w)->fullCoolDownTime; }

// Called for its effect on the current weapon slot, which the aim distance is taken from. With
// range 8 the result is held between 10 and 20: a value of 0 gives 10, 3 gives 11.
double AimDistance(TalentWorld& w) {
    ArmedSlot(w);
    return PlayerDataUtility::AimDistance();
}

class TalentEffect : public ::testing::TestWithParam<EffectCase> {
protected:
    // The current button is static and outlives the worlds of a test, so it is cleared before the
    // next case starts.
    ~TalentEffect() override { MyWeaponButton::currentWeaponButton = nullptr; }
};

// The expected value comes from the talent table's own effect and maximum level, so changed
// numbers in the table need no change here. Only the formulas in the cases are fixed.
TEST_P(TalentEffect, AtLevelZeroAMiddleLevelAndTheMaximum) {
    const EffectCase& c = GetParam();
    int effect = 0, maximum = 0;
    {
        // The probe lives in a block of its own, so its engine is gone before the first measured
        // world starts.
        TalentWorld probe;
        const SkillData* row = probe.talents->GetSkillData(c.talent);
        ASSERT_NE(row, nullptr);
        effect = row->effectNumber;
        maximum = row->level;
    }
    // With a maximum of 1 the middle level would be the maximum again. From 2 on the three levels
    // differ: 2 gives 0, 1, 2 and 5 gives 0, 3, 5.
    ASSERT_GT(maximum, 1);
    for (int level : {0, (maximum + 1) / 2, maximum}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A new world for each level, so no health, drops or weapon carry over. The level is set
        // before the measure creates the player.
        TalentWorld w;
        w.Level(c.talent, level);
        const double seen = c.measure(w);
        const double expected = c.expect(effect * level);
        if (c.tolerance > 0)
            EXPECT_NEAR(seen, expected, c.tolerance);
        else
            EXPECT_DOUBLE_EQ(seen, expected);
    }
}

// Each formula takes effect × level and repeats the rule of the place measured, limits included: a
// hit of 8 never falls below 1, and a drop chance never rises above 1. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Talents, TalentEffect,
    ::testing::Values(
        EffectCase{"MaximumHealth", 0, MaximumHealth, [](int v) { return 50.0 + v; }},
        EffectCase{"PotionAdd", 1, PotionHeal, [](int v) { return std::floor(20.0 * (100 + v) / 100); }},
        EffectCase{"LifeSteal", 2, LifeStolenPerKill, [](int v) { return double(v); }},
        EffectCase{"LuckInDrops", 3, DropRate, [](int v) { return std::min(1.0, 0.25 * (1 + v / 100.0)); }, 0.025},
        EffectCase{"GhostHandInDrops", 4, DroppedArmourUses, [](int v) { return std::floor((1 + 0.2 * v) * 10 + 1e-6); }},
        EffectCase{"Firepower", 5, ShotDamage, [](int v) { return 2.0 + v; }},
        EffectCase{"Lightness", 6, WalkingSpeed, [](int v) { return double(4.f + 0.4f * float(v)); }},
        EffectCase{"Protection", 7, HitTaken, [](int v) { return std::max(1.0, 8.0 - v); }},
        EffectCase{"MarksmanRange", 8, ShotRange, [](int v) { return 8.0 + v; }},
        EffectCase{"MarksmanAim", 8, AimDistance, [](int v) { return std::clamp(8.0 + v, 10.0, 20.0); }},
        EffectCase{"QuickCooling", 9, SlotCooldown, [](int v) { return double(0.45f * (1.f - 0.06f * float(v))); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::test
