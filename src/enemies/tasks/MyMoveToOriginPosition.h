#pragma once
/// Puts the enemy back, at once and without a path, where it stood when its tree was built;
/// succeeds.
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Math.h"

namespace ff {

class MyMoveToOriginPosition : public BehaviorTask {
public:
    Vec2 originPos() const { return originPos_; }

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Vec2 originPos_;
};

}  // namespace ff
