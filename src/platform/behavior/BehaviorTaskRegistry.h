#pragma once
/// Every node type a tree file may name, by name: the built-in composites, decorators and the
/// Wait action, and the game's tasks, which each module registers at start-up:
///
///     auto& tasks = engine.Service<BehaviorTaskRegistry>();
///     tasks.Add<MyDetectPlayer>("MyDetectPlayer");
///
/// A task class derives from BehaviorTask and may declare ports with a static
/// `DeclarePorts(BehaviorPorts&)`. The registry owns the types; parsed assets borrow them, so
/// it lives as long as the engine. A name registered twice keeps its first type (logged).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/behavior/BehaviorNodeType.h"
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Engine.h"

namespace ff {

class BehaviorTaskRegistry : public EngineService {
public:
    explicit BehaviorTaskRegistry(Engine& engine);
    BehaviorTaskRegistry();

    /// A leaf task type.
    template <class T>
    const BehaviorNodeType* Add(std::string name) {
        static_assert(std::is_base_of_v<BehaviorTask, T>, "a task derives from BehaviorTask");
        return AddNode<T>(std::move(name), NodeKind::Leaf);
    }
    /// A leaf task type made by `make` (a task that needs something handed to it).
    template <class T>
    const BehaviorNodeType* Add(std::string name, std::function<std::unique_ptr<T>()> make) {
        static_assert(std::is_base_of_v<BehaviorTask, T>, "a task derives from BehaviorTask");
        auto type = std::make_unique<BehaviorNodeType>();
        type->name = std::move(name);
        type->kind = NodeKind::Leaf;
        if constexpr (requires(BehaviorPorts& p) { T::DeclarePorts(p); }) T::DeclarePorts(type->ports);
        type->create = [make = std::move(make)]() -> std::unique_ptr<BehaviorNode> { return make(); };
        return Insert(std::move(type));
    }
    /// A node with one child (Decorator) or several (Control).
    template <class T>
    const BehaviorNodeType* AddNode(std::string name, NodeKind kind) {
        static_assert(std::is_base_of_v<BehaviorNode, T> && std::is_default_constructible_v<T>);
        auto type = std::make_unique<BehaviorNodeType>();
        type->name = std::move(name);
        type->kind = kind;
        if constexpr (requires(BehaviorPorts& p) { T::DeclarePorts(p); }) T::DeclarePorts(type->ports);
        type->create = [] { return std::unique_ptr<BehaviorNode>(new T()); };
        return Insert(std::move(type));
    }

    const BehaviorNodeType* Find(std::string_view name) const;

private:
    const BehaviorNodeType* Insert(std::unique_ptr<BehaviorNodeType> type);
    void AddBuiltIns();
    std::map<std::string, std::unique_ptr<BehaviorNodeType>, std::less<>> types_;
};

}  // namespace ff
