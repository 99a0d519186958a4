#pragma once
/// What lies on the floor as an item: the item (by id, its definition from `InventoryItems`) and
/// how many units. Touched by the entity tagged "Player", it picks itself into the inventory
/// named `targetInventoryName`, for every item that is neither armour nor a weapon (those are
/// taken with a slot button instead), then runs the pick flow of the `PickableItem` on the same
/// entity. While `canPickDelay` is above 0 the entity's trigger colliders are off, so a freshly
/// thrown item cannot be touched. The picker owns nothing.
#include <string>

#include "platform/core/Component.h"

namespace ff {

class Collider2D;
class Entity;
struct InventoryItem;

class ItemPicker : public Component {
public:
    std::string itemID;
    int quantity = 1;
    std::string targetInventoryName = "MainInventory";
    /// Seconds during which the trigger stays off; lowered by the frame time every frame.
    float canPickDelay = 0.f;
    /// Set once the automatic pick succeeded; touches are ignored from then on.
    bool picked = false;

    /// The item's definition, or null when `itemID` names none (logged once by the service).
    const InventoryItem* Item() const;

    /// The pick step: the item with `quantity` units into the named inventory (through the
    /// engine's `InventoryPickEvent`); marks the picker picked.
    virtual void Pick(const std::string& targetInventory);

    /// The automatic pick by a touch of `by`: eligible items only, once; then the pick flow of
    /// the entity's pickable. True when it picked.
    bool PickOnTouch(Entity& by);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    /// A collider tagged "Player" touched the picker; by default the automatic pick.
    virtual void OnPlayerTouch(Collider2D& other);

private:
    void ApplyDelayGate();
    mutable const InventoryItem* item_ = nullptr;
    mutable std::string resolvedID_;
    bool gated_ = false;
};

}  // namespace ff
