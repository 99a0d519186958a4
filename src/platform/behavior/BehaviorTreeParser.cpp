/*
 * Turns the XML text of a tree file into a flat, checked asset. `Parse` collects the trees by ID,
 * then `Flatten` walks the main one depth first, binding ports through `Bind` and variables
 * through `Resolve`, and `FlattenSubTree` splices a referenced tree in place with a variable scope
 * of its own. The asset being built, the literals awaiting a type and the stack of open trees are
 * members shared by these steps. An error is logged by `Fail` and travels up as false, -1 or null,
 * so that no partly built asset is returned.
 */
#include "platform/behavior/BehaviorTreeParser.h"

#include <tinyxml2.h>

#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/core/Log.h"

namespace ff {

using tinyxml2::XMLElement;

namespace {

// Counts elements only; comments and text between them do not count as children.
int ChildElementCount(const XMLElement& e) {
    int n = 0;
    for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) ++n;
    return n;
}

// "{hp}" gives "hp", while "{}" gives true with an empty name, which the callers refuse. Spaces
// inside the braces are kept as part of the name.
bool IsVariableText(std::string_view text, std::string& name) {
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    name = std::string(text.substr(1, text.size() - 2));
    return true;
}

const char* KindName(NodeKind k) {
    switch (k) {
        case NodeKind::Leaf: return "a leaf";
        case NodeKind::Decorator: return "a decorator";
        case NodeKind::Control: return "a control node";
    }
    return "?";
}

}  // namespace

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeAsset::Parse(std::string_view xml, const std::string& file,
                                                                  const BehaviorTaskRegistry& registry) {
    // A parser serves one file: its members hold the state of a single parse.
    return BehaviorTreeParser(file, registry).Parse(xml);
}

BehaviorTreeParser::BehaviorTreeParser(std::string file, const BehaviorTaskRegistry& registry)
    : file_(std::move(file)), registry_(registry) {}

// Logs only the first error of a parse. It returns false so that a bool method can end with
// `return Fail(...)`; the others return their own failure value.
bool BehaviorTreeParser::Fail(int line, const std::string& message) {
    if (!failed_) Log::Error(file_ + ":" + std::to_string(line) + ": " + message + "; the tree is not loaded");
    failed_ = true;
    return false;
}

