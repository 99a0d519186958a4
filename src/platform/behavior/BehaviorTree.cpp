/*
 * Builds an entity's tree on first need and ticks it each frame until it finishes for good.
 * `Start`, `RestartBehavior` and the variable accessors go through `Instance`, whereas the frame
 * and teardown hooks use only a tree that already exists.
 */
#include "platform/behavior/BehaviorTree.h"

#include "platform/behavior/BehaviorTreeLibrary.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace ff {

BehaviorTreeInstance* BehaviorTree::Instance() {
    if (!built_) {
        // Set before loading, so a failed load is not tried again and a nested call from an awake
        // hook does not build a second tree.
        built_ = true;
        if (behavior.empty()) {
            Log::Warning("BehaviorTree on \"" + (entity() ? entity()->name() : std::string("?")) +
                         "\" names no tree; it stays idle");
        } else if (auto asset = engine().Service<BehaviorTreeLibrary>().Load(behavior)) {
            // Held before waking, so a task that reaches the tree through this component in
            // its awake hook finds it.
            instance_ = BehaviorTreeInstance::Build(std::move(asset), entity(), false);
            instance_->Wake();
        }
    }
    return instance_.get();
}

void BehaviorTree::Start() { Instance(); }

void BehaviorTree::Update() {
    if (finished_ || !instance_) return;
    const Time& t = time();
    if (t.timeScale <= 0.f) return;  // paused: the tree holds still
    BehaviorStatus s = instance_->Tick(t.time, t.deltaTime);
    if ((s == BehaviorStatus::Success || s == BehaviorStatus::Failure) && !restartWhenComplete) finished_ = true;
}

void BehaviorTree::OnDisable() {
    if (instance_) instance_->Halt();
}

void BehaviorTree::OnDestroy() {
    if (instance_) instance_->Halt();
}

void BehaviorTree::RestartBehavior() {
    if (BehaviorTreeInstance* tree = Instance()) tree->Reset();
    // Without this, `Update` would keep returning early after a tree that had finished with
    // `restartWhenComplete` off.
    finished_ = false;
    SetEnabled(true);
}

}  // namespace ff
