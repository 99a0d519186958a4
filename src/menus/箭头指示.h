#pragma once
/// The arrow that points new players at what to press: shown on the first launch only (the
/// launch count is exactly 1), hidden at start otherwise or once `DeActiveEntity` is called.
#include "platform/core/Component.h"

namespace ff {

class 箭头指示 : public Component {
public:
    void Start() override;
    void DeActiveEntity();
};

}  // namespace ff
