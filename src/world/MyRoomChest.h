#pragma once
/// The chest of a room: the character framework's button zone, used with the action button, that
/// only opens once the room's enemies are all dead; until then a hint says to clear the room
/// first, while the player stands there and two seconds longer. Lives with its room.
///
/// Opening is the zone's own use (its activation listeners run), then the framework chest on the
/// same entity opens and throws out its contents; the chest then shows `openSprite`.
#include "platform/character/ButtonActivated.h"

namespace ff {

struct Sprite;

class MyRoomChest : public ButtonActivated {
public:
    Ref<Entity> clearHint;
    float showTime = 2.f;
    float nowShowTime = 0.f;
    const Sprite* openSprite = nullptr;
    bool opened = false;

    /// Opens the chest the zone's way when no enemy of the room lives; otherwise nothing.
    void TriggerButtonAction() override;
    void TriggerEnter(Character& character) override;
    void TriggerExit(Character& character) override;
    void Update() override;
};

}  // namespace ff
