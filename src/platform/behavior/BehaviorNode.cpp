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
    // Tasks name their ports with literals, so the name's address leads to the binding found
    // for it before. The name is still compared: another string at that address only misses.
    // A node binds each name once (a type declares a name once, a file gives an attribute
    // once), so a binding found that way is the one the scan would find.
    const std::vector<PortBinding>& ports = def_->ports;
    for (const RememberedPort& r : remembered_)
        if (r.name == port.data() && r.name) {
            const PortBinding& b = ports[r.index];
            if (b.port->name == port && b.port->type == type) return &b;
            break;
        }
    for (size_t i = 0; i < ports.size(); ++i) {
        const PortBinding& b = ports[i];
        if (b.port->name != port) continue;
        remembered_[nextRemembered_] = {port.data(), uint32_t(i)};
        nextRemembered_ = (nextRemembered_ + 1) % kRememberedPorts;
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
