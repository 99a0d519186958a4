/*
 * Assigns functions to static hooks of the game's classes, so that a class can reach another
 * folder's code without including it. The hooks look up the singleton or component they need at
 * each call, not at wiring time, so they can be set before any manager exists and keep working
 * when an instance is replaced. When the target is absent they do nothing or return a neutral
 * result, such as an empty list, no value or false, which the caller has to accept.
 */
#include "game/GameHooks.h"

#include "bulletscreen/BulletScreenDataManager.h"
#include "bulletscreen/BulletScreenManager.h"
#include "achievements/AchievementManager.h"
#include "achievements/AchievementPageHost.h"
#include "achievements/AwardDataManager.h"
#include "achievements/RewardMessageBox.h"
#include "achievements/奖励检测.h"
#include "combat/MyEnemyDeathBullet.h"
#include "combat/MyHealth.h"
#include "foundation/LanguageDataManager.h"
#include "platform/character/AchievementBanner.h"
#include "interface/设置重生.h"
#include "menus/EndOfRunScreen.h"
#include "menus/MyMenu.h"
#include "enemies/MyCharacterAttackState.h"
#include "inventory/MyWeaponButton.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyDialog.h"
#include "inventory/MyPickableArmor.h"
#include "inventory/MyPickableWeapon.h"
#include "menus/MenusComponents.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "player/SkillTree.h"
#include "world/EnemyManager.h"
#include "world/RoomExit.h"
#include "world/RoomManager.h"
#include "world/Shop.h"

namespace ff {

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// DialogLine grows. A line without a case ends as None.
MyCharacterDialog::DialogType DialogTypeOf(MyHealth::DialogLine line) {
    switch (line) {
        case MyHealth::DialogLine::Hurt: return MyCharacterDialog::DialogType::Hurt;
        case MyHealth::DialogLine::HardHurt: return MyCharacterDialog::DialogType::HardHurt;
        case MyHealth::DialogLine::Die: return MyCharacterDialog::DialogType::Die;
        case MyHealth::DialogLine::KillPlayer: return MyCharacterDialog::DialogType::KillPlayer;
    }
    return MyCharacterDialog::DialogType::None;
}

}  // namespace

