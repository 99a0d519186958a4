#pragma once
/// An item picker whose health items heal whoever tagged "Player" touches them, on every touch,
/// by the item's health bonus (the picker is not used up); other items are picked as usual.
#include "platform/character/ItemPicker.h"

namespace ff {

class HealthItemPicker : public ItemPicker {
protected:
    void OnPlayerTouch(Collider2D& other) override;
};

}  // namespace ff
