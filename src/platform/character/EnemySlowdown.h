#pragma once
/// The time necklace's hold on the character framework: one class-wide flag, off when the
/// process starts. While it is on, every character tagged "Enemy" walks at `kWalkFactor` of the
/// speed its movement computes, and every shot whose owner is tagged "Enemy" covers
/// `kShotFactor` of its normal distance per physics step. Movement and projectiles ask for their
/// factor on every step, so turning the flag off restores them at the next step. Never
/// instantiated; the flag is the only state.
#include "platform/core/Entity.h"

namespace ff {

class EnemySlowdown {
public:
    EnemySlowdown() = delete;

    static constexpr float kWalkFactor = 0.3f;
    static constexpr float kShotFactor = 0.5f;

    static bool 时间项链技能() { return on_; }
    static void Set时间项链技能(bool on) { on_ = on; }

    /// The share of its computed speed that `character` walks at now.
    static float WalkFactor(const Entity& character) {
        return on_ && character.CompareTag("Enemy") ? kWalkFactor : 1.f;
    }
    /// The share of its normal step that a shot of `owner` (null: none) flies now.
    static float ShotFactor(const Entity* owner) {
        return on_ && owner && owner->CompareTag("Enemy") ? kShotFactor : 1.f;
    }

private:
    static inline bool on_ = false;
};

}  // namespace ff
