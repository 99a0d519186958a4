#pragma once
/// The component that runs an entity's behaviour tree: names the tree asset (template field
/// "behavior", e.g. "Behaviors/M_1_1"), builds its own instance at start and ticks it every
/// frame on scaled game time, so a paused game freezes the tree. Disabling the component (a
/// dead enemy) halts the tree, which runs the end hook of every running task; enabling it
/// again starts the tree from its root. A tree that fails to load leaves the component inert.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/core/Component.h"

namespace ff {

class BehaviorTree : public Component {
public:
    std::string behavior;             // asset path of the tree
    bool restartWhenComplete = true;  // a finished root starts again next frame

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Stops the tree (end hooks run) and keeps it stopped until `EnableBehavior`.
    void DisableBehavior() { SetEnabled(false); }
    void EnableBehavior() { SetEnabled(true); }
    /// Halts and resets the tree; it runs from its root at the next frame, enabled again.
    void RestartBehavior();

    /// Sets a tree variable by name (type-checked: a value of another type is refused, logged).
    template <class T>
    bool SetVariable(std::string_view name, const T& value) {
        BehaviorTreeInstance* tree = Instance();
        return tree && tree->SetVariable(name, value);
    }
    bool SetVariable(std::string_view name, const char* value) { return SetVariable(name, std::string(value)); }
    template <class T>
    std::optional<T> GetVariable(std::string_view name) {
        BehaviorTreeInstance* tree = Instance();
        return tree ? tree->GetVariable<T>(name) : std::nullopt;
    }

    /// The live tree, built on first need; null when the asset did not load.
    BehaviorTreeInstance* Instance();
    /// The tree has finished and does not restart.
    bool finished() const { return finished_; }

private:
    std::unique_ptr<BehaviorTreeInstance> instance_;
    bool built_ = false;
    bool finished_ = false;
};

}  // namespace ff
