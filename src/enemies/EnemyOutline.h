#pragma once
/// Draws a red outline around an enemy's sprite through its material's "_Outline" and
/// "_OutlineColor" (the flash material has them); a sprite whose material lacks "_Outline" is
/// left alone. Without a sprite renderer set, the first one on the enemy or below it is used.
#include "platform/core/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class SpriteRenderer;

class EnemyOutline : public Component {
public:
    static constexpr Color kOutlineColor{1.f, 0.f, 0.f, 0.5f};

    Ref<SpriteRenderer> spriteRenderer;

    void SetOutline(bool outline);
};

}  // namespace ff
