#pragma once
/// Makes a character's sprites flash white when hurt and tints them blue while frozen, through
/// the "_FlashAmount" and "_FlashColor" of their flash materials (sprites without them are left
/// alone). A flash fades over `resumeDuration`; the frozen tint holds until the thaw.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Character;
class SpriteRenderer;

class HurtLightSelf : public Component {
public:
    static constexpr Color kHurtColor{1.f, 1.f, 1.f, 0.6f};
    static constexpr Color kFrozenColor{124.f / 255.f, 222.f / 255.f, 1.f, 1.f};

    float resumeDuration = 0.5f;
    std::vector<Ref<SpriteRenderer>> spriteRenderers;

    void Hurt();
    void Frozen();

    void Start() override;
    void Update() override;

private:
    bool IsFrozen() const;
    Ref<Character> character_;
};

}  // namespace ff
