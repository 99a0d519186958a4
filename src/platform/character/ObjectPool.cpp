#include "platform/character/ObjectPool.h"

#include "platform/character/ObjectPoolDrain.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void ObjectPool::Fill(Scene& scene, Templates& templates, const Template& t, int size, const std::string& holderName) {
    Clear();
    scene_ = &scene;
    templates_ = &templates;
    template_ = &t;
    holder_ = scene.CreateEntity(holderName);
    objects_.reserve(size_t(size > 0 ? size : 1));
    for (int i = 0; i < size; ++i) Grow();
}

Entity* ObjectPool::Grow() {
    if (!template_ || !holder_) return nullptr;
    // Built under an inactive stash and switched off before it moves to the holder, so nothing
    // of the clone wakes until its first use has set it up.
    if (!stash_) {
        stash_ = scene_->CreateEntity("stash", holder_.get());
        stash_->SetActive(false);
    }
    Entity* e = templates_->Instantiate(*template_, stash_.get());
    if (!e) return nullptr;
    e->SetActive(false);
    e->SetParent(holder_.get(), false);
    objects_.emplace_back(e);
    return e;
}

Entity* ObjectPool::GetPooledObject() {
    if (!template_) return nullptr;
    size_t n = objects_.size();
    for (size_t k = 0; k < n; ++k) {
        size_t i = (cursor_ + k) % n;
        Entity* e = objects_[i].get();
        if (e && !e->activeSelf() && !e->IsDestroying()) {
            cursor_ = (i + 1) % n;
            return e;
        }
    }
    // Every clone is out (or some were destroyed by others): forget the dead, then grow.
    std::erase_if(objects_, [](const Ref<Entity>& r) { return !r; });
    cursor_ = 0;
    return Grow();
}

int ObjectPool::activeCount() const {
    int n = 0;
    for (auto& r : objects_)
        if (Entity* e = r.get(); e && e->activeSelf()) ++n;
    return n;
}

void ObjectPool::Clear() {
    if (Entity* h = holder_.get(); h && scene_) {
        // Clones still out finish what they do (a shot its flight) and go when they come back.
        bool out = false;
        for (auto& r : objects_)
            if (Entity* e = r.get(); e && e->activeSelf() && !e->IsDestroying()) out = true;
        if (out) {
            if (Entity* s = stash_.get()) scene_->Destroy(s);
            for (auto& r : objects_)
                if (Entity* e = r.get(); e && !e->activeSelf()) scene_->Destroy(e);
            h->AddComponent<ObjectPoolDrain>();
        } else {
            scene_->Destroy(h);
        }
    }
    holder_.reset();
    stash_.reset();
    objects_.clear();
    template_ = nullptr;
    cursor_ = 0;
}

}  // namespace ff
