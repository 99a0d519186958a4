/*
 * Switches an enemy's outline by writing material properties only when the requested state differs
 * from the one the material holds, so repeated calls write nothing.
 */
#include "enemies/EnemyOutline.h"

#include "platform/core/Entity.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void EnemyOutline::SetOutline(bool outline) {
    if (!spriteRenderer) spriteRenderer = entity()->GetComponentInChildren<SpriteRenderer>(true);
    SpriteRenderer* s = spriteRenderer.get();
    if (!s) return;
    Material& m = s->material();
    if (!m.HasProperty("_Outline")) return;
    // Anything but exactly 1 counts as off: at 0.5, switching on writes 1 while switching off
    // changes nothing.
    bool on = m.GetFloat("_Outline") == 1.f;
    if (outline && !on) {
        m.SetFloat("_Outline", 1.f);
        m.SetColor("_OutlineColor", kOutlineColor);
    } else if (!outline && on) {
        m.SetFloat("_Outline", 0.f);
    }
}

}  // namespace ff
