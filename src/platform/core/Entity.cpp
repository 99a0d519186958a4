/*
 * Implements the scene tree: local poses, activation, tags, lookups by name and the ownership of
 * children and components. World values are derived by walking up the parents, and the world
 * position is cached until something in the scene moves. Changes are announced through counters on
 * the entity and its scene, which readers compare with the value they saw last. Changes of
 * activation travel down the tree and run the component hooks on the way, so those hooks can
 * re-enter this code.
 */
#include "platform/core/Entity.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ff {

Entity::Entity(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Entity::~Entity() = default;

// The scene-wide epoch makes every cached world position stale, including those of the
// descendants, without visiting them. The physics epoch moves only if this entity or something
// below it is marked for physics.
void Entity::Moved() {
    ++transformVersion_;
    ++scene_->transformEpoch_;
    if (physicsBelow_) ++scene_->physicsEpoch_;
}

// Versions come from one clock for the whole scene, so a later change always has a higher number
// than an earlier one, whichever entity it was on.
void Entity::Restructured() { hierarchyVersion_ = ++scene_->hierarchyClock_; }

void Entity::KnowTurn() const {
    Vec2::TurnOf(localRotation_, turnCos_, turnSin_);
    Vec2::TurnOf(-localRotation_, unturnCos_, unturnSin_);
    turnKnown_ = true;
}

void Entity::MarkPhysicsBelow() {
    // Stops at the first marked entity, which relies on a rule: if an entity is marked, so are all
    // its ancestors. SetParent has to restore that rule after a move.
    for (Entity* e = this; e && !e->physicsBelow_; e = e->parent_) e->physicsBelow_ = true;
}

void Entity::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    // Marked before the epoch check, or the first tag in a subtree would go unannounced. The mark
    // stays when a tag is cleared, which costs at most a needless epoch change.
    MarkTaggedBelow();
    TagsMayHaveChanged();
}

void Entity::MarkTaggedBelow() {
    for (Entity* e = this; e && !e->taggedBelow_; e = e->parent_) e->taggedBelow_ = true;
}

void Entity::TagsMayHaveChanged() {
    if (taggedBelow_) ++scene_->tagEpoch_;
}

void Entity::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is out of range 0..31 on \"" + name_ + "\"");
        return;
    }
    layer_ = layer;
}

void Entity::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (parent_) parent_->Restructured();
    // A root has no parent to ask and counts as having an active one.
    RefreshActivation(parent_ ? parent_->activeInHierarchy_ : true);
}

void Entity::RefreshActivation(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk, since nothing below can change either: a child that is off
    // by itself keeps its whole subtree untouched when the parent toggles.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    TagsMayHaveChanged();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation(activeInHierarchy_);
}

// Each level scales, then turns, then shifts. Point (1, 0) in an entity at (5, 0) with scale 2 and
// a turn of 180 degrees becomes (2, 0), then (-2, 0), then (3, 0).
Vec2 Entity::TransformPoint(Vec2 local) const {
    Vec2 p = local;
    for (const Entity* e = this; e; e = e->parent_) {
        if (!e->turnKnown_) e->KnowTurn();
        p = e->localPosition_ + Vec2{p.x * e->localScale_.x, p.y * e->localScale_.y}.RotatedBy(e->turnCos_, e->turnSin_);
    }
    return p;
}

// Undoes the levels from the root down, each in reverse order: shift, turn, scale. An axis with
// scale 0 cannot be undone and gives 0.
Vec2 Entity::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (!turnKnown_) KnowTurn();
    p = (p - localPosition_).RotatedBy(unturnCos_, unturnSin_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.f, localScale_.y != 0 ? p.y / localScale_.y : 0.f};
}

Vec2 Entity::position() const {
    if (!parent_) return localPosition_;
    const uint64_t epoch = scene_->transformEpoch_;
    if (worldPositionEpoch_ != epoch) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldPositionEpoch_ = epoch;
    }
    return worldPosition_;
}

void Entity::SetPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Entity::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.f); }

void Entity::SetRotation(float worldDegrees) {
    // Rotations add up along the chain, so a world angle of 90 under a parent at 30 is stored as
    // 60.
    SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.f));
}

