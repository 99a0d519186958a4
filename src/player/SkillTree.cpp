/*
 * Fills and refreshes the talent screen and handles its purchases and rewarded advertisement.
 * Enabling it registers the panel and switches off the player's input; Start then paints the
 * buttons and selects talent 0. A selection by index goes to the button's `OnClick`, which calls
 * back into `Select(SkillTreeButton&)` to fill the detail area. A purchase runs `UpgradeLevel`,
 * then the matching hook, then repaints the buttons and last the details, because the details read
 * the lock state the repaint leaves on the button.
 */
#include "player/SkillTree.h"

#include <limits>

#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/MessageBoxUp.h"
#include "interface/PanelStack.h"
#include "interface/广告管理器.h"
#include "platform/audio/SoundManager.h"
#include "platform/character/InputManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/persistence/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterSkillData.h"
#include "player/SkillDataManager.h"
#include "player/SkillTreeButton.h"

namespace ff {

namespace {

using M = MyCharacterSkillData;

void SetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

void ShowMessage(const std::string& text) {
    if (MessageBoxUp* up = MessageBoxUp::Instance.get()) up->ShowText(text);
}

// Adds in 64 bits, so the sum cannot wrap before it is compared: 2147483600 + 100 gives 2147483647
// instead of a negative balance.
int SaturatingAdd(int a, int b) {
    const long long sum = (long long)a + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return int(sum);
}

}  // namespace

// Without a language manager the key itself is shown, so a text is never left blank for that
// reason.
std::string SkillTree::Label(const std::string& key) const {
    if (LanguageDataManager* l = LanguageDataManager::Instance.get()) return l->GetContent(key);
    return key;
}

// `e` is what one more level adds to the stored value. Two talents store steps and show
// percentages: for 鬼手 a stored 2 with `e` 1 reads 40% now and 60% after, for 速冷 a stored 3 with
// `e` 1 reads 15% and 20%. The others show the stored number as it is.
std::optional<SkillTree::Shown> SkillTree::ShownValues(int index, int e) {
    switch (index) {
        case M::kHealthAll: return Shown{"生命值", M::HealthAll(), M::HealthAll() + e, false};
        case M::kPotionAdd: return Shown{"血瓶加成", M::PotionAdd(), M::PotionAdd() + e, true};
        case M::kBoold: return Shown{"击杀吸收", M::Boold(), M::Boold() + e, false};
        case M::k幸运: return Shown{"爆率提升", M::幸运(), M::幸运() + e, true};
        case M::k鬼手: return Shown{"掉落增加", 20 * M::鬼手(), 20 * (M::鬼手() + e), true};
        case M::k火力: return Shown{"伤害增加", M::火力(), M::火力() + e, false};
        case M::k轻盈: return Shown{"移速增加", M::轻盈(), M::轻盈() + e, false};
        case M::k护体: return Shown{"伤害减免", M::护体(), M::护体() + e, false};
        case M::k穿杨: return Shown{"射程增加", M::穿杨(), M::穿杨() + e, false};
        case M::k速冷: return Shown{"冷却减少", 5 * M::速冷(), 5 * M::速冷() + 5 * e, true};
        default: return std::nullopt;
    }
}

void SkillTree::Awake() {
    skillTreeButtons = entity()->GetComponentsInChildren<SkillTreeButton>(true);
    if (Button* up = upgradeButton.get()) up->onClick.AddListener([this] { UpgradeSelectedSkill(); }, this);
    if (Entity* ad = 天赋树广告按钮.get())
        if (Button* b = ad->GetComponent<Button>()) b->onClick.AddListener([this] { 点击天赋树广告按钮(); }, this);
}

void SkillTree::OnEnable() {
    // Escape closes it through the open-panel stack, before the menu would open.
    Ref<SkillTree> self(this);
    // It covers the whole screen, so keyboard and pad work its buttons (modal) and the hero stands
    // still behind it, as behind a finger on a phone.
    PanelStack::Push(*this, {[self] {
                                 if (self) self->Close();
                             },
                             true, false, {}});
    HoldPlayer(true);
    ShowAdButtonIfDue();
    // Levels may have been bought elsewhere since the screen was last open.
    if (started_) {
        // Skipped on the first opening, when Start does the first fill. Later the chosen talent is
        // selected directly, not through `OnClick`, so the highlights stay as they were.
        UpdateSkillTreeInfo();
        if (SkillTreeButton* b = selectedTreeButton.get()) Select(*b);
    }
    // A value no real balance has, so the next Update writes the coin text even if the balance is
    // unchanged.
    shownCoins_ = std::numeric_limits<int>::min();
}

void SkillTree::Start() {
    started_ = true;
    UpdateSkillTreeInfo();
    Select(0);
}

void SkillTree::Update() {
    // Escape closes the topmost panel (this one, unless something opened over it), once a press.
    if (engine().Service<Input>().GetButtonDown("Pause")) PanelStack::OnEscape(engine());
    if (Text* t = ownedCoinText.get()) {
        const int coins = PlayerDataUtility::Coin();
        // The text is rebuilt only when the balance differs from the one last written, not on
        // every frame.
        if (coins != shownCoins_) {
            shownCoins_ = coins;
            t->text = std::to_string(coins);
        }
    }
}

// Only deactivates the entity. The controls are given back in `OnDisable`, so hiding the screen by
// another route frees the player as well.
void SkillTree::Close() { entity()->SetActive(false); }

void SkillTree::OnDisable() {
    HoldPlayer(false);
    Component::OnDisable();
}

// Calls must alternate. A second hold would empty `held_` while the managers are already off, find
// none active to record, and the release after it would switch none back on.
void SkillTree::HoldPlayer(bool hold) {
    Scene* s = scene();
    if (!s) return;
    if (hold) {
        held_.clear();
        for (InputManager* im : s->FindObjectsOfType<InputManager>())
            if (im->inputDetectionActive) {
                im->inputDetectionActive = false;
                held_.push_back(Ref<InputManager>(im));
            }
        return;
    }
    // Only what this screen switched off: a title over the game keeps its own.
    for (auto& im : held_)
        if (im) im->inputDetectionActive = true;
    held_.clear();
}

// Decided when the screen is enabled, so the button does not appear while the player is looking.
// Four minutes after the last reward it stays hidden; from five on it shows, provided an
// advertisement is available and none is pending.
void SkillTree::ShowAdButtonIfDue() {
    Entity* button = 天赋树广告按钮.get();
    if (!button) return;
    广告管理器* ads = 广告管理器::Instance.get();
    const bool due = DateTime::Now().MinutesSince(PlayerDataUtility::上次显示天赋树广告时间()) >= kAdMinutes;
    button->SetActive(!adPending_ && due && ads && ads->激励广告可用());
}

// Clicks the button that carries `index`, which also moves the highlight. If no button carries it,
// the one chosen before is clicked again and `selectedSkillIndex` returns to that button's talent.
void SkillTree::Select(int index) {
    selectedSkillIndex = index;
    for (SkillTreeButton* b : skillTreeButtons)
        if (b->skillIndex == index) {
            selectedTreeButton = b;
            break;
        }
    if (SkillTreeButton* b = selectedTreeButton.get()) b->OnClick();
}

void SkillTree::DeSelectAll() {
    for (SkillTreeButton* b : skillTreeButtons) b->CancelClick();
}

// The selection is stored before the talent's row is looked up, so an index without a row still
// becomes the selected one while the texts keep their previous content. `button.locked` must be
// current: run `UpdateSkillTreeInfo` first after a level changes.
void SkillTree::Select(SkillTreeButton& button) {
    selectedTreeButton = &button;
    selectedSkillIndex = button.skillIndex;
    SkillDataManager* talents = SkillDataManager::Instance.get();
    const SkillData* row = talents ? talents->GetSkillData(selectedSkillIndex) : nullptr;
    if (!row) return;
    const int level = talents->LevelOf(selectedSkillIndex);

    SetText(skillTitleText.get(), Label(row->skillName));
    SetText(skillDesText.get(), Label(row->description));
    const std::optional<Shown> shown = ShownValues(row->index, row->effectNumber);
    // Dereferences `shown`, so it may be called only after checking that it holds a value, as both
    // callers do.
    auto line = [&](const char* headKey, int value) {
        return Label(headKey) + "\n" + Label(shown->labelKey) + " " + std::to_string(value) + (shown->percent ? "%" : "");
    };
    if (shown) SetText(nowStateText.get(), line("天赋树当前", shown->now));

    Text* price = coinText.get();
    Entity* pricePanel = price && price->entity()->parent() ? price->entity()->parent() : nullptr;
    Button* up = upgradeButton.get();
    Text* upLabel = up ? up->entity()->GetComponentInChildren<Text>(true) : nullptr;
    CanvasGroup* group = descriptionGroup.get();
    // Sets the upgrade button's label and its opacity, whether it can be pressed, and the opacity
    // of the description, skipping whichever of them is not set.
    auto look = [&](const char* labelKey, float labelAlpha, bool interactable, float groupAlpha) {
        if (upLabel) {
            upLabel->text = Label(labelKey);
            upLabel->color.a = labelAlpha;
        }
        if (up) up->interactable = interactable;
        if (group) group->alpha = groupAlpha;
    };

    // Below the maximum there are three cases. The lock is tested first, so a locked talent with a
    // valid price still cannot be bought and its description is dimmed to 0.3. A missing price
    // shows "?" with its panel hidden. Only an unlocked talent with a price enables the button.
    if (level < row->level) {
        if (shown) SetText(upgradeStateText.get(), line("天赋树升级后", shown->after));
        const std::optional<int> cost = talents->Price(*row, level);
        SetText(price, cost ? std::to_string(*cost) : "?");
        if (pricePanel) pricePanel->SetActive(cost.has_value());
        if (button.locked)
            look("未解锁", 0.5f, false, 0.3f);
        else if (!cost)
            look("升级", 0.5f, false, 1.f);  // an unreadable price never makes a level free
        else
            look("升级", 1.f, true, 1.f);
    } else {
        SetText(upgradeStateText.get(), Label("等级已满"));
        SetText(price, "0");
        if (pricePanel) pricePanel->SetActive(false);
        look("满级", 0.5f, false, 1.f);
    }
}

// Repaints every button whose talent has a row and checks on the way whether all of those are at
// their maximum. Buttons without a row are skipped and do not stand in the way of the achievement.
void SkillTree::UpdateSkillTreeInfo() {
    SkillDataManager* talents = SkillDataManager::Instance.get();
    if (!talents) return;
    int noted = 0;
    bool allFull = true;
    for (SkillTreeButton* b : skillTreeButtons) {
        const SkillData* row = talents->GetSkillData(b->skillIndex);
        if (!row) continue;
        const SkillSaveData save = talents->GetSkillSaveData(b->skillIndex);
        b->Setup(*row, save);
        ++noted;
        if (save.skillLevel < row->level) allFull = false;
    }
    // A screen without a single talent has nothing to be full of.
    if (noted == 0 || !allFull || !解锁成就) return;
    // This is reached on every refresh once all talents are full. The hook returns points only for
    // an achievement that was still locked, which keeps the award from being added again.
    if (std::optional<int> points = 解锁成就(kFullLevelAchievement); points && AddNewAward)
        AddNewAward(Label("满级天赋成就提示"), true, *points);
}

// `UpgradeLevel` decides whether the purchase goes through. Missing coins give a message, any
// other refusal ends silently, and in both cases neither the hooks nor the sound run.
void SkillTree::UpgradeSelectedSkill() {
    SkillTreeButton* button = selectedTreeButton.get();
    SkillDataManager* talents = SkillDataManager::Instance.get();
    if (!button || !talents) return;
    const int index = selectedSkillIndex;
    switch (talents->UpgradeLevel(index)) {
        case SkillDataManager::Purchase::Bought: break;
        case SkillDataManager::Purchase::NotEnoughCoins: ShowMessage(Label("没有足够的金币")); return;
        default: return;
    }
    // The hooks come after the purchase so that whatever they work out can use the new level.
    if (index == MyCharacterSkillData::k速冷 && 获取冷却值) 获取冷却值();
    if (index == MyCharacterSkillData::kHealthAll && UpdatePlayerHealth) UpdatePlayerHealth(*scene(), false);
    if (index == MyCharacterSkillData::k穿杨 && UpdateAimDistance) UpdateAimDistance();
    // All buttons are repainted, not just the bought one, since a new level can unlock talents
    // that build on it.
    UpdateSkillTreeInfo();
    if (SkillTreeButton* b = selectedTreeButton.get()) Select(*b);
    if (!soundUpgrade.empty()) engine().Service<SoundManager>().PlaySound(soundUpgrade, entity()->position());
}

void SkillTree::点击天赋树广告按钮() {
    广告管理器* ads = 广告管理器::Instance.get();
    if (!ads || adPending_) return;
    // Set before the advertisement is requested, so a second press is ignored until the callback
    // clears it.
    adPending_ = true;
    Ref<SkillTree> self(this);
    // The advertisement may finish after the screen is gone: the coins are given all the same.
    ads->显示激励广告([self](bool 完成) {
        // A copy of `Label` that needs no screen: the callback must not use `this`, which may be
        // gone by then.
        auto label = [&](const char* key) {
            if (LanguageDataManager* l = LanguageDataManager::Instance.get()) return l->GetContent(key);
            return std::string(key);
        };
        if (完成) {
            ShowMessage(label("获得100金币"));
            // The reward goes to both the balance and the total ever earned: 250 and 900 become
            // 350 and 1000.
            PlayerDataUtility::Coin(SaturatingAdd(PlayerDataUtility::Coin(), kAdCoins));
            PlayerDataUtility::总获得金币(SaturatingAdd(PlayerDataUtility::总获得金币(), kAdCoins));
            // The waiting time starts only with a finished advertisement; after an aborted one the
            // button may be offered at the next opening.
            PlayerDataUtility::上次显示天赋树广告时间(DateTime::Now());
        } else {
            ShowMessage(label("广告未播放完成"));
        }
        if (SkillTree* tree = self.get()) {
            // Finished or not, the pending mark is cleared and the button hidden; `OnEnable`
            // decides about it again.
            tree->adPending_ = false;
            if (Entity* b = tree->天赋树广告按钮.get()) b->SetActive(false);
        }
    });
}

}  // namespace ff
