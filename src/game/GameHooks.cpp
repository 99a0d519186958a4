#include "game/GameHooks.h"

#include "combat/MyHealth.h"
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

void WireGameHooks() {
    // What a talent bought in the tree changes at once.
    SkillTree::获取冷却值 = [] {
        if (MyWeaponButton* slot = MyWeaponButton::currentWeaponButton.get()) slot->获取冷却值();
    };
    SkillTree::UpdateAimDistance = [] {
        if (MyWeaponButton* slot = MyWeaponButton::currentWeaponButton.get()) slot->UpdateAimDistance();
    };
    SkillTree::UpdatePlayerHealth = [](Scene& scene, bool full) {
        Entity* player = scene.FindWithTag("Player");
        if (MyHealth* health = player ? player->GetComponent<MyHealth>() : nullptr) health->UpdatePlayerHealth(full);
    };
    MyHealth::dropsFor = [](const std::string& name) {
        EnemyManager* enemies = EnemyManager::Instance.get();
        return enemies ? enemies->GetPickers(name) : std::vector<PickerDrop>{};
    };
    MyHealth::DisableBehaviorTree = [](Entity& body) {
        if (auto* tree = body.GetComponent<BehaviorTree>()) tree->DisableBehavior();
    };
    MyHealth::CharacterDialog = [](Entity& speaker, MyHealth::DialogLine line) {
        auto* dialog = speaker.GetComponent<MyCharacterDialog>();
        if (!dialog) return false;
        dialog->ShowDialog(DialogTypeOf(line));
        return true;
    };
    MyCharacterAttackState::ShowDialog = [](Entity& speaker, int dialogType) {
        if (auto* dialog = speaker.GetComponent<MyCharacterDialog>())
            dialog->ShowDialog(MyCharacterDialog::DialogType(dialogType));
    };
    RoomManager::CharacterDialog = [](Entity& character, const std::string& text, float seconds) {
        if (auto* dialog = character.GetComponent<MyCharacterDialog>()) dialog->ShowDialog(text, seconds);
    };
    RoomExit::SignpostDialog = [](Entity& signpost, const std::string& text, float seconds) {
        auto* bubble = signpost.GetComponentInChildren<MyDialog>(true);
        if (!bubble) return false;
        bubble->ShowDialog(text, seconds);
        return true;
    };
    WireMenusHooks();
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