std::shared_ptr<const BehaviorTreeAsset> BehaviorTreeParser::Parse(std::string_view xml) {
    // Must live until the parse ends, because `trees_` keeps pointers to its elements.
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        Fail(doc.ErrorLineNum(), std::string("the XML does not parse: ") + doc.ErrorStr());
        return nullptr;
    }
    const XMLElement* root = doc.RootElement();
    if (!root) {
        Fail(1, "no <root> element");
        return nullptr;
    }
    if (std::string_view(root->Name()) != "root") {
        Fail(root->GetLineNum(), std::string("the top element is <") + root->Name() + ">, not <root>");
        return nullptr;
    }
    // A file without the attribute is accepted; only a different value is refused.
    if (const char* format = root->Attribute("BTCPP_format"); format && std::string_view(format) != "4") {
        Fail(root->GetLineNum(), std::string("BTCPP_format \"") + format + "\" is not supported (only 4)");
        return nullptr;
    }
    for (const XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string_view name = e->Name();
        if (name == "TreeNodesModel") continue;  // the editors' palette: nothing to run
        if (name != "BehaviorTree") {
            Fail(e->GetLineNum(), "unexpected element <" + std::string(name) + "> in <root>");
            return nullptr;
        }
        const char* id = e->Attribute("ID");
        if (!id || !*id) {
            Fail(e->GetLineNum(), "<BehaviorTree> without an ID");
            return nullptr;
        }
        if (trees_.count(id)) {
            Fail(e->GetLineNum(), "BehaviorTree \"" + std::string(id) + "\" is defined twice");
            return nullptr;
        }
        // Later steps take `FirstChildElement()` of a tree without a null check and rely on this.
        if (ChildElementCount(*e) != 1) {
            Fail(e->GetLineNum(), "BehaviorTree \"" + std::string(id) + "\" must hold exactly one root node");
            return nullptr;
        }
        trees_[id] = e;
    }
    // A named main tree wins. Without a name, or with an empty one, the file must hold exactly one
    // tree, since nothing else would say which to run.
    std::string main;
    if (const char* m = root->Attribute("main_tree_to_execute")) main = m;
    if (main.empty()) {
        if (trees_.size() != 1) {
            Fail(root->GetLineNum(), trees_.empty() ? "no BehaviorTree in the file"
                                                    : "several BehaviorTrees and no main_tree_to_execute");
            return nullptr;
        }
        main = trees_.begin()->first;
    }
    auto it = trees_.find(main);
    if (it == trees_.end()) {
        Fail(root->GetLineNum(), "main_tree_to_execute \"" + main + "\" names no BehaviorTree");
        return nullptr;
    }

    asset_ = std::make_shared<BehaviorTreeAsset>();
    asset_->file_ = file_;
    asset_->mainTree_ = main;
    Scope scope;
    // The main tree counts as open, so a subtree that refers back to it is caught as a cycle.
    stack_.push_back(main);
    inlined_.insert(main);
    // The list is empty here, so the main tree's root node gets index 0, the one `root()` returns.
    if (Flatten(*it->second->FirstChildElement(), scope) < 0) return nullptr;
    stack_.pop_back();
    if (!CheckUnusedTrees()) return nullptr;
    // A literal handed to a subtree that no port reads stays the text it was.
    for (auto& [slot, literal] : pending_) {
        // What is left in `pending_` belongs to the main tree, because `CheckUnusedTrees` has put
        // its entries back.
        auto& v = asset_->variables_[size_t(slot)];
        v.type = {ValueKind::String, typeid(void)};
        v.initial = literal.text;
    }
    return asset_;
}

bool BehaviorTreeParser::CheckUnusedTrees() {
    // Trees the main tree never runs are still checked, so a mistake in them is found at load
    // and not the day someone starts using them.
    auto main = std::move(asset_);
    auto pending = std::move(pending_);
    auto typedAt = std::move(typedAt_);
    bool ok = true;
    for (auto& [id, element] : trees_) {
        // `Flatten` marks each subtree it inlines, so a tree already reached through another one
        // is not started again from here.
        if (inlined_.count(id)) continue;
        // Each tree is flattened into a scratch asset, which is then dropped. The node limit
        // therefore applies to each tree separately.
        asset_ = std::make_shared<BehaviorTreeAsset>();
        pending_.clear();
        typedAt_.clear();
        Scope scope;
        stack_ = {id};
        inlined_.insert(id);
        if (Flatten(*element->FirstChildElement(), scope) < 0) {
            ok = false;
            break;
        }
    }
    asset_ = std::move(main);
    pending_ = std::move(pending);
    typedAt_ = std::move(typedAt);
    return ok;
}

// Appends a variable holding its type's default and returns its index. `typedAt_` grows in step
// with the asset's variables, so one slot number serves both. Only a scope without a parent
// publishes its names in `mainVariables_`, which keeps subtree variables out of reach of lookups
// by plain name.
int BehaviorTreeParser::NewSlot(Scope& scope, const std::string& name, const ValueType& type) {
    int slot = int(asset_->variables_.size());
    asset_->variables_.push_back({scope.prefix + name, type, type.Default()});
    typedAt_.push_back(0);
    scope.slots[name] = slot;
    if (!scope.parent) asset_->mainVariables_[name] = slot;
    return slot;
}

