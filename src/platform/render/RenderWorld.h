#pragma once
/// The scene's registry of what the cameras draw: enabled drawables and cameras add themselves when
/// enabled and leave when disabled, so a frame never searches the scene. Holds no ownership; each
/// frame it sorts the visible drawables into a list it keeps (no allocation once warmed up).
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/render/CameraView.h"

namespace ff {

class Scene;
class Camera;
class Drawable;
class Renderer;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : scene_(scene) {}

    void Add(Drawable* d);
    void Remove(Drawable* d);
    void Add(Camera* c);
    void Remove(Camera* c);
    const std::vector<Drawable*>& drawables() const { return drawables_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    /// True if some enabled camera clears the whole screen itself (then the display need not).
    bool CoversScreen() const;
    /// Draws every camera's view, lowest depth first.
    void DrawCameras(Renderer& renderer);
    /// Draws what one view sees, sorted; `layerMask` filters by entity layer.
    void DrawView(Renderer& renderer, const CameraView& view, unsigned layerMask);

    /// The drawables of the last `DrawView` in the order they were drawn (tests read it).
    const std::vector<Drawable*>& lastDrawOrder() const { return lastOrder_; }

private:
    /// One drawable's place in the frame's order.
    struct Item {
        int layer, order;        // of its outermost sorting group, or its own
        float y;                 // sort position for y ordering (0 when not asked)
        unsigned group;          // groups (and loose drawables) never interleave
        int innerLayer, innerOrder;
        unsigned sequence;       // registration order: the last tie-break, so sorting is stable
        Drawable* drawable;
    };
    Scene& scene_;
    std::vector<Drawable*> drawables_;
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<Camera*> sortedCameras_;
    std::vector<Drawable*> lastOrder_;
    unsigned sequence_ = 0;
};

}  // namespace ff
