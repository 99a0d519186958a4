#pragma once
// A headless fight scene on the game's assets for the player's skills: the player with walking,
// the dash, the holy shield, the armour, the boots' trail, the fire wall, the fire cannon and a
// weapon hand; the game's input manager, interface manager with the three dials, the skill time
// bar and the armour inventory. Armour is put on with `Wear`.
#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/EnemySlowdown.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItems.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "player/DashTrail.h"
#include "player/MyCharacterArmor.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterFireCannon.h"
#include "player/MyCharacterMovement.h"
#include "player/MyCharacterSkillFireWall.h"
#include "player/MyCharacterSkillShield.h"
#include "player/MyGUIManager.h"
#include "player/MyInputManager.h"
#include "player/SkillTimeBar.h"

namespace ff::test {

class SkillScene : public ::testing::Test {
protected:
    SkillScene() {
        Entity* ui = t.scene().CreateEntity("GUIManager");
        gui = ui->AddComponent<MyGUIManager>();
        for (Ref<Image>* dial : {&gui->barB, &gui->barX, &gui->barY})
            *dial = t.scene().CreateEntity("Dial", ui)->AddComponent<Image>();
        // Built inactive and woken whole, as a template is.
        Entity* barEntity = t.scene().CreateEntity("SkillTimeBar", ui);
        barEntity->SetActive(false);
        timeBar = barEntity->AddComponent<SkillTimeBar>();
        timeBar->iconImage = t.scene().CreateEntity("Icon", barEntity)->AddComponent<Image>();
        timeBar->fg = t.scene().CreateEntity("Fill", barEntity)->AddComponent<Image>();
        barEntity->SetActive(true);
        input = t.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
        armour = t.scene().CreateEntity(MyCharacterArmor::kInventoryName)->AddComponent<Inventory>();
        armour->numberOfSlots = 1;

        hero = t.AddCharacter("Hero", {0.5f, 0.5f}, CharacterTypes::Player, 50);
        Entity* figure = t.scene().CreateEntity("GFX", hero);
        figure->AddComponent<SpriteRenderer>()->sprite =
            t.engine().Service<SpriteLibrary>().Find("Sprites/Hero:hero_idle_0");
        hero->AddComponent<MyCharacterMovement>();
        dash = hero->AddComponent<MyCharacterDash2D>();
        shield = hero->AddComponent<MyCharacterSkillShield>();
        shield->shieldSkillBlueprint = TemplateRef("Effects/ShieldBubble", &t.templates());
        armor = hero->AddComponent<MyCharacterArmor>();
        trail = hero->AddComponent<DashTrail>();
        fireWall = hero->AddComponent<MyCharacterSkillFireWall>();
        fireWall->fire = TemplateRef("Effects/FireWallFlame", &t.templates());
        fireWall->cooldown.consumptionDuration = 0.3f;
        fireWall->cooldown.refillDuration = 8.f;
        cannon = hero->AddComponent<MyCharacterFireCannon>();
        cannon->cannon = TemplateRef("Projectiles/FireCannonShell", &t.templates());
        cannon->cooldown.consumptionDuration = 0.3f;
        cannon->cooldown.refillDuration = 4.f;
        hand = hero->AddComponent<CharacterHandleWeapon>();
        health = hero->GetComponent<MyHealth>();
        t.Step();
    }
    ~SkillScene() override { EnemySlowdown::Set时间项链技能(false); }

    /// Slot 0 of the armour inventory holds `uses` of `id`.
    void Wear(const std::string& id, int uses) {
        const InventoryItem* item = t.engine().Service<InventoryItems>().Find(id);
        ASSERT_NE(item, nullptr) << id;
        armour->SetItem(0, *item, uses);
    }
    /// Live entities called `name` that carry a T.
    template <class T>
    std::vector<Entity*> Live(const std::string& name) {
        std::vector<Entity*> out;
        for (T* c : t.scene().FindObjectsOfType<T>())
            if (c->entity()->name() == name && !c->entity()->IsDestroying()) out.push_back(c->entity());
        return out;
    }

    CombatScene t;
    MyGUIManager* gui = nullptr;
    SkillTimeBar* timeBar = nullptr;
    MyInputManager* input = nullptr;
    Inventory* armour = nullptr;
    Entity* hero = nullptr;
    MyCharacterDash2D* dash = nullptr;
    MyCharacterSkillShield* shield = nullptr;
    MyCharacterArmor* armor = nullptr;
    DashTrail* trail = nullptr;
    MyCharacterSkillFireWall* fireWall = nullptr;
    MyCharacterFireCannon* cannon = nullptr;
    CharacterHandleWeapon* hand = nullptr;
    MyHealth* health = nullptr;
};

}  // namespace ff::test
