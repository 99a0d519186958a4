#include "game/GameHooks.h"

#include "combat/MyHealth.h"
#include "enemies/MyCharacterAttackState.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyDialog.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Entity.h"
#include "world/EnemyManager.h"
#include "world/RoomExit.h"
#include "world/RoomManager.h"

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
}

}  // namespace ff
