#include "world/MyRoomChest.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/PlayerBody.h"
#include "world/RoomManager.h"

namespace ff {

namespace {

int LivingEnemies() {
    auto* rooms = RoomManager::Instance.get();
    return rooms ? rooms->GetCurentEnemyCount() : 0;
}

}  // namespace

void MyRoomChest::Update() {
    if (playerInside() && engine().Service<Input>().GetButtonDown("Interact")) TriggerButtonAction();
    nowShowTime -= time().deltaTime;
    if (nowShowTime < 0.f || LivingEnemies() > 0) {
        bool visible = nowShowTime >= 0.f;
        if (clearHint && clearHint->activeSelf() != visible) clearHint->SetActive(visible);
    }
}

void MyRoomChest::OnTriggerEnter2D(Collider2D& other) {
    if (!PlayerOf(other)) return;
    ++inside_;
    nowShowTime = 100.f;
}

void MyRoomChest::OnTriggerExit2D(Collider2D& other) {
    if (!PlayerOf(other)) return;
    if (inside_ > 0) --inside_;
    nowShowTime = showTime;
}

void MyRoomChest::OnDisable() { inside_ = 0; }

void MyRoomChest::TriggerButtonAction() {
    if (LivingEnemies() != 0) return;
    Open();
}

void MyRoomChest::Open() {
    if (opened) return;
    opened = true;
    if (openSprite)
        if (auto* r = entity()->GetComponentInChildren<SpriteRenderer>(true)) r->sprite = openSprite;
    if (onOpen) onOpen();
}

}  // namespace ff
