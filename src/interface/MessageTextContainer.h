#pragma once
/// The column of floating texts: every frame each child glides a tenth of the way towards its
/// place, `space` canvas units below the one before it, so new texts slide into line.
#include "platform/core/Component.h"

namespace ff {

class MessageTextContainer : public Component {
public:
    /// Vertical distance between stacked texts, canvas units.
    float space = 50.f;

    void Update() override;
};

}  // namespace ff
