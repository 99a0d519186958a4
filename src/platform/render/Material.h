#pragma once
/// A sprite's look, named by its shader, with the named properties the game sets at run time.
/// A material is a value; every renderer has its own instance, so setting "_FlashAmount" on one
/// enemy does not flash the others.
///
/// Shaders and their properties:
///   "Sprites/Default"        none: the sprite as drawn
///   "Sprites/Flash"          "_FlashAmount" (0..1), "_FlashColor", "_Outline" (0/1), "_OutlineColor"
///   "UISprites/DefaultGray"  none: the sprite in greyscale (dead bodies)
/// Flash blends the sprite's opaque texels toward the flash colour by amount × the colour's alpha;
/// outline draws a one-texel rim of the outline colour around the sprite. Setting a property the
/// shader lacks does nothing; reading one gives 0 / clear.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ff {

class Material {
public:
    static constexpr std::string_view kDefaultShader = "Sprites/Default";
    static constexpr std::string_view kFlashShader = "Sprites/Flash";
    static constexpr std::string_view kGreyShader = "UISprites/DefaultGray";

    Material() : Material(kDefaultShader) {}
    /// An unknown shader name gives the default look (logged).
    explicit Material(std::string_view shader);

    const std::string& shader() const { return shader_; }
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);

    // Typed access for the drawing code.
    bool hasFlash() const { return hasFlash_; }
    float flashAmount() const { return flashAmount_; }  // as set; drawing clamps to 0..1
    Color flashColor() const { return flashColor_; }
    bool outline() const { return hasFlash_ && outline_ > 0.5f; }
    Color outlineColor() const { return outlineColor_; }
    bool grey() const { return grey_; }

private:
    std::string shader_;
    bool hasFlash_ = false;
    bool grey_ = false;
    float flashAmount_ = 0.f;
    Color flashColor_{1, 1, 1, 1};
    float outline_ = 0.f;
    Color outlineColor_{1, 0, 0, 0.5f};
};

}  // namespace ff
