#pragma once
/// What is left of a cleared pool while some of its clones are still out (shots in flight when
/// their weapon was replaced): it sits on the pool's holder, destroys each clone as it comes
/// back (is deactivated), and the holder with the last one. Added by `ObjectPool::Clear`.
#include "platform/core/Component.h"

namespace ff {

class ObjectPoolDrain : public Component {
public:
    void Update() override;
};

}  // namespace ff
