/*
 * Resolves a node's ports for GetInput and SetOutput: Find picks the binding by name and type,
 * then ValueOf or Slot reaches the value behind it.
 */
#include "platform/behavior/BehaviorNode.h"

#include <string>

#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/core/Log.h"

namespace ff {

bool BehaviorNode::HasPort(std::string_view port) const {
    for (const auto& b : def_->ports)
        if (b.port->name == port) return true;
    return false;
}

// Null has three causes: a wrong type or an undeclared port, which are logged, and a declared but
// unbound port, which is silent. Both errors share one flag, so a node ticked repeatedly logs only
// its first.
const PortBinding* BehaviorNode::Find(std::string_view port, const ValueType& type) const {
    for (const auto& b : def_->ports) {
        if (b.port->name != port) continue;
        if (b.port->type == type) return &b;
        if (!portErrorLogged_) {
            portErrorLogged_ = true;
            Log::Error(tree_->asset().file() + ":" + std::to_string(def_->line) + ": " + typeName() +
                       " reads port \"" + std::string(port) + "\" as " + type.Name() + " but declares it " +
                       b.port->type.Name());
        }
        return nullptr;
    }
    const PortInfo* declared = def_->type->ports.Find(port);
    if (!declared && !portErrorLogged_) {
        portErrorLogged_ = true;
        Log::Error(tree_->asset().file() + ":" + std::to_string(def_->line) + ": " + typeName() +
                   " uses port \"" + std::string(port) + "\" that it does not declare");
    }
    return nullptr;
}

const BehaviorValue& BehaviorNode::ValueOf(const PortBinding& b) const {
    // A negative index marks a literal stored in the binding itself.
    return b.variable >= 0 ? tree_->blackboard().ValueOf(b.variable) : b.literal;
}

BehaviorValue& BehaviorNode::Slot(int variable) const { return tree_->blackboard().ValueOf(variable); }

}  // namespace ff
