#pragma once
/// The talent values the game applies, class-wide and never instantiated. Until the talent tree
/// keeps talent levels, each talent is a plain class-wide value here (0: none bought, and the
/// base of 50 for the total health); the tree replaces them by the values computed from the
/// stored levels at every read. The time-necklace flag is raised and lowered by the armour skill.
#include "platform/character/EnemySlowdown.h"

namespace ff {

class MyCharacterSkillData {
public:
    MyCharacterSkillData() = delete;

    static constexpr int kBaseHealthAll = 50;

    /// Lightness: each level adds 0.4 units per second to the player's speed.
    static int 轻盈() { return lightness_; }
    static void Set轻盈(int level) { lightness_ = level; }
    /// Luck: a drop entry's chance is multiplied by (1 + 幸运 / 100).
    static int 幸运() { return luck_; }
    static void Set幸运(int value) { luck_ = value; }
    /// Ghost hand: a dropped weapon or armour item comes with (1 + 0.2 × 鬼手) times its quantity.
    static int 鬼手() { return ghostHand_; }
    static void Set鬼手(int value) { ghostHand_ = value; }
    /// Potion bonus: a potion heals (1 + PotionAdd / 100) times its amount.
    static int PotionAdd() { return potionAdd_; }
    static void SetPotionAdd(int value) { potionAdd_ = value; }

    /// The player's maximum health.
    static int HealthAll() { return healthAll_; }
    static void SetHealthAll(int value) { healthAll_ = value; }
    /// Health the player regains per enemy killed.
    static int Boold() { return boold_; }
    static void SetBoold(int value) { boold_ = value; }
    /// Added to every hit the player deals with a shot.
    static int 火力() { return firepower_; }
    static void Set火力(int value) { firepower_ = value; }
    /// Subtracted from every hit the player takes, never below 1.
    static int 护体() { return protection_; }
    static void Set护体(int value) { protection_ = value; }
    /// Added to the range of the player's shots.
    static int 穿杨() { return marksman_; }
    static void Set穿杨(int value) { marksman_ = value; }

    /// Quick cooling: each level takes 6 % off a weapon slot's cooldown (5 % off the armour's).
    static int 速冷() { return quickCooling_; }
    static void Set速冷(int value) { quickCooling_ = value; }

    /// While set, enemies and their shots slow down; the flag lives in the character framework.
    static bool 时间项链技能() { return EnemySlowdown::时间项链技能(); }
    static void Set时间项链技能(bool on) { EnemySlowdown::Set时间项链技能(on); }

    /// Every value back to its start (tests, a fresh process).
    static void ResetAll() {
        lightness_ = luck_ = ghostHand_ = potionAdd_ = quickCooling_ = 0;
        healthAll_ = kBaseHealthAll;
        boold_ = firepower_ = protection_ = marksman_ = 0;
        EnemySlowdown::Set时间项链技能(false);
    }

private:
    static inline int lightness_ = 0;
    static inline int luck_ = 0;
    static inline int ghostHand_ = 0;
    static inline int potionAdd_ = 0;
    static inline int quickCooling_ = 0;
    static inline int healthAll_ = kBaseHealthAll;
    static inline int boold_ = 0;
    static inline int firepower_ = 0;
    static inline int protection_ = 0;
    static inline int marksman_ = 0;
};

}  // namespace ff
