/*
 * Turns a group's layer name into its back-to-front index once, when set, so sorting needs no name
 * lookup.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/Log.h"
#include "platform/render/SortingLayers.h"

namespace ff {

void SortingGroup::SetSortingLayerName(std::string_view name) {
    int index = SortingLayers::IndexOf(name);
    if (index < 0) {
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\"; the group sorts on Default");
        index = SortingLayers::kDefault;
    }
    // An unknown name is still stored as given, so the name may differ from NameOf(sortingLayer_).
    sortingLayerName_ = name;
    sortingLayer_ = index;
}

}  // namespace ff
