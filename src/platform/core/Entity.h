#pragma once
/// An object of the scene: a name, a tag, a physics layer, an active flag, a transform in its
/// parent's space, child entities and components. An entity owns its children and its components;
/// the scene owns the root entities. Destroying is deferred to the end of the frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class Scene;

class Entity final : public Object {
public:
    ~Entity() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Scene* scene() const { return scene_; }

    // Activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    // Transform, local to the parent
    Vec2 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 p) { localPosition_ = p; Moved(); }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        turnKnown_ = false;
        Moved();
    }
    Vec2 localScale() const { return localScale_; }
    void SetLocalScale(Vec2 s) { localScale_ = s; Moved(); }

    // Transform in the world
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    void Translate(Vec2 worldDelta) { SetPosition(position() + worldDelta); }
    /// Bumped whenever this entity's own transform changes (not its parents').
    unsigned transformVersion() const { return transformVersion_; }
    /// Marks this entity and its ancestors as holding physics (a collider or a body) at or
    /// below them, so their moves count for the physics. The mark is kept once set: a stale
    /// mark costs one needless sync, a missing one a wrong query.
    void MarkPhysicsBelow();
    bool physicsBelow() const { return physicsBelow_; }
    /// A value that changes (to one no entity of the scene had before) whenever its children,
    /// their order or their own active flags, or its components change: equal values mean the
    /// same children, flags and components.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // Hierarchy
    Entity* parent() const { return parent_; }
    /// Moves the entity under `parent` (null: a root). With `keepWorld` its world pose stays.
    void SetParent(Entity* parent, bool keepWorld = true);
    int ChildCount() const { return int(children_.size()); }
    Entity* Child(int i) const { return children_[size_t(i)].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Finds a descendant by a path of child names, "A/B/C", active or not.
    Entity* Find(std::string_view path) const;
    /// First descendant (depth first, this entity included) with the name.
    Entity* FindDeep(std::string_view name, bool includeInactive = true);
    bool IsChildOf(const Entity* ancestor) const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// Attaches a component made elsewhere (the template registry makes them by name).
    /// Null, and the component dropped, when the entity is being destroyed.
    Component* Attach(std::unique_ptr<Component> c);

    /// The first component that is a T (a derived kind counts), not being destroyed. Answers
    /// are remembered per kind until a component is added, removed or marked for destruction.
    template <class T>
    T* GetComponent() const {
        const void* kind = KindKey<std::remove_cv_t<T>>();
        for (int i = 0; i < lookupCount_; ++i)
            if (lookups_[size_t(i)].kind == kind) return static_cast<T*>(lookups_[size_t(i)].found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) {
                found = t;
                break;
            }
        Remember(kind, const_cast<std::remove_cv_t<T>*>(found));
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same into `out` (emptied first), for callers that look every frame and keep the storage.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent_)
            if (auto* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    Entity(Scene* scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        // The remembered first answer tells an entity without one at a glance.
        if (GetComponent<T>())
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActivation(bool parentActive);
    /// Marks it and its ancestors as holding a tagged entity; such a change may alter a
    /// FindWithTag answer, so the scene forgets those it remembered.
    void MarkTaggedBelow();
    void TagsMayHaveChanged();
    /// One address per component kind, to key the lookups by.
    template <class T>
    static const void* KindKey() {
        static const char key = 0;
        return &key;
    }
    void Remember(const void* kind, void* found) const {
        LookupEntry& e = lookups_[size_t(lookupCount_ < kLookupSlots ? lookupCount_++ : lookupNext_++ % kLookupSlots)];
        e = {kind, found};
    }
    /// Called whenever the components or their destroying marks change.
    void ForgetLookups() const {
        lookupCount_ = 0;
        lookupNext_ = 0;
    }
    /// Bumps this entity's transform version and the scene's transform epoch (and its physics
    /// epoch when physics is at or below this entity).
    void Moved();
    /// A new hierarchyVersion from the scene's clock.
    void Restructured();
    /// cos and sin of localRotation_ as Vec2::Rotated turns by them (and of its negation, for
    /// the inverse), worked out on first use after SetLocalRotation, which forgets them.
    void KnowTurn() const;
    std::unique_ptr<Entity> Detach();
    void Adopt(std::unique_ptr<Entity> child, int index = -1);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    unsigned transformVersion_ = 0;
    uint64_t hierarchyVersion_ = 0;
    mutable float turnCos_ = 1, turnSin_ = 0, unturnCos_ = 1, unturnSin_ = 0;
    mutable bool turnKnown_ = false;
    // The world position of a child as last worked out, good while the scene's transform epoch
    // is the one it was worked out at (any entity's move bumps the epoch).
    mutable Vec2 worldPosition_;
    mutable uint64_t worldPositionEpoch_ = ~uint64_t(0);
    bool physicsBelow_ = false;
    bool taggedBelow_ = false;  // a tag was set at or below it (kept once set, like physicsBelow_)
    Entity* parent_ = nullptr;
    std::vector<std::unique_ptr<Entity>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Remembered GetComponent answers (null ones too); the oldest goes when all are taken.
    struct LookupEntry {
        const void* kind;
        void* found;
    };
    static constexpr int kLookupSlots = 12;
    mutable std::array<LookupEntry, kLookupSlots> lookups_{};
    mutable int lookupCount_ = 0;
    mutable unsigned lookupNext_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return entity_ ? entity_->GetComponent<T>() : nullptr;
}

}  // namespace ff
