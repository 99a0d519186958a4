/*
 * Gives the entity's audio source the stored effect volume whenever it is enabled.
 */
#include "menus/音效音量.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/audio/AudioSource.h"

namespace ff {

void 音效音量::OnEnable() {
    if (auto* source = GetComponent<AudioSource>()) source->SetVolume(PlayerDataUtility::音效());
}

}  // namespace ff
