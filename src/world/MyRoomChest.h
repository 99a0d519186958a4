#pragma once
/// The chest of a room with enemies: the player standing in its zone opens it with the action
/// button ("Interact"), but only once the room's enemies are all dead; until then a hint says to
/// clear the room first, while the player stands there and two seconds longer. Lives with its room.
///
/// The zone is its own: the player's bodies that touch its trigger count as inside. Opening shows
/// the `openSprite` and calls `onOpen` (what falls out comes with the chest's contents).
#include <functional>

#include "platform/core/Component.h"

namespace ff {

struct Sprite;

class MyRoomChest : public Component {
public:
    Ref<Entity> clearHint;
    float showTime = 2.f;
    float nowShowTime = 0.f;
    const Sprite* openSprite = nullptr;
    bool opened = false;
    /// Runs once, when the chest opens.
    std::function<void()> onOpen;

    bool playerInside() const { return inside_ > 0; }

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDisable() override;

    /// The action button in the zone: opens the chest when no enemy of the room lives.
    void TriggerButtonAction();

private:
    void Open();
    int inside_ = 0;
};

}  // namespace ff
