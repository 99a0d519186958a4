#pragma once
/// An orthographic camera at its entity's position. The display draws every enabled camera each
/// frame, lowest depth first, each into its viewport rectangle (a mini-map camera draws into a
/// corner over the main one). Only entities on layers in `cullingMask` are seen.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderSettings.h"

namespace ff {

class Camera : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float orthographicSize = RenderSettings::kDefaultOrthographicSize;  // half height, world units
    Color backgroundColor = Color::Rgba8(32, 24, 28);
    Clear clearFlags = Clear::SolidColor;
    float depth = 0;
    /// Part of the logical screen, 0..1, origin top-left, y down. (0, 0, 1, 1): the whole screen.
    Rect viewportRect{0, 0, 1, 1};
    LayerMask cullingMask = ~LayerMask(0);

    /// The camera tagged "MainCamera", else the enabled camera of lowest depth; null if none.
    static Camera* Main(const Scene& scene);

    /// This frame's view (from the entity's current position).
    CameraView View() const;
    /// World -> logical screen pixels (origin top-left, y down) and back.
    Vec2 WorldToScreenPoint(Vec2 world) const { return View().WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return View().ScreenToWorld(screen); }
    /// Viewport point of this camera -> world: (0, 0) its lower-left corner, (1, 1) its upper-right.
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    /// The viewport in logical screen pixels.
    Rect PixelRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    int registryIndex_ = -1;
};

}  // namespace ff
