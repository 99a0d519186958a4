#pragma once
/// Base of every component the cameras draw in the world (sprites, tilemaps, world-space texts,
/// world-space interface canvases): its sorting layer and order and how to draw through a camera.
/// Enabled drawables register with their scene's `RenderWorld`; the display sorts them each frame
/// by sorting layer, then order (with `SortingGroup`s keeping a subtree together), then the
/// top-down rule: of equal layer and order, the one standing lower (smaller y of its entity, or of
/// its group's entity) is drawn in front; then the order they were enabled in.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"

namespace ff {

class Renderer;

class Drawable : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    /// An unknown name is logged and draws on "Default".
    void SetSortingLayerName(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The world rectangle it covers (lower-left x, y), for culling; false: always drawn.
    virtual bool WorldBounds(Rect& out) const = 0;
    virtual void Draw(Renderer& renderer, const CameraView& view) = 0;
    /// False for drawables that span the room (tilemaps): they go behind the y-sorted ones of
    /// their layer and order.
    virtual bool SortsByY() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::string sortingLayerName_ = "Default";
    int sortingLayer_ = 2;
    int sortingOrder_ = 0;
    int registryIndex_ = -1;
    unsigned sequence_ = 0;
};

}  // namespace ff
