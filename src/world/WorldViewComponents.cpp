/*
 * Binds component types, and the members a template may set, to the strings that templates use for
 * them. Each Add names a type, and the Field calls chained to it tie a string to a pointer to
 * member. The strings are separate from the C++ names: renaming a member leaves existing templates
 * valid as long as its string stays, whereas changing a string cuts off the templates that use it.
 * A new member stays out of reach of templates until it gets a Field line here.
 */
#include "world/WorldViewComponents.h"

#include "platform/render/RenderCodecs.h"
#include "platform/templates/ComponentRegistry.h"
#include "world/AnimationAutoToggle.h"
#include "world/AutoTransparency.h"
#include "world/CameraFollowPlayer.h"
#include "world/MiniMapManager.h"
#include "world/MySortingChange.h"
#include "world/NpcGrandpa.h"
#include "world/RoomMapManager.h"
#include "world/Shop.h"
#include "world/SpriteRandom.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Button.h"

namespace ff {

void RegisterWorldViewComponents(ComponentRegistry& reg) {
    reg.Add<CameraFollowPlayer>("CameraFollowPlayer")
        .Field("target", &CameraFollowPlayer::target)
        .Field("speed", &CameraFollowPlayer::speed)
        .Field("strictFollow", &CameraFollowPlayer::strictFollow)
        .Field("margin", &CameraFollowPlayer::margin);
    reg.Add<RoomMapManager>("RoomMapManager")
        .Field("roomMapTileMap", &RoomMapManager::roomMapTileMap)
        .Field("roomMapTileBase", &RoomMapManager::roomMapTileBase)
        .Field("mapCamera", &RoomMapManager::mapCamera)
        .Field("iconTransform", &RoomMapManager::iconTransform)
        .Field("playerIcon", &RoomMapManager::playerIcon)
        .Field("questionIcon", &RoomMapManager::questionIcon)
        .Field("view", &RoomMapManager::view)
        .Field("openButton", &RoomMapManager::openButton)
        .Field("closeButton", &RoomMapManager::closeButton)
        .Field("inputButton", &RoomMapManager::inputButton);
    // `mapCamera` is also a field of RoomMapManager. Field names belong to the component they are
    // chained to, so the two do not clash.
    reg.Add<MiniMapManager>("MiniMapManager").Field("mapCamera", &MiniMapManager::mapCamera);
    reg.Add<AutoTransparency>("AutoTransparency")
        .Field("distanceToTransparent", &AutoTransparency::distanceToTransparent)
        .Field("renderers", &AutoTransparency::renderers);
    reg.Add<AnimationAutoToggle>("AnimationAutoToggle")
        .Field("distanceToPlayer", &AnimationAutoToggle::distanceToPlayer)
        .Field("animator", &AnimationAutoToggle::animator);
    reg.Add<MySortingChange>("MySortingChange")
        .Field("layerName", &MySortingChange::layerName)
        .Field("order", &MySortingChange::order)
        .Field("gfx", &MySortingChange::gfx);
    reg.Add<SpriteRandom>("SpriteRandom")
        .Field("sprites", &SpriteRandom::sprites)
        .Field("controllers", &SpriteRandom::controllers);
    // Registered without fields: a template can name this component but has no values to set on
    // it.
    reg.Add<NpcGrandpa>("NpcGrandpa");
    // The positions are five separate members, not a list, so a sixth would need both a new member
    // and a new line here.
    reg.Add<Shop>("Shop")
        .Field("pos1", &Shop::pos1)
        .Field("pos2", &Shop::pos2)
        .Field("pos3", &Shop::pos3)
        .Field("pos4", &Shop::pos4)
        .Field("pos5", &Shop::pos5)
        .Field("weapons", &Shop::weapons)
        .Field("props", &Shop::props);
}

}  // namespace ff
