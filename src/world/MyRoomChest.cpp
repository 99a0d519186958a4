/*
 * Opens the room chest once, when no enemy is left, and shows a hint to a player who comes while
 * some still live. Entering and leaving set nowShowTime, which Update counts down.
 */
#include "world/MyRoomChest.h"

#include "platform/character/InventoryEngineChest.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "world/RoomManager.h"

namespace ff {

namespace {

int LivingEnemies() {
    auto* rooms = RoomManager::Instance.get();
    return rooms ? rooms->GetCurentEnemyCount() : 0;
}

}  // namespace

void MyRoomChest::TriggerButtonAction() {
    if (LivingEnemies() != 0) return;
    const int before = activations();
    ButtonActivated::TriggerButtonAction();
    // The base class decides whether a press counts; an unchanged activation count means it
    // refused, and the chest stays shut.
    if (activations() == before || opened) return;
    opened = true;
    if (auto* contents = GetComponent<InventoryEngineChest>()) contents->OpenChest();
    if (openSprite)
        if (auto* r = entity()->GetComponentInChildren<SpriteRenderer>(true)) r->sprite = openSprite;
}

void MyRoomChest::TriggerEnter(Character& character) {
    nowShowTime = 100.f;
    ButtonActivated::TriggerEnter(character);
}

void MyRoomChest::TriggerExit(Character& character) {
    nowShowTime = showTime;
    ButtonActivated::TriggerExit(character);
}

void MyRoomChest::Update() {
    ButtonActivated::Update();
    nowShowTime -= time().deltaTime;
    // With enemies alive the hint follows the timer; with none left it can only be hidden, once
    // the time has run out.
    if (nowShowTime < 0.f || LivingEnemies() > 0) {
        const bool visible = nowShowTime >= 0.f;
        if (clearHint && clearHint->activeSelf() != visible) clearHint->SetActive(visible);
    }
}

}  // namespace ff
