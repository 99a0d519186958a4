// The time necklace in the framework: while its flag is up, characters tagged "Enemy" walk at
// 0.3 of their speed and shots of an "Enemy" owner fly half their distance a step; the player,
// the player's shots and ownerless shots keep their pace; lowering the flag restores everyone at
// the next step.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/EnemySlowdown.h"
#include "platform/character/Projectile.h"

namespace ff::test {
namespace {

class Slowdown : public ::testing::Test {
protected:
    void SetUp() override {
        EnemySlowdown::Set时间项链技能(false);
        t.AddInputManager();
        hero = t.AddCharacter("Hero", {0, 0});
        slime = t.AddCharacter("Slime", {0, 5}, CharacterTypes::AI);
        slime->SetTag("Enemy");
        t.Step();
    }
    void TearDown() override { EnemySlowdown::Set时间项链技能(false); }

    /// The x distance `who` walks in half a second at full input.
    float Walk(Entity* who) {
        auto* m = who->GetComponent<CharacterMovement>();
        m->scriptDrivenInput = true;
        m->SetMovement({1, 0});
        t.Step(2);  // the controller takes the new velocity
        float x0 = who->position().x;
        t.Step(30);
        m->SetMovement({});
        t.Step(2);
        return who->position().x - x0;
    }
    Projectile* Shot(Entity* owner, Vec2 at) {
        Entity* e = t.scene().CreateEntity("Shot");
        e->SetPosition(at);
        auto* p = e->AddComponent<Projectile>();
        p->speed = 50.f;  // five units a second
        p->SetOwner(owner);
        return p;
    }

    CharacterScene t;
    Entity* hero = nullptr;
    Entity* slime = nullptr;
};

TEST_F(Slowdown, EnemiesWalkAtThreeTenthsWhileTheFlagIsUpAndAtFullSpeedAfter) {
    const float normal = Walk(slime);
    ASSERT_NEAR(normal, 2.5f, 0.15f) << "5 units a second for half a second";
    EnemySlowdown::Set时间项链技能(true);
    EXPECT_NEAR(Walk(slime), normal * EnemySlowdown::kWalkFactor, 0.1f);
    EXPECT_NEAR(Walk(hero), normal, 0.1f) << "the player is never slowed";
    EnemySlowdown::Set时间项链技能(false);
    EXPECT_NEAR(Walk(slime), normal, 0.1f);
}

TEST_F(Slowdown, OnlyEnemyShotsFlyAtHalfDistanceAndTheyRecoverAtTheNextStep) {
    struct Case {
        const char* what;
        Entity* owner;
        float factor;
    };
    EnemySlowdown::Set时间项链技能(true);
    for (const Case& c : {Case{"enemy", slime, 0.5f}, Case{"player", hero, 1.f}, Case{"no owner", nullptr, 1.f}}) {
        Projectile* shot = Shot(c.owner, {0, -5});
        t.Step();
        float x0 = shot->entity()->position().x;
        t.StepSeconds(0.5f);
        EXPECT_NEAR(shot->entity()->position().x - x0, 2.5f * c.factor, 0.1f) << c.what;
        t.scene().Destroy(shot->entity());
    }
    Projectile* shot = Shot(slime, {0, -5});
    t.Step();
    EnemySlowdown::Set时间项链技能(false);
    float x0 = shot->entity()->position().x;
    t.StepSeconds(0.5f);
    EXPECT_NEAR(shot->entity()->position().x - x0, 2.5f, 0.1f) << "full speed again once the flag is down";
}

}  // namespace
}  // namespace ff::test
