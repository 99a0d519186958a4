/*
 * Runs one countdown shown by an icon and a shrinking fill, shared by two skills: starting either
 * replaces the other's icon and restarts the clock.
 */
#include "player/SkillTimeBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"

namespace ff {

void SkillTimeBar::Awake() {
    Instance = this;
    if (Image* icon = iconImage.get()) {
        // The icon stays hidden until `Begin` switches it on.
        icon->entity()->SetActive(false);
        // A template names its sprite; the picture itself is looked up on first draw.
        时间项链图标 = icon->sprite ? icon->sprite
                   : icon->spriteName.empty() ? nullptr
                                              : engine().Service<SpriteLibrary>().Find(icon->spriteName);
    }
}

void SkillTimeBar::Begin(const Sprite* icon, float seconds) {
    duration = seconds;
    shootTime = time().time;
    show = true;
    if (Image* i = iconImage.get()) {
        // A null icon leaves the previous picture in place.
        if (icon) i->SetSprite(icon);
        i->entity()->SetActive(true);
    }
    if (Image* f = fg.get()) f->fillAmount = 1.f;
}

void SkillTimeBar::ShowSkillBar(float seconds) { Begin(时间项链图标, seconds); }

void SkillTimeBar::显示圣光盾技能时间条(float seconds) { Begin(圣光盾图标, seconds); }

void SkillTimeBar::Update() {
    if (!show) return;
    float elapsed = float(time().time - shootTime);
    if (elapsed > duration) {
        show = false;
        if (Image* i = iconImage.get()) i->entity()->SetActive(false);
        return;
    }
    // With 4 seconds, 1 second in shows 0.75. A duration of 0 can get here while no time has
    // passed, and the test avoids dividing by it.
    if (Image* f = fg.get()) f->fillAmount = duration > 0.f ? 1.f - elapsed / duration : 0.f;
}

}  // namespace ff