// Finds or creates the slot for a name, or returns -1 after logging. The order matters: an
// explicit remap comes first, then autoremap, then the scope's own slots. The first port to use a
// new name creates the variable and fixes its type, and later ports must agree.
int BehaviorTreeParser::Resolve(Scope& scope, const std::string& name, const ValueType& type, int line,
                                const std::string& user) {
    // With target="{enemy}" on a SubTree, {target} inside it becomes {enemy} in the calling scope.
    // That scope may remap it again, so a name can climb several levels.
    if (auto r = scope.remap.find(name); r != scope.remap.end())
        return Resolve(*scope.parent, r->second, type, line, user);
    // A literal given on the SubTree already has a slot here, so it wins over the outer variable
    // of the same name.
    if (scope.autoremap && scope.parent && !scope.slots.count(name))
        return Resolve(*scope.parent, name, type, line, user);
    auto found = scope.slots.find(name);
    if (found == scope.slots.end()) {
        int slot = NewSlot(scope, name, type);
        typedAt_[size_t(slot)] = line;
        return slot;
    }
    int slot = found->second;
    auto& var = asset_->variables_[size_t(slot)];
    if (var.type.kind == ValueKind::None) {
        // A SubTree gave this variable a literal; the first port that reads it fixes the type.
        const PendingLiteral& literal = pending_[slot];
        std::string error;
        auto value = ParseLiteral(literal.text, type, error);
        if (!value) {
            // Reported at the SubTree's line, where the text was written; the port that reads it
            // is named in the message.
            Fail(literal.line, "variable \"" + name + "\" passed to a SubTree is read as " + type.Name() + " by " +
                                   user + " (line " + std::to_string(line) + "): " + error);
            return -1;
        }
        var.type = type;
        var.initial = std::move(*value);
        typedAt_[size_t(slot)] = line;
        // Must come after the last use of `literal`, which refers into this entry. Once it is
        // gone, the closing loop of `Parse` no longer turns the variable into a string.
        pending_.erase(slot);
        return slot;
    }
    if (!(var.type == type)) {
        Fail(line, user + " is " + type.Name() + " but variable {" + name + "} is " + var.type.Name() + " (line " +
                       std::to_string(typedAt_[size_t(slot)]) + ")");
        return -1;
    }
    return slot;
}

// Binds the text of one attribute, trying a {variable} first, then the port's value names, then a
// literal of the port's type. The binding keeps a pointer to `port`, which belongs to the
// registry's type.
bool BehaviorTreeParser::Bind(BehaviorNodeDef& def, const PortInfo& port, std::string_view text, Scope& scope,
                              int line) {
    const std::string user = "port \"" + port.name + "\" of " + def.type->name;
    std::string variable;
    if (IsVariableText(text, variable)) {
        // "{=}" is short for the variable named like the port: radius="{=}" means
        // radius="{radius}".
        if (variable == "=") variable = port.name;
        if (variable.empty()) return Fail(line, user + " names an empty variable {}");
        int slot = Resolve(scope, variable, port.type, line, user);
        if (slot < 0) return false;
        def.ports.push_back({&port, slot, {}});
        return true;
    }
    if (port.direction != PortDirection::Input)
        return Fail(line, user + " is an output and needs a {variable}, not \"" + std::string(text) + "\"");
    // A listed name is stored as its int: with names greater 0, less 1 and equal 2, the text
    // "less" binds 1. Text that matches no name still goes on to `ParseLiteral`.
    for (const auto& [valueName, value] : port.names)
        if (valueName == text) {
            def.ports.push_back({&port, -1, BehaviorValue(value)});
            return true;
        }
    std::string error;
    auto value = ParseLiteral(text, port.type, error);
    if (!value) {
        // For a port with names, the list of accepted ones replaces the literal parser's message.
        if (!port.names.empty()) {
            error = "\"" + std::string(text) + "\" is not one of";
            for (size_t i = 0; i < port.names.size(); ++i) error += (i ? ", " : " ") + port.names[i].first;
        }
        return Fail(line, user + ": " + error);
    }
    def.ports.push_back({&port, -1, std::move(*value)});
    return true;
}

