/*
 * Turns a shared asset into live nodes and drives them through their root. `Build` creates and
 * links the nodes, `Wake` runs once, and then `Tick`, `Halt` and `Reset` may follow. The
 * `ticking_` flag guards against re-entry: a nested tick is ignored and a halt waits for the
 * running tick to end.
 */
#include "platform/behavior/BehaviorTreeInstance.h"

namespace ff {

std::unique_ptr<BehaviorTreeInstance> BehaviorTreeInstance::Build(std::shared_ptr<const BehaviorTreeAsset> asset,
                                                                  Entity* owner, bool wake) {
    if (!asset || asset->nodes().empty()) return nullptr;
    std::unique_ptr<BehaviorTreeInstance> tree(new BehaviorTreeInstance());
    tree->asset_ = std::move(asset);
    tree->owner_ = owner;
    tree->blackboard_.Reset(*tree->asset_, tree->asset_->file());
    const auto& defs = tree->asset_->nodes();
    tree->nodes_.reserve(defs.size());
    for (const auto& def : defs) {
        auto node = def.type->create();
        node->tree_ = tree.get();
        // Points into the asset's own list, which stays alive because the instance holds the asset
        // in `asset_`.
        node->def_ = &def;
        tree->nodes_.push_back(std::move(node));
    }
    // Linking needs a second pass, since a parent stands before its children in the list and they
    // do not exist yet when it is made.
    for (size_t i = 0; i < defs.size(); ++i) {
        auto& children = tree->nodes_[i]->children_;
        children.reserve(defs[i].children.size());
        for (int c : defs[i].children) children.push_back(tree->nodes_[size_t(c)].get());
    }
    tree->root_ = tree->nodes_[size_t(tree->asset_->root())].get();
    if (wake) tree->Wake();
    return tree;
}

void BehaviorTreeInstance::Wake() {
    if (awake_) return;
    awake_ = true;
    for (auto& node : nodes_) node->Awake();
}

BehaviorTreeInstance::~BehaviorTreeInstance() = default;

BehaviorStatus BehaviorTreeInstance::Tick(double now, float deltaTime) {
    if (ticking_) return status();  // a task ticking its own tree: ignored
    now_ = now;
    deltaTime_ = deltaTime;
    ticking_ = true;
    BehaviorStatus s = root_->Tick();
    ticking_ = false;
    // The halt asked for during the tick runs now that no node is on the call stack. The caller
    // sees Idle, not the root's result.
    if (haltRequested_) {
        haltRequested_ = false;
        root_->Halt();
        return BehaviorStatus::Idle;
    }
    return s;
}

void BehaviorTreeInstance::Halt() {
    if (ticking_) {
        haltRequested_ = true;
        return;
    }
    root_->Halt();
}

void BehaviorTreeInstance::Reset() {
    Halt();
    for (auto& node : nodes_) node->ResetNode();
}

}  // namespace ff
