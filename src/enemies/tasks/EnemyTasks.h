#pragma once
/// The behaviour-tree tasks of the enemies, made known to the task registry by the names the
/// tree files use ("MyDetectPlayer", "MyShoot2D", ...).

namespace ff {

class BehaviorTaskRegistry;

void RegisterEnemyTasks(BehaviorTaskRegistry& tasks);

/// Each family of tasks registers its own (one file each).
void RegisterAttackTasks(BehaviorTaskRegistry& tasks);
void RegisterMovementTasks(BehaviorTaskRegistry& tasks);
void RegisterSensingTasks(BehaviorTaskRegistry& tasks);
void RegisterAimingTasks(BehaviorTaskRegistry& tasks);
void RegisterSpeechTasks(BehaviorTaskRegistry& tasks);

}  // namespace ff
