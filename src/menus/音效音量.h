#pragma once
/// Sets the volume of the audio source on its entity to the stored sound-effect volume whenever
/// it is shown (sounds that play on a source of their own, outside the sound manager).
#include "platform/core/Component.h"

namespace ff {

class 音效音量 : public Component {
public:
    void OnEnable() override;
};

}  // namespace ff
