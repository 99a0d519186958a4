#pragma once
/// The pick flow of an item on the floor, run with the entity that picks it: if
/// `CheckIfPickable`, play the pick feedback, raise `PickableItemEvent`, call `Pick`, then
/// switch off the collider, the model or the whole entity as set. Game pickables replace
/// `CheckIfPickable` and `Pick`. It holds the picking entity by weak reference only.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace ff {

class Entity;
class ItemPicker;
class PickableItem;

/// Raised on the engine's bus by every pick flow that passed its check.
struct PickableItemEvent {
    PickableItem* pickable = nullptr;
    Entity* picker = nullptr;
};

class PickableItem : public Component {
public:
    bool disableColliderOnPick = false;
    bool disableModelOnPick = false;
    /// Switched off on pick when `disableModelOnPick`.
    Ref<Entity> model;
    bool disableObjectOnPick = true;
    /// The pick feedback: a sound at the item's place.
    AudioClipRef pickSfx;

    /// The whole flow, with the entity that picks.
    void PickItem(Entity* picker);
    /// Whether `collidingEntity` may take it.
    virtual bool CheckIfPickable() { return true; }
    /// The item's own pick step.
    virtual void Pick(Entity* /*picker*/) {}

    Entity* collidingEntity() const { return colliding_.get(); }
    void SetCollidingEntity(Entity* e) { colliding_ = e; }
    /// The item picker on this entity, or null.
    ItemPicker* picker() const;

private:
    Ref<Entity> colliding_;
};

}  // namespace ff
