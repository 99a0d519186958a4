#pragma once
/// A kind of node a tree file may name: a leaf task, a decorator (one child) or a control node
/// (one or more children), its ports, and how to make one. The task registry owns them.
#include <functional>
#include <memory>
#include <string>

#include "platform/behavior/BehaviorPorts.h"

namespace ff {

class BehaviorNode;

enum class NodeKind { Leaf, Decorator, Control };

struct BehaviorNodeType {
    std::string name;
    NodeKind kind = NodeKind::Leaf;
    BehaviorPorts ports;
    std::function<std::unique_ptr<BehaviorNode>()> create;
};

}  // namespace ff
