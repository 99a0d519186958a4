/*
 * Resolves a drawable's sorting layer name to the index that the draw order compares, and enters
 * or leaves the scene's RenderWorld as the component is enabled and disabled.
 */
#include "platform/render/Drawable.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayers.h"

namespace ff {

void Drawable::SetSortingLayerName(std::string_view name) {
    int index = SortingLayers::IndexOf(name);
    if (index < 0) {
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\"; drawing on Default");
        index = SortingLayers::kDefault;
    }
    // Kept as given, even when the index fell back to Default.
    sortingLayerName_ = name;
    sortingLayer_ = index;
}

void Drawable::OnEnable() {
    if (Scene* s = scene()) s->System<RenderWorld>().Add(this);
}

void Drawable::OnDisable() {
    if (Scene* s = scene()) s->System<RenderWorld>().Remove(this);
}

}  // namespace ff
