#pragma once
/// Draws a sprite at its entity's position, rotation and scale, with a tint, mirroring, sorting,
/// and its own material instance (flash, outline, grey). The sprite belongs to the library; the
/// material is the renderer's own.
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace ff {

class SpriteRenderer : public Drawable {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    /// This renderer's own material; set properties by name ("_FlashAmount", ...).
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    /// A new material, e.g. `Material("UISprites/DefaultGray")` for a dead body.
    void SetMaterial(Material m) { material_ = std::move(m); }

    bool WorldBounds(Rect& out) const override;
    void Draw(Renderer& renderer, const CameraView& view) override;

private:
    Material material_;
};

}  // namespace ff
