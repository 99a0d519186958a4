#pragma once
/// The frost burst of the frost staff: for a tenth of a second after it starts, every body that
/// enters its area (except those tagged `dontShootTag`) is hit once; a blow that does not kill
/// also freezes the body for `frozeTime`. A killing blow does not freeze. Fired by the player
/// (`dontShootTag` "Player"), it counts as the player's shot for the firepower talent. Inside a
/// pooled effect the area is switched off at the end instead of destroyed, and each showing
/// opens it again with no body hit yet.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Timers.h"

namespace ff {

class MyStaffHanShuangDan : public Component {
public:
    static constexpr float kLifeTime = 0.1f;

    std::vector<Ref<Entity>> entities;
    int damage = 10;
    float invincibilityDuration = 0.1f;
    float frozeTime = 2.f;
    std::string dontShootTag = "Player";

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool pooled_ = false;
    TimerId timer_ = 0;
};

}  // namespace ff
