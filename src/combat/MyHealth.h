#pragma once
/// The health of every character, the player and every enemy alike, and the one door for
/// damage in the game: a hit passes the room-entry and shield guards, the player's invincibility
/// after a hit, the difficulty and protection rewrite of the player's damage and the revive
/// offer, then `Damage2` applies it with the firepower bonus, speech lines, the floating number
/// and the per-floor hit counters. At zero health `Kill` runs the rewards (first blood, kill
/// counters, life steal), greys the body, ends its behaviour, and drops the enemy's loot. Dead
/// bodies stay where they fell. Whether a character is the player is its tag "Player".
///
/// Calls into parts of the game that come later go through the class-wide hooks below; each is
/// named after the call it stands for and does nothing while unset.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/character/Health.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "world/PickerDrop.h"

namespace ff {

class Template;

class MyHealth : public Health {
public:
    /// The speech lines of `MyCharacterDialog.DialogType` that hits and deaths start.
    enum class DialogLine { Hurt, HardHurt, Die, KillPlayer };

    /// `MyCharacterDialog` of the speaker says the line; false when the speaker has none.
    static inline std::function<bool(Entity& speaker, DialogLine line)> CharacterDialog;
    /// The achievement list's "First Blood": unlocks it and gives its points when it was still locked.
    static inline std::function<std::optional<int>()> UnlockFirstBlood;
    /// `AwardDataManager.AddNewAward(text, canClaim, points)`.
    static inline std::function<void(const std::string& text, bool canClaim, int points)> AddNewAward;
    /// `AchievementManager.解锁杀怪数量()` and `AchievementManager.解锁死亡()`.
    static inline std::function<void()> 解锁杀怪数量;
    static inline std::function<void()> 解锁死亡;
    /// `BulletScreenDataManager.Shoot(index)`.
    static inline std::function<void(int index)> BulletScreenShoot;
    /// Disables the behaviour tree on the entity, if it has one.
    static inline std::function<void(Entity& body)> DisableBehaviorTree;
    /// `EnemyManager.GetPickers(name)`: what to clone for a dead enemy of that name, and how many
    /// units each clone's picker gets.
    static inline std::function<std::vector<PickerDrop>(const std::string& name)> dropsFor;

    /// The "DamageCanvas" template as loaded on the last hit (null when there is none).
    const Template* damageNumber = nullptr;
    /// While set every hit is ignored.
    bool 玩家进房间无敌 = false;

    bool IsPlayer() const;
    /// Only for the player: the maximum from the talents, and with `full` the current too.
    void UpdatePlayerHealth(bool full);

    void Damage(int damage, Entity* instigator, float flickerDuration, float invincibilityDuration) override;
    void Kill() override;
    void GetHealth(int health, Entity* instigator) override;
    /// Dead bodies stay in the room.
    void DestroyObject() override {}
    /// Damage off: invulnerable, sprites other than shadows half transparent, trigger colliders off.
    void DamageDisabled() override { DamageDisabled(false); }
    /// As above; with `translucence` the colours are left alone.
    void DamageDisabled(bool translucence);
    /// Damage on at once: hits count again, sprites other than shadows opaque.
    void DamageEnabled() override;
    bool revivePromptOpened() const { return promptOpened_; }
    /// What dealt the last hit that was applied (a shot, a hazard, a body); null when it is gone.
    Entity* lastInstigator() const { return lastInstigator_.get(); }

    void OnEnable() override;
    void Start() override;

private:
    int Damage2(int damage, Entity* instigator);
    void 显示语句(Entity* instigator);
    void OpenRevivePrompt(int damage, Entity* instigator);
    void Revived(bool 完成);
    void ShowFloatingNumber(int damage);
    void CountHitTaken(int damage);
    void DropLoot();
    Routine DamageOnAfter(float delay);
    void SetSpriteAlpha(float alpha, bool shadowsToo);

    RoutineId damageOnRoutine_ = 0;
    bool killed_ = false;
    bool promptOpened_ = false;
    Ref<Entity> lastInstigator_;
};

}  // namespace ff
