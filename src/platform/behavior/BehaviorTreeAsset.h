#pragma once
/// A parsed and checked behaviour tree: the main tree of a file with its subtrees inlined, as a
/// flat list of nodes whose ports are already bound to literals or to variable slots. One asset
/// is shared by every enemy of a kind; each builds its own `BehaviorTreeInstance` from it.
/// Node types are borrowed from the task registry, which must outlive the asset.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behavior/BehaviorNodeType.h"
#include "platform/behavior/BehaviorValue.h"

namespace ff {

class BehaviorTaskRegistry;

/// One port of one node: a literal, or slot `variable` of the instance's blackboard.
struct PortBinding {
    const PortInfo* port = nullptr;
    int variable = -1;  // -1: the literal
    BehaviorValue literal;
};

struct BehaviorNodeDef {
    const BehaviorNodeType* type = nullptr;
    int line = 0;
    std::vector<PortBinding> ports;
    std::vector<int> children;  // indices into the asset's nodes
};

struct BehaviorVariableDef {
    std::string name;  // a subtree's own variables read "SubtreeID/name"
    ValueType type;
    BehaviorValue initial;
};

class BehaviorTreeAsset {
public:
    /// Parses and checks a tree file. Null when refused; the reason is logged as one line that
    /// names `file`, the line and the offending name.
    static std::shared_ptr<const BehaviorTreeAsset> Parse(std::string_view xml, const std::string& file,
                                                          const BehaviorTaskRegistry& registry);

    /// Deepest nesting of subtrees a file may use.
    static constexpr int kMaxSubtreeDepth = 16;
    /// Most nodes one tree may flatten into.
    static constexpr int kMaxNodes = 4096;

    const std::string& file() const { return file_; }
    const std::string& mainTree() const { return mainTree_; }
    const std::vector<BehaviorNodeDef>& nodes() const { return nodes_; }
    int root() const { return 0; }
    const std::vector<BehaviorVariableDef>& variables() const { return variables_; }
    /// Slots of the main tree's own variables by name (the ones code sets by name).
    const std::map<std::string, int, std::less<>>& mainVariables() const { return mainVariables_; }

private:
    friend class BehaviorTreeParser;
    std::string file_;
    std::string mainTree_;
    std::vector<BehaviorNodeDef> nodes_;
    std::vector<BehaviorVariableDef> variables_;
    std::map<std::string, int, std::less<>> mainVariables_;
};

}  // namespace ff
