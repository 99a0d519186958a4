#pragma once
/// The bar of the interface that shows the time left of the running armour skill (holy shield or
/// time necklace): the skill's icon, shown while a skill runs, over `fg`, a filled image that
/// empties from 1 to 0 over the skill's duration on the game clock. One skill shows at a time; a
/// new start replaces the icon and restarts the fill. `Instance` is set at creation. The images
/// belong to the interface, held by weak reference; the necklace icon is the one `iconImage`
/// carries when the bar is made.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;
struct Sprite;

class SkillTimeBar : public Component {
public:
    static inline Ref<SkillTimeBar> Instance;

    Ref<Image> iconImage;
    Ref<Image> fg;
    const Sprite* 圣光盾图标 = nullptr;
    const Sprite* 时间项链图标 = nullptr;
    float duration = 0.f;
    double shootTime = 0.0;
    bool show = false;

    /// The time necklace's bar for `seconds`.
    void ShowSkillBar(float seconds);
    /// The holy shield's bar for `seconds`.
    void 显示圣光盾技能时间条(float seconds);

    void Awake() override;
    void Update() override;

private:
    void Begin(const Sprite* icon, float seconds);
};

}  // namespace ff