// Appends the element and everything below it to the asset and returns the element's index, or -1
// after logging. A parent comes before its children: a Sequence holding a Wait and an Inverter
// around another Wait becomes nodes 0, 1, 2 and 3, where node 0 has children 1 and 2 and node 2
// has child 3.
int BehaviorTreeParser::Flatten(const XMLElement& element, Scope& scope) {
    const int line = element.GetLineNum();
    // Checked before adding, so node 4096 still fits and the next one is refused.
    if (int(asset_->nodes_.size()) >= BehaviorTreeAsset::kMaxNodes) {
        Fail(line, "the tree has more than " + std::to_string(BehaviorTreeAsset::kMaxNodes) + " nodes");
        return -1;
    }
    std::string typeName = element.Name();
    // `<Action ID="Wait"/>` is the long form of `<Wait/>`; from here on both follow the same path.
    const bool generic = typeName == "Action" || typeName == "Condition" || typeName == "Control" ||
                         typeName == "Decorator";
    if (generic) {
        const char* id = element.Attribute("ID");
        if (!id || !*id) {
            Fail(line, "<" + typeName + "> without an ID");
            return -1;
        }
        typeName = id;
    }
    // Handled before the registry lookup because a SubTree is not a node type and adds no node of
    // its own.
    if (typeName == "SubTree") return FlattenSubTree(element, scope);
    const BehaviorNodeType* type = registry_.Find(typeName);
    if (!type) {
        Fail(line, "unknown node \"" + typeName + "\"");
        return -1;
    }
    const int children = ChildElementCount(element);
    if ((type->kind == NodeKind::Leaf && children != 0) || (type->kind == NodeKind::Decorator && children != 1) ||
        (type->kind == NodeKind::Control && children == 0)) {
        Fail(line, "\"" + typeName + "\" is " + KindName(type->kind) + " but has " + std::to_string(children) +
                       " child nodes");
        return -1;
    }

    const int index = int(asset_->nodes_.size());
    // Reserves the index before the children take theirs. The real definition is built in the
    // local `def`, because flattening children can grow the vector and would invalidate a
    // reference into it.
    asset_->nodes_.push_back({type, line, {}, {}});
    BehaviorNodeDef def{type, line, {}, {}};
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        std::string_view name = a->Name();
        // ID is skipped only in the long form, where it names the type; in the short form it is
        // looked up as a port like any other attribute.
        if (name == "name" || name == "_description" || (generic && name == "ID")) continue;
        if (name.front() == '_') {
            // The scripted pre- and post-conditions of the format (_skipIf, _while...) are not ours.
            Fail(line, "attribute \"" + std::string(name) + "\" on \"" + typeName + "\" is not supported");
            return -1;
        }
        const PortInfo* port = type->ports.Find(name);
        if (!port) {
            Fail(line, "unknown port \"" + std::string(name) + "\" on \"" + typeName + "\"");
            return -1;
        }
        if (!Bind(def, *port, a->Value(), scope, line)) return -1;
    }
    // Fills in the ports the element does not mention. A default value goes before a default
    // variable, and an optional port with neither gets no binding at all.
    for (const PortInfo& port : type->ports.list()) {
        if (element.Attribute(port.name.c_str())) continue;
        if (port.defaultValue) {
            def.ports.push_back({&port, -1, *port.defaultValue});
        } else if (!port.defaultVariable.empty()) {
            // The default variable follows the same scope rules as one written in the file, so
            // inside a subtree it is the subtree's own unless it is remapped.
            int slot = Resolve(scope, port.defaultVariable, port.type, line, "port \"" + port.name + "\" of " + typeName);
            if (slot < 0) return -1;
            def.ports.push_back({&port, slot, {}});
        } else if (!port.optional) {
            Fail(line, "\"" + typeName + "\" misses its required port \"" + port.name + "\"");
            return -1;
        }
    }
    for (const XMLElement* c = element.FirstChildElement(); c; c = c->NextSiblingElement()) {
        int child = Flatten(*c, scope);
        if (child < 0) return -1;
        def.children.push_back(child);
    }
    asset_->nodes_[size_t(index)] = std::move(def);
    return index;
}

