#pragma once
// A small headless fight for the autoplay pilot: the game's own player (template "Player/Player")
// in a walled yard, the input manager it is driven through, the pilot, and enemies and shots
// made on demand: the game's enemy orb fired by an enemy stand-in (a tagged body with the
// game's health), which may hold a weapon that flashes its warning, or show the wind-up on its
// animation. No room manager: the pilot has no fight of its own to go to, so what it does is
// what the danger asks of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Autopilot.h"
#include "combat/MyHealth.h"
#include "combat/MyWeaponWarning.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Projectile.h"
#include "platform/character/Weapon.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyInputManager.h"
#include "support/TestScene.h"

namespace ff::test {

class PilotScene {
public:
    /// The yard: walls around a square of `half` units each way from the origin.
    explicit PilotScene(bool withPilot = true, float half = 6.f) : ts_() {
        MyCharacterSkillData::ResetAll();
        RegisterGameComponents(engine());
        PlayerDataUtility::Bind(engine());
        PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
        scene().System<PhysicsWorld>();
        scene().CreateEntity("InputManager")->AddComponent<MyInputManager>();
        player = templates().Instantiate("Player/Player", Vec2{0, 0});
        EXPECT_NE(player, nullptr);
        for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
            Wall(side * (half + 0.5f), side.x != 0 ? Vec2{1, 2 * half + 2} : Vec2{2 * half + 2, 1});
        if (withPilot) pilot = scene().CreateEntity("Autopilot")->AddComponent<app::Autopilot>();
        Step(10);  // everything started, the starting weapon handed over
    }
    ~PilotScene() {
        PlayerDataUtility::Unbind();
        MyCharacterSkillData::ResetAll();
    }

    Engine& engine() { return ts_.engine(); }
    Scene& scene() { return ts_.scene(); }
    Templates& templates() { return engine().Service<Templates>(); }
    void Step(int frames = 1) { ts_.Step(frames); }

    Entity* Wall(Vec2 centre, Vec2 size) {
        Entity* e = scene().CreateEntity("Wall");
        e->SetPosition(centre);
        e->SetLayer(Layers::Obstacles);
        e->AddComponent<BoxCollider2D>()->SetSize(size);
        return e;
    }

    /// Where the player's body is (its collider's centre, a little above its feet).
    Vec2 Body() const { return player->position() + player->GetComponent<CircleCollider2D>()->offset(); }
    int PlayerHealth() const { return player->GetComponent<MyHealth>()->currentHealth; }
    MyCharacterDash2D* Dash() const { return player->GetComponent<MyCharacterDash2D>(); }

    /// An enemy stand-in: tagged, on the enemies' layer, a kinematic body, the game's health.
    Entity* Enemy(Vec2 at, const std::string& name = "M_1_2(Clone)") {
        Entity* e = scene().CreateEntity(name);
        e->SetTag("Enemy");
        e->SetLayer(Layers::Enemies);
        e->SetPosition(at);
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        e->AddComponent<Character>()->characterType = CharacterTypes::AI;
        auto* h = e->AddComponent<MyHealth>();
        h->initialHealth = h->maximumHealth = h->currentHealth = 100;
        return e;
    }

    /// Gives `enemy` a weapon (the game's slingshot) that can flash the warning of a shot.
    MyWeaponWarning* ArmWithWarning(Entity* enemy) {
        auto* hands = enemy->AddComponent<CharacterHandleWeapon>();
        hands->shootOnButton = false;
        Step();
        hands->ChangeWeapon(templates().Load("Weapons/M_1_1_W"), "M_1_1_W");
        EXPECT_NE(hands->CurrentWeapon(), nullptr);
        return hands->CurrentWeapon() ? hands->CurrentWeapon()->entity()->AddComponent<MyWeaponWarning>() : nullptr;
    }

    /// Gives `enemy` a sprite child whose animator has the "WindUp" bool; returns the animator.
    Animator* AnimateWindUp(Entity* enemy) {
        auto& library = engine().Service<AnimationLibrary>();
        const AnimatorController* controller = library.AddController("Test/PilotWindUp", [] {
            AnimatorController c;
            c.parameters.push_back({"WindUp", AnimatorController::ParamType::Bool, false});
            c.states.push_back({"Idle", nullptr, 1.f});
            return c;
        }());
        Entity* gfx = scene().CreateEntity("GFX", enemy);
        auto* animator = gfx->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }

    /// The game's enemy orb, fired by `owner` from `from` along `direction`.
    Entity* Orb(Entity* owner, Vec2 from, Vec2 direction) {
        Entity* shot = templates().Instantiate("Projectiles/EnemyOrb", from);
        EXPECT_NE(shot, nullptr);
        if (!shot) return nullptr;
        auto* p = shot->GetComponent<Projectile>();
        p->SetOwner(owner);
        p->SetDirection(direction);
        return shot;
    }

    Entity* player = nullptr;
    app::Autopilot* pilot = nullptr;

private:
    TestScene ts_;
};

}  // namespace ff::test
