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

const PortBinding* BehaviorNode::Find(std::string_view port, const ValueType& type) const {
    // A task reads its ports in the same order every tick, so the one after the last found is
    // tried first. A node binds each port name once (a type declares a name once, a file gives
    // an attribute once), so a match there is the one the scan would find.
    const std::vector<PortBinding>& ports = def_->ports;
    if (nextPort_ < ports.size() && ports[nextPort_].port->name == port && ports[nextPort_].port->type == type) {
        const PortBinding& b = ports[nextPort_];
        nextPort_ = nextPort_ + 1 == ports.size() ? 0 : nextPort_ + 1;
        return &b;
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        const PortBinding& b = ports[i];
        if (b.port->name != port) continue;
        nextPort_ = i + 1 == ports.size() ? 0 : uint32_t(i + 1);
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
    return b.variable >= 0 ? tree_->blackboard().ValueOf(b.variable) : b.literal;
}

BehaviorValue& BehaviorNode::Slot(int variable) const { return tree_->blackboard().ValueOf(variable); }

}  // namespace ff
