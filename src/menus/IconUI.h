#pragma once
/// A click sound for a button or icon that has no owner to play one.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace ff {

class IconUI : public Component {
public:
    AudioClipRef clickSound;
    void PlayClickSound();
};

}  // namespace ff
