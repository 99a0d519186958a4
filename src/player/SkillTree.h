#pragma once
/// The talent-tree screen: one `SkillTreeButton` per talent below it, a detail area (title,
/// description, value now and after the next level, price) with the upgrade button, the coins
/// the player owns, and a rewarded-advertisement button worth 100 coins at most every five
/// minutes. The old man opens it (it is the input manager's `skillTree`); its close button and
/// Escape close it. Levels and coins change only through `SkillDataManager::UpgradeLevel`.
///
/// What a purchase changes in later folders (the weapon slot's cooldown, the player's maximum
/// health, the aim distance) and the achievement "满级天赋" go through the class-wide hooks
/// below, each named after the call it stands for; unset, the step is skipped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class CanvasGroup;
class InputManager;
class Entity;
class Scene;
class Text;
class SkillTreeButton;

class SkillTree : public Component {
public:
    /// Minutes between two rewarded advertisements of the screen.
    static constexpr double kAdMinutes = 5.0;
    static constexpr int kAdCoins = 100;
    static constexpr const char* kFullLevelAchievement = "满级天赋";

    /// `MyWeaponButton.currentWeaponButton.获取冷却值()`, when a slot is active.
    static inline std::function<void()> 获取冷却值;
    /// `MyHealth.UpdatePlayerHealth(full)` of the player of the scene.
    static inline std::function<void(Scene& scene, bool full)> UpdatePlayerHealth;
    /// The active weapon slot works the aim distance out again (range talent bought).
    static inline std::function<void()> UpdateAimDistance;
    /// Unlocks an achievement of the achievement list by identifier; its points when it was
    /// still locked, nothing when it is missing or was unlocked before.
    static inline std::function<std::optional<int>(const std::string& id)> 解锁成就;
    /// `AwardDataManager.AddNewAward(text, canClaim, points)`.
    static inline std::function<void(const std::string& text, bool canClaim, int points)> AddNewAward;

    std::vector<SkillTreeButton*> skillTreeButtons;
    Ref<Text> skillTitleText;
    Ref<Text> skillDesText;
    Ref<Text> nowStateText;
    Ref<Text> upgradeStateText;
    /// The price of the next level; its parent entity is the price panel.
    Ref<Text> coinText;
    Ref<Button> upgradeButton;
    Ref<CanvasGroup> descriptionGroup;
    /// The coins the player owns.
    Ref<Text> ownedCoinText;
    AudioClipRef soundUpgrade;
    Ref<Entity> 天赋树广告按钮;
    int selectedSkillIndex = -1;
    Ref<SkillTreeButton> selectedTreeButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Select(int index);
    /// Fills the detail area with the button's talent.
    void Select(SkillTreeButton& button);
    void DeSelectAll();
    void UpgradeSelectedSkill();
    void UpdateSkillTreeInfo();
    void 点击天赋树广告按钮();
    /// Hides the screen.
    void Close();

    /// The label key, the shown value now and after one more level of `effect`, and whether it
    /// is a percentage, for a talent index; false for an index without a label.
    struct Shown {
        const char* labelKey = "";
        int now = 0;
        int after = 0;
        bool percent = false;
    };
    static std::optional<Shown> ShownValues(int index, int effect);

private:
    /// Stops (true) or frees the player's controls while the screen is open.
    void HoldPlayer(bool hold);
    std::vector<Ref<InputManager>> held_;
    std::string Label(const std::string& key) const;
    void ShowAdButtonIfDue();

    bool started_ = false;
    bool adPending_ = false;
    int shownCoins_ = -1;
};

}  // namespace ff
