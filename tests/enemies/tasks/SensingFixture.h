#pragma once
// A fight scene for the enemies' sensing conditions: an enemy and, when a test asks, a player,
// both characters with bodies, the game's health and the freeze state; walls on "Obstacles";
// small trees built on the enemy and ticked on a fake clock, so a test says exactly at which
// game time each tick happens.
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "pathfinding/AStarManager.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/templates/Templates.h"

namespace ff::test {

class SensingFixture : public ::testing::Test {
protected:
    static constexpr const char* kFile = "Behaviors/SensingTest.xml";

    SensingFixture() {
        enemy = t.AddCharacter("Enemy", {0, 0}, CharacterTypes::AI);
        t.Step();
    }

    Entity* AddPlayer(Vec2 at, int health = 10) {
        Entity* p = t.AddCharacter("Hero", at, CharacterTypes::Player, health);
        t.Step();
        return p;
    }
    /// A thing with a position and nothing else: no body, no health.
    Entity* AddCrate(Vec2 at) {
        Entity* e = t.scene().CreateEntity("Crate");
        e->SetPosition(at);
        return e;
    }

    static std::string OneTree(std::string_view body) {
        return "<root BTCPP_format=\"4\"><BehaviorTree ID=\"Main\">" + std::string(body) +
               "</BehaviorTree></root>";
    }
    std::shared_ptr<const BehaviorTreeAsset> Asset(std::string_view body) {
        auto asset = BehaviorTreeAsset::Parse(OneTree(body), kFile, t.engine().Service<BehaviorTaskRegistry>());
        EXPECT_TRUE(asset) << body;
        return asset;
    }
    /// `body` as a whole tree on `owner` (the enemy by default), woken.
    std::unique_ptr<BehaviorTreeInstance> Tree(std::string_view body, Entity* owner = nullptr) {
        auto asset = Asset(body);
        if (!asset) return nullptr;
        return BehaviorTreeInstance::Build(asset, owner ? owner : enemy);
    }
    /// One tick at game time `at`.
    static BehaviorStatus TickAt(BehaviorTreeInstance& tree, double at) { return tree.Tick(at, TestScene::kFrame); }
    static Entity* Target(const BehaviorTreeInstance& tree) {
        return tree.GetVariable<Ref<Entity>>("target").value_or(Ref<Entity>()).get();
    }
    /// The first node of `tree` of task type T.
    template <class T>
    static T* Task(const BehaviorTreeInstance& tree) {
        for (int i = 0; i < tree.NodeCount(); ++i)
            if (auto* n = dynamic_cast<T*>(&tree.Node(i))) return n;
        return nullptr;
    }

    /// A walkability grid whose walkable cells are the row y = 0 from x = 0 to x = `length` - 1.
    AStarManager* Corridor(int length) {
        auto* grid = t.scene().CreateEntity("AStarManager")->AddComponent<AStarManager>();
        for (int x = 0; x < length; ++x) grid->mapWalkDic.insert({x, 0});
        return grid;
    }

    /// Gives the enemy a projectile weapon whose shots appear at `muzzle` in the weapon's space.
    ProjectileWeapon* Arm(Vec2 muzzle) {
        nlohmann::ordered_json gun = {{"name", "TestGun"},
                              {"components",
                               {{{"type", "ProjectileWeapon"},
                                 {"projectile", "Projectiles/EnemyOrb"},
                                 {"poolSize", 1},
                                 {"projectileSpawnOffset", {muzzle.x, muzzle.y}}}}}};
        gunTemplate_ = t.templates().Parse(gun, "TestGun.json");
        EXPECT_TRUE(gunTemplate_);
        auto* handle = enemy->AddComponent<CharacterHandleWeapon>();
        handle->shootOnButton = false;
        handle->ChangeWeapon(gunTemplate_.get(), "TestGun");
        return dynamic_cast<ProjectileWeapon*>(handle->CurrentWeapon());
    }

    CombatScene t;
    Entity* enemy = nullptr;

private:
    std::unique_ptr<Template> gunTemplate_;
};

}  // namespace ff::test
