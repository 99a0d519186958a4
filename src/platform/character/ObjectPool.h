#pragma once
/// A pool of clones of one template, for things made and dropped many times a second (shots).
/// The clones live, inactive until used, under a holder entity at the scene's root; taking one
/// hands out an inactive clone (growing the pool by one only when every clone is out), and a
/// clone goes back simply by being deactivated. Nothing is destroyed per use. The pool owns its
/// holder: `Clear` (or the owner's destruction calling it) destroys the holder and the clones;
/// clones still out at that moment (shots in flight) are left to finish and go as they come back.
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace ff {

class Entity;
class Scene;
class Template;
class Templates;

class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Makes the holder and `size` inactive clones; replaces an earlier set-up.
    void Fill(Scene& scene, Templates& templates, const Template& t, int size, const std::string& holderName);
    /// An inactive clone (not yet activated), or null when the pool was never filled.
    Entity* GetPooledObject();
    void Clear();

    bool filled() const { return template_ != nullptr; }
    int size() const { return int(objects_.size()); }
    int activeCount() const;
    Entity* holder() const { return holder_.get(); }
    Entity* At(int i) const { return objects_[size_t(i)].get(); }

private:
    Entity* Grow();

    Scene* scene_ = nullptr;
    Templates* templates_ = nullptr;
    const Template* template_ = nullptr;
    Ref<Entity> holder_;
    Ref<Entity> stash_;
    std::vector<Ref<Entity>> objects_;
    size_t cursor_ = 0;
};

}  // namespace ff
