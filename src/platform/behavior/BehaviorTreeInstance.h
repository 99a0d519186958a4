#pragma once
/// One enemy's live tree, built from a shared asset: its nodes, its variables and the clock it
/// runs on. The owner ticks it once a frame with the scaled game time, so waits stop while the
/// game is paused. Building allocates; ticking does not.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/behavior/BehaviorNode.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/Blackboard.h"

namespace ff {

class Entity;

class BehaviorTreeInstance {
public:
    /// Makes the nodes and variables of `asset` for `owner` (may be null in tests) and, unless
    /// `wake` is false, wakes every node in file order.
    static std::unique_ptr<BehaviorTreeInstance> Build(std::shared_ptr<const BehaviorTreeAsset> asset,
                                                       Entity* owner, bool wake = true);
    /// Runs every node's awake hook, once; Build does it unless told not to, so an owner can
    /// hold the instance before tasks that reach it through the owner wake.
    void Wake();
    BehaviorTreeInstance(const BehaviorTreeInstance&) = delete;
    BehaviorTreeInstance& operator=(const BehaviorTreeInstance&) = delete;
    ~BehaviorTreeInstance();

    /// Ticks the root once at game time `now`. A finished root starts again at the next tick.
    BehaviorStatus Tick(double now, float deltaTime);
    /// Stops every running node so their end hooks run. Asked from inside a tick (a task that
    /// kills its own enemy), it happens when that tick ends.
    void Halt();
    /// Halts, then runs every node's reset hook.
    void Reset();

    BehaviorStatus status() const { return root_ ? root_->status() : BehaviorStatus::Idle; }
    bool ticking() const { return ticking_; }
    Entity* owner() const { return owner_; }
    double now() const { return now_; }
    float deltaTime() const { return deltaTime_; }
    const BehaviorTreeAsset& asset() const { return *asset_; }
    Blackboard& blackboard() { return blackboard_; }
    const Blackboard& blackboard() const { return blackboard_; }
    int NodeCount() const { return int(nodes_.size()); }
    BehaviorNode& Node(int i) const { return *nodes_[size_t(i)]; }

    template <class T>
    bool SetVariable(std::string_view name, const T& value) {
        return blackboard_.Set(name, value);
    }
    bool SetVariable(std::string_view name, const char* value) { return blackboard_.Set(name, value); }
    template <class T>
    std::optional<T> GetVariable(std::string_view name) const {
        return blackboard_.Get<T>(name);
    }

private:
    BehaviorTreeInstance() = default;

    std::shared_ptr<const BehaviorTreeAsset> asset_;
    std::vector<std::unique_ptr<BehaviorNode>> nodes_;
    BehaviorNode* root_ = nullptr;
    Blackboard blackboard_;
    Entity* owner_ = nullptr;
    double now_ = 0;
    float deltaTime_ = 0;
    bool ticking_ = false;
    bool haltRequested_ = false;
    bool awake_ = false;
};

}  // namespace ff
