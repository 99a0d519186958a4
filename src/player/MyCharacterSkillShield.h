#pragma once
/// The holy shield, an ability of the player: `SkillStart` raises it for `skillDuration`
/// seconds, during which `MyHealth::Damage` ignores every hit (`skillUsing`). The visible
/// shield is a clone of `shieldSkillBlueprint`, a child of the character, shown while the
/// shield is up and blinking (hidden for the first 0.15 s of every 0.3 s) during its last
/// `flashTime` seconds; `SkillStop` destroys it. Starting again while up restarts the time and
/// keeps the clone. The ability owns the clone; the time runs on the game clock and keeps
/// going while the character is frozen.
#include "platform/character/CharacterAbility.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class MyCharacterSkillShield : public CharacterAbility {
public:
    static constexpr float kBlinkPeriod = 0.3f;
    static constexpr float kBlinkHidden = 0.15f;

    TemplateRef shieldSkillBlueprint;
    bool skillUsing = false;
    float skillDuration = 3.f;
    float flashTime = 1.f;
    float nowSkillDuration = 0.f;
    Ref<Entity> shieldSkillGO;

    void SkillStart();
    void SkillStop();
    /// The shield clone is up and drawn this frame.
    bool ShieldShown() const;

    void ProcessAbility() override;
    void ResetAbility() override;
    void OnDestroy() override;
};

}  // namespace ff
