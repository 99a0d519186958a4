#pragma once
/// A per-scene service that modules above the core add to a scene (physics, drawing).
/// The scene creates one of each kind on first use and destroys them after its entities.

namespace ff {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Runs once per fixed step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// Runs once per frame after LateUpdate, before destroyed entities are removed.
    virtual void EndOfFrame() {}
};

}  // namespace ff
