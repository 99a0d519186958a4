/*
 * Drives a scene through its frame and tears it down. Registering gives a component a rising order
 * number, and the sorted phase lists use it to find their place again after a hook has added,
 * removed or switched components. RunUpdate starts waiting components before it updates them, and
 * EndOfFrame carries out the destruction that Destroy only marks and queues. Tag answers are kept
 * with the epoch they were found in, so a repeated lookup can skip the tree walk while that epoch
 * stands.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ff {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), timers_(engine.time()), tweens_(engine.time()) {
    // The tag answers are remembered in place: a first lookup in the middle of play allocates nothing.
    tagLookups_.reserve(kMaxTagLookups);
}

// Roots go from the back, each through DestroyNow, so the OnDisable and OnDestroy hooks still find
// the scene's systems in place.
Scene::~Scene() {
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    routines_.StopEverything();
    // Systems go after the entities whose components use them, latest first.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it)
        for (auto& [type, sys] : systems_)
            if (sys.get() == *it) {
                // The slot is cleared before the system is freed, so FindSystem called from its
                // destructor gives null instead of a dangling pointer.
                std::replace(systemBySlot_.begin(), systemBySlot_.end(), *it, static_cast<SceneSystem*>(nullptr));
                sys.reset();
                break;
            }
}

RoutineScheduler::Clock Scene::Clock() const {
    const Time& t = engine_.time();
    return {t.frameCount, t.time, t.unscaledTime};
}

std::vector<std::unique_ptr<Entity>>& Scene::SiblingsOf(Entity* e) {
    return e->parent_ ? e->parent_->children_ : roots_;
}

// A parent from another scene is logged and dropped, so the caller still gets an entity, as a
// root.
Entity* Scene::CreateEntity(std::string name, Entity* parent) {
    if (parent && parent->scene_ != this) {
        Log::Error("cannot create \"" + name + "\" under an entity of another scene");
        parent = nullptr;
    }
    std::unique_ptr<Entity> e(new Entity(this, std::move(name)));
    Entity* raw = e.get();
    if (parent) {
        parent->Adopt(std::move(e));
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(std::move(e));
        raw->activeInHierarchy_ = true;
    }
    // A child added under an entity already on its way out is marked too, so Find and the tag
    // searches pass over it.
    if (parent && parent->IsDestroying()) MarkDestroying(raw);
    return raw;
}

// The slot is the index in components_ and may change when the list closes up; the order number
// stays and keeps the phase lists sorted. Their room at least doubles: with capacity 8, the ninth
// live component reserves max(9, 16) = 16 entries.
void Scene::Register(Component* c) {
    c->slot_ = int(components_.size());
    c->order_ = nextOrder_++;
    components_.push_back(c);
    ++liveComponents_;
    // Room for every live component in each phase list, made while things are built: a pooled
    // component switched on in the middle of play then takes its place without allocating.
    for (PhaseList& list : phases_)
        if (list.items.capacity() < liveComponents_) list.items.reserve(std::max<size_t>(liveComponents_, 2 * list.items.capacity()));
}

// Leaves a null in the slot rather than erasing, so a loop by index such as ForEachComponent keeps
// its place. firstHole_ means something only while holes_ is above 0, so the first hole sets it
// whatever it held.
void Scene::Unregister(Component* c) {
    if (c->slot_ >= 0 && size_t(c->slot_) < components_.size() && components_[size_t(c->slot_)] == c) {
        components_[size_t(c->slot_)] = nullptr;
        --liveComponents_;
        if (holes_ == 0 || size_t(c->slot_) < firstHole_) firstHole_ = size_t(c->slot_);
        ++holes_;
    }
    // With the slot at -1, LiveChanged takes the component out of every phase list, even if it is
    // still flagged live.
    c->slot_ = -1;
    LiveChanged(c);
}

void Scene::LiveChanged(Component* c) {
    const bool listed = c->live_ && c->slot_ >= 0;
    Place(kStartPhase, c, listed && !c->started_);
    Place(kUpdatePhase, c, listed && !(c->plainHooks_ & Component::kPlainUpdate));
    Place(kLateUpdatePhase, c, listed && !(c->plainHooks_ & Component::kPlainLateUpdate));
    Place(kFixedUpdatePhase, c, listed && !(c->plainHooks_ & Component::kPlainFixedUpdate));
}

// listedIn_ has one bit for each phase, so asking for the state already in force costs no search
// and leaves the version alone.
void Scene::Place(int phase, Component* c, bool listed) {
    const unsigned char bit = (unsigned char)(1u << phase);
    if (bool(c->listedIn_ & bit) == listed) return;
    PhaseList& list = phases_[size_t(phase)];
    // Gives the first entry with this order or a later one: the component's own entry when
    // removing, the insertion point when adding. With orders 3, 5 and 9 listed, adding 7 searches
    // past 6 and lands before 9. Orders start at 1, so the subtraction cannot wrap.
    auto at = list.After(c->order_ - 1);
    if (listed) {
        list.items.insert(at, {c->order_, c});
        c->listedIn_ |= bit;
    } else {
        list.items.erase(at);
        c->listedIn_ &= (unsigned char)~bit;
    }
    ++list.version;
}

std::vector<Scene::PhaseEntry>::iterator Scene::PhaseList::After(uint64_t order) {
    return std::upper_bound(items.begin(), items.end(), order,
                            [](uint64_t o, const PhaseEntry& e) { return o < e.order; });
}

// Walks one phase list while its hooks may change it. The entry is copied because an insert or
// erase can move the list's contents; after a change the walk finds its place by order, not by
// index. With orders 3, 5 and 9, if the hook of 5 switches off 3, After(5) gives index 1, which is
// 9; counting on to index 2 would skip it.
template <void (Component::*Hook)(), int Phase, unsigned char Plain>
void Scene::RunPhase() {
    // Only components made before the pass take part, as with the update list.
    PhaseList& list = phases_[Phase];
    const uint64_t limit = nextOrder_;
    size_t i = 0;
    while (i < list.items.size()) {
        const PhaseEntry e = list.items[i];
        if (e.order >= limit) break;
        // A component can be listed here before its Start has run, for example when switched on by
        // an Update. It is passed over until RunUpdate has started it.
        if (!e.component->started_) {
            ++i;
            continue;
        }
        const uint64_t version = list.version;
        (e.component->*Hook)();
        // A changed version may mean the component is gone, so e.component is read again only when
        // the version stands.
        if (list.version == version) {
            // Unchanged list: the component is still here. The base hook marked itself unused.
            if (e.component->plainHooks_ & Plain) LiveChanged(e.component);
            else {
                ++i;
                continue;
            }
        }
        i = size_t(list.After(e.order) - list.items.begin());
    }
}

void Scene::MarkDestroying(Entity* e) {
    e->destroying_ = true;
    for (auto& c : e->components_) c->destroying_ = true;
    e->ForgetLookups();
    e->TagsMayHaveChanged();
    for (auto& ch : e->children_) MarkDestroying(ch.get());
}

// Marks the whole subtree now and leaves the freeing to EndOfFrame. The IsDestroying check keeps
// an entity, or a child of one already queued, from being queued again.
void Scene::Destroy(Entity* entity) {
    if (!entity || entity->scene_ != this || entity->IsDestroying()) return;
    MarkDestroying(entity);
    destroyEntities_.push_back(Ref<Entity>(entity));
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->destroying_ = true;
    if (component->entity_) component->entity_->ForgetLookups();
    destroyComponents_.push_back(Ref<Component>(component));
}

// Tests IsAlive rather than IsDestroying, so an entity already queued by Destroy can still go at
// once.
void Scene::DestroyImmediate(Entity* entity) {
    if (!entity || entity->scene_ != this || !entity->IsAlive()) return;
    MarkDestroying(entity);
    DestroyNow(entity);
}


// Works in passes over a flat list of the subtree: disable, OnDestroy, mark dead, and free the
// memory last.
void Scene::DestroyNow(Entity* e) {
    if (!e->IsAlive()) return;
    e->destroying_ = true;
    // Disable the whole subtree first, so no component sees a half-destroyed neighbour.
    std::vector<Entity*> order;
    // A parent comes before its children, and siblings come last first: children A and B of e give
    // e, B, A.
    std::vector<Entity*> stack{e};
    while (!stack.empty()) {
        Entity* at = stack.back();
        stack.pop_back();
        order.push_back(at);
        for (auto& ch : at->children_) stack.push_back(ch.get());
    }
    for (Entity* at : order) {
        MarkDestroying(at);
        // Refresh sees the destroying flag: routines stop and OnDisable runs.
        for (size_t i = 0; i < at->components_.size(); ++i) at->components_[i]->Refresh();
    }
    // Loops by index, since a hook may add a component and move the array. A component that never
    // awoke gets no OnDestroy.
    for (Entity* at : order) {
        for (size_t i = 0; i < at->components_.size(); ++i) {
            Component* c = at->components_[i].get();
            if (c->awoken_ && c->IsAlive()) c->OnDestroy();
        }
    }
    for (Entity* at : order) {
        for (auto& c : at->components_) {
            routines_.StopAll(c.get());
            Unregister(c.get());
            c->MarkDead();
        }
        at->MarkDead();
    }
    // Freeing the owning pointer takes the children along, so it waits until the listed subtree is
    // marked dead.
    auto owned = e->Detach();
    owned.reset();
}

void Scene::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    c->destroying_ = true;
    c->entity_->ForgetLookups();
    c->Refresh();
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    Unregister(c);
    c->MarkDead();
    // Read before the erase, because erasing the owning pointer frees c.
    Entity* e = c->entity_;
    auto& list = e->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    e->ForgetLookups();
    e->Restructured();
}

namespace {
// Searches depth first, a parent before its children. An inactive or destroying entity hides its
// whole subtree.
Entity* FindActiveByName(Entity* e, std::string_view name) {
    if (!e->activeInHierarchy() || e->IsDestroying()) return nullptr;
    if (e->name() == name) return e;
    for (int i = 0; i < e->ChildCount(); ++i)
        if (auto* f = FindActiveByName(e->Child(i), name)) return f;
    return nullptr;
}
/// The first active entity with `tag` at or under `e`, in the order CollectTagged finds them.
Entity* FirstTagged(Entity* e, std::string_view tag) {
    if (!e->activeInHierarchy() || e->IsDestroying()) return nullptr;
    if (e->tag() == tag) return e;
    for (int i = 0; i < e->ChildCount(); ++i)
        if (Entity* f = FirstTagged(e->Child(i), tag)) return f;
    return nullptr;
}
void CollectTagged(Entity* e, std::string_view tag, std::vector<Entity*>& out, bool firstOnly) {
    if (!e->activeInHierarchy() || e->IsDestroying()) return;
    if (e->tag() == tag) {
        out.push_back(e);
        if (firstOnly) return;
    }
    for (int i = 0; i < e->ChildCount() && !(firstOnly && !out.empty()); ++i)
        CollectTagged(e->Child(i), tag, out, firstOnly);
}
}  // namespace

// A name without a slash matches at any depth; a path begins at a root. "Root/Child/Leaf" splits
// into "Root" and "Child/Leaf", which that root's own Find resolves. Roots may share a name, so a
// miss or an inactive hit moves on to the next.
Entity* Scene::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : roots_)
            if (auto* f = FindActiveByName(r.get(), nameOrPath)) return f;
        return nullptr;
    }
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first || !r->activeInHierarchy()) continue;
        Entity* f = r->Find(nameOrPath.substr(slash + 1));
        if (f && f->activeInHierarchy()) return f;
    }
    return nullptr;
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    // Looked up every frame by some (the pilot, followers): answers are remembered until a
    // tagged entity changes (every entity is "Untagged" until tagged, so that one is not).
    const bool remember = tag != "Untagged";
    // A match with an old epoch keeps its slot, to be refilled below. A null answer is remembered
    // as well, so an absent tag is not searched for again while the epoch stands.
    TagLookup* slot = nullptr;
    if (remember)
        for (TagLookup& l : tagLookups_)
            if (l.tag == tag) {
                if (l.epoch == tagEpoch_) return l.found;
                slot = &l;
                break;
            }
    Entity* found = nullptr;
    for (auto& r : roots_)
        if ((found = FirstTagged(r.get(), tag))) break;
    if (remember) {
        // Once kMaxTagLookups tags hold slots, a further tag is walked for on every call. The cap
        // also keeps emplace_back within the reserved room.
        if (!slot && tagLookups_.size() < kMaxTagLookups) slot = &tagLookups_.emplace_back(TagLookup{std::string(tag), nullptr, 0});
        if (slot) {
            slot->found = found;
            slot->epoch = tagEpoch_;
        }
    }
    return found;
}

std::vector<Entity*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (auto& r : roots_) CollectTagged(r.get(), tag, out, false);
    return out;
}

void Scene::RunFixedUpdate(float dt) {
    RunPhase<&Component::FixedUpdate, kFixedUpdatePhase, Component::kPlainFixedUpdate>();
    // Goes by index because a step may make a system through System(), which appends to
    // systemOrder_; the new one then steps in this same loop.
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

void Scene::RunUpdate() {
    // Start comes before the first Update; components made by a Start start in the same pass.
    PhaseList& waiting = phases_[kStartPhase];
    for (size_t i = 0; i < waiting.items.size();) {
        const PhaseEntry e = waiting.items[i];
        // Flag and list are settled before Start runs, and the component is not touched
        // afterwards, so Start may remove it. An older component switched on by this Start lies
        // behind the walk and waits for the next RunUpdate.
        e.component->started_ = true;
        Place(kStartPhase, e.component, false);
        e.component->Start();
        i = size_t(waiting.After(e.order) - waiting.items.begin());
    }
    RunPhase<&Component::Update, kUpdatePhase, Component::kPlainUpdate>();
}

void Scene::RunRoutinesAndTimers() {
    routines_.Tick(Clock());
    timers_.Tick();
    tweens_.Tick();
}

void Scene::RunLateUpdate() { RunPhase<&Component::LateUpdate, kLateUpdatePhase, Component::kPlainLateUpdate>(); }

void Scene::EndOfFrame() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndOfFrame();
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyEntities_.empty() || !destroyComponents_.empty()) {
        // The swap leaves an empty queue for what the hooks add, so the vector being walked does
        // not grow. Entities queued by a component's OnDestroy go in this same round, components
        // queued meanwhile in the next.
        destroyingComponents_.swap(destroyComponents_);
        for (auto& c : destroyingComponents_)
            if (c) DestroyComponentNow(c.get());
        destroyingComponents_.clear();
        destroyingEntities_.swap(destroyEntities_);
        for (auto& e : destroyingEntities_)
            if (e) DestroyNow(e.get());
        destroyingEntities_.clear();
    }
    // With 80 slots, 9 holes wait (72 < 80) and 10 close the list up. Entries before firstHole_
    // have not moved, so only those from there on get new slots, still in creation order.
    if (holes_ > 0 && holes_ * 8 >= components_.size()) {
        auto tail = components_.begin() + long(firstHole_);
        components_.erase(std::remove(tail, components_.end(), nullptr), components_.end());
        for (size_t i = firstHole_; i < components_.size(); ++i) components_[i]->slot_ = int(i);
        holes_ = 0;
    }
}

// The count is taken first, so components made by fn are not visited. Indexing also survives a
// Register that moves the storage.
void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]) fn(*c);
}

// Activity is tested at each component's turn, so one switched off by an earlier handler is passed
// over.
void Scene::BroadcastPause(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationPause(paused);
    });
}

void Scene::BroadcastFocus(bool focused) {
    ForEachComponent([focused](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationFocus(focused);
    });
}

void Scene::BroadcastQuit() {
    ForEachComponent([](Component& c) {
        if (c.IsActiveAndEnabled()) c.OnApplicationQuit();
    });
}

}  // namespace ff
