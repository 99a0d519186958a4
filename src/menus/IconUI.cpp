/*
 * Plays the assigned click sound at the entity's position, and stays silent when none is set.
 */
#include "menus/IconUI.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ff {

void IconUI::PlayClickSound() {
    if (!clickSound.empty()) engine().Service<SoundManager>().PlaySound(clickSound, entity()->position());
}

}  // namespace ff
