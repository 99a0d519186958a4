#pragma once
/// Holds the mini-map camera: the small view of the room in a corner of the screen, which
/// follows the player (a strict `CameraFollowPlayer` on the same entity). No behaviour of its own.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Camera;

class MiniMapManager : public Component {
public:
    Ref<Camera> mapCamera;
};

}  // namespace ff
