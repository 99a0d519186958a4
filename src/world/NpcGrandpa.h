#pragma once
/// The old man of the spawn room: when the player's body enters his trigger area he opens the
/// talent-tree screen. The screen is an interface panel of the game scene; until the input
/// manager holds it, he finds it by its name, "SkillTree" (a clone of the panel template too),
/// hidden or not.
#include "platform/core/Component.h"

namespace ff {

class Entity;
class Scene;

class NpcGrandpa : public Component {
public:
    static constexpr const char* kSkillTreeName = "SkillTree";

    void OnTriggerEnter2D(Collider2D& other) override;

    /// The talent-tree screen of the scene, or null.
    static Entity* FindSkillTree(Scene& scene);
};

}  // namespace ff
