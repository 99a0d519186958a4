#pragma once
/// The scene's pools of short-lived effects (impact sparks, explosions, muzzle flashes): one
/// `ObjectPool` per template, filled on the template's first use, so playing an effect again
/// reuses a clone that has finished instead of building one. A clone handed out carries a
/// `PooledEffect`, which starts it afresh; it goes back by being switched off. Reach it with
/// `scene.System<SpawnPools>()`; it goes with its scene, and so do its clones.
#include <memory>
#include <utility>
#include <vector>

#include "platform/character/ObjectPool.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace ff {

class Entity;
class Scene;
class Template;

class SpawnPools : public SceneSystem {
public:
    /// Clones made when a template's pool first fills; it grows by one when all are out.
    static constexpr int kInitialSize = 4;

    explicit SpawnPools(Scene& scene) : scene_(scene) {}

    /// A clone of `t` at world `position`, switched on and started afresh; null when the
    /// template does not build.
    Entity* Spawn(const Template& t, Vec2 position);
    /// The pool of `t`, or null before its first spawn.
    ObjectPool* PoolOf(const Template& t) const;

private:
    Scene& scene_;
    std::vector<std::pair<const Template*, std::unique_ptr<ObjectPool>>> pools_;
};

}  // namespace ff
