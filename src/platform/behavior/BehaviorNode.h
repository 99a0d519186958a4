#pragma once
/// A node of a live behaviour tree. The tree instance owns its nodes; a node borrows its definition
/// from the shared asset and its children from the instance. `Tick` runs the node once and
/// remembers the result; `Halt` stops a running node (and its running children) so that their
/// end hooks run, and leaves it ready to start afresh.
#include <string_view>
#include <vector>

#include "platform/behavior/BehaviorStatus.h"
#include "platform/behavior/BehaviorTreeAsset.h"

namespace ff {

class BehaviorTreeInstance;
class Blackboard;

class BehaviorNode {
public:
    virtual ~BehaviorNode() = default;

    BehaviorStatus Tick() {
        status_ = DoTick();
        return status_;
    }
    void Halt() {
        if (status_ == BehaviorStatus::Running) OnHalt();
        status_ = BehaviorStatus::Idle;
    }
    BehaviorStatus status() const { return status_; }

    /// Once, when the instance is built, in the order of the file.
    virtual void Awake() {}
    /// When the tree is reset (after it has been halted).
    virtual void ResetNode() {}

    const BehaviorNodeDef& def() const { return *def_; }
    const std::string& typeName() const { return def_->type->name; }
    BehaviorTreeInstance& tree() const { return *tree_; }
    int ChildCount() const { return int(children_.size()); }
    BehaviorNode& Child(int i) const { return *children_[size_t(i)]; }

    /// The value of an input port (a literal or its variable's current value). A port the type
    /// did not declare reads as zero and is logged once.
    template <class T>
    T GetInput(std::string_view port) const {
        const PortBinding* b = Find(port, BehaviorValueTraits<T>::Type());
        if (!b) return T{};
        return BehaviorValueTraits<T>::Unwrap(ValueOf(*b));
    }
    /// Writes an output port's variable; nothing when the port is left unbound.
    template <class T>
    void SetOutput(std::string_view port, const T& value) {
        const PortBinding* b = Find(port, BehaviorValueTraits<T>::Type());
        if (!b || b->variable < 0) return;
        BehaviorValueTraits<T>::Assign(Slot(b->variable), value);
    }
    /// True when the file (or a default) binds the port.
    bool HasPort(std::string_view port) const;

protected:
    virtual BehaviorStatus DoTick() = 0;
    /// Stops a running node: halt running children, run end hooks, forget progress.
    virtual void OnHalt() {}

    void HaltChildren(int from = 0) {
        for (size_t i = size_t(from); i < children_.size(); ++i) children_[i]->Halt();
    }

private:
    friend class BehaviorTreeInstance;
    const PortBinding* Find(std::string_view port, const ValueType& type) const;
    const BehaviorValue& ValueOf(const PortBinding& b) const;
    BehaviorValue& Slot(int variable) const;

    BehaviorTreeInstance* tree_ = nullptr;
    const BehaviorNodeDef* def_ = nullptr;
    std::vector<BehaviorNode*> children_;
    BehaviorStatus status_ = BehaviorStatus::Idle;
    mutable bool portErrorLogged_ = false;
};

}  // namespace ff
