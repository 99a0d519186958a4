/*
 * Keeps the slider, the stored view size and the main camera in step: enabling reads the camera
 * into the slider, moving the slider writes back.
 */
#include "menus/视野设置.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "world/CameraFollowPlayer.h"
#include "world/RoomManager.h"

namespace ff {

void 视野设置::Awake() {
    if (Slider* s = 视野Slider.get()) s->onValueChanged.AddListener([this](float v) { 设置视野(v); }, this);
}

// Prefers the room manager's follow camera, then the entity named "Main Camera"; may return null.
Camera* 视野设置::MainCamera() const {
    if (RoomManager* rooms = RoomManager::Instance.get())
        if (CameraFollowPlayer* follow = rooms->cameraFollowPlayer.get())
            if (auto* c = follow->GetComponent<Camera>()) return c;
    Entity* e = scene()->Find("Main Camera");
    return e ? e->GetComponent<Camera>() : nullptr;
}

void 视野设置::OnEnable() {
    Slider* s = 视野Slider.get();
    if (!s) return;
    const Camera* c = MainCamera();
    const float size = c ? c->orthographicSize : PlayerDataUtility::视野大小();
    // Inverse of SizeOf: size 6 gives 0.5. Without notification, so showing the page stores
    // nothing.
    s->SetValueWithoutNotify((size - 4.f) * 0.25f);
}

void 视野设置::设置视野(float 视野) {
    const float size = SizeOf(视野);
    PlayerDataUtility::视野大小(size);
    if (Camera* c = MainCamera()) c->orthographicSize = size;
    // Runs after the new size is set.
    if (RoomManager* rooms = RoomManager::Instance.get()) rooms->设置主摄像头边界();
}

}  // namespace ff
