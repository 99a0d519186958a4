#pragma once
/// The holy-shield armour skill, as far as the fight needs it: while `skillUsing` is set, the
/// character takes no hits. The skill's own timing and look come with the armour skills.
#include "platform/core/Component.h"

namespace ff {

class MyCharacterSkillShield : public Component {
public:
    bool skillUsing = false;
};

}  // namespace ff
