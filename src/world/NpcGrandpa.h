#pragma once
/// The old man of the spawn room: when the player's body enters his trigger area he opens the
/// talent-tree screen, the interface panel the input manager holds (`MyInputManager::skillTree`).
/// A scene whose input manager holds none still works: the panel is then found by its name,
/// "SkillTree" (a clone of the panel template too), hidden or not.
#include "platform/core/Component.h"

namespace ff {

class Entity;
class Scene;

class NpcGrandpa : public Component {
public:
    static constexpr const char* kSkillTreeName = "SkillTree";

    void OnTriggerEnter2D(Collider2D& other) override;

    /// The talent-tree screen: the input manager's, else the one named "SkillTree"; or null.
    static Entity* FindSkillTree(Scene& scene);
};

}  // namespace ff
