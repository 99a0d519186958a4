/*
 * Polls the current room until it is cleared, then opens the portal once. The contact callbacks
 * only set nowShowTime; Update counts it down and shows or hides the hint from it.
 */
#include "world/MyPortal.h"

#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/PlayerBody.h"
#include "world/WorldManager.h"

namespace ff {

void MyPortal::SetHint(bool visible) {
    if (hintCanvas && hintCanvas->activeSelf() != visible) hintCanvas->SetActive(visible);
}

void MyPortal::Update() {
    auto* world = WorldManager::Instance.get();
    roomCleared = world && world->currentPoint && world->currentPoint->cleared;
    if (roomCleared && !opened) {
        OpenPortal();
        return;
    }
    nowShowTime -= time().deltaTime;
    // While the room is not cleared the hint follows the timer; afterwards this can only hide it.
    // Leaving with showTime at 2 keeps the hint for about two more seconds.
    if (nowShowTime < 0.f || !roomCleared) SetHint(nowShowTime >= 0.f);
}

void MyPortal::OpenPortal() {
    // Set first and not reset here, so Update does not open the portal again.
    opened = true;
    if (teleporter) teleporter->SetActive(true);
    if (auto* r = entity()->GetComponentInChildren<SpriteRenderer>(true)) {
        if (open) r->sprite = open;
    }
    SetHint(false);
}

void MyPortal::OnTriggerEnter2D(Collider2D& other) {
    if (PlayerOf(other)) nowShowTime = 100.f;
}

void MyPortal::OnTriggerExit2D(Collider2D& other) {
    if (PlayerOf(other)) nowShowTime = showTime;
}

void MyPortal::OnCollisionEnter2D(const Collision2D& c) {
    if (c.collider && PlayerOf(*c.collider)) nowShowTime = 100.f;
}

void MyPortal::OnCollisionExit2D(const Collision2D& c) {
    if (c.collider && PlayerOf(*c.collider)) nowShowTime = showTime;
}

}  // namespace ff
