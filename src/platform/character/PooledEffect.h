#pragma once
/// Marks a clone handed out by the scene's `SpawnPools`, and remembers how it was built so each
/// later use starts afresh: which of its entities were switched on, their transforms (the root's
/// place excepted: every use sets it), its pictures' sprite, tint and mirroring, and its
/// animators from their first frame. Components that remove their effect when it is done ask
/// `Holds` and switch their entity off instead of destroying it; the pool takes the clone back
/// once its root is off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Animator;
class SpriteRenderer;
struct Sprite;

class PooledEffect : public Component {
public:
    /// Whether `e` is, or is inside, a pooled clone.
    static bool Holds(const Entity& e);

    /// Notes the clone's state as built; called once, before its first use.
    void Record();
    /// Puts the clone back as recorded; called while it is switched off, before a reuse.
    void Restore();
    int uses() const { return uses_; }

private:
    friend class SpawnPools;
    struct Node {
        Ref<Entity> entity;
        bool active = true;
        Vec2 position;
        float rotation = 0.f;
        Vec2 scale{1, 1};
    };
    struct Picture {
        Ref<SpriteRenderer> renderer;
        const Sprite* sprite = nullptr;
        Color color;
        bool flipX = false;
        bool flipY = false;
        bool enabled = true;
    };
    void RecordNode(Entity& e);

    std::vector<Node> nodes_;
    std::vector<Picture> pictures_;
    std::vector<Ref<Animator>> animators_;
    int uses_ = 0;
};

}  // namespace ff
