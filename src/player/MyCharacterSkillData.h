#pragma once
/// The talent values the game applies, class-wide and never instantiated. Each is computed afresh
/// at every read from the talent table and the stored levels of `SkillDataManager::Instance`:
/// its base plus, for every table row of its talent index, the row's effect number times the
/// stored level. A talent bought in the tree therefore counts at the next read. Without a
/// manager (scenes that have none) every talent reads its base: 50 total health, 0 otherwise.
///
/// A value may be pinned (tests of the places that apply a talent); a pinned value is read as
/// it is, whatever the levels say, until `ResetAll`. The time-necklace flag is raised and
/// lowered by the armour skill.
#include <array>
#include <optional>

#include "platform/character/EnemySlowdown.h"

namespace ff {

class MyCharacterSkillData {
public:
    MyCharacterSkillData() = delete;

    static constexpr int kBaseHealthAll = 50;
    static constexpr int kTalentCount = 10;

    /// The talents' indices in the talent table.
    enum Talent : int {
        kHealthAll = 0,
        kPotionAdd = 1,
        kBoold = 2,
        k幸运 = 3,
        k鬼手 = 4,
        k火力 = 5,
        k轻盈 = 6,
        k护体 = 7,
        k穿杨 = 8,
        k速冷 = 9,
    };

    /// The value of talent `index` (its base plus every row's effect × the stored level).
    static int Value(int index);
    static int BaseOf(int index) { return index == kHealthAll ? kBaseHealthAll : 0; }

    /// The player's maximum health.
    static int HealthAll() { return Value(kHealthAll); }
    /// Potion bonus: a potion heals (1 + PotionAdd / 100) times its amount.
    static int PotionAdd() { return Value(kPotionAdd); }
    /// Health the player regains per enemy killed.
    static int Boold() { return Value(kBoold); }
    /// Luck: a drop entry's chance is multiplied by (1 + 幸运 / 100).
    static int 幸运() { return Value(k幸运); }
    /// Ghost hand: a dropped weapon or armour item comes with (1 + 0.2 × 鬼手) times its quantity.
    static int 鬼手() { return Value(k鬼手); }
    /// Added to every hit the player deals with a shot.
    static int 火力() { return Value(k火力); }
    /// Lightness: each point adds 0.4 units per second to the player's speed.
    static int 轻盈() { return Value(k轻盈); }
    /// Subtracted from every hit the player takes, never below 1.
    static int 护体() { return Value(k护体); }
    /// Added to the range of the player's shots and to the auto-aim distance.
    static int 穿杨() { return Value(k穿杨); }
    /// Quick cooling: each point takes 6 % off a weapon slot's cooldown (5 % off the armour's).
    static int 速冷() { return Value(k速冷); }

    /// Pins a talent's value (see above).
    static void Pin(int index, int value);
    static void SetHealthAll(int value) { Pin(kHealthAll, value); }
    static void SetPotionAdd(int value) { Pin(kPotionAdd, value); }
    static void SetBoold(int value) { Pin(kBoold, value); }
    static void Set幸运(int value) { Pin(k幸运, value); }
    static void Set鬼手(int value) { Pin(k鬼手, value); }
    static void Set火力(int value) { Pin(k火力, value); }
    static void Set轻盈(int value) { Pin(k轻盈, value); }
    static void Set护体(int value) { Pin(k护体, value); }
    static void Set穿杨(int value) { Pin(k穿杨, value); }
    static void Set速冷(int value) { Pin(k速冷, value); }

    /// While set, enemies and their shots slow down.
    static bool 时间项链技能() { return EnemySlowdown::时间项链技能(); }
    static void Set时间项链技能(bool on) { EnemySlowdown::Set时间项链技能(on); }

    /// No value pinned and the flag down (tests, a fresh process).
    static void ResetAll() {
        pinned_ = {};
        EnemySlowdown::Set时间项链技能(false);
    }

private:
    static inline std::array<std::optional<int>, kTalentCount> pinned_{};
};

}  // namespace ff
