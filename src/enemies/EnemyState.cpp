/*
 * Puts an enemy to sleep and wakes it by distance, then settles its body once its health runs out,
 * all through one state machine. Awake resolves the component names before it enters Invisible,
 * because that state's enter handler walks the resolved list. From then on Update drives the
 * current state's handler, which tests death first and distance second. Death has no update
 * handler, and nothing here leaves it.
 */
#include "enemies/EnemyState.h"

#include "combat/MyHealth.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingGroup.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void EnemyState::Awake() {
    if (!myHealth) myHealth = GetComponent<MyHealth>();
    ResolveBehaviours();
    fsm_.Configure(EnemyStates::Invisible)
        .Enter([this] { Invisible_Enter(); })
        .Update([this] { Invisible_Update(); });
    fsm_.Configure(EnemyStates::Visible).Enter([this] { Visible_Enter(); }).Update([this] { Visible_Update(); });
    fsm_.Configure(EnemyStates::Death).EnterRoutine([this] { return Death_Enter(); });
    fsm_.ChangeState(EnemyStates::Invisible);
}

void EnemyState::ResolveBehaviours() {
    behaviours.clear();
    const ComponentRegistry& registry = engine().Service<ComponentRegistry>();
    for (const std::string& entry : behavioursToDisable) {
        // The last colon splits the entry: "Body/Gun:Weapon" gives path "Body/Gun" and type
        // "Weapon", while plain "Weapon" has an empty path and is sought on this entity.
        size_t colon = entry.rfind(':');
        std::string path = colon == std::string::npos ? std::string() : entry.substr(0, colon);
        std::string type = colon == std::string::npos ? entry : entry.substr(colon + 1);
        Entity* owner = path.empty() ? entity() : entity()->Find(path);
        Component* found = nullptr;
        if (owner)
            for (const auto& c : owner->components())
                if (const TypeInfo* info = registry.TypeOf(*c); info && info->name == type) {
                    found = c.get();
                    break;
                }
        if (found) {
            behaviours.emplace_back(found);
        } else {
            Log::Error("EnemyState on \"" + entity()->name() + "\": behavioursToDisable entry \"" + entry +
                       "\" names no component" + (owner ? "" : " (no entity \"" + path + "\")") + "; it is skipped");
        }
    }
}

// An enemy without a health component never counts as dead, so it just alternates between sleeping
// and waking.
bool EnemyState::Dead() const {
    const MyHealth* h = myHealth.get();
    return h && h->currentHealth <= 0;
}

bool EnemyState::FarFromPlayer() {
    Entity* p = player.get();
    // The lookup call answers near without measuring and leaves `distanceToPlayer` as it was.
    // While no tagged player exists, each call searches again and the enemy stays awake.
    if (!p) {
        player = scene()->FindWithTag("Player");
        return false;
    }
    distanceToPlayer = Vec2::Distance(position_.Of(*entity()), p->position());
    return distanceToPlayer > farDistance;
}

void EnemyState::Update() { fsm_.Update(); }

void EnemyState::Invisible_Enter() {
    for (auto& b : behaviours)
        if (Component* c = b.get()) c->SetEnabled(false);
    for (auto& e : goToDeactive)
        if (Entity* x = e.get()) x->SetActive(false);
}

void EnemyState::Visible_Enter() {
    for (auto& b : behaviours)
        if (Component* c = b.get()) c->SetEnabled(true);
    for (auto& e : goToDeactive)
        if (Entity* x = e.get()) x->SetActive(true);
}

void EnemyState::Invisible_Update() {
    // Testing death before distance sends an enemy killed asleep straight to Death, without
    // Visible_Enter switching its components back on first.
    if (Dead()) {
        fsm_.ChangeState(EnemyStates::Death);
        return;
    }
    if (!FarFromPlayer()) fsm_.ChangeState(EnemyStates::Visible);
}

void EnemyState::Visible_Update() {
    if (Dead()) {
        fsm_.ChangeState(EnemyStates::Death);
        return;
    }
    if (FarFromPlayer()) fsm_.ChangeState(EnemyStates::Invisible);
}

Routine EnemyState::Death_Enter() {
    co_await WaitSeconds{kDeathSettleSeconds};
    // If this group is also listed in `behaviours`, the loop below has the last word: order 5
    // becomes 4 here, then 1.
    if (SortingGroup* g = sortingGroup.get()) g->SetSortingOrder(g->sortingOrder() - 1);
    for (auto& b : behaviours) {
        Component* c = b.get();
        if (!c) continue;
        if (auto* group = dynamic_cast<SortingGroup*>(c)) {
            // Bodies lie under the living; a group switched off in sleep keeps the body together.
            group->SetSortingLayerName(kBodyLayer);
            group->SetSortingOrder(1);
            group->SetEnabled(true);
        } else {
            c->SetEnabled(false);
        }
    }
    for (auto& e : goToDeactive)
        if (Entity* x = e.get()) x->SetActive(true);
}

}  // namespace ff
