#pragma once
/// Reads a tree file in the BehaviorTree.CPP v4 XML format into a checked, flat
/// `BehaviorTreeAsset`: picks the main tree, inlines subtrees with their port remapping, binds
/// every port, and gives every variable one type. The first problem refuses the whole file with
/// one error line "<file>:<line>: <what>, naming the node, port or variable".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/behavior/BehaviorTreeAsset.h"

namespace tinyxml2 {
class XMLElement;
}

namespace ff {

class BehaviorTaskRegistry;

class BehaviorTreeParser {
public:
    BehaviorTreeParser(std::string file, const BehaviorTaskRegistry& registry);
    std::shared_ptr<const BehaviorTreeAsset> Parse(std::string_view xml);

private:
    /// The variables one tree (the main one, or one use of a subtree) sees.
    struct Scope {
        Scope* parent = nullptr;
        std::string prefix;                         // "" for the main tree
        std::map<std::string, int> slots;           // own variables
        std::map<std::string, std::string> remap;   // own name -> parent's name
        bool autoremap = false;
    };
    struct PendingLiteral {
        std::string text;
        int line = 0;
    };

    bool Fail(int line, const std::string& message);
    int Flatten(const tinyxml2::XMLElement& element, Scope& scope);
    int FlattenSubTree(const tinyxml2::XMLElement& element, Scope& scope);
    bool Bind(BehaviorNodeDef& def, const PortInfo& port, std::string_view text, Scope& scope, int line);
    /// The slot `name` means in `scope`, typed `type`; -1 (logged) on a type clash.
    int Resolve(Scope& scope, const std::string& name, const ValueType& type, int line, const std::string& user);
    int NewSlot(Scope& scope, const std::string& name, const ValueType& type);
    /// Checks the trees that the main tree does not use; false (logged) on the first problem.
    bool CheckUnusedTrees();

    std::string file_;
    const BehaviorTaskRegistry& registry_;
    std::shared_ptr<BehaviorTreeAsset> asset_;
    std::map<std::string, const tinyxml2::XMLElement*> trees_;
    std::vector<std::string> stack_;          // subtree IDs being inlined
    std::set<std::string> inlined_;           // trees checked so far
    std::vector<int> typedAt_;                // per slot: the line that fixed its type
    std::map<int, PendingLiteral> pending_;   // untyped slots given a literal by a SubTree
    int subtreeUses_ = 0;
    bool failed_ = false;
};

}  // namespace ff
