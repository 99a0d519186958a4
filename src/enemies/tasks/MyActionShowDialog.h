#pragma once
/// A tree action that says a line of its situation (`dialogType`) once per enemy: on its first
/// start only, through the entity's `MyCharacterDialog`. It then runs until a composite stops it.
#include "enemies/MyCharacterDialog.h"
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyActionShowDialog : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports);

    /// How often the task has started.
    int startTimes = 0;

protected:
    void OnStart() override;
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Running; }
};

}  // namespace ff
