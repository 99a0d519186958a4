/*
 * Passes death, touch and being shown again on to an animator on the entity or its children. Awake
 * hooks Die to the Health component, and died carries the death over to later OnEnable calls.
 */
#include "world/TreeAction.h"

#include "platform/character/Health.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/render/Animator.h"

namespace ff {

namespace {
Animator* AnimatorOf(Entity& e) { return e.GetComponentInChildren<Animator>(true); }
}  // namespace

void TreeAction::Awake() {
    if (auto* health = GetComponent<Health>()) health->OnDeath(this, [this] { Die(); });
}

void TreeAction::OnEnable() {
    if (died)
        if (Animator* a = AnimatorOf(*entity())) a->SetBool("DieOver", true);
}

void TreeAction::Die() {
    // Keeps a second call from setting "Die" again, also when died was already true in the
    // template.
    if (died) return;
    died = true;
    if (Animator* a = AnimatorOf(*entity())) a->SetBool("Die", true);
}

void TreeAction::Touched(const Entity* by) {
    // Trigger and solid contacts both end here.
    if (!by || !(by->CompareTag("Player") || by->CompareTag("Enemy"))) return;
    if (Animator* a = AnimatorOf(*entity())) a->SetTrigger("Action");
}

void TreeAction::OnTriggerEnter2D(Collider2D& other) { Touched(other.entity()); }

void TreeAction::OnCollisionEnter2D(const Collision2D& collision) { Touched(collision.entity); }

}  // namespace ff