Vec2 Entity::lossyScale() const {
    if (!parent_) return localScale_;
    Vec2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

bool Entity::IsChildOf(const Entity* ancestor) const {
    for (const Entity* e = parent_; e; e = e->parent_)
        if (e == ancestor) return true;
    return false;
}

// Hands the owning pointer to the caller, who must store it again or the entity is destroyed. Null
// means it was not found among its siblings.
std::unique_ptr<Entity> Entity::Detach() {
    auto& siblings = scene_->SiblingsOf(this);
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == this) {
            auto self = std::move(*it);
            siblings.erase(it);
            if (parent_) parent_->Restructured();
            parent_ = nullptr;
            return self;
        }
    return nullptr;
}

void Entity::Adopt(std::unique_ptr<Entity> child, int index) {
    child->parent_ = this;
    Restructured();
    // A negative index or one past the end appends.
    if (index < 0 || index > int(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("\"" + name_ + "\" cannot become a child of itself or of its own child");
        return;
    }
    if (parent && parent->scene_ != scene_) {
        Log::Error("\"" + name_ + "\" cannot move to another scene");
        return;
    }
    // The world pose has to be read while the old parent is still linked.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    TagsMayHaveChanged();
    auto self = Detach();
    if (parent) {
        parent->Adopt(std::move(self));
        if (physicsBelow_) {
            // The flag must be cleared first, because marking stops at once on an entity already
            // marked.
            physicsBelow_ = false;  // marks the new ancestors too
            MarkPhysicsBelow();
        }
        if (taggedBelow_) {
            taggedBelow_ = false;
            MarkTaggedBelow();
        }
    } else {
        self->parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent ? parent->lossyScale() : Vec2{1, 1};
        // Divides out the new parent's scale: a world scale of 2 under a parent of 4 is stored as
        // 0.5. A parent scale of 0 has no answer, so 1 is used.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 1.f, ps.y != 0 ? worldScale.y / ps.y : 1.f});
    } else {
        Moved();  // same local pose, new place in the world
    }
    // Comes last so that hooks run by a change of activation see the new parent and the final
    // pose.
    RefreshActivation(parent ? parent->activeInHierarchy_ : true);
}

int Entity::SiblingIndex() const {
    auto& siblings = scene_->SiblingsOf(const_cast<Entity*>(this));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return -1;
}

// The index is the place after removal: moving A to 2 in A, B, C gives B, C, A. Values out of
// range go to the nearest end.
void Entity::SetSiblingIndex(int index) {
    auto& siblings = scene_->SiblingsOf(this);
    int from = SiblingIndex();
    if (from < 0) return;
    if (index < 0) index = 0;
    if (index >= int(siblings.size())) index = int(siblings.size()) - 1;
    TagsMayHaveChanged();
    if (parent_) parent_->Restructured();
    auto self = std::move(siblings[size_t(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Follows one name per level and takes the first match without going back: if two children are
// called "a" and only the second holds "b", "a/b" finds nothing. An empty path gives this entity,
// and inactive entities are found too.
Entity* Entity::Find(std::string_view path) const {
    const Entity* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Entity* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->IsDestroying()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Entity*>(at);
}

// Searches depth first, the entity before its children. Without includeInactive, an inactive
// entity hides its whole subtree.
Entity* Entity::FindDeep(std::string_view name, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (name_ == name && !IsDestroying()) return this;
    for (auto& c : children_)
        if (auto* f = c->FindDeep(name, includeInactive)) return f;
    return nullptr;
}

Component* Entity::Attach(std::unique_ptr<Component> c) {
    if (IsDestroying()) {
        Log::Warning("a component cannot be added to \"" + name_ + "\" while it is destroyed");
        return nullptr;
    }
    Component* raw = c.get();
    // The entity, the clock and the scene registration must be in place before Refresh, which on
    // an active entity runs Awake and OnEnable before Attach returns.
    raw->entity_ = this;
    raw->time_ = &scene_->engine().time();
    components_.push_back(std::move(c));
    ForgetLookups();
    Restructured();
    scene_->Register(raw);
    raw->Refresh();
    return raw;
}

}  // namespace ff
