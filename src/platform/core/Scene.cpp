#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ff {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), timers_(engine.time()), tweens_(engine.time()) {}

Scene::~Scene() {
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    routines_.StopEverything();
    // Systems go after the entities whose components use them, latest first.
    for (auto it = systemOrder_.rbegin(); it != systemOrder_.rend(); ++it)
        for (auto& [type, sys] : systems_)
            if (sys.get() == *it) {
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
    if (parent && parent->IsDestroying()) MarkDestroying(raw);
    return raw;
}

void Scene::Register(Component* c) {
    c->slot_ = int(components_.size());
    components_.push_back(c);
    ++liveComponents_;
}

void Scene::Unregister(Component* c) {
    if (c->slot_ >= 0 && size_t(c->slot_) < components_.size() && components_[size_t(c->slot_)] == c) {
        components_[size_t(c->slot_)] = nullptr;
        --liveComponents_;
        needsCompaction_ = true;
    }
    c->slot_ = -1;
}

void Scene::MarkDestroying(Entity* e) {
    e->destroying_ = true;
    for (auto& c : e->components_) c->destroying_ = true;
    for (auto& ch : e->children_) MarkDestroying(ch.get());
}

void Scene::Destroy(Entity* entity) {
    if (!entity || entity->scene_ != this || entity->IsDestroying()) return;
    MarkDestroying(entity);
    destroyEntities_.push_back(Ref<Entity>(entity));
}

void Scene::Destroy(Component* component) {
    if (!component || component->IsDestroying()) return;
    component->destroying_ = true;
    destroyComponents_.push_back(Ref<Component>(component));
}

void Scene::DestroyImmediate(Entity* entity) {
    if (!entity || entity->scene_ != this || !entity->IsAlive()) return;
    MarkDestroying(entity);
    DestroyNow(entity);
}


void Scene::DestroyNow(Entity* e) {
    if (!e->IsAlive()) return;
    e->destroying_ = true;
    // Disable the whole subtree first, so no component sees a half-destroyed neighbour.
    std::vector<Entity*> order;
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
    auto owned = e->Detach();
    owned.reset();
}

void Scene::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    c->destroying_ = true;
    c->Refresh();
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    Unregister(c);
    c->MarkDead();
    Entity* e = c->entity_;
    auto& list = e->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            list.erase(it);
            break;
        }
}

namespace {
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
    // Looked up every frame by some (the pilot, followers): no list is made for one answer.
    for (auto& r : roots_)
        if (Entity* f = FirstTagged(r.get(), tag)) return f;
    return nullptr;
}

std::vector<Entity*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (auto& r : roots_) CollectTagged(r.get(), tag, out, false);
    return out;
}

void Scene::RunFixedUpdate(float dt) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->FixedUpdate();
    }
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->FixedStep(dt);
}

void Scene::RunUpdate() {
    // Start comes before the first Update; components made by a Start start in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->Update();
    }
}

void Scene::RunRoutinesAndTimers() {
    routines_.Tick(Clock());
    timers_.Tick();
    tweens_.Tick();
}

void Scene::RunLateUpdate() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) c->LateUpdate();
    }
}

void Scene::EndOfFrame() {
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->EndOfFrame();
    // OnDestroy may destroy more; keep going until the queues are empty.
    while (!destroyEntities_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps)
            if (c) DestroyComponentNow(c.get());
        auto ents = std::move(destroyEntities_);
        destroyEntities_.clear();
        for (auto& e : ents)
            if (e) DestroyNow(e.get());
    }
    if (needsCompaction_) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = int(i);
        needsCompaction_ = false;
    }
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]) fn(*c);
}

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
