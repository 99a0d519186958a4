/*
 * Adds the speech task, MyActionShowDialog, to the given registry under its class name.
 */
#include "enemies/tasks/EnemyTasks.h"

#include "enemies/tasks/MyActionShowDialog.h"
#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterSpeechTasks(BehaviorTaskRegistry& tasks) { tasks.Add<MyActionShowDialog>("MyActionShowDialog"); }

}  // namespace ff
