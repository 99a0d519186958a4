#pragma once
/// A leaf of a behaviour tree written by the game: an action or a condition. Its hooks, each
/// optional but `OnUpdate`:
///   OnAwake   once, when the tree instance is built;
///   OnStart   each time the task begins to run;
///   OnUpdate  every tick while it runs: Success, Failure or Running;
///   OnEnd     when it stops, by finishing or by being aborted by a composite or by disabling;
///   OnReset   when the tree is reset.
/// Ports are declared by a static `DeclarePorts(BehaviorPorts&)` (see BehaviorPorts.h) and read
/// with `GetInput<float>("radius")`, written with `SetOutput("target", ref)`.
#include "platform/behavior/BehaviorNode.h"
#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/core/Entity.h"

namespace ff {

class BehaviorTask : public BehaviorNode {
public:
    /// The entity whose tree this is (null for a tree built without one).
    Entity* entity() const { return tree().owner(); }
    template <class C>
    C* GetComponent() const {
        Entity* e = entity();
        return e ? e->GetComponent<C>() : nullptr;
    }
    /// Scaled game time of the current tick, and its frame time.
    double Now() const { return tree().now(); }
    float DeltaTime() const { return tree().deltaTime(); }
    bool IsRunning() const { return status() == BehaviorStatus::Running; }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual BehaviorStatus OnUpdate() = 0;
    virtual void OnEnd() {}
    virtual void OnReset() {}

private:
    void Awake() final { OnAwake(); }
    void ResetNode() final { OnReset(); }
    BehaviorStatus DoTick() final {
        if (status() != BehaviorStatus::Running) OnStart();
        BehaviorStatus s = OnUpdate();
        if (s == BehaviorStatus::Idle) s = BehaviorStatus::Failure;  // a task must decide
        if (s != BehaviorStatus::Running) OnEnd();
        return s;
    }
    void OnHalt() final { OnEnd(); }
};

}  // namespace ff
