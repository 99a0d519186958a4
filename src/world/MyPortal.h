#pragma once
/// The portal of a portal room: closed until its room is cleared, then open for good, revealing
/// its teleporter (an inactive child until then). A player touching the closed portal sees a hint
/// that lingers a little after they step away. Lives with its room; the hint and the teleporter
/// are entities of its own tree.
#include "platform/core/Component.h"

namespace ff {

struct Sprite;

class MyPortal : public Component {
public:
    /// The picture of the open portal.
    const Sprite* open = nullptr;
    Ref<Entity> hintCanvas;
    Ref<Entity> teleporter;
    float showTime = 2.f;
    float nowShowTime = 0.f;
    bool opened = false;
    bool roomCleared = false;

    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

    void OpenPortal();

private:
    void SetHint(bool visible);
};

}  // namespace ff
