#pragma once
/// The talent values the game applies, class-wide and never instantiated. Until the talent tree
/// keeps talent levels, only the lightness talent is here, as a plain class-wide level (0: none
/// bought); the tree replaces it by the value computed from the stored levels at every read.
namespace ff {

class MyCharacterSkillData {
public:
    MyCharacterSkillData() = delete;

    /// Lightness: each level adds 0.4 units per second to the player's speed.
    static int 轻盈() { return lightness_; }
    static void Set轻盈(int level) { lightness_ = level; }

private:
    static inline int lightness_ = 0;
};

}  // namespace ff