// Each assignment below replaces what its hook held, so a hook set by hand, as in a test, has to
// be set after this call.
void WireGameHooks() {
    // Giving up a run still counts its play time.
    设置重生::结算游戏时间 = [] {
        if (AchievementManager* a = AchievementManager::Instance.get()) a->结算游戏时间();
    };
    // What a talent bought in the tree changes at once.
    SkillTree::获取冷却值 = [] {
        // Only the slot held in currentWeaponButton is refreshed.
        if (MyWeaponButton* slot = MyWeaponButton::currentWeaponButton.get()) slot->获取冷却值();
    };
    SkillTree::UpdateAimDistance = [] {
        if (MyWeaponButton* slot = MyWeaponButton::currentWeaponButton.get()) slot->UpdateAimDistance();
    };
    SkillTree::UpdatePlayerHealth = [](Scene& scene, bool full) {
        // The player is found by tag in the scene passed in, not through a singleton. A missing
        // player and a player without MyHealth both give null and skip the update.
        Entity* player = scene.FindWithTag("Player");
        if (MyHealth* health = player ? player->GetComponent<MyHealth>() : nullptr) health->UpdatePlayerHealth(full);
    };
    // Without an EnemyManager the list is empty, so nothing is dropped.
    MyHealth::dropsFor = [](const std::string& name) {
        EnemyManager* enemies = EnemyManager::Instance.get();
        return enemies ? enemies->GetPickers(name) : std::vector<PickerDrop>{};
    };
    MyHealth::DisableBehaviorTree = [](Entity& body) {
        if (auto* tree = body.GetComponent<BehaviorTree>()) tree->DisableBehavior();
    };
    // True means the speaker has a dialog component and was asked to show the line; false lets the
    // caller know that nobody could speak it.
    MyHealth::CharacterDialog = [](Entity& speaker, MyHealth::DialogLine line) {
        auto* dialog = speaker.GetComponent<MyCharacterDialog>();
        if (!dialog) return false;
        dialog->ShowDialog(DialogTypeOf(line));
        return true;
    };
    // The int must be the numeric value of a MyCharacterDialog::DialogType, as it is cast
    // unchanged. Reordering that enum changes what the callers' numbers mean.
    MyCharacterAttackState::ShowDialog = [](Entity& speaker, int dialogType) {
        if (auto* dialog = speaker.GetComponent<MyCharacterDialog>())
            dialog->ShowDialog(MyCharacterDialog::DialogType(dialogType));
    };
    RoomManager::CharacterDialog = [](Entity& character, const std::string& text, float seconds) {
        if (auto* dialog = character.GetComponent<MyCharacterDialog>()) dialog->ShowDialog(text, seconds);
    };
    // The bubble may sit on a child of the signpost, so the search goes below the entity, unlike
    // the character hooks above, which ask the entity itself.
    RoomExit::SignpostDialog = [](Entity& signpost, const std::string& text, float seconds) {
        auto* bubble = signpost.GetComponentInChildren<MyDialog>(true);
        if (!bubble) return false;
        bubble->ShowDialog(text, seconds);
        return true;
    };
    // The bullet screen: barrages of deaths (the player's, a boss's) and of the barrage room,
    // stopped by the next room; the cheer when a boss fight begins.
    MyHealth::BulletScreenShoot = [](int index) {
        if (auto* barrages = BulletScreenDataManager::Instance.get()) barrages->Shoot(index);
    };
    // Copies the hook assigned just above, so the order matters: placed earlier, it would copy
    // whatever MyHealth held before. Changing the MyHealth hook later does not change this one.
    RoomManager::BulletScreenShoot = MyHealth::BulletScreenShoot;
    RoomManager::BulletScreenShootStop = [] {
        if (auto* barrages = BulletScreenDataManager::Instance.get()) barrages->ShootStop();
    };
    // Runs at the start of the fight, although the method's name speaks of the kill.
    RoomManager::BossFightStarted = [] {
        if (auto* overlay = BulletScreenManager::Instance.get()) overlay->ShootWhenKillBoss();
    };
    // Achievements: the unlock rules and the awards they leave.
    MyHealth::UnlockFirstBlood = []() -> std::optional<int> {
        AchievementManager* a = AchievementManager::Instance.get();
        return a ? a->Unlock("First Blood", false) : std::nullopt;
    };
    SkillTree::解锁成就 = [](const std::string& id) -> std::optional<int> {
        AchievementManager* a = AchievementManager::Instance.get();
        return a ? a->Unlock(id, false) : std::nullopt;
    };
    // One body serves both award hooks, so awards from MyHealth and from SkillTree reach the same
    // AwardDataManager.
    auto addAward = [](const std::string& text, bool canGet, int points) {
        if (AwardDataManager* awards = AwardDataManager::Instance.get()) awards->AddNewAward(text, canGet, points);
    };
    MyHealth::AddNewAward = addAward;
    SkillTree::AddNewAward = addAward;
    MyHealth::解锁杀怪数量 = [] {
        if (AchievementManager* a = AchievementManager::Instance.get()) a->解锁杀怪数量();
    };
    MyHealth::解锁死亡 = [] {
        if (AchievementManager* a = AchievementManager::Instance.get()) a->解锁死亡();
    };
    MyEnemyDeathBullet::解锁通关 = [](int level) {
        if (AchievementManager* a = AchievementManager::Instance.get()) a->解锁通关(level);
    };
    // The reminder opens the menu's awards page (in a frame of its own when there is no menu).
    奖励检测::OpenAwardsPage = [] {
        if (MyMenu* menu = MyMenu::Instance.get()) {
            menu->Open(MyMenu::kAwards);
            return;
        }
        // Without a menu, the scene to open the page in comes from the AwardDataManager. If that
        // or its scene is missing too, no page opens.
        if (AwardDataManager* awards = AwardDataManager::Instance.get())
            if (Scene* scene = awards->scene()) AchievementPageHost::Open(*scene, AchievementPageHost::kAwardPage);
    };
    // The result says whether a menu was there to play the sound, so the caller can tell when this
    // hook did nothing.
    RewardMessageBox::PlayAwardSound = [] {
        MyMenu* menu = MyMenu::Instance.get();
        if (menu) menu->PlayAwardSound();
        return menu != nullptr;
    };
    // The menu's restart asks first, shows the interstitial and settles the play time.
    MyMenu::Restart = [] {
        // The menu also supplies the engine the question needs, so without a menu nothing is
        // asked.
        if (MyMenu* menu = MyMenu::Instance.get()) 设置重生::询问重生(menu->engine());
    };
    EndOfRunScreen::unlockedThisRun = [] {
        AchievementManager* a = AchievementManager::Instance.get();
        return a ? a->UnlockedThisRun() : std::vector<std::string>{};
    };
    // With no language table loaded the key itself comes back, so the banner has a text to show
    // instead of an empty one.
    AchievementBanner::Translate = [](const std::string& key) {
        LanguageDataManager* texts = LanguageDataManager::Instance.get();
        return texts ? texts->GetContent(key) : key;
    };
    // Runs after the assignments above, so a hook set in both places keeps the value given there.
    WireMenusHooks();
    // The weapon is tried first, and the first match ends the search. For a ware with only
    // MyPickableArmor and price 30, the weapon lookup gives null, the armour's price becomes 30
    // and the result is true; false means the entity has neither component and no price was set.
    Shop::SetWarePrice = [](Entity& ware, int price) {
        if (auto* weapon = ware.GetComponent<MyPickableWeapon>()) {
            weapon->price = price;
            return true;
        }
        if (auto* armour = ware.GetComponent<MyPickableArmor>()) {
            armour->price = price;
            return true;
        }
        return false;
    };
}

}  // namespace ff
