/*
 * Keeps the table of node types that the tree parser looks names up in. Both constructors fill in
 * the built-in nodes before a caller can add any, so when a game task reuses a built-in name the
 * built-in stays. Additions pass through `Insert`, which takes ownership and hands back a pointer
 * that callers may keep, and `Find` reads the same table.
 */
#include "platform/behavior/BehaviorTaskRegistry.h"

#include "platform/behavior/AlwaysFailureAction.h"
#include "platform/behavior/AlwaysSuccessAction.h"
#include "platform/behavior/DelayNode.h"
#include "platform/behavior/FallbackNode.h"
#include "platform/behavior/ForceFailureNode.h"
#include "platform/behavior/ForceSuccessNode.h"
#include "platform/behavior/InverterNode.h"
#include "platform/behavior/ParallelNode.h"
#include "platform/behavior/ReactiveFallbackNode.h"
#include "platform/behavior/ReactiveSequenceNode.h"
#include "platform/behavior/RepeatNode.h"
#include "platform/behavior/RetryUntilSuccessfulNode.h"
#include "platform/behavior/SequenceNode.h"
#include "platform/behavior/TimeoutNode.h"
#include "platform/behavior/WaitAction.h"
#include "platform/core/Log.h"

namespace ff {

BehaviorTaskRegistry::BehaviorTaskRegistry(Engine&) { AddBuiltIns(); }
BehaviorTaskRegistry::BehaviorTaskRegistry() { AddBuiltIns(); }

void BehaviorTaskRegistry::AddBuiltIns() {
    AddNode<SequenceNode>("Sequence", NodeKind::Control);
    AddNode<FallbackNode>("Fallback", NodeKind::Control);
    AddNode<ParallelNode>("Parallel", NodeKind::Control);
    AddNode<ReactiveSequenceNode>("ReactiveSequence", NodeKind::Control);
    AddNode<ReactiveFallbackNode>("ReactiveFallback", NodeKind::Control);
    AddNode<InverterNode>("Inverter", NodeKind::Decorator);
    AddNode<RepeatNode>("Repeat", NodeKind::Decorator);
    AddNode<RetryUntilSuccessfulNode>("RetryUntilSuccessful", NodeKind::Decorator);
    AddNode<ForceSuccessNode>("ForceSuccess", NodeKind::Decorator);
    AddNode<ForceFailureNode>("ForceFailure", NodeKind::Decorator);
    AddNode<TimeoutNode>("Timeout", NodeKind::Decorator);
    AddNode<DelayNode>("Delay", NodeKind::Decorator);
    Add<WaitAction>("Wait");
    // Both names make the same class, but each has its own BehaviorNodeType, so `Find` returns
    // different pointers for them.
    Add<WaitAction>("Sleep");  // the editors' name for a wait in msec
    Add<AlwaysSuccessAction>("AlwaysSuccess");
    Add<AlwaysFailureAction>("AlwaysFailure");
}

// On a duplicate the new type is destroyed on return and the caller gets the first one, so the
// result is not proof that its own type was stored.
const BehaviorNodeType* BehaviorTaskRegistry::Insert(std::unique_ptr<BehaviorNodeType> type) {
    auto it = types_.find(type->name);
    if (it != types_.end()) {
        Log::Error("behaviour node type \"" + type->name + "\" is registered twice; the first stays");
        return it->second.get();
    }
    // Taken before the move, which leaves `type` empty. The pointer stays good as the map grows
    // because the type lives on the heap.
    const BehaviorNodeType* out = type.get();
    types_.emplace(type->name, std::move(type));
    return out;
}

// Null for an unknown name. The map's `std::less<>` compares a string_view directly, without
// building a string.
const BehaviorNodeType* BehaviorTaskRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace ff
