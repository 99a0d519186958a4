/*
 * Takes a snapshot of an entity tree and writes it back later. Record walks the tree from the root
 * down and fills three flat lists, for entities, sprite renderers and animators. Restore goes
 * through those lists without walking the tree again, so children added after Record are left as
 * they are, and anything destroyed since is skipped.
 */
#include "platform/character/PooledEffect.h"

#include "platform/core/Entity.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

bool PooledEffect::Holds(const Entity& e) { return e.GetComponentInParent<PooledEffect>() != nullptr; }

void PooledEffect::RecordNode(Entity& e) {
    nodes_.push_back({&e, e.activeSelf(), e.localPosition(), e.localRotation(), e.localScale()});
    for (auto& c : e.components()) {
        if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()))
            pictures_.push_back({r, r->sprite, r->color, r->flipX, r->flipY, r->enabled()});
        else if (auto* a = dynamic_cast<Animator*>(c.get()))
            animators_.emplace_back(a);
    }
    for (int i = 0; i < e.ChildCount(); ++i) RecordNode(*e.Child(i));
}

void PooledEffect::Record() {
    // Emptied first, so that a second Record replaces the snapshot instead of adding to it.
    nodes_.clear();
    pictures_.clear();
    animators_.clear();
    RecordNode(*entity());
}

void PooledEffect::Restore() {
    ++uses_;
    Entity* root = entity();
    for (const Node& n : nodes_) {
        Entity* e = n.entity.get();
        if (!e) continue;
        // The root's active flag is left alone as well as its position: SpawnPools places the
        // clone and switches it on after Restore.
        if (e != root) {
            e->SetActive(n.active);
            e->SetLocalPosition(n.position);
        }
        e->SetLocalRotation(n.rotation);
        e->SetLocalScale(n.scale);
    }
    for (const Picture& p : pictures_)
        if (SpriteRenderer* r = p.renderer.get()) {
            r->sprite = p.sprite;
            r->color = p.color;
            r->flipX = p.flipX;
            r->flipY = p.flipY;
            r->SetEnabled(p.enabled);
        }
    // After the pictures: an animator shows its first frame on its renderer.
    for (const auto& ref : animators_)
        if (Animator* a = ref.get()) a->Rebind();
}

}  // namespace ff
