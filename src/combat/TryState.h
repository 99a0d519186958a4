#pragma once
/// A test aid on some characters: Backspace freezes the character for a second.
#include "platform/core/Component.h"

namespace ff {

class TryState : public Component {
public:
    void Awake() override;
    void Update() override;
};

}  // namespace ff
