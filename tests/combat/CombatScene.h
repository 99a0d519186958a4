#pragma once
// A headless scene for the fight: every game component known, a headless display (so the
// interface canvas lays out), the physics world, and characters built in code with a body, a
// collider, the controller, the character, the game's health, the freeze state and hurt flashes.
// The class-wide talent values, difficulty and combat hooks start from their defaults in every
// test and are put back when it ends. `Game()` uses the game's assets (interface canvas, prompts);
// `TestData()` the example weapon and projectile under tests/data/combat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "combat/CharacterSkillState.h"
#include "combat/HurtLightSelf.h"
#include "combat/MyEnemyDeathBullet.h"
#include "combat/MyHealth.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "interface/广告管理器.h"
#include "platform/character/Character.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterSkillData.h"
#include "support/TempPath.h"
#include "support/TestScene.h"
#include "world/WorldManager.h"

namespace ff::test {

/// The ads gateway with a rewarded advertisement that is there or not, watched or not.
class FakeAds : public 广告管理器 {
public:
    bool available = true;
    bool watched = true;
    int shown = 0;
    bool 激励广告可用() override { return available; }
    void 显示激励广告(std::function<void(bool)> done) override {
        ++shown;
        if (done) done(watched);
    }
};

inline void ResetCombatClassWide() {
    MyCharacterSkillData::ResetAll();
    PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
    MyHealth::CharacterDialog = nullptr;
    MyHealth::UnlockFirstBlood = nullptr;
    MyHealth::AddNewAward = nullptr;
    MyHealth::解锁杀怪数量 = nullptr;
    MyHealth::解锁死亡 = nullptr;
    MyHealth::BulletScreenShoot = nullptr;
    MyHealth::DisableBehaviorTree = nullptr;
    MyHealth::dropsFor = nullptr;
    MyEnemyDeathBullet::解锁通关 = nullptr;
}

class CombatScene : public TestScene {
public:
    static constexpr float kRadius = 0.3f;

    static EngineConfig Game() { return TestScene::DefaultConfig(); }
    static EngineConfig TestData() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = std::string(FF_TEST_DATA_DIR) + "/combat";
        return c;
    }

    explicit CombatScene(EngineConfig config = Game()) : TestScene(std::move(config)) {
        ResetCombatClassWide();
        DisplayOptions o;
        o.headless = true;
        auto& display = engine().SetService(std::make_unique<Display>(engine(), o));
        EXPECT_TRUE(display.Open());
        RegisterGameComponents(engine());
        // The player data's key settings live with the game's assets.
        bound_ = std::filesystem::exists(engine().config().assetsDir + "/Config/EncryptedSettings.json");
        if (bound_) PlayerDataUtility::Bind(engine());
        scene().System<PhysicsWorld>();
    }
    ~CombatScene() {
        ResetCombatClassWide();
        if (bound_) PlayerDataUtility::Unbind();
    }

    Templates& templates() { return engine().Service<Templates>(); }

    /// A character with a kinematic circle body (so it stays where it is put), the game's health
    /// and the freeze state. Health values are set before its start.
    Entity* AddCharacter(const std::string& name, Vec2 at, CharacterTypes type, int health = 10) {
        Entity* e = scene().CreateEntity(name);
        e->SetPosition(at);
        bool player = type == CharacterTypes::Player;
        e->SetLayer(player ? Layers::Player : Layers::Enemies);
        e->SetTag(player ? "Player" : "Enemy");
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetFixedRotation(true);
        e->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
        e->AddComponent<TopDownController2D>();
        e->AddComponent<Character>()->characterType = type;
        auto* h = e->AddComponent<MyHealth>();
        h->initialHealth = health;
        h->maximumHealth = health;
        h->currentHealth = health;
        e->AddComponent<HurtLightSelf>();
        e->AddComponent<CharacterSkillState>();
        return e;
    }

    Entity* Wall(Vec2 centre, Vec2 size) {
        Entity* e = scene().CreateEntity("Wall");
        e->SetPosition(centre);
        e->SetLayer(Layers::Obstacles);
        e->AddComponent<BoxCollider2D>()->SetSize(size);
        return e;
    }

    /// The run's managers: the game manager (revive count), the ads gateway, the achievements
    /// and the world (its current level; no level is built).
    FakeAds* Managers(int level = 1) {
        Entity* m = scene().CreateEntity("Managers");
        m->AddComponent<游戏管理器>();
        m->AddComponent<AchievementManager>();
        auto* w = m->AddComponent<WorldManager>();
        w->enterLevelOnStart = false;
        w->CurrentLevel = level;
        return m->AddComponent<FakeAds>();
    }

    /// Starts tracing into a file of the data folder; `TraceLines` reads it back.
    void OpenTrace() { ASSERT_TRUE(engine().trace().Open(TracePath())); }
    std::vector<nlohmann::json> TraceLines(const std::string& event) {
        engine().trace().Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(TracePath());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == event) out.push_back(j);
        }
        return out;
    }

private:
    bool bound_ = false;
    std::string TracePath() { return engine().config().dataDir + "/combat-trace.jsonl"; }
};

}  // namespace ff::test
