#pragma once
/// Sorts a whole subtree as one: against other drawables, every drawable under this entity uses the
/// group's sorting layer and order, and the group entity's y for the top-down rule (see Drawable);
/// inside the group they sort by their own layer and order. Drawables of a group are drawn
/// together, never interleaved with another group. The nearest group above a drawable wins.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace ff {

class SortingGroup : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    friend class RenderWorld;
    unsigned sequence_ = 0;  // 0: not yet seen by the render world
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 2;
    int sortingOrder_ = 0;
};

}  // namespace ff
