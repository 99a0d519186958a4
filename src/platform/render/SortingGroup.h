#pragma once
/// Sorts a whole subtree as one: against other drawables, every drawable under this entity uses the
/// group's sorting layer and order; inside the group they sort by their own. Drawables in the
/// group are drawn together, never interleaved with another group of the same place. With
/// `sortByY`, groups and drawables of equal layer and order draw lower ones (smaller y) in front,
/// so characters pass behind each other in the top-down view. The nearest group above a drawable wins.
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
    bool sortByY = true;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 2;
    int sortingOrder_ = 0;
};

}  // namespace ff
