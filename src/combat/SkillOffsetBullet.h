#pragma once
/// An area that wipes out shots: any body on the "Projectile" layer that enters it is switched
/// off, which sends a pooled shot back to its pool.
#include "platform/core/Component.h"

namespace ff {

class SkillOffsetBullet : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ff
