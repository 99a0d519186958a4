/*
 * Turns a shader name into flags once, at construction, and routes property names to plain fields.
 * Only the flash shader has properties, so each accessor here checks hasFlash_ first, and the
 * drawing code can read the fields without comparing strings.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace ff {

namespace {
constexpr std::string_view kFlashAmount = "_FlashAmount";
constexpr std::string_view kFlashColor = "_FlashColor";
constexpr std::string_view kOutline = "_Outline";
constexpr std::string_view kOutlineColor = "_OutlineColor";
}  // namespace

Material::Material(std::string_view shader) : shader_(shader) {
    if (shader == kFlashShader) {
        hasFlash_ = true;
    } else if (shader == kGreyShader) {
        grey_ = true;
    } else if (shader != kDefaultShader) {
        Log::Error("unknown shader \"" + std::string(shader) + "\"; drawing with " + std::string(kDefaultShader));
        // Replacing the stored name makes shader() report the look in use; both flags stay false,
        // so every property is absent.
        shader_ = kDefaultShader;
    }
}

// Lets a caller tell a missing property from one that is 0: GetFloat returns 0 for both.
bool Material::HasProperty(std::string_view name) const {
    return hasFlash_ && (name == kFlashAmount || name == kFlashColor || name == kOutline || name == kOutlineColor);
}

float Material::GetFloat(std::string_view name) const {
    if (!hasFlash_) return 0.f;
    if (name == kFlashAmount) return flashAmount_;
    if (name == kOutline) return outline_;
    return 0.f;
}

void Material::SetFloat(std::string_view name, float value) {
    if (!hasFlash_) return;
    if (name == kFlashAmount) flashAmount_ = value;
    else if (name == kOutline) outline_ = value;
}

Color Material::GetColor(std::string_view name) const {
    if (!hasFlash_) return Color::Clear();
    if (name == kFlashColor) return flashColor_;
    if (name == kOutlineColor) return outlineColor_;
    return Color::Clear();
}

void Material::SetColor(std::string_view name, Color value) {
    if (!hasFlash_) return;
    if (name == kFlashColor) flashColor_ = value;
    else if (name == kOutlineColor) outlineColor_ = value;
}

}  // namespace ff