// Inlines the referenced tree and returns the index of that tree's root node, which the caller
// links as its child directly. Each use is flattened afresh, so two uses of one tree share neither
// nodes nor local variables.
int BehaviorTreeParser::FlattenSubTree(const XMLElement& element, Scope& scope) {
    const int line = element.GetLineNum();
    const char* idText = element.Attribute("ID");
    if (!idText || !*idText) {
        Fail(line, "<SubTree> without an ID");
        return -1;
    }
    const std::string id = idText;
    auto tree = trees_.find(id);
    if (tree == trees_.end()) {
        Fail(line, "SubTree \"" + id + "\" names no BehaviorTree");
        return -1;
    }
    // Without this check a tree that reaches itself would recurse until the depth limit, and the
    // message would not show the chain.
    for (const std::string& open : stack_)
        if (open == id) {
            std::string chain;
            for (const std::string& s : stack_) chain += s + " -> ";
            Fail(line, "SubTree cycle: " + chain + id);
            return -1;
        }
    // The stack includes the starting tree, so its size equals the depth this subtree would have:
    // the 16th level passes and the 17th is refused.
    if (int(stack_.size()) > BehaviorTreeAsset::kMaxSubtreeDepth) {
        Fail(line, "SubTree \"" + id + "\" is nested deeper than " + std::to_string(BehaviorTreeAsset::kMaxSubtreeDepth));
        return -1;
    }
    if (ChildElementCount(element) != 0) {
        Fail(line, "SubTree \"" + id + "\" cannot hold child nodes");
        return -1;
    }

    Scope inner;
    inner.parent = &scope;
    // The running number tells uses of the same tree apart: the third subtree use in a parse, with
    // ID "Attack" and placed in the main tree, names its variable hp "Attack#3/hp".
    inner.prefix = scope.prefix + id + "#" + std::to_string(++subtreeUses_) + "/";
    for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        std::string name = a->Name();
        std::string_view value = a->Value();
        if (name == "ID" || name == "name") continue;
        if (name == "_autoremap") {
            std::string error;
            auto flag = ParseLiteral(value, {ValueKind::Bool, typeid(void)}, error);
            if (!flag) {
                Fail(line, "_autoremap of SubTree \"" + id + "\": " + error);
                return -1;
            }
            inner.autoremap = std::get<bool>(*flag);
            continue;
        }
        if (!name.empty() && name[0] == '_') {
            Fail(line, "attribute \"" + name + "\" of SubTree \"" + id + "\" is not supported");
            return -1;
        }
        std::string variable;
        if (IsVariableText(value, variable)) {
            if (variable == "=") variable = name;
            if (variable.empty()) {
                Fail(line, "port \"" + name + "\" of SubTree \"" + id + "\" names an empty variable {}");
                return -1;
            }
            // Only the outer name is noted. The slot is looked up when a port inside reads it,
            // because the type is not known before then.
            inner.remap[name] = variable;
        } else {
            // The slot starts without a type and the text waits in `pending_`, until the first
            // port that reads the variable decides how to parse it.
            int slot = NewSlot(inner, name, {});
            pending_[slot] = {std::string(value), line};
        }
    }
    // Open only while its nodes are flattened, so using the same tree twice side by side is no
    // cycle. The mark in `inlined_` stays, which spares the tree a separate check later.
    stack_.push_back(id);
    inlined_.insert(id);
    int index = Flatten(*tree->second->FirstChildElement(), inner);
    stack_.pop_back();
    return index;
}

}  // namespace ff
