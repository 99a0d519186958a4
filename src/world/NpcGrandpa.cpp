/*
 * Activates the talent-tree panel when the player's collider enters the trigger. The panel is
 * looked up anew on each entry, so no pointer to it is kept between visits.
 */
#include "world/NpcGrandpa.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/MyInputManager.h"

namespace ff {

namespace {

bool IsPlayerBody(Collider2D& other) {
    // Checks the collider's own entity, then its body's; parents in between are not searched.
    if (other.entity()->CompareTag("Player")) return true;
    Rigidbody2D* body = other.attachedRigidbody();
    return body && body->entity()->CompareTag("Player");
}

}  // namespace

Entity* NpcGrandpa::FindSkillTree(Scene& scene) {
    // The input manager's panel counts only if that manager is in the given scene; otherwise the
    // search by name decides.
    if (MyInputManager* input = MyInputManager::MyInstance(); input && input->skillTree && input->scene() == &scene)
        return input->skillTree.get();
    static const std::string clone = std::string(kSkillTreeName) + "(Clone)";
    for (int i = 0; i < scene.RootCount(); ++i) {
        Entity* root = scene.Root(i);
        if (Entity* e = root->FindDeep(kSkillTreeName, true)) return e;
        if (Entity* e = root->FindDeep(clone, true)) return e;
    }
    return nullptr;
}

void NpcGrandpa::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayerBody(other)) return;
    if (Entity* tree = FindSkillTree(*scene())) tree->SetActive(true);
}

}  // namespace ff
