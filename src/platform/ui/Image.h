#pragma once
/// A sprite (or, without one, a plain colour) in the element's rectangle: stretched, nine-sliced
/// so that its corners keep their size, or filled part-way (horizontal, vertical or radial 360
/// degrees) for bars and cooldown dials. The sprite belongs to the sprite library.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ff {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where a radial fill starts.
    enum class Origin360 { Bottom, Right, Top, Left };

    const Sprite* sprite = nullptr;
    /// "atlas:frame", looked up in the sprite library when `sprite` is not set (templates name sprites).
    std::string spriteName;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: an `Origin360`.
    int fillOrigin = 0;
    /// Sliced: the border of the sprite that does not stretch, texels on every side.
    float sliceBorder = 0.f;
    /// Sliced: screen pixels per border texel at canvas scale 1.
    float slicePixelScale = 1.f;
    /// Simple: keep the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;

    void SetSprite(const Sprite* s) {
        sprite = s;
        spriteName.clear();
    }
    void DrawGraphic(Renderer& renderer, const Rect& screen, float alpha, float scale) override;

private:
    const Sprite* Resolve();
    void DrawRadial(Renderer& renderer, const Sprite* s, const Rect& r, Color c);
    void DrawSliced(Renderer& renderer, const Sprite& s, const Rect& r, Color c, float scale);
    bool lookedUp_ = false;
};

}  // namespace ff
