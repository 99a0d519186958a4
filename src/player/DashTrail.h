#pragma once
/// The wind boots' trail: while it plays, the character leaves fading ghosts of its figure (the
/// first sprite of `model`) every `interval` seconds, each tinted `tint` and gone after
/// `fadeTime`. The ghosts are a fixed set of `ghostCount` entities of the scene made at start
/// and reused in turn, so a dash allocates nothing; they stand in the world, not on the
/// character, and are destroyed with this component.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class SpriteRenderer;

class DashTrail : public Component {
public:
    Ref<Entity> model;
    float interval = 0.03f;
    float fadeTime = 0.3f;
    int ghostCount = 10;
    Color tint = Color::Rgba8(140, 230, 255, 170);

    /// Leaves ghosts for the next `seconds`.
    void Play(float seconds);
    bool playing() const { return left_ > 0.f; }
    /// Ghosts on screen now.
    int VisibleGhosts() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Ghost {
        Ref<SpriteRenderer> sprite;
        float age = 0.f;
    };
    void Leave();

    std::vector<Ghost> ghosts_;
    size_t next_ = 0;
    float left_ = 0.f;
    float sinceLast_ = 0.f;
};

}  // namespace ff
