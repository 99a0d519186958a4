#pragma once
/// The talent values the game applies, class-wide and never instantiated. Until the talent tree
/// keeps talent levels, the talents read so far are here as plain class-wide levels (0: none
/// bought); the tree replaces them by the values computed from the stored levels at every read.
namespace ff {

class MyCharacterSkillData {
public:
    MyCharacterSkillData() = delete;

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

private:
    static inline int lightness_ = 0;
    static inline int luck_ = 0;
    static inline int ghostHand_ = 0;
    static inline int potionAdd_ = 0;
};

}  // namespace ff
