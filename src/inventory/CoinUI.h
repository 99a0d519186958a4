#pragma once
/// The coin counter of the interface: shows the coins owned, every frame.
#include "platform/core/Component.h"

namespace ff {

class Text;

class CoinUI : public Component {
public:
    Ref<Text> coinText;

    void Update() override;
};

}  // namespace ff
